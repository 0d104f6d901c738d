/*
 * Writes a bottom-up RGBA picture as an RGB PNG, streaming it through libpng into a temporary file
 * that is then renamed over the target. WritePng checks the picture and the name, builds the row
 * pointers and does all the file work, while Encode only drives libpng. An error inside libpng
 * comes back as a long jump through a PngFailure, whose message WritePng reports. The final name
 * is touched only after the data has been flushed and the file closed without error.
 */
#include "engine/render/png_write.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include <png.h>

namespace lr {

namespace {

struct PngFailure {
  std::jmp_buf jump;
  std::string message;
};

// libpng requires that its error handler does not return, so this jumps back to the setjmp in
// Encode. The message is copied into the caller's PngFailure first, so it outlives the libpng
// structures destroyed after the jump.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  failure->message = message ? message : "libpng error";
  std::longjmp(failure->jump, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Everything libpng touches lives outside this function's frame, so the long jump back on
// an error skips no destructor.
bool Encode(std::FILE* file, const FrameImage& image, const std::vector<png_bytep>& rows, PngFailure& failure) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  if (!png) {
    failure.message = "cannot start libpng";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    failure.message = "cannot start libpng";
    return false;
  }
  // Must be set before the calls below, as any of them may fail and jump here; the second return
  // frees both structures.
  if (setjmp(failure.jump)) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  png_set_filler(png, 0, PNG_FILLER_AFTER);  // rows hold RGBA; the file keeps RGB (the screen has no alpha)
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::filesystem::path& path, const FrameImage& image, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    *error = "the picture is empty or its size does not match its pixels";
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  // With a height of 3, file row 0 points at picture row 2 and file row 2 at picture row 0; only
  // pointers are reversed, no pixels are copied.
  for (int y = 0; y < image.height; ++y)  // the file's first row is the screen's top row
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(image.At(0, image.height - 1 - y));

  const std::string& name = path.native();
  if (name.empty() || name.find('\0') != std::string::npos) {
    *error = "cannot write \"" + std::string(name.c_str()) + "\": not a usable file name";
    return false;
  }
  const auto fail = [&](const char* step, int err) {
    *error = "cannot write " + name + ": " + step + ": " + std::strerror(err);
    return false;
  };
  // A fresh temporary name, made by this call alone: never an existing file or a link.
  std::string temporary = name + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return fail("cannot create a temporary file beside it", errno);
  ::fchmod(fd, 0644);  // mkstemp's 0600 is for the file's making, not for the picture
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    // Saved at once, because close and unlink may overwrite errno.
    const int err = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return fail("cannot open the temporary file", err);
  }
  PngFailure failure;
  const bool encoded = Encode(file, image, rows, failure);
  int err = 0;
  if (encoded && std::fflush(file) != 0) err = errno;
  // Closing happens even after a failed encode, and can itself report a late write error; the
  // first error is the one kept.
  if (std::fclose(file) != 0 && err == 0) err = errno;
  if (!encoded || err != 0) {
    ::unlink(temporary.c_str());
    if (!encoded) {
      *error = "cannot write " + name + ": " + failure.message;
      return false;
    }
    return fail("writing", err);
  }
  // The temporary name is the target's plus a suffix, so both are in one directory and the rename
  // can replace the target in a single step.
  if (::rename(temporary.c_str(), name.c_str()) != 0) {
    err = errno;
    ::unlink(temporary.c_str());
    return fail("cannot put it in place", err);
  }
  return true;
}

}  // namespace lr
