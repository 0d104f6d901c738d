/*
 * Asks fontconfig for the regular, upright face nearest to a family name, then accepts it only if
 * it really bears that name. Each call loads the configuration and font list anew and frees them
 * before returning, so lookups are costly to repeat.
 */
#include "engine/text/font_locate.h"

#include <fontconfig/fontconfig.h>

#include <strings.h>

namespace lr::text_detail {

namespace {

bool HasFamily(FcPattern* pattern, const std::string& family) {
  FcChar8* name = nullptr;
  // A font may list several family names, for instance one per language, so a match at any index
  // counts.
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  }
  return false;
}

}  // namespace

bool LocateFont(const std::string& family, FontFile* out, std::string* error) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) {
    *error = "fontconfig could not load its configuration";
    return false;
  }
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  // FcFontMatch needs both substitutions done first; the configuration's rules may add fallback
  // families to the pattern.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  bool found = false;
  // The nearest font can be another family: a request for "Foo" may yield DejaVu Sans, which fails
  // here.
  if (match != nullptr && HasFamily(match, family)) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      // The string belongs to match, so it is copied before match is destroyed.
      out->path = reinterpret_cast<const char*>(file);
      out->faceIndex = index;
      found = true;
    }
  }
  if (!found) {
    *error = "font family \"" + family + "\" is not installed (fonts-dejavu-core and fonts-noto-core provide the game's fonts)";
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

}  // namespace lr::text_detail
