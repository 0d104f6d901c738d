#pragma once
// The persistent key-value store: the player's profile and the game's few settings.
//
// Keys map to a 32-bit integer or a string. A missing key reads as 0, "" or the fallback
// given, and so does a key that holds the other type. Every Set and Delete is written when
// it returns (a killed game keeps it) and synced to the disk itself within kSyncWindow
// (platform/disk_sync.h); if the disk refuses, it returns false, the value still changes in
// memory so the game goes on, and a later Flush retries.

#include <optional>
#include <string>
#include <vector>
#include <string_view>
#include <variant>

namespace lr {

using StoreValue = std::variant<int, std::string>;

// One value of a batch written together.
struct StoreWrite {
  std::string key;
  StoreValue value;
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // Reading: from memory, never from the disk.
  virtual bool HasKey(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
  virtual std::optional<StoreValue> Get(std::string_view key) const = 0;  // empty when missing

  // Writing: written on return; false (and one log line) when the disk refused.
  virtual bool SetInt(std::string_view key, int value) = 0;
  virtual bool SetString(std::string_view key, std::string_view value) = 0;
  virtual bool DeleteKey(std::string_view key) = 0;

  // Several values as one transaction: all of them are written when it returns true; when the
  // disk refuses, none is written, memory keeps the old values too, and it returns false. A
  // purchase is such a batch, so coins are never paid for goods that were not stored.
  virtual bool SetAll(const std::vector<StoreWrite>& writes) = 0;

  // Writes whatever an earlier failed write left only in memory; true when memory and
  // disk agree.
  virtual bool Flush() = 0;

  // True when the profile can be read but not written (a read-only file, another user's):
  // the game plays on, and nothing it changes will last.
  virtual bool ReadOnly() const { return false; }
};

}  // namespace lr
