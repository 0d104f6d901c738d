// The tests' shared precompiled header: GoogleTest (about 100k of a test's 160k lines) and the
// headers of the game's sources.
#include "cmake/precompiled_code.h"

#include <gtest/gtest.h>
