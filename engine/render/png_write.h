#pragma once
// Writing pictures as PNG files (libpng), for screenshots.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lr {

// An RGBA8 picture as the screen holds it: rows bottom to top.
struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4

  const std::uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }  // origin bottom left
};

// Writes the picture as an 8-bit RGB PNG (top row first, as image files go); replaces the
// file through a temporary one of its own (made exclusively beside it) so a failed write
// leaves no half file. False and *error, with the failing step and why, on failure.
bool WritePng(const std::filesystem::path& path, const FrameImage& image, std::string* error);

}  // namespace lr
