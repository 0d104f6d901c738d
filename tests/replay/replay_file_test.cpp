// The replay file: what is written reads back the same, and a file that is not a replay of
// this game (damaged, cut short, another format or version) is refused with its reason.

#include <gtest/gtest.h>

#include <string>

#include "app/replay_file.h"

namespace lr::app {
namespace {

// Round-trips a sample replay through EncodeReplay and DecodeReplay, then checks that altered
// copies are refused or stop reading at the right frame. Sample supplies the data for every test:
// a header, stored values and three frames packed by FrameWriter. ReadAll unpacks those frames
// again through FrameReader. Several tests patch bytes at fixed offsets, so the order of the
// header fields and the pointer event that closes the last frame matter to them.
Replay Sample() {
  Replay r;
  r.gameVersion = GameVersion();
  r.seed = 7;
  r.fps = 30;
  r.startClock = 1'700'000'000;
  r.zoneOffset = -36'000;
  r.screenWidth = 720;
  r.screenHeight = 1280;
  r.startAds = {1, 2};
  r.profile = {{"coin", StoreValue(120)}, {"name", StoreValue(std::string("Ana \xd8\xb9"))}, {"key", std::nullopt}};
  // The explicit length of 7 keeps the trailing zero byte, where a plain C string would end after
  // 6. It shows that file contents may hold zeros.
  r.files = {{"daily.rec", std::string("\x81\xa4type\x00", 7)}};
  // The writer starts from the same step, clock, screen and ads that frame a repeats, which is why
  // a has nothing new to store.
  FrameWriter frames(1.0f / 30.0f, r.startClock, 720, 1280, r.startAds);
  FrameInput a;
  a.seconds = 1.0f / 30.0f;
  a.clock = r.startClock;
  a.screenWidth = 720;
  a.screenHeight = 1280;
  a.ads = r.startAds;
  frames.Add(a);  // nothing new: one byte
  FrameInput b = a;
  b.seconds = 0.0213f;
  b.clock += 5;
  b.screenWidth = 1080;
  b.ads = {0, 3};
  b.storeWrites = {{"coin", StoreValue(5)}, {"boards", std::nullopt}};
  b.sceneLoad = "mainlv";
  b.appEvents = {AppEvent::Blur, AppEvent::Focus};
  b.pointer = {{PointerAction::Down, {1.5f, 2.25f}}, {PointerAction::Up, {-3.0f, 1e6f}}};
  b.keys = {"Down", "Pad A"};
  frames.Add(b);
  // Copies b and empties what happens only once, while the step, clock, screen and ads stay as b
  // left them. Its one pointer event ends the stream, and the damage test counts back from there.
  FrameInput c = b;
  c.storeWrites.clear();
  c.sceneLoad.clear();
  c.appEvents.clear();
  c.keys.clear();
  c.pointer = {{PointerAction::Move, {0.0f, 0.0f}}};
  frames.Add(c);
  r.frames = frames.bytes();
  r.frameCount = frames.count();
  r.checks = {{30, 0xfeedbeefcafef00dull, 42, 1000, 33, 612}};
  r.runs = {{12, 90, 1000}};
  r.showFrom = 2;
  return r;
}

// Stops when Next gives no frame, which happens both at the end and at a fault, so only the error
// tells them apart. Frames read before a fault are still returned.
std::vector<FrameInput> ReadAll(const Replay& r, std::string* error) {
  FrameReader reader(r);
  std::vector<FrameInput> all;
  while (std::optional<FrameInput> f = reader.Next(error)) all.push_back(std::move(*f));
  return all;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  const Replay written = Sample();
  std::string error;
  const std::optional<Replay> read = DecodeReplay(EncodeReplay(written), &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->seed, 7u);
  EXPECT_EQ(read->fps, 30);
  EXPECT_EQ(read->zoneOffset, -36'000);
  EXPECT_EQ(read->startAds, (AdAnswers{1, 2}));
  ASSERT_EQ(read->profile.size(), 3u);
  EXPECT_EQ(read->profile[1].value, StoreValue(std::string("Ana \xd8\xb9")));
  EXPECT_FALSE(read->profile[2].value);
  ASSERT_EQ(read->files.size(), 1u);
  EXPECT_EQ(read->files[0].bytes, written.files[0].bytes);
  EXPECT_EQ(read->checks, written.checks);
  EXPECT_EQ(read->showFrom, 2);
  ASSERT_EQ(read->runs.size(), 1u);
  EXPECT_EQ(read->runs[0].score, 1000);

  const std::vector<FrameInput> frames = ReadAll(*read, &error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(frames.size(), 3u);
  // Compared exactly, not nearly: a replay needs the very same step length back.
  EXPECT_EQ(frames[0].seconds, 1.0f / 30.0f);
  EXPECT_TRUE(frames[0].pointer.empty());
  const FrameInput& b = frames[1];
  EXPECT_EQ(b.seconds, 0.0213f);
  EXPECT_EQ(b.clock, written.startClock + 5);
  EXPECT_EQ(b.screenWidth, 1080);
  EXPECT_EQ(b.ads, (AdAnswers{0, 3}));
  ASSERT_EQ(b.storeWrites.size(), 2u);
  EXPECT_EQ(b.storeWrites[0].value, StoreValue(5));
  EXPECT_FALSE(b.storeWrites[1].value);
  EXPECT_EQ(b.sceneLoad, "mainlv");
  EXPECT_EQ(b.appEvents, (std::vector<AppEvent>{AppEvent::Blur, AppEvent::Focus}));
  ASSERT_EQ(b.pointer.size(), 2u);
  EXPECT_EQ(b.pointer[1].action, PointerAction::Up);
  EXPECT_EQ(b.pointer[1].position.y, 1e6f);
  // What does not change carries over; what happens once does not.
  EXPECT_EQ(frames[2].seconds, 0.0213f);
  EXPECT_EQ(frames[2].screenWidth, 1080);
  EXPECT_TRUE(frames[2].appEvents.empty());
  EXPECT_EQ(frames[2].pointer.size(), 1u);
  EXPECT_EQ(b.keys, (std::vector<std::string>{"Down", "Pad A"}));
  EXPECT_TRUE(frames[2].keys.empty());
}

TEST(ReplayFile, AFileThatIsNoReplayOfThisGameIsRefusedWithItsReason) {
  const std::string good = EncodeReplay(Sample());
  Replay otherVersion = Sample();
  otherVersion.gameVersion = "0.0.1";
  std::string otherFormat = good;
  // Only the low byte is changed; it comes first, so the number reads as 9.
  otherFormat[8] = 9;  // the format number follows the magic
  // The 12 bytes of the header case hold just the 8 of the magic and the 4 of the format number.
  // Both are still good, so the refusal has to come from what is absent after them.
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "not a Lane Rush replay"},
      {"another file", "PNG\r\n\x1a\n....", "not a Lane Rush replay"},
      {"another format", otherFormat, "format 9; this game reads format 3"},
      {"another version", EncodeReplay(otherVersion), "recorded by Lane Rush 0.0.1"},
      {"cut short", good.substr(0, good.size() - 5), "damaged"},
      {"cut in the header", good.substr(0, 12), "damaged"},
      {"trailing bytes", good + "x", "damaged"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeReplay(c.bytes, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST(ReplayFile, AFileOfTheFormatBeforeTheZoneStillReads) {
  // Format 1 is format 2 without the zone (the i32 after the start clock).
  std::string older = EncodeReplay(Sample());
  older[8] = 1;
  // Adds up what precedes the zone: magic 8, format 4, version length 4 and its text, seed 8,
  // frame rate 4, start clock 8.
  const std::size_t zoneAt = 8 + 4 + 4 + std::string(GameVersion()).size() + 8 + 4 + 8;
  older.erase(zoneAt, 4);
  std::string error;
  const std::optional<Replay> read = DecodeReplay(older, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_FALSE(read->zoneOffset) << "its days are read in the player's zone, as they were";
  // The screen width comes right after the removed zone, so it reads as 720 only if exactly those
  // four bytes were left out.
  EXPECT_EQ(read->screenWidth, 720);
  EXPECT_EQ(read->checks, Sample().checks);
}

TEST(ReplayFile, ADamagedFrameStreamStopsAtTheFrameItBreaks) {
  Replay r = Sample();
  std::string error;
  Replay cut = r;
  // Three bytes fall inside the last float of that event, so two whole frames come back before the
  // error.
  cut.frames.resize(cut.frames.size() - 3);  // the third frame's pointer event is cut
  EXPECT_EQ(ReadAll(cut, &error).size(), 2u);
  EXPECT_NE(error.find("frame 3"), std::string::npos) << error;

  Replay badAction = r;
  // A pointer event takes 9 bytes, one for the action and four for each of its two floats, so the
  // action sits 9 from the end.
  badAction.frames[badAction.frames.size() - 9] = 7;  // the last event's action
  error.clear();
  EXPECT_EQ(ReadAll(badAction, &error).size(), 2u);
  EXPECT_NE(error.find("unknown pointer action"), std::string::npos) << error;

  Replay longer = r;
  // frameCount stays at 3, so all three frames are read and the error comes only from the call
  // after them.
  longer.frames += '\0';  // a frame more than the count says
  error.clear();
  EXPECT_EQ(ReadAll(longer, &error).size(), 3u);
  EXPECT_NE(error.find("past its end"), std::string::npos) << error;
}

}  // namespace
}  // namespace lr::app
