// The JSON reader: a splitter of ours cuts the stream into one top-level
// object at a time (tracking strings, escapes and nesting across blocks, and
// counting lines), and simdjson's on-demand parser reads that one object
// from a reused padded buffer. Memory holds at most one record
// (kMaxOmmRecordBytes), however long the content is.
#include <simdjson.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "omm/omm_encodings.h"
#include "omm/omm_record.h"
#include "omm/omm_utf8.h"

namespace orbenta {
namespace {

namespace ondemand = simdjson::ondemand;

using ByteTable = std::array<bool, 256>;

constexpr ByteTable TableOf(std::string_view bytes) {
  ByteTable table{};
  for (const char c : bytes) table[static_cast<unsigned char>(c)] = true;
  return table;
}

// The bytes the splitter stops at inside a string, and outside one.
constexpr ByteTable kStringStops = TableOf(std::string_view("\"\\\n\0", 4));
// How deep the splitter checks that each closer matches its opener; a deeper
// record is refused by simdjson (its depth limit is 1024) in any case.
constexpr std::int64_t kTrackedDepth = 1024;

constexpr ByteTable kValueStops = TableOf(std::string_view("\"{}[]\n\0", 7));

bool IsStop(const ByteTable& table, char c) {
  return table[static_cast<unsigned char>(c)];
}

#ifdef __SSE2__
// The bytes of a 64-byte window the record scan looks at, one bit a byte.
struct WindowMasks {
  std::uint64_t quote, backslash, bracket, newline, nul;
};

std::uint64_t MaskOf(const __m128i (&bytes)[4], char c) {
  const __m128i wanted = _mm_set1_epi8(c);
  std::uint64_t mask = 0;
  for (int k = 0; k < 4; ++k) {
    const auto bits = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(bytes[k], wanted)));
    mask |= static_cast<std::uint64_t>(bits) << (16 * k);
  }
  return mask;
}

WindowMasks MasksOf(const char* window) {
  __m128i bytes[4];
  for (int k = 0; k < 4; ++k) {
    bytes[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window) + k);
  }
  return {MaskOf(bytes, '"'), MaskOf(bytes, '\\'),
          MaskOf(bytes, '{') | MaskOf(bytes, '}') | MaskOf(bytes, '[') |
              MaskOf(bytes, ']'),
          MaskOf(bytes, '\n'), MaskOf(bytes, '\0')};
}

// Bit k of the result is the parity of bits 0..k of `bits`: over the quotes
// of a window without backslashes, the bytes inside a string (its opening
// quote included, its closing one not).
std::uint64_t PrefixXor(std::uint64_t bits) {
  for (int shift = 1; shift < 64; shift *= 2) bits ^= bits << shift;
  return bits;
}

// The bits of `mask` up to and including bit `at`.
std::uint64_t Through(std::uint64_t mask, int at) {
  return at == 63 ? mask : mask & ((std::uint64_t{2} << at) - 1);
}
#endif

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string MalformedMessage(simdjson::error_code error) {
  return std::string("malformed JSON object: ") +
         simdjson::error_message(error);
}

// True when `text` is a number as JSON writes it:
// -?(0|[1-9]d*)(.d+)?([eE][+-]?d+)?
bool IsJsonNumber(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  if (i < text.size() && text[i] == '0') {
    ++i;
  } else if (digits() == 0) {
    return false;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (digits() == 0) return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

const char* TypeName(ondemand::json_type type) {
  switch (type) {
    case ondemand::json_type::array:
      return "an array";
    case ondemand::json_type::object:
      return "an object";
    case ondemand::json_type::boolean:
      return "a boolean";
    default:
      return "a value";
  }
}

class JsonReader final : public OmmEncodingReader {
 public:
  explicit JsonReader(OmmFieldSink& sink) : sink_(sink) {}

  void Feed(std::string_view block) override;
  void Finish() override;

 private:
  enum class Mode { kBetween, kRecord, kOther };

  // Each scans `block` from `i` in its mode and returns where it stopped:
  // at the end of the block or where the mode changed.
  std::size_t ScanBetween(std::string_view block, std::size_t i);
  std::size_t ScanRecord(std::string_view block, std::size_t i);
  // Scans the 64 bytes at `i` at once when it can (outside an escape, no
  // backslash among them): returns where the record ends within them, i +
  // 64 when it goes on, or i when the bytes are left to the byte-wise scan.
  std::size_t ScanWindow(std::string_view block, std::size_t i);
  std::size_t ScanOther(std::string_view block, std::size_t i);
  // Takes the byte `c` inside a string.
  void StringByte(char c);
  // Takes a closer inside the record; true when it ends the record.
  bool Closes(char closer);

  void BeginRecord();
  void Keep(std::string_view bytes);
  void EndRecord();
  void BeginOther(char first);

  // Reads the record in record_ and hands it over or reports it.
  void ReadRecord();
  // Fills `fields` from `text` (padded in place); "" or what is wrong.
  std::string ReadFields(std::string& text, OmmFields& fields);

  OmmFieldSink& sink_;
  Mode mode_ = Mode::kBetween;
  bool in_array_ = false;  // inside the top-level array, between records
  bool in_string_ = false;
  bool escape_ = false;       // the previous byte was a backslash
  std::int64_t depth_ = 0;    // nesting inside the record or other value
  std::string closers_;       // the closers it awaits, up to kTrackedDepth
  std::int64_t line_ = 1;     // the line the scan is on
  std::int64_t records_ = 0;  // records begun so far
  OmmPlace place_;            // of the record being read
  std::string record_;        // its bytes, while within kMaxOmmRecordBytes
  bool oversized_ = false;    // it is longer, and reported
  bool has_nul_ = false;      // it holds a NUL byte
  bool mismatched_ = false;   // a closer did not match its opener
  bool stopped_ = false;      // the sink is done
  std::string repaired_;
  ondemand::parser parser_;
};

void JsonReader::Feed(std::string_view block) {
  std::size_t i = 0;
  while (i < block.size() && !stopped_) {
    switch (mode_) {
      case Mode::kBetween:
        i = ScanBetween(block, i);
        break;
      case Mode::kRecord:
        i = ScanRecord(block, i);
        break;
      case Mode::kOther:
        i = ScanOther(block, i);
        break;
    }
  }
}

void JsonReader::Finish() {
  if (stopped_) return;
  if (mode_ == Mode::kRecord && !oversized_) {
    sink_.OnError(place_, "truncated JSON: the record has no end");
  } else if (in_array_) {
    sink_.OnError({0, line_}, "truncated JSON: the array has no closing ']'");
  }
  mode_ = Mode::kBetween;
  in_array_ = in_string_ = escape_ = false;
  stopped_ = true;
}

std::size_t JsonReader::ScanBetween(std::string_view block, std::size_t i) {
  for (; i < block.size(); ++i) {
    const char c = block[i];
    switch (c) {
      case ' ':
      case '\t':
      case '\r':
      case ',':  // between the records of an array, or of JSON Lines
        break;
      case '\n':
        ++line_;
        break;
      case '{':
        BeginRecord();
        return i;
      case '[':
        if (in_array_) {
          BeginOther(c);
          return i;
        }
        in_array_ = true;
        break;
      case ']':
        if (!in_array_) {
          BeginOther(c);
          return i;
        }
        in_array_ = false;
        break;
      default:
        BeginOther(c);
        return i;
    }
  }
  return i;
}

std::size_t JsonReader::ScanWindow(std::string_view block, std::size_t i) {
#ifdef __SSE2__
  if (escape_ || i + 64 > block.size()) return i;
  const WindowMasks masks = MasksOf(block.data() + i);
  if (masks.backslash != 0) return i;
  const std::uint64_t inside =
      PrefixXor(masks.quote) ^ (in_string_ ? ~std::uint64_t{0} : 0);
  for (std::uint64_t brackets = masks.bracket & ~inside; brackets != 0;
       brackets &= brackets - 1) {
    const int at = __builtin_ctzll(brackets);
    const char c = block[i + static_cast<std::size_t>(at)];
    if (c == '{' || c == '[') {
      if (++depth_ <= kTrackedDepth) closers_.push_back(c == '{' ? '}' : ']');
    } else if (Closes(c)) {
      line_ += __builtin_popcountll(Through(masks.newline, at));
      if (Through(masks.nul, at) != 0) has_nul_ = true;
      in_string_ = false;
      return i + static_cast<std::size_t>(at) + 1;
    }
  }
  line_ += __builtin_popcountll(masks.newline);
  if (masks.nul != 0) has_nul_ = true;
  in_string_ = (inside >> 63) != 0;
  return i + 64;
#else
  (void)block;
  return i;
#endif
}

std::size_t JsonReader::ScanRecord(std::string_view block, std::size_t i) {
  const std::size_t start = i;
  while (i < block.size()) {
    if (const std::size_t next = ScanWindow(block, i); next != i) {
      if (depth_ == 0) {  // the record ended within the window
        Keep(block.substr(start, next - start));
        EndRecord();
        return next;
      }
      i = next;
      continue;
    }
    // Byte by byte up to the next window.
    const std::size_t limit = std::min(block.size(), i + 64);
    if (in_string_) {
      if (escape_) {
        StringByte(block[i++]);
        continue;
      }
      while (i < limit && !IsStop(kStringStops, block[i])) ++i;
      if (i < limit) StringByte(block[i++]);
      continue;
    }
    while (i < limit && !IsStop(kValueStops, block[i])) ++i;
    if (i == limit) continue;
    switch (block[i++]) {
      case '"':
        in_string_ = true;
        break;
      case '{':
      case '[':
        if (++depth_ <= kTrackedDepth) {
          closers_.push_back(block[i - 1] == '{' ? '}' : ']');
        }
        break;
      case '}':
      case ']':
        if (Closes(block[i - 1])) {
          Keep(block.substr(start, i - start));
          EndRecord();
          return i;
        }
        break;
      case '\n':
        ++line_;
        break;
      default:  // NUL
        has_nul_ = true;
        break;
    }
  }
  Keep(block.substr(start, i - start));
  return i;
}

bool JsonReader::Closes(char closer) {
  if (depth_ <= kTrackedDepth) {
    const bool matches = closers_.back() == closer;
    closers_.pop_back();
    if (!matches) {
      // A closer of the other kind: the record is damaged; end it here, where
      // the next record most likely begins.
      mismatched_ = true;
      depth_ = 0;
      closers_.clear();
      return true;
    }
  }
  return --depth_ == 0;
}

void JsonReader::StringByte(char c) {
  if (c == '\n') ++line_;
  if (c == '\0') has_nul_ = true;
  if (escape_) {
    escape_ = false;
  } else if (c == '\\') {
    escape_ = true;
  } else if (c == '"') {
    in_string_ = false;
  }
}

std::size_t JsonReader::ScanOther(std::string_view block, std::size_t i) {
  if (!in_array_) {
    // Outside an array a stretch that is not an object runs to the line's
    // end, as a damaged line of JSON Lines does.
    const std::size_t end = block.find('\n', i);
    if (end == std::string_view::npos) return block.size();
    mode_ = Mode::kBetween;
    return end;
  }
  for (; i < block.size(); ++i) {
    const char c = block[i];
    if (in_string_) {
      StringByte(c);
      continue;
    }
    if (depth_ == 0 && (c == ',' || c == ']')) {
      mode_ = Mode::kBetween;
      return i;
    }
    switch (c) {
      case '"':
        in_string_ = true;
        break;
      case '{':
      case '[':
        ++depth_;
        break;
      case '}':
      case ']':
        if (depth_ > 0) --depth_;
        break;
      case '\n':
        ++line_;
        break;
      default:
        break;
    }
  }
  return i;
}

void JsonReader::BeginRecord() {
  mode_ = Mode::kRecord;
  place_ = {++records_, line_};
  depth_ = 0;
  closers_.clear();
  record_.clear();
  oversized_ = has_nul_ = mismatched_ = false;
}

void JsonReader::Keep(std::string_view bytes) {
  if (oversized_ || bytes.empty()) return;
  if (record_.size() + bytes.size() > kMaxOmmRecordBytes) {
    oversized_ = true;
    record_.clear();
    sink_.OnError(place_, "record longer than " +
                              std::to_string(kMaxOmmRecordBytes) +
                              " bytes; skipped");
    if (sink_.Done()) stopped_ = true;
    return;
  }
  record_.append(bytes);
}

void JsonReader::EndRecord() {
  mode_ = Mode::kBetween;
  if (mismatched_ && !oversized_) {
    sink_.OnError(place_, "malformed JSON object: a closing '" +
                              std::string(1, record_.back()) +
                              "' does not match its opening bracket");
  } else if (!oversized_) {
    ReadRecord();
  }
  if (sink_.Done()) stopped_ = true;
}

void JsonReader::BeginOther(char first) {
  mode_ = Mode::kOther;
  depth_ = 0;
  sink_.OnError({++records_, line_},
                first == '\0' ? "NUL bytes where a JSON object should begin"
                              : "not a JSON object");
  if (sink_.Done()) stopped_ = true;
}

void JsonReader::ReadRecord() {
  OmmFields fields;
  fields.place = place_;
  Utf8Repairs repairs;
  std::string problem;
  if (!has_nul_) problem = ReadFields(record_, fields);
  if (has_nul_ || problem == MalformedMessage(simdjson::UTF8_ERROR)) {
    repaired_.clear();
    repairs = AppendRepairedUtf8(repaired_, record_);
    fields = OmmFields();
    fields.place = place_;
    problem = ReadFields(repaired_, fields);
  }
  if (repairs.nul > 0) {
    sink_.OnError(place_, "NUL byte in the record, read as U+FFFD");
  }
  if (repairs.invalid > 0) {
    sink_.OnError(place_, "invalid UTF-8 in the record, read as U+FFFD");
  }
  if (problem.empty()) {
    sink_.OnFields(fields);
  } else {
    sink_.OnError(place_, problem);
  }
}

std::string JsonReader::ReadFields(std::string& text, OmmFields& fields) {
  text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
  ondemand::document document;
  ondemand::object object;
  auto error = parser_
                   .iterate(simdjson::padded_string_view(
                       text.data(), text.size(), text.capacity()))
                   .get(document);
  if (!error) error = document.get_object().get(object);
  if (error) return MalformedMessage(error);
  for (auto member : object) {
    ondemand::field field;
    std::string_view key;
    if ((error = std::move(member).get(field))) break;
    // A key without a backslash is its own text: read in place, it needs
    // no copy into the parser's string buffer.
    const char* raw = field.key().raw();
    std::size_t length = 0;
    while (raw[length] != '"' && raw[length] != '\\') ++length;
    if (raw[length] == '"') {
      key = std::string_view(raw, length);
    } else if ((error = field.unescaped_key().get(key))) {
      break;
    }
    std::optional<std::string_view>* slot = nullptr;
    if (key == "EPOCH") slot = &fields.epoch;
    if (key == "NORAD_CAT_ID") slot = &fields.catalogue_number;
    if (key == "OBJECT_NAME") slot = &fields.name;
    if (slot == nullptr) continue;
    ondemand::value value = field.value();
    ondemand::json_type type;
    if ((error = value.type().get(type))) break;
    std::string_view text_value;
    switch (type) {
      case ondemand::json_type::string:
        error = value.get_string().get(text_value);
        *slot = TrimBlanks(text_value);
        break;
      case ondemand::json_type::number:
        // The number's text as given: "25544", never a double's digits.
        *slot = TrimBlanks(value.raw_json_token());
        if (!IsJsonNumber(**slot)) error = simdjson::NUMBER_ERROR;
        break;
      case ondemand::json_type::null:
        *slot = std::nullopt;
        break;
      default:
        return std::string(key) + " holds " + TypeName(type) +
               ", not a text or a number";
    }
    if (error) break;
  }
  return error ? MalformedMessage(error) : std::string();
}

}  // namespace

std::unique_ptr<OmmEncodingReader> MakeOmmJsonReader(OmmFieldSink& sink) {
  return std::make_unique<JsonReader>(sink);
}

}  // namespace orbenta
