// Record files: round trips of every field type, the byte layout, and each way a file can be bad.

#include "platform/records.h"

#include <gtest/gtest.h>

#include <msgpack.hpp>

#include <limits>
#include <string>
#include <vector>

#include "tests/store/temp_dir.h"

namespace lr {
namespace {

// Sends small record structs through WriteRecord and ReadRecord on a real folder, then looks at
// the raw bytes and at what happens to files that can't be read. A struct gives its type name in
// kRecordType and its fields in Fields, which hands each name and member to a visitor; that one
// list serves both writing and reading, and its order is the order in the file. A read yields
// either the record or an error kind with a message. The fixture's Bytes and PutBytes go around
// the record layer to see or plant exact bytes.
struct EveryField {
  std::int32_t count = 0;
  bool on = false;
  float speed = 0.0f;
  std::string name;
  DateTime when;
  std::vector<std::int32_t> seq;
  static constexpr std::string_view kRecordType = "EveryField";
  template <class V>
  void Fields(V& v) {
    v("count", count);
    v("on", on);
    v("speed", speed);
    v("name", name);
    v("when", when);
    v("seq", seq);
  }
};

// The record that the bad-file tests try to read. Its type name and field names are stored in the
// file, so changing one here makes files written earlier unreadable: another type name gives
// WrongType, a missing field Corrupt.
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

// Differs from SaveDaily in type name and second field. Its bytes read as a SaveDaily give
// WrongType and not Corrupt, though dia is missing too: the type name decides first.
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

// Same type name as SaveDaily, other fields: what an old or damaged writer could leave.
struct SaveDailyWithoutDia {
  DateTime time;
  static constexpr std::string_view kRecordType = "SaveDaily";
  template <class V>
  void Fields(V& v) {
    v("time", time);
  }
};
struct SaveDailyWithTextDia {
  DateTime time;
  // The default lets the test write this record without filling it in; it is the text that makes
  // dia unreadable as an integer.
  std::string dia = "two";
  static constexpr std::string_view kRecordType = "SaveDaily";
  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("dia", dia);
  }
};

class RecordsTest : public ::testing::Test {
 protected:
  std::string Bytes(std::string_view name) const {
    std::string error;
    // A failed read comes back as marker text with the reason in it, so the comparison that uses
    // it fails and shows why.
    return folder_.ReadFile(name, &error).value_or("<unreadable: " + error + ">");
  }
  void PutBytes(std::string_view name, std::string_view bytes) {
    std::string error;
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper;
    // the calling test goes on.
    ASSERT_TRUE(folder_.WriteFileAtomic(name, bytes, &error)) << error;
  }

  test::TempDir dir_;
  // Built from dir_'s path, so it must stay declared after dir_.
  DataFolder folder_{dir_.Path()};
};

TEST_F(RecordsTest, EveryFieldTypeRoundTrips) {
  // The rows go to the edges: the smallest and largest integers, a time before 1970, a time too
  // large for 32 bits, empty text and an empty list, and a name longer than a 16-bit length can
  // count. All are written to the same file, so each write also has to replace the one before.
  const EveryField cases[] = {
      {42, true, 7.25f, "nvgirl", DateTime{1711927800}, {10, 20, -5}},
      {std::numeric_limits<std::int32_t>::min(), false, -0.5f, "", DateTime{-86400}, {}},
      {std::numeric_limits<std::int32_t>::max(), true, 1e30f, "\xd8\xb9 x", DateTime{std::int64_t{1} << 40},
       {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}},
      {0, false, 0.0f, std::string(70000, 'q'), DateTime{0xffffffffll}, std::vector<std::int32_t>(300, 9)},
  };
  for (const EveryField& written : cases) {
    SCOPED_TRACE("count " + std::to_string(written.count));
    const RecordResult result = WriteRecord(folder_, "every.dat", written);
    ASSERT_TRUE(result) << result.error.message;
    const RecordReadResult<EveryField> read = ReadRecord<EveryField>(folder_, "every.dat");
    // The lines below dereference read.record, which holds a value only after a successful read.
    ASSERT_TRUE(read) << read.error.message;
    EXPECT_EQ(read.record->count, written.count);
    EXPECT_EQ(read.record->on, written.on);
    // Compared exactly, with no tolerance: a float has to come back as the same value.
    EXPECT_EQ(read.record->speed, written.speed);
    // Compared inside EXPECT_TRUE so that a failure prints the length and not 70000 characters.
    EXPECT_TRUE(read.record->name == written.name) << read.record->name.size() << " characters";
    EXPECT_EQ(read.record->when, written.when);
    EXPECT_EQ(read.record->seq, written.seq);
  }
  EXPECT_FALSE(folder_.Exists("every.dat.bad"));
}

TEST_F(RecordsTest, TheBytesCarryTheTypeNameAndTheFieldNamesInOrder) {
  ASSERT_TRUE(WriteRecord(folder_, "daily.dat", SaveDaily{DateTime{1711927800}, 3}));
  const std::string bytes = Bytes("daily.dat");
  // The handle owns the memory that root and fields point into, so it has to live to the end of
  // the test.
  const msgpack::object_handle handle = msgpack::unpack(bytes.data(), bytes.size());
  const msgpack::object& root = handle.get();
  ASSERT_EQ(root.type, msgpack::type::MAP);
  // The size checks stop the test before an entry that isn't there is indexed.
  ASSERT_EQ(root.via.map.size, 2u);
  EXPECT_EQ(root.via.map.ptr[0].key.as<std::string>(), "type");
  EXPECT_EQ(root.via.map.ptr[0].val.as<std::string>(), "SaveDaily");
  EXPECT_EQ(root.via.map.ptr[1].key.as<std::string>(), "fields");
  const msgpack::object& fields = root.via.map.ptr[1].val;
  ASSERT_EQ(fields.type, msgpack::type::MAP);
  ASSERT_EQ(fields.via.map.size, 2u);
  EXPECT_EQ(fields.via.map.ptr[0].key.as<std::string>(), "time");
  EXPECT_EQ(fields.via.map.ptr[0].val.type, msgpack::type::EXT);
  EXPECT_EQ(fields.via.map.ptr[0].val.via.ext.type(), -1);  // msgpack's timestamp
  EXPECT_EQ(fields.via.map.ptr[1].key.as<std::string>(), "dia");
  EXPECT_EQ(fields.via.map.ptr[1].val.as<int>(), 3);
}

TEST_F(RecordsTest, AMissingFileIsMissingAndNothingMoves) {
  const RecordReadResult<SaveDaily> read = ReadRecord<SaveDaily>(folder_, "daily.dat");
  EXPECT_FALSE(read);
  EXPECT_EQ(read.error.kind, RecordErrorKind::Missing);
  // Neither a ".bad" file nor an empty daily.dat may appear: a missing file is the normal state
  // before the first write.
  EXPECT_TRUE(std::filesystem::is_empty(dir_.Path()));
}

// Each bad file gives its error kind, and its bytes are kept, unchanged, as daily.dat.bad.
TEST_F(RecordsTest, ABadFileIsAnErrorAndIsMovedAside) {
  ASSERT_TRUE(WriteRecord(folder_, "good.dat", SaveDaily{DateTime{1711927800}, 4}));
  const std::string good = Bytes("good.dat");
  // Makes test bytes with the real writer and returns a copy, so reusing scratch.dat for the next
  // record doesn't alter them. EXPECT is used because ASSERT can't be in a lambda that returns a
  // value.
  const auto recordBytes = [this](const auto& record) {
    EXPECT_TRUE(WriteRecord(folder_, "scratch.dat", record));
    return Bytes("scratch.dat");
  };
  struct Case {
    const char* what;
    std::string bytes;
    RecordErrorKind kind;
  };
  // Corrupt covers bytes that don't decode and also whole MessagePack that isn't the wanted
  // record, such as a bare integer or a map without dia. WrongType is for a whole record that
  // carries another type name.
  const Case cases[] = {
      {"a record of another type", recordBytes(SaveDateTime{DateTime{1711927800}, 1}), RecordErrorKind::WrongType},
      {"a truncated file", good.substr(0, good.size() / 2), RecordErrorKind::Corrupt},
      {"a file cut by one byte", good.substr(0, good.size() - 1), RecordErrorKind::Corrupt},
      {"an empty file", "", RecordErrorKind::Corrupt},
      {"garbage bytes", "\x93\x01garbage\xc1\xff", RecordErrorKind::Corrupt},
      {"text", "time=5 dia=2\n", RecordErrorKind::Corrupt},
      {"an array claiming four billion entries", "\xdd\xff\xff\xff\xff\x01", RecordErrorKind::Corrupt},
      {"a record with stray bytes after it", good + "x", RecordErrorKind::Corrupt},
      {"a bare integer", "\x05", RecordErrorKind::Corrupt},
      {"a missing field", recordBytes(SaveDailyWithoutDia{DateTime{1711927800}}), RecordErrorKind::Corrupt},
      {"a field of the wrong type", recordBytes(SaveDailyWithTextDia{}), RecordErrorKind::Corrupt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // From the second round on, this replaces the good record the last round wrote, and
    // daily.dat.bad is already there from that round, so the move must also work over an older
    // file.
    PutBytes("daily.dat", c.bytes);
    const RecordReadResult<SaveDaily> read = ReadRecord<SaveDaily>(folder_, "daily.dat");
    EXPECT_FALSE(read);
    EXPECT_EQ(read.error.kind, c.kind) << read.error.message;
    EXPECT_NE(read.error.message.find("daily.dat"), std::string::npos) << read.error.message;
    EXPECT_FALSE(folder_.Exists("daily.dat"));
    EXPECT_EQ(Bytes("daily.dat.bad"), c.bytes);
    // The caller starts fresh: the next write and read work.
    ASSERT_TRUE(WriteRecord(folder_, "daily.dat", SaveDaily{DateTime{5}, 1}));
    EXPECT_TRUE(ReadRecord<SaveDaily>(folder_, "daily.dat"));
  }
}

TEST_F(RecordsTest, AFolderInTheFilesPlaceIsMovedAsideAndTheNextWriteWorks) {
  std::filesystem::create_directory(dir_ / "daily.dat");
  // A folder with something in it can't be removed or replaced as simply as an empty one; finding
  // "inside" again below shows that the whole tree was moved.
  std::filesystem::create_directory(dir_ / "daily.dat" / "inside");
  const RecordReadResult<SaveDaily> read = ReadRecord<SaveDaily>(folder_, "daily.dat");
  EXPECT_FALSE(read);
  EXPECT_EQ(read.error.kind, RecordErrorKind::Corrupt) << read.error.message;
  // The message gives the new name, so whoever reads it can find what was moved.
  EXPECT_NE(read.error.message.find("daily.dat.bad"), std::string::npos) << read.error.message;
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "daily.dat.bad" / "inside"));
  ASSERT_TRUE(WriteRecord(folder_, "daily.dat", SaveDaily{DateTime{5}, 1}));
  EXPECT_TRUE(ReadRecord<SaveDaily>(folder_, "daily.dat"));
}

TEST_F(RecordsTest, ABadNameIsAnIoErrorOnBothSides) {
  const RecordResult written = WriteRecord(folder_, "../daily.dat", SaveDaily{});
  EXPECT_FALSE(written);
  // A refused name gives Io and not Missing or Corrupt, so a caller won't take it for a first run
  // or a damaged file.
  EXPECT_EQ(written.error.kind, RecordErrorKind::Io);
  const RecordReadResult<SaveDaily> read = ReadRecord<SaveDaily>(folder_, "../daily.dat");
  EXPECT_FALSE(read);
  EXPECT_EQ(read.error.kind, RecordErrorKind::Io);
}

}  // namespace
}  // namespace lr
