// The web page has no fontconfig: the game's fonts are packed into the page's data file, under
// /fonts, by family (tools/web and app/CMakeLists.txt put them there).

#include <strings.h>
#include <sys/stat.h>

#include "engine/text/font_locate.h"

namespace lr::text_detail {

namespace {

struct PackedFont {
  const char* family;
  const char* path;
};

constexpr PackedFont kPacked[] = {
    {"DejaVu Sans", "/fonts/DejaVuSans.ttf"},
    {"Noto Sans Arabic", "/fonts/NotoSansArabic-Regular.ttf"},
};

}  // namespace

bool LocateFont(const std::string& family, FontFile* out, std::string* error) {
  for (const PackedFont& font : kPacked) {
    if (strcasecmp(font.family, family.c_str()) != 0) continue;
    struct stat info {};
    if (::stat(font.path, &info) != 0) {
      *error = "font family \"" + family + "\" is missing from the page's data (" + font.path + ")";
      return false;
    }
    out->path = font.path;
    out->faceIndex = 0;
    return true;
  }
  *error = "font family \"" + family + "\" is not packed into the page";
  return false;
}

}  // namespace lr::text_detail
