#pragma once
// The comfort settings of the settings panel, as the profile keeps them: the music and
// effects volumes, reduced motion, the text size and the gentler speed. Each lives under its
// own key of the key-value store; a missing key reads as its default, which leaves the game
// as it always was.

#include <string_view>

namespace lr {

class KeyValueStore;

struct AccessSettings {
  int musicVolume = 100;   // percent, 0 to 100 ("MusicVolume")
  int soundVolume = 100;   // percent, 0 to 100 ("SoundVolume")
  int reducedMotion = 0;   // 1: no camera shake or dip, no flashes, no flying title letters ("reducedmotion")
  int textSize = 100;      // percent: 100, 125 or 150 ("textsize")
  int gentleSpeed = 0;     // 1: the run's speed-ups stop at a lower ceiling ("gentlespeed")
};

inline constexpr std::string_view kMusicVolumeKey = "MusicVolume";
inline constexpr std::string_view kSoundVolumeKey = "SoundVolume";
inline constexpr std::string_view kReducedMotionKey = "reducedmotion";
inline constexpr std::string_view kTextSizeKey = "textsize";
inline constexpr std::string_view kGentleSpeedKey = "gentlespeed";

inline constexpr int kTextSizes[] = {100, 125, 150};

// The stored settings. A value the game never writes (out of its range, a string) reads as
// the default; with `logBad` each such key says so in the log (once at start is enough).
AccessSettings ReadAccessSettings(const KeyValueStore* store, bool logBad = false);

// One setting, read quietly: for the components that ask at the moment they act.
bool ReducedMotion(const KeyValueStore* store);
bool GentleSpeed(const KeyValueStore* store);

// The next text size after `percent` (150 goes back to 100).
int NextTextSize(int percent);

}  // namespace lr
