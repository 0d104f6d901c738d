#pragma once
// Finding an installed font file by family name through fontconfig.

#include <string>

namespace lr::text_detail {

struct FontFile {
  std::string path;
  int faceIndex = 0;
};

// Looks the family up in a private fontconfig configuration (no process-wide state).
// Fails, with a message naming the family, when fontconfig would only offer a substitute.
bool LocateFont(const std::string& family, FontFile* out, std::string* error);

}  // namespace lr::text_detail
