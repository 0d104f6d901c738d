// Records in msgpack: {"type": <name>, "fields": {<name>: <value>, ...}} (see platform/records.h).

#include "platform/records.h"

#include <msgpack.hpp>

#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>
#include <limits>
#include <utility>

#include "engine/store/log.h"

namespace lr {
namespace {

constexpr std::int8_t kTimestampExt = -1;  // msgpack's own timestamp extension
// Counts containers: the root map, the "fields" map and a list inside it.
constexpr std::size_t kMaxDepth = 8;       // a record nests three levels at most

// Fills from the last byte back, low bits first: 300 in 4 bytes becomes 00 00 01 2c. Bits that do
// not fit are dropped, so WriteDateTime checks the range before it asks for 4 bytes.
void PutBigEndian(char* out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) {
    out[i] = static_cast<char>(value & 0xff);
    value >>= 8;
  }
}

std::uint64_t GetBigEndian(const char* in, int bytes) {
  std::uint64_t value = 0;
  // The unsigned char cast matters: where char is signed, a byte of 0xff would widen to all ones
  // and overwrite the bytes already gathered.
  for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<unsigned char>(in[i]);
  return value;
}

// Reads the string member of the union unchecked, so o must already be known to be a STR. The view
// lasts only as long as the memory the object points into.
std::string_view AsView(const msgpack::object& o) { return {o.via.str.ptr, o.via.str.size}; }

const char* TypeNameOf(const msgpack::object& o) {
  switch (o.type) {
    case msgpack::type::NIL: return "nil";
    case msgpack::type::BOOLEAN: return "bool";
    case msgpack::type::POSITIVE_INTEGER:
    case msgpack::type::NEGATIVE_INTEGER: return "integer";
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64: return "float";
    case msgpack::type::STR: return "string";
    case msgpack::type::BIN: return "binary";
    case msgpack::type::ARRAY: return "array";
    case msgpack::type::MAP: return "map";
    case msgpack::type::EXT: return "extension";
  }
  return "unknown";
}

// msgpack-c keeps non-negative values in u64 and negative ones in i64, so each sign is tested
// against its own limit: 2147483647 passes, 2147483648 gives nullopt. A float is not converted,
// even a whole one.
std::optional<std::int32_t> AsInt32(const msgpack::object& o) {
  if (o.type == msgpack::type::POSITIVE_INTEGER && o.via.u64 <= std::numeric_limits<std::int32_t>::max()) {
    return static_cast<std::int32_t>(o.via.u64);
  }
  if (o.type == msgpack::type::NEGATIVE_INTEGER && o.via.i64 >= std::numeric_limits<std::int32_t>::min()) {
    return static_cast<std::int32_t>(o.via.i64);
  }
  return std::nullopt;
}

// The three sizes of the timestamp extension; nanoseconds are dropped (DateTime is whole seconds).
std::optional<DateTime> AsDateTime(const msgpack::object& o) {
  if (o.type != msgpack::type::EXT || o.via.ext.type() != kTimestampExt) return std::nullopt;
  const char* body = o.via.ext.data();
  switch (o.via.ext.size) {
    case 4: return DateTime{static_cast<std::int64_t>(GetBigEndian(body, 4))};
    // The top 30 bits are nanoseconds and the low 34 are seconds, hence the mask.
    case 8: return DateTime{static_cast<std::int64_t>(GetBigEndian(body, 8) & 0x3ffffffffull)};
    // Skips four bytes of nanoseconds; the cast back to signed restores times before 1970.
    case 12: return DateTime{static_cast<std::int64_t>(GetBigEndian(body + 4, 8))};
    default: return std::nullopt;
  }
}

// Each write adds a name and one value to fields_; Finish then writes the outer map and appends
// those bytes as they are. A name should be written once per record, since MakeRecordDecoder
// refuses repeats.
class MsgpackRecordEncoder final : public RecordEncoder {
 public:
  explicit MsgpackRecordEncoder(std::string_view recordType) : type_(recordType), packer_(fields_) {}

  void WriteInt32(std::string_view field, std::int32_t value) override {
    Name(field);
    packer_.pack_int32(value);
  }
  void WriteBool(std::string_view field, bool value) override {
    Name(field);
    if (value) packer_.pack_true();
    else packer_.pack_false();
  }
  void WriteFloat(std::string_view field, float value) override {
    Name(field);
    // Written by hand: msgpack-c's pack_float stores a whole-number float as an integer.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // 0xca is msgpack's tag for a 32-bit float, so 1.0f becomes ca 3f 80 00 00. Under an integer
    // tag ReadFloat would refuse the field.
    char bytes[5] = {static_cast<char>(0xca)};
    PutBigEndian(bytes + 1, bits, 4);
    fields_.write(bytes, sizeof bytes);
  }
  void WriteString(std::string_view field, std::string_view value) override {
    Name(field);
    PackString(packer_, value);
  }
  void WriteDateTime(std::string_view field, DateTime value) override {
    Name(field);
    const std::int64_t seconds = value.unixSeconds;
    // Seconds from 0 to 4294967295 take the 4-byte form, earlier and later times the 12-byte one.
    // AsDateTime also reads the 8-byte form, which is not written here.
    if (seconds >= 0 && seconds <= 0xffffffffll) {
      char body[4];
      PutBigEndian(body, static_cast<std::uint64_t>(seconds), 4);
      packer_.pack_ext(sizeof body, kTimestampExt);
      packer_.pack_ext_body(body, sizeof body);
    } else {
      char body[12] = {};  // 4 bytes of nanoseconds (0), then signed seconds
      PutBigEndian(body + 4, static_cast<std::uint64_t>(seconds), 8);
      packer_.pack_ext(sizeof body, kTimestampExt);
      packer_.pack_ext_body(body, sizeof body);
    }
  }
  void WriteInt32List(std::string_view field, const std::vector<std::int32_t>& value) override {
    Name(field);
    packer_.pack_array(static_cast<std::uint32_t>(value.size()));
    for (const std::int32_t entry : value) packer_.pack_int32(entry);
  }

  std::string Finish() override {
    msgpack::sbuffer out;
    msgpack::packer<msgpack::sbuffer> packer(out);
    packer.pack_map(2);
    PackString(packer, "type");
    PackString(packer, type_);
    PackString(packer, "fields");
    packer.pack_map(fieldCount_);
    out.write(fields_.data(), fields_.size());
    return std::string(out.data(), out.size());
  }

 private:
  static void PackString(msgpack::packer<msgpack::sbuffer>& packer, std::string_view text) {
    packer.pack_str(static_cast<std::uint32_t>(text.size()));
    packer.pack_str_body(text.data(), static_cast<std::uint32_t>(text.size()));
  }
  // Must run once before each value: the count becomes the map header in Finish, and a header that
  // disagrees with the pairs makes the record undecodable.
  void Name(std::string_view field) {
    ++fieldCount_;
    PackString(packer_, field);
  }

  std::string type_;
  msgpack::sbuffer fields_;  // the field entries; their count is known only at Finish
  msgpack::packer<msgpack::sbuffer> packer_;
  std::uint32_t fieldCount_ = 0;
};

// Looks names up in the unpacked tree without consuming anything, so fields can be read in any
// order. A failed read returns false and leaves the caller's value as it was; reading may go on,
// and FirstError keeps the earliest reason. The constructor expects fields to be a map, as
// MakeRecordDecoder has checked.
class MsgpackRecordDecoder final : public RecordDecoder {
 public:
  MsgpackRecordDecoder(msgpack::object_handle handle, const msgpack::object& fields)
      : handle_(std::move(handle)), fields_(fields) {}

  bool ReadInt32(std::string_view field, std::int32_t& value) override {
    const msgpack::object* o = Find(field);
    const std::optional<std::int32_t> number = o ? AsInt32(*o) : std::nullopt;
    if (!number) return Mismatch(field, o, "a 32-bit integer");
    value = *number;
    return true;
  }
  bool ReadBool(std::string_view field, bool& value) override {
    const msgpack::object* o = Find(field);
    if (!o || o->type != msgpack::type::BOOLEAN) return Mismatch(field, o, "a bool");
    value = o->via.boolean;
    return true;
  }
  bool ReadFloat(std::string_view field, float& value) override {
    const msgpack::object* o = Find(field);
    if (!o || (o->type != msgpack::type::FLOAT32 && o->type != msgpack::type::FLOAT64)) {
      return Mismatch(field, o, "a float");
    }
    // msgpack-c widens a 32-bit float into f64 as it unpacks, so this member serves both types. A
    // stored double is narrowed and may lose precision.
    value = static_cast<float>(o->via.f64);
    return true;
  }
  bool ReadString(std::string_view field, std::string& value) override {
    const msgpack::object* o = Find(field);
    if (!o || o->type != msgpack::type::STR) return Mismatch(field, o, "a string");
    value.assign(AsView(*o));
    return true;
  }
  bool ReadDateTime(std::string_view field, DateTime& value) override {
    const msgpack::object* o = Find(field);
    const std::optional<DateTime> time = o ? AsDateTime(*o) : std::nullopt;
    if (!time) return Mismatch(field, o, "a timestamp");
    value = *time;
    return true;
  }
  bool ReadInt32List(std::string_view field, std::vector<std::int32_t>& value) override {
    const msgpack::object* o = Find(field);
    if (!o || o->type != msgpack::type::ARRAY) return Mismatch(field, o, "an array of 32-bit integers");
    // Filled apart from value, so a bad entry halfway leaves the caller's list unchanged.
    std::vector<std::int32_t> list;
    list.reserve(o->via.array.size);
    for (std::uint32_t i = 0; i < o->via.array.size; ++i) {
      const std::optional<std::int32_t> entry = AsInt32(o->via.array.ptr[i]);
      if (!entry) return Mismatch(field, o, "an array of 32-bit integers");
      list.push_back(*entry);
    }
    value = std::move(list);
    return true;
  }

  const std::string& FirstError() const override { return error_; }

 private:
  // Keys go to AsView without a type check because MakeRecordDecoder has refused names that are
  // not strings. The pointer stays valid while the decoder lives; nullptr means the field is
  // absent.
  const msgpack::object* Find(std::string_view field) const {
    for (std::uint32_t i = 0; i < fields_.via.map.size; ++i) {
      const msgpack::object_kv& entry = fields_.via.map.ptr[i];
      if (AsView(entry.key) == field) return &entry.val;
    }
    return nullptr;
  }
  // Always returns false, so a reader can report and fail in one statement. A null found reads as
  // "is missing"; otherwise the text is like: field "level" is not a bool (found string).
  bool Mismatch(std::string_view field, const msgpack::object* found, const char* wanted) {
    if (error_.empty()) {
      error_ = "field \"" + std::string(field) + "\" ";
      error_ += found ? std::string("is not ") + wanted + " (found " + TypeNameOf(*found) + ")" : "is missing";
    }
    return false;
  }

  msgpack::object_handle handle_;  // owns the memory fields_ points into
  const msgpack::object& fields_;
  std::string error_;
};

RecordError Error(RecordErrorKind kind, std::string message) { return RecordError{kind, std::move(message)}; }

// Moves the file aside and says so, in the error and in the log.
RecordError SetAside(DataFolder& folder, std::string_view fileName, RecordError error) {
  if (folder.MoveAside(fileName)) {
    error.message += "; kept it as " + std::string(fileName) + ".bad";
  } else {
    error.message += "; could not move it aside";
  }
  LogLine(error.message);
  return error;
}

}  // namespace

std::unique_ptr<RecordEncoder> MakeRecordEncoder(std::string_view recordType) {
  return std::make_unique<MsgpackRecordEncoder>(recordType);
}

// Checks the outer shape, then the field names and last the record type, so WrongType is reported
// only for a well-formed record. Each failure fills error and returns nullptr. Field values are
// left to the Read methods, which check them when asked.
std::unique_ptr<RecordDecoder> MakeRecordDecoder(std::string_view bytes, std::string_view recordType,
                                                 RecordError* error) {
  RecordError ignored;
  if (!error) error = &ignored;
  msgpack::object_handle handle;
  // insufficient_bytes derives from std::exception, so its handler has to come first, or a
  // cut-short file would get the general message.
  try {
    // No container can hold more entries than there are bytes: this keeps garbage from
    // asking for a huge allocation.
    const std::size_t n = bytes.size();
    const msgpack::unpack_limit limit(n, n, n, n, n, kMaxDepth);
    std::size_t offset = 0;
    // With no reference function given, msgpack-c copies strings and extension bodies into the
    // handle's zone. The decoder can therefore outlive bytes, which OpenRecordFile needs: its
    // buffer ends with the call.
    handle = msgpack::unpack(bytes.data(), n, offset, nullptr, nullptr, limit);
    // This form of unpack stops after one object without complaint; only the offset shows whether
    // anything followed.
    if (offset != n) {
      *error = Error(RecordErrorKind::Corrupt, "not a record: " + std::to_string(n - offset) + " stray bytes after it");
      return nullptr;
    }
  } catch (const msgpack::insufficient_bytes&) {
    *error = Error(RecordErrorKind::Corrupt, bytes.empty() ? "not a record: the file is empty" : "not a record: it is cut short");
    return nullptr;
  } catch (const std::exception& e) {
    *error = Error(RecordErrorKind::Corrupt, std::string("not a record: ") + e.what());
    return nullptr;
  }

  const msgpack::object& root = handle.get();
  const msgpack::object* type = nullptr;
  const msgpack::object* fields = nullptr;
  // Either key order is accepted. With exactly two entries, a repeated or unknown key leaves type
  // or fields null, which is refused below.
  if (root.type == msgpack::type::MAP && root.via.map.size == 2) {
    for (std::uint32_t i = 0; i < 2; ++i) {
      const msgpack::object_kv& entry = root.via.map.ptr[i];
      if (entry.key.type != msgpack::type::STR) continue;
      if (AsView(entry.key) == "type" && entry.val.type == msgpack::type::STR) type = &entry.val;
      if (AsView(entry.key) == "fields" && entry.val.type == msgpack::type::MAP) fields = &entry.val;
    }
  }
  if (!type || !fields) {
    *error = Error(RecordErrorKind::Corrupt, "not a record: no \"type\" string and \"fields\" map at the top");
    return nullptr;
  }
  for (std::uint32_t i = 0; i < fields->via.map.size; ++i) {
    const msgpack::object& name = fields->via.map.ptr[i].key;
    if (name.type != msgpack::type::STR) {
      *error = Error(RecordErrorKind::Corrupt, "not a record: a field name is not a string");
      return nullptr;
    }
    // Find returns the first match, so a second value under the same name would otherwise be
    // passed over silently.
    for (std::uint32_t j = 0; j < i; ++j) {
      if (AsView(fields->via.map.ptr[j].key) == AsView(name)) {
        *error = Error(RecordErrorKind::Corrupt, "not a record: field \"" + std::string(AsView(name)) + "\" appears twice");
        return nullptr;
      }
    }
  }
  if (AsView(*type) != recordType) {
    *error = Error(RecordErrorKind::WrongType, "holds a " + std::string(AsView(*type)) + " record, not a " +
                                                   std::string(recordType));
    return nullptr;
  }
  // fields points into the zone, not into handle itself, so the reference survives the move that
  // hands the zone to the decoder.
  const msgpack::object& fieldMap = *fields;
  return std::make_unique<MsgpackRecordDecoder>(std::move(handle), fieldMap);
}

RecordResult WriteRecordBytes(DataFolder& folder, std::string_view fileName, std::string_view bytes) {
  std::string why;
  if (folder.WriteFileAtomic(fileName, bytes, &why)) return RecordResult{};
  return RecordResult{false, Error(RecordErrorKind::Io, "cannot write the record file: " + why)};
}

// Bad names, missing files and failed reads are reported and the file is left where it is.
// Something that is not a regular file, or content that is not a record of the wanted type, is
// moved aside, WrongType included.
std::unique_ptr<RecordDecoder> OpenRecordFile(DataFolder& folder, std::string_view fileName,
                                              std::string_view recordType, RecordError* error) {
  RecordError ignored;
  if (!error) error = &ignored;
  const std::optional<std::filesystem::path> path = folder.PathOf(fileName);
  if (!path) {
    *error = Error(RecordErrorKind::Io, "not a plain file name: \"" + std::string(fileName) + "\"");
    return nullptr;
  }
  if (!folder.Exists(fileName)) {
    *error = Error(RecordErrorKind::Missing, path->string() + " does not exist");
    return nullptr;
  }
  // Something else in the file's place (a folder, say) is as unreadable as a garbled file,
  // and would refuse every write until it is moved out of the way.
  std::error_code ec;
  // status follows symbolic links, so a link to a regular file passes. If status itself fails,
  // ReadFile is left to report the reason.
  const std::filesystem::file_status status = std::filesystem::status(*path, ec);
  if (!ec && status.type() != std::filesystem::file_type::regular) {
    *error = SetAside(folder, fileName, Error(RecordErrorKind::Corrupt, path->string() + ": not a record: it is not a file"));
    return nullptr;
  }
  std::string why;
  const std::optional<std::string> bytes = folder.ReadFile(fileName, &why);
  if (!bytes) {
    *error = Error(RecordErrorKind::Io, why);
    return nullptr;
  }
  std::unique_ptr<RecordDecoder> decoder = MakeRecordDecoder(*bytes, recordType, error);
  if (!decoder) {
    // The path goes in before SetAside, which appends the outcome of the move and logs the
    // finished message.
    error->message = path->string() + ": " + error->message;
    *error = SetAside(folder, fileName, std::move(*error));
  }
  return decoder;
}

// Gives a caller that rejects a file for its own reason the same ending as a garbled one: Corrupt,
// moved aside if possible, and logged. Where PathOf yields no path, the message shows the name as
// given.
RecordError RejectRecordFile(DataFolder& folder, std::string_view fileName, std::string_view why) {
  const std::optional<std::filesystem::path> path = folder.PathOf(fileName);
  const std::string shown = path ? path->string() : std::string(fileName);
  return SetAside(folder, fileName, Error(RecordErrorKind::Corrupt, shown + ": not a full record: " + std::string(why)));
}

}  // namespace lr
