// The web page writes no picture files: the browser shows and saves the canvas itself.

#include "engine/render/png_write.h"

namespace lr {

bool WritePng(const std::filesystem::path& path, const FrameImage& /*image*/, std::string* error) {
  *error = "cannot write " + path.string() + ": the web page writes no PNG files";
  return false;
}

}  // namespace lr
