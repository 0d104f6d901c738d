#pragma once
// The records the reward timers keep, one file each in the data folder ("<name>.dat"),
// and the small file keeper the three timers share.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/records.h"

namespace lr {

struct SaveRewardActive {
  std::int32_t timePass = 0;
  std::int32_t index = 0;
  static constexpr std::string_view kRecordType = "SaveRewardActive";
  template <class V>
  void Fields(V& v) {
    v("timePass", timePass);
    v("index", index);
  }
};

struct SaveDaily {
  DateTime time;
  std::int32_t dia = 0;
  static constexpr std::string_view kRecordType = "SaveDaily";
  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("dia", dia);
  }
};

struct SaveDateTime {
  DateTime time;
  std::int32_t index = 0;
  static constexpr std::string_view kRecordType = "SaveDateTime";
  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("index", index);
  }
};

// One timer's record file. A file that cannot be read makes the timer start as new (the
// record layer keeps a damaged one as name + ".bad" and logs it); a write the disk refuses
// leaves the timer running in memory, logged once until a write works again.
class RewardFile {
 public:
  RewardFile(DataFolder* folder, std::string timerName) : folder_(folder), fileName_(timerName + ".dat") {}

  const std::string& fileName() const { return fileName_; }

  template <class R>
  std::optional<R> Read() const {
    if (!folder_) return std::nullopt;
    RecordReadResult<R> read = ReadRecord<R>(*folder_, fileName_);
    if (read) return std::move(read.record);
    // A moved-aside file was logged where it was moved; a missing one is a new timer.
    if (read.error.kind == RecordErrorKind::Io) Log("reward timer " + fileName_ + " starts as new: " + read.error.message);
    return std::nullopt;
  }

  template <class R>
  bool Write(const R& record) {
    if (!folder_) return Refused("no data folder");
    const RecordResult written = WriteRecord(*folder_, fileName_, record);
    if (!written) return Refused(written.error.message);
    failing_ = false;
    return true;
  }

 private:
  bool Refused(const std::string& why) {
    if (!failing_) Log("reward timer " + fileName_ + " is not saved, it goes on in memory: " + why);
    failing_ = true;
    return false;
  }

  DataFolder* folder_;
  std::string fileName_;
  bool failing_ = false;
};

}  // namespace lr
