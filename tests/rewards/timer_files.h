#pragma once
// The reward timers' surroundings in a test: a data folder in a temp folder and a clock
// that stands still until moved.

#include <gtest/gtest.h>

#include <string>

#include "engine/store/local_clock.h"
#include "platform/files.h"
#include "platform/records.h"
#include "platform/services.h"
#include "tests/store/temp_dir.h"

namespace lr::test {

inline constexpr DateTime kStart{1767000000};  // 2025-12-29, midday in UTC

struct TimerFiles {
  TimerFiles() {
    services.data = &folder;
    services.clock = &clock;
  }
  // The record a timer left, read as it is on disk.
  template <class R>
  R Saved(const std::string& fileName) {
    RecordReadResult<R> read = ReadRecord<R>(folder, fileName);
    EXPECT_TRUE(read) << fileName << ": " << read.error.message;
    return read.record.value_or(R{});
  }

  TempDir dir;
  DataFolder folder{dir.Path()};
  LocalClock clock = LocalClock::Fixed(kStart);
  Services services;
};

}  // namespace lr::test
