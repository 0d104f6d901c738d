// The console's `record start FILE` and `record stop`: what the console drives, kept as a
// replay. The game records every session from its start, so a replay can only begin there:
// the file holds the session from the start and shows from the frame `record start` came.

#include "app/console.h"
#include "app/replay_record.h"
#include "app/replay_run.h"

namespace lr::app {

std::string Console::Record(const Args& args) {
  static constexpr const char* kUsage = "usage: record start FILE | record stop";
  SessionRecorder* recorder = game_.recorder();
  if (args.size() == 2 && args[0] == "start") {
    if (!recorder) return Fail("record: this session is not recorded");
    if (!recordFile_.empty()) return Fail("record: already recording to " + recordFile_);
    std::string file = args[1];
    if (!file.empty() && file[0] == '"') file.erase(0, 1);  // a quoted word keeps its mark
    if (file.empty()) return Fail(kUsage);
    recordFile_ = file;
    recordFrom_ = recorder->frame();
    return Ok([&](Json& j) { j.Key("file").Value(recordFile_).Key("frame").Value(recordFrom_); });
  }
  if (args.size() == 1 && args[0] == "stop") {
    if (recordFile_.empty() || !recorder) return Fail("record: not recording");
    const Replay replay = recorder->Snapshot(recordFrom_);
    std::string error;
    const std::string file = std::exchange(recordFile_, {});
    if (!WriteReplayFile(file, replay, &error)) return Fail("record: " + error);
    return Ok([&](Json& j) {
      j.Key("file").Value(file).Key("frames").Value(static_cast<long long>(replay.frameCount));
      j.Key("checks").Value(static_cast<long long>(replay.checks.size()));
    });
  }
  return Fail(kUsage);
}

}  // namespace lr::app
