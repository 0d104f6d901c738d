#pragma once
// Clips' samples in the 16 bits a sound device takes.

#include <cstdint>
#include <vector>

namespace lr {

// Each sample clamped to -1..1, times 32767, rounded half away from zero (as std::lround).
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

}  // namespace lr
