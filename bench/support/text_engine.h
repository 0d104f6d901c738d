#pragma once
// One text engine for a whole benchmark program: benchmarks measure the work, not loading the
// fonts. The program stops with the engine's error if the fonts cannot be loaded.
#include "engine/text/text.h"

namespace lr::bench {

TextEngine& SharedTextEngine();

}  // namespace lr::bench
