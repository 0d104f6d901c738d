/*
 * Reads the comfort settings from the key-value store and replaces anything unusable with its
 * default. The kRules table ties a key to its field and its permitted values; the full read and
 * the single-setting reads both go through Stored, which checks a value against its rule. Nothing
 * here writes to the store.
 */
#include "audio_settings/AccessSettings.h"

#include <optional>
#include <string>
#include <variant>

#include "platform/log.h"
#include "platform/store.h"

namespace lr {

namespace {

struct Rule {
  std::string_view key;
  int AccessSettings::*field;
  int lowest;
  int highest;
  int step;  // the stored value is lowest + a whole number of steps
};

constexpr Rule kRules[] = {
    {kMusicVolumeKey, &AccessSettings::musicVolume, 0, 100, 1},
    {kSoundVolumeKey, &AccessSettings::soundVolume, 0, 100, 1},
    {kReducedMotionKey, &AccessSettings::reducedMotion, 0, 1, 1},
    {kTextSizeKey, &AccessSettings::textSize, 100, 150, 25},
    {kGentleSpeedKey, &AccessSettings::gentleSpeed, 0, 1, 1},
};

// For the text size, 125 passes because (125 - 100) % 25 is 0, while 110 leaves 10 and is refused.
// The range test comes first, so the remainder is never taken of a negative number.
bool Allowed(const Rule& rule, int value) {
  return value >= rule.lowest && value <= rule.highest && (value - rule.lowest) % rule.step == 0;
}

// The stored value of `rule`, or nothing when it is missing or not one the game writes.
std::optional<int> Stored(const KeyValueStore& store, const Rule& rule, bool logBad) {
  const std::optional<StoreValue> value = store.Get(rule.key);
  if (!value) return std::nullopt;
  const int* number = std::get_if<int>(&*value);
  if (number && Allowed(rule, *number)) return *number;
  if (logBad)
    LogWarning("settings: \"" + std::string(rule.key) + "\" holds " +
               (number ? std::to_string(*number) : std::string("a string")) + ", not a value the game writes; " +
               "it reads as " + std::to_string(AccessSettings{}.*rule.field));
  return std::nullopt;
}

// Gives the default when there is no store or the value is unusable, and 0 for a key without a
// rule.
int ReadOne(const KeyValueStore* store, std::string_view key) {
  for (const Rule& rule : kRules)
    if (rule.key == key) {
      const std::optional<int> value = store ? Stored(*store, rule, false) : std::nullopt;
      return value ? *value : AccessSettings{}.*rule.field;
    }
  return 0;
}

}  // namespace

AccessSettings ReadAccessSettings(const KeyValueStore* store, bool logBad) {
  AccessSettings out;
  if (!store) return out;
  for (const Rule& rule : kRules)
    if (const std::optional<int> value = Stored(*store, rule, logBad)) out.*rule.field = *value;
  return out;
}

bool ReducedMotion(const KeyValueStore* store) { return ReadOne(store, kReducedMotionKey) == 1; }
bool GentleSpeed(const KeyValueStore* store) { return ReadOne(store, kGentleSpeedKey) == 1; }

// The last size, and any percent not in the list, goes to the first entry.
int NextTextSize(int percent) {
  for (std::size_t i = 0; i + 1 < std::size(kTextSizes); ++i)
    if (kTextSizes[i] == percent) return kTextSizes[i + 1];
  return kTextSizes[0];
}

}  // namespace lr
