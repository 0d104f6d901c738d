#pragma once
// Record files: one small plain struct per file, in the app's data folder.
//
// A record type names itself and lists its fields in order:
//
//   struct SaveDaily {
//     DateTime time;
//     std::int32_t dia = 0;
//     static constexpr std::string_view kRecordType = "SaveDaily";
//     template <class V> void Fields(V& v) { v("time", time); v("dia", dia); }
//   };
//
// Field types: std::int32_t, bool, float, std::string, DateTime, std::vector<std::int32_t>.
//
// Byte layout (msgpack): a map of two entries,
//   {"type": <record type, str>, "fields": {<field name, str>: <value>, ... in field order}}
// with int32 as a msgpack integer, bool as bool, float as float32, std::string as str,
// DateTime as the msgpack timestamp extension (type -1) and a list as an array of integers.
// Reading looks fields up by name and ignores fields it does not know.
//
// Reading a file that holds a record of another type, a truncated or garbled file, a missing
// field or a field of another type gives a RecordError and moves the file aside to
// name + ".bad", so the caller can start fresh while the old bytes stay for a look.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"

namespace lr {

enum class RecordErrorKind {
  Missing,    // no such file: nothing moved
  WrongType,  // a record of another type: moved aside
  Corrupt,    // not a readable record, or a field missing or of another type: moved aside
  Io,         // the disk refused, or the name is not a plain file name
};

struct RecordError {
  RecordErrorKind kind = RecordErrorKind::Io;
  std::string message;
};

// The outcome of WriteRecord.
struct RecordResult {
  bool ok = true;
  RecordError error;  // why not, when !ok
  explicit operator bool() const { return ok; }
};

// The outcome of ReadRecord: the record, or why there is none.
template <class R>
struct RecordReadResult {
  std::optional<R> record;
  RecordError error;  // why not, when record is empty
  explicit operator bool() const { return record.has_value(); }
};

// Writes one record's fields in order; the engine's serializer lies behind it.
class RecordEncoder {
 public:
  virtual ~RecordEncoder() = default;
  virtual void WriteInt32(std::string_view field, std::int32_t value) = 0;
  virtual void WriteBool(std::string_view field, bool value) = 0;
  virtual void WriteFloat(std::string_view field, float value) = 0;
  virtual void WriteString(std::string_view field, std::string_view value) = 0;
  virtual void WriteDateTime(std::string_view field, DateTime value) = 0;
  virtual void WriteInt32List(std::string_view field, const std::vector<std::int32_t>& value) = 0;
  virtual std::string Finish() = 0;  // the bytes of the whole record
};

// Reads the fields of one parsed record. A field that is missing or of another type leaves
// the value untouched, returns false and is remembered in FirstError.
class RecordDecoder {
 public:
  virtual ~RecordDecoder() = default;
  virtual bool ReadInt32(std::string_view field, std::int32_t& value) = 0;
  virtual bool ReadBool(std::string_view field, bool& value) = 0;
  virtual bool ReadFloat(std::string_view field, float& value) = 0;
  virtual bool ReadString(std::string_view field, std::string& value) = 0;
  virtual bool ReadDateTime(std::string_view field, DateTime& value) = 0;
  virtual bool ReadInt32List(std::string_view field, std::vector<std::int32_t>& value) = 0;
  virtual const std::string& FirstError() const = 0;  // empty while every field read well
};

std::unique_ptr<RecordEncoder> MakeRecordEncoder(std::string_view recordType);
// Parses bytes holding a record of recordType; null with *error (Corrupt or WrongType) when
// they do not.
std::unique_ptr<RecordDecoder> MakeRecordDecoder(std::string_view bytes,
                                                 std::string_view recordType, RecordError* error);

// The file side of WriteRecord and ReadRecord.
RecordResult WriteRecordBytes(DataFolder& folder, std::string_view fileName, std::string_view bytes);
// Reads and parses the file; null with *error when it is missing, unreadable or not a record of
// recordType (then it is moved aside).
std::unique_ptr<RecordDecoder> OpenRecordFile(DataFolder& folder, std::string_view fileName,
                                              std::string_view recordType, RecordError* error);
// Moves a file whose fields did not read aside; returns the Corrupt error to report.
RecordError RejectRecordFile(DataFolder& folder, std::string_view fileName, std::string_view why);

namespace record_detail {

template <class T>
inline constexpr bool kUnsupportedField = false;

struct EncodeVisitor {
  RecordEncoder& encoder;

  template <class T>
  void operator()(std::string_view field, const T& value) {
    if constexpr (std::is_same_v<T, std::int32_t>) encoder.WriteInt32(field, value);
    else if constexpr (std::is_same_v<T, bool>) encoder.WriteBool(field, value);
    else if constexpr (std::is_same_v<T, float>) encoder.WriteFloat(field, value);
    else if constexpr (std::is_same_v<T, std::string>) encoder.WriteString(field, value);
    else if constexpr (std::is_same_v<T, DateTime>) encoder.WriteDateTime(field, value);
    else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) encoder.WriteInt32List(field, value);
    else static_assert(kUnsupportedField<T>, "a record field must be int32, bool, float, string, DateTime or vector<int32>");
  }
};

struct DecodeVisitor {
  RecordDecoder& decoder;

  template <class T>
  void operator()(std::string_view field, T& value) {
    if constexpr (std::is_same_v<T, std::int32_t>) decoder.ReadInt32(field, value);
    else if constexpr (std::is_same_v<T, bool>) decoder.ReadBool(field, value);
    else if constexpr (std::is_same_v<T, float>) decoder.ReadFloat(field, value);
    else if constexpr (std::is_same_v<T, std::string>) decoder.ReadString(field, value);
    else if constexpr (std::is_same_v<T, DateTime>) decoder.ReadDateTime(field, value);
    else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) decoder.ReadInt32List(field, value);
    else static_assert(kUnsupportedField<T>, "a record field must be int32, bool, float, string, DateTime or vector<int32>");
  }
};

}  // namespace record_detail

// Replaces the file with the record, atomically.
template <class R>
RecordResult WriteRecord(DataFolder& folder, std::string_view fileName, const R& record) {
  const std::unique_ptr<RecordEncoder> encoder = MakeRecordEncoder(R::kRecordType);
  R fields = record;  // Fields() hands out mutable references: it is shared with reading
  record_detail::EncodeVisitor visitor{*encoder};
  fields.Fields(visitor);
  return WriteRecordBytes(folder, fileName, encoder->Finish());
}

// Reads the record; a bad file is moved aside (see the top of this file).
template <class R>
RecordReadResult<R> ReadRecord(DataFolder& folder, std::string_view fileName) {
  RecordReadResult<R> result;
  const std::unique_ptr<RecordDecoder> decoder =
      OpenRecordFile(folder, fileName, R::kRecordType, &result.error);
  if (!decoder) return result;
  R record;
  record_detail::DecodeVisitor visitor{*decoder};
  record.Fields(visitor);
  if (!decoder->FirstError().empty()) {
    result.error = RejectRecordFile(folder, fileName, decoder->FirstError());
    return result;
  }
  result.record = std::move(record);
  return result;
}

}  // namespace lr
