/*
 * Converts a recorded session to and from its binary form, at two levels. EncodeReplay and
 * DecodeReplay handle the whole file: a header, the starting state, the checks and run marks, with
 * the frames as one opaque block. FrameWriter and FrameReader handle that block, storing for each
 * frame only what differs from the one before, so frames can only be read in order from the first.
 * Both levels share the little-endian Writer and Reader below. No field carries a name or an
 * offset, so each write must have its read at the same place.
 */
#include "app/replay_file.h"

#include <cstring>

#include "platform/bit.h"

namespace lr::app {

// DecodeReplay compares this for exact equality, so any change to the string makes earlier
// recordings unreadable to the new build.
const char* GameVersion() { return LR_GAME_VERSION; }

namespace {

// Written bare as the first 8 bytes, with no length before it and no terminator after.
constexpr std::string_view kMagic = "LRREPLAY";

// Frame stream flags: which parts of a frame follow, in this order.
enum FrameFlag : std::uint8_t {
  kSeconds = 1 << 0,
  kClock = 1 << 1,
  kScreen = 1 << 2,  // from format 3: kMore
  kAds = 1 << 3,
  kStoreWrites = 1 << 4,
  kSceneLoad = 1 << 5,
  kAppEvents = 1 << 6,
  kPointer = 1 << 7,
};
// From format 3, the third flag says a second byte of flags follows, for what changes seldom.
constexpr std::uint8_t kMore = kScreen;
// This byte follows the clock, and a changed screen comes straight after it, but the keys come
// last in the frame, after the pointer events.
enum MoreFlag : std::uint8_t {
  kMoreScreen = 1 << 0,
  kMoreKeys = 1 << 1,
};

// Little-endian, whatever the machine.
class Writer {
 public:
  // Appends to the caller's string and keeps only a reference, so the string must outlive the
  // writer.
  explicit Writer(std::string& out) : out_(out) {}
  void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
  // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void I64(std::int64_t v) { U64(static_cast<std::uint64_t>(v)); }
  // Stores the bit pattern, so a float comes back exactly, with no rounding through text.
  void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
  // A 32-bit length and then the raw bytes, so zero bytes inside are kept: "abc" takes 7 bytes.
  void Bytes(std::string_view s) {
    U32(static_cast<std::uint32_t>(s.size()));
    out_.append(s);
  }
  // One tag byte says what follows: 0 for no value, 1 for an int, 2 for a string. Reader::Value
  // must know the same tags.
  void Value(const std::optional<StoreValue>& value) {
    if (!value) {
      U8(0);
    } else if (const int* number = std::get_if<int>(&*value)) {
      U8(1);
      I32(*number);
    } else {
      U8(2);
      Bytes(std::get<std::string>(*value));
    }
  }

 private:
  std::string& out_;
};

// Reads what Writer wrote. The first read that does not fit marks the reader failed for good, and
// later reads give zeros or empty strings, so callers can read many fields and test ok() once
// before using them.
class Reader {
 public:
  explicit Reader(std::string_view in, std::size_t at = 0) : in_(in), at_(at) {}
  bool ok() const { return ok_; }
  std::size_t at() const { return at_; }
  bool atEnd() const { return at_ == in_.size(); }
  std::size_t left() const { return in_.size() - at_; }

  std::uint8_t U8() {
    if (!Need(1)) return 0;
    return static_cast<std::uint8_t>(in_[at_++]);
  }
  std::uint32_t U32() {
    if (!Need(4)) return 0;
    std::uint32_t v = 0;
    // The byte goes through uint8_t first: where char is signed, 0x80 would otherwise widen to
    // 0xFFFFFF80 and spoil the higher bytes.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in_[at_++])) << (8 * i);
    return v;
  }
  std::uint64_t U64() {
    if (!Need(8)) return 0;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(in_[at_++])) << (8 * i);
    return v;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
  float F32() { return std::bit_cast<float>(U32()); }
  std::string Bytes() {
    const std::uint32_t size = U32();
    // If the length itself could not be read, size is 0, but Need still returns false because the
    // failure is remembered.
    if (!Need(size)) return {};
    std::string s(in_.substr(at_, size));
    at_ += size;
    return s;
  }
  // An empty result can mean a stored "no value" or a failed read; ok() tells them apart.
  std::optional<StoreValue> Value() {
    switch (U8()) {
      case 0: return std::nullopt;
      case 1: return StoreValue(I32());
      case 2: return StoreValue(Bytes());
      default: ok_ = false; return std::nullopt;
    }
  }
  // A count of items each at least `itemBytes` long: more than the bytes left is damage.
  std::uint32_t Count(std::size_t itemBytes) {
    const std::uint32_t n = U32();
    // The product is taken in 64 bits so that a huge count cannot wrap to a small one. With 300
    // bytes left, 10 items of 36 bytes fail here, before the caller loops over them.
    if (ok_ && static_cast<std::uint64_t>(n) * itemBytes > left()) ok_ = false;
    return ok_ ? n : 0;
  }

 private:
  // Checks before at_ moves, so at_ never passes the end and left() cannot wrap below zero.
  bool Need(std::size_t n) {
    if (!ok_ || left() < n) {
      ok_ = false;
      return false;
    }
    return true;
  }

  std::string_view in_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace

// The order of the writes is the file layout; DecodeReplay reads the same fields in the same
// order. A field added, removed or moved needs a new kReplayFormat and a branch there for older
// files.
std::string EncodeReplay(const Replay& r) {
  std::string out(kMagic);
  Writer w(out);
  w.U32(kReplayFormat);
  w.Bytes(r.gameVersion);
  w.U64(r.seed);
  w.I32(r.fps);
  w.I64(r.startClock);
  w.I32(r.zoneOffset.value_or(0));
  w.I32(r.screenWidth);
  w.I32(r.screenHeight);
  w.U8(r.startAds.readiness);
  w.U8(r.startAds.viewer);
  w.U32(static_cast<std::uint32_t>(r.profile.size()));
  for (const ProfileValue& p : r.profile) {
    w.Bytes(p.key);
    w.Value(p.value);
  }
  w.U32(static_cast<std::uint32_t>(r.files.size()));
  for (const RecordFile& f : r.files) {
    w.Bytes(f.name);
    w.Bytes(f.bytes);
  }
  w.I64(r.frameCount);
  // The length before the block lets DecodeReplay take the frames whole, without understanding
  // them.
  w.Bytes(r.frames);
  w.U32(static_cast<std::uint32_t>(r.checks.size()));
  for (const StateCheck& c : r.checks) {
    w.I64(c.frame);
    w.U64(c.runner);
    w.U64(c.chaser);
    w.I32(c.score);
    w.I32(c.coins);
    w.U32(c.objects);
  }
  w.U32(static_cast<std::uint32_t>(r.runs.size()));
  for (const RunMark& m : r.runs) {
    w.I64(m.start);
    w.I64(m.end);
    w.I32(m.score);
  }
  w.I64(r.showFrom);
  return out;
}

std::optional<Replay> DecodeReplay(std::string_view bytes, std::string* error) {
  // substr shortens itself for input under 8 bytes, which then simply compares unequal.
  if (bytes.substr(0, kMagic.size()) != kMagic) {
    *error = "not a Lane Rush replay";
    return std::nullopt;
  }
  Reader in(bytes, kMagic.size());
  // If the file ends inside this number, it reads as 0 with ok() false. The format and version
  // tests are then passed over, and the last check reports damage instead of a misleading format
  // 0.
  const std::uint32_t format = in.U32();
  // Format 1 is format 2 without the zone: its replays read the day in the player's zone.
  if (in.ok() && (format < 1 || format > kReplayFormat)) {
    *error = "a replay of format " + std::to_string(format) + "; this game reads format " +
             std::to_string(kReplayFormat);
    return std::nullopt;
  }
  Replay r;
  r.gameVersion = in.Bytes();
  if (in.ok() && r.gameVersion != GameVersion()) {
    *error = "recorded by Lane Rush " + r.gameVersion + "; this is Lane Rush " + GameVersion() +
             ", whose runs may not play the same";
    return std::nullopt;
  }
  r.seed = in.U64();
  r.fps = in.I32();
  r.startClock = in.I64();
  r.format = format;
  // Format 1 has no bytes for the zone, so nothing may be read here; zoneOffset stays empty to
  // tell the player so.
  if (format >= 2) r.zoneOffset = in.I32();
  r.screenWidth = in.I32();
  r.screenHeight = in.I32();
  r.startAds.readiness = in.U8();
  r.startAds.viewer = in.U8();
  // The smallest entry is 5 bytes: an empty key's 4-byte length and a value tag.
  const std::uint32_t profileCount = in.Count(5);
  for (std::uint32_t i = 0; i < profileCount && in.ok(); ++i) {
    ProfileValue p;
    p.key = in.Bytes();
    p.value = in.Value();
    r.profile.push_back(std::move(p));
  }
  // Two empty strings still take 4 length bytes each, hence 8.
  const std::uint32_t fileCount = in.Count(8);
  for (std::uint32_t i = 0; i < fileCount && in.ok(); ++i) {
    RecordFile f;
    f.name = in.Bytes();
    f.bytes = in.Bytes();
    r.files.push_back(std::move(f));
  }
  r.frameCount = in.I64();
  r.frames = in.Bytes();
  // Three 8-byte and three 4-byte fields make 36; a new field in StateCheck changes this number
  // too.
  const std::uint32_t checkCount = in.Count(36);
  for (std::uint32_t i = 0; i < checkCount && in.ok(); ++i) {
    StateCheck c;
    c.frame = in.I64();
    c.runner = in.U64();
    c.chaser = in.U64();
    c.score = in.I32();
    c.coins = in.I32();
    c.objects = in.U32();
    r.checks.push_back(c);
  }
  const std::uint32_t runCount = in.Count(20);
  for (std::uint32_t i = 0; i < runCount && in.ok(); ++i) {
    RunMark m;
    m.start = in.I64();
    m.end = in.I64();
    m.score = in.I32();
    r.runs.push_back(m);
  }
  r.showFrom = in.I64();
  // Settles all the reads above at once; entries filled with zeros by a failed read are dropped
  // with the whole replay. Bytes left over count as damage as well. The frame rate must be at
  // least 1 because FrameReader divides by it.
  if (!in.ok() || !in.atEnd() || r.fps < 1 || r.frameCount < 0 || r.screenWidth < 1 || r.screenHeight < 1) {
    *error = "a damaged replay (cut short or altered)";
    return std::nullopt;
  }
  return r;
}

// ---- The frame stream ---------------------------------------------------------------------------

FrameWriter::FrameWriter(float seconds, std::int64_t clock, int screenWidth, int screenHeight, AdAnswers ads) {
  // These must equal what FrameReader starts from, one frame at the replay's rate and its starting
  // clock, screen and answers. Otherwise a first frame that stores no change would be read back
  // with other values.
  last_.seconds = seconds;
  last_.clock = clock;
  last_.screenWidth = screenWidth;
  last_.screenHeight = screenHeight;
  last_.ads = ads;
}

// Works out the flags first, as they precede the data, then writes the flagged parts in the order
// FrameReader::Next reads them. A frame with no changes and no events takes a single zero byte.
void FrameWriter::Add(const FrameInput& f) {
  std::uint8_t flags = 0;
  // Compares bits, not values: 0.0 and -0.0 count as different, and a NaN equals itself, so the
  // reader gets the exact frame time.
  if (std::bit_cast<std::uint32_t>(f.seconds) != std::bit_cast<std::uint32_t>(last_.seconds)) flags |= kSeconds;
  if (f.clock != last_.clock) flags |= kClock;
  std::uint8_t more = 0;
  if (f.screenWidth != last_.screenWidth || f.screenHeight != last_.screenHeight) more |= kMoreScreen;
  if (!f.keys.empty()) more |= kMoreKeys;
  if (more) flags |= kMore;
  if (!(f.ads == last_.ads)) flags |= kAds;
  if (!f.storeWrites.empty()) flags |= kStoreWrites;
  if (!f.sceneLoad.empty()) flags |= kSceneLoad;
  if (!f.appEvents.empty()) flags |= kAppEvents;
  if (!f.pointer.empty()) flags |= kPointer;
  Writer w(bytes_);
  w.U8(flags);
  if (flags & kSeconds) w.F32(f.seconds);
  if (flags & kClock) w.I64(f.clock);
  if (more) w.U8(more);
  if (more & kMoreScreen) {
    w.I32(f.screenWidth);
    w.I32(f.screenHeight);
  }
  if (flags & kAds) {
    w.U8(f.ads.readiness);
    w.U8(f.ads.viewer);
  }
  if (flags & kStoreWrites) {
    w.U32(static_cast<std::uint32_t>(f.storeWrites.size()));
    for (const ProfileWrite& s : f.storeWrites) {
      w.Bytes(s.key);
      w.Value(s.value);
    }
  }
  if (flags & kSceneLoad) w.Bytes(f.sceneLoad);
  if (flags & kAppEvents) {
    w.U32(static_cast<std::uint32_t>(f.appEvents.size()));
    for (AppEvent e : f.appEvents) w.U8(static_cast<std::uint8_t>(e));
  }
  if (flags & kPointer) {
    w.U32(static_cast<std::uint32_t>(f.pointer.size()));
    for (const PointerEvent& p : f.pointer) {
      w.U8(static_cast<std::uint8_t>(p.action));
      w.F32(p.position.x);
      w.F32(p.position.y);
    }
  }
  if (more & kMoreKeys) {
    w.U32(static_cast<std::uint32_t>(f.keys.size()));
    for (const std::string& key : f.keys) w.Bytes(key);
  }
  // Only the values that carry over are remembered. Events, writes, scene loads and keys belong to
  // one frame, and an absent flag means none.
  last_.seconds = f.seconds;
  last_.clock = f.clock;
  last_.screenWidth = f.screenWidth;
  last_.screenHeight = f.screenHeight;
  last_.ads = f.ads;
  ++count_;
}

// bytes_ is a view into replay.frames, so the replay must stay in place and unchanged while the
// reader is in use.
FrameReader::FrameReader(const Replay& replay)
    : bytes_(replay.frames), count_(replay.frameCount), format_(replay.format) {
  last_.seconds = 1.0f / static_cast<float>(replay.fps);
  last_.clock = replay.startClock;
  last_.screenWidth = replay.screenWidth;
  last_.screenHeight = replay.screenHeight;
  last_.ads = replay.startAds;
}

std::optional<FrameInput> FrameReader::Next(std::string* error) {
  // The frame count decides where the stream ends. Bytes remaining after the last frame set
  // *error; a clean end leaves it alone, which is how callers tell the two apart.
  if (read_ >= count_) {
    if (at_ != bytes_.size()) *error = "frame " + std::to_string(read_) + ": the frame stream runs on past its end";
    return std::nullopt;
  }
  // Decodes from a local copy of the position. at_, read_ and last_ change only after the whole
  // frame has been read, so a failed call does not move the reader on.
  Reader in(bytes_, at_);
  FrameInput f;
  f.seconds = last_.seconds;
  f.clock = last_.clock;
  f.screenWidth = last_.screenWidth;
  f.screenHeight = last_.screenHeight;
  f.ads = last_.ads;
  const std::uint8_t flags = in.U8();
  if (flags & kSeconds) f.seconds = in.F32();
  if (flags & kClock) f.clock = in.I64();
  std::uint8_t more = 0;
  // The same bit has two meanings. With flags 0x04, format 3 has a second flag byte next, while
  // formats 1 and 2 go straight to the 8 bytes of the screen size.
  if (format_ >= 3)
    more = (flags & kMore) ? in.U8() : 0;
  else if (flags & kScreen)
    more = kMoreScreen;
  if (more & kMoreScreen) {
    f.screenWidth = in.I32();
    f.screenHeight = in.I32();
  }
  if (flags & kAds) {
    f.ads.readiness = in.U8();
    f.ads.viewer = in.U8();
  }
  if (flags & kStoreWrites) {
    const std::uint32_t n = in.Count(5);
    for (std::uint32_t i = 0; i < n && in.ok(); ++i) {
      ProfileWrite s;
      s.key = in.Bytes();
      s.value = in.Value();
      f.storeWrites.push_back(std::move(s));
    }
  }
  if (flags & kSceneLoad) f.sceneLoad = in.Bytes();
  if (flags & kAppEvents) {
    const std::uint32_t n = in.Count(1);
    for (std::uint32_t i = 0; i < n && in.ok(); ++i) {
      const std::uint8_t e = in.U8();
      // Checked before the cast, so no value above Quit becomes an AppEvent. An event numbered
      // after Quit would need this bound raised.
      if (e > static_cast<std::uint8_t>(AppEvent::Quit)) {
        *error = "frame " + std::to_string(read_ + 1) + ": an unknown app event";
        return std::nullopt;
      }
      f.appEvents.push_back(static_cast<AppEvent>(e));
    }
  }
  if (flags & kPointer) {
    // One byte of action and two 4-byte floats make 9.
    const std::uint32_t n = in.Count(9);
    for (std::uint32_t i = 0; i < n && in.ok(); ++i) {
      PointerEvent p;
      const std::uint8_t action = in.U8();
      p.position.x = in.F32();
      p.position.y = in.F32();
      if (action > static_cast<std::uint8_t>(PointerAction::Up)) {
        *error = "frame " + std::to_string(read_ + 1) + ": an unknown pointer action";
        return std::nullopt;
      }
      p.action = static_cast<PointerAction>(action);
      f.pointer.push_back(p);
    }
  }
  // Formats before 3 cannot get here, as `more` is then 0 or kMoreScreen.
  if (more & kMoreKeys) {
    const std::uint32_t n = in.Count(4);
    for (std::uint32_t i = 0; i < n && in.ok(); ++i) f.keys.push_back(in.Bytes());
  }
  if (!in.ok()) {
    *error = "frame " + std::to_string(read_ + 1) + ": the frame stream is damaged";
    return std::nullopt;
  }
  at_ = in.at();
  ++read_;
  last_.seconds = f.seconds;
  last_.clock = f.clock;
  last_.screenWidth = f.screenWidth;
  last_.screenHeight = f.screenHeight;
  last_.ads = f.ads;
  return f;
}

}  // namespace lr::app
