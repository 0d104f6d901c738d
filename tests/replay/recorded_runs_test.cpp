// The recorded runs in tests/replay/runs replay exactly: every state check of each matches.
// When one fails, the game's behaviour changed at the frame it names; if that was meant,
// tools/record-replays records them again.

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/replay/replay_support.h"

namespace lr::app {
namespace {

std::filesystem::path RunsFolder() { return LR_RECORDED_RUNS; }

std::vector<std::filesystem::path> RecordedRuns() {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(RunsFolder(), ec))
    if (entry.path().extension() == ".lrr") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

class RecordedRun : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(RecordedRun, ReplaysWithEveryCheckMatching) {
  const test::Played played = test::PlayFile(GetParam());
  EXPECT_EQ(played.status, 0) << GetParam().filename() << ": " << played.output
                              << "(tools/record-replays records them again when that change was meant)";
  EXPECT_NE(played.output.find("state checks matched"), std::string::npos) << played.output;
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordedRun, ::testing::ValuesIn(RecordedRuns()),
                         [](const ::testing::TestParamInfo<std::filesystem::path>& info) {
                           std::string name = info.param.stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// A wrong folder would leave the suite above empty and passing.
TEST(RecordedRuns, AreFound) { EXPECT_FALSE(RecordedRuns().empty()) << RunsFolder(); }

}  // namespace
}  // namespace lr::app
