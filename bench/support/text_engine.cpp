/*
 * Creates the text engine on the first call and returns that same one afterwards; a failed
 * creation prints the error and exits with status 1.
 */
#include "bench/support/text_engine.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace lr::bench {

TextEngine& SharedTextEngine() {
  static std::unique_ptr<TextEngine> engine = [] {
    std::string error;
    auto e = TextEngine::Create(&error);
    if (e == nullptr) {
      std::fprintf(stderr, "text engine: %s\n", error.c_str());
      std::exit(1);
    }
    return e;
  }();
  return *engine;
}

}  // namespace lr::bench
