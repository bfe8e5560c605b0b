/*
 * Cuts the fed bytes into top-level JSON objects with a three-mode state machine. Feed hands each
 * block to the scanner of the current mode, and each scanner returns where it stopped, so the loop
 * resumes in the next mode within the same block. Between records it skips blanks and commas and
 * tracks the top-level array. Inside a record it copies the bytes into record_ through Keep and,
 * at the closer that brings depth_ back to zero, passes them to the field reader; a value that is
 * no object is reported and skipped in kOther. String, escape, depth and line state live in
 * members, so a record or a string may span any number of blocks, and Finish comes after the last
 * Feed.
 */
#include "omm/omm_json_splitter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "omm/omm_json_window.h"

namespace orbenta {
namespace {

using ByteTable = std::array<bool, 256>;

// Built at compile time: each byte of `bytes` marks its slot, so IsStop is one lookup per byte.
constexpr ByteTable TableOf(std::string_view bytes) {
  ByteTable table{};
  for (const char c : bytes) table[static_cast<unsigned char>(c)] = true;
  return table;
}

// The bytes the splitter stops at inside a string, and outside one.
constexpr ByteTable kStringStops = TableOf(std::string_view("\"\\\n\0", 4));
// Both lengths are given so that the NUL inside each literal is kept: a NUL is noted for the
// repair, and a line feed counts a line.
constexpr ByteTable kValueStops = TableOf(std::string_view("\"{}[]\n\0", 7));

// How deep the splitter checks that each closer matches its opener; a deeper
// record is refused by simdjson (its depth limit is 1024) in any case.
constexpr std::int64_t kTrackedDepth = 1024;

bool IsStop(const ByteTable& table, char c) {
  return table[static_cast<unsigned char>(c)];
}

}  // namespace

void JsonSplitter::Feed(std::string_view block) {
  std::size_t i = 0;
  // Stopped is checked on each turn, so once the emitter stops, the rest of this block and of any
  // later block is ignored.
  while (i < block.size() && !emitter_.Stopped()) {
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

void JsonSplitter::Finish() {
  if (emitter_.Stopped()) return;
  // An oversized record was reported when it passed the cap, so it is not reported again as
  // truncated; the open array's report has record number 0, as it belongs to no record.
  if (mode_ == Mode::kRecord && !oversized_) {
    emitter_.Report(place_, "truncated JSON: the record has no end");
  } else if (in_array_) {
    emitter_.Report({0, line_}, "truncated JSON: the array has no closing ']'");
  }
  emitter_.Stop();
}

std::size_t JsonSplitter::ScanBetween(std::string_view block, std::size_t i) {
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
      // The '{' is left unconsumed: ScanRecord reads it again, which opens depth 1 and keeps the
      // brace in the record.
      case '{':
        BeginRecord();
        return i;
      case '[':
        // A second '[' inside the top-level array is a nested array, not a record; it goes to
        // kOther unconsumed so that ScanOther counts its depth.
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

std::size_t JsonSplitter::ScanRecord(std::string_view block, std::size_t i) {
  const std::size_t start = i;
  bool ended = false;
  while (i < block.size() && !ended) {
    if (const std::size_t next = ScanWindow(block, i); next != i) {
      i = next;
      // A window that runs to its end without a closing closer leaves depth_ above zero, so only
      // an end found within it sets ended.
      ended = depth_ == 0;  // the record ended within the window
      continue;
    }
    // Byte by byte up to the next window.
    i = ScanBytes(block, i, std::min(block.size(), i + kJsonWindowBytes),
                  ended);
  }
  // Kept before EndRecord, so record_ already holds the closing byte when the record is read or
  // its mismatch reported.
  Keep(block.substr(start, i - start));
  if (ended) EndRecord();
  return i;
}

inline std::size_t JsonSplitter::ScanWindow(std::string_view block,
                                            std::size_t i) {
#ifdef __SSE2__
  // A pending escape would change how the window's first byte reads, and a short tail or any
  // backslash defeats the quote parity, so those cases go byte by byte.
  if (escape_ || i + kJsonWindowBytes > block.size()) return i;
  const JsonWindowMasks masks = JsonWindowMasksOf(block.data() + i);
  if (masks.backslash != 0) return i;
  // The parity of the quotes marks the bytes inside strings that open in the window; the XOR with
  // all ones covers a string already open. Example: entering inside a string whose first quote is
  // at bit 3, bits 0 to 2 are inside, so a '}' at bit 1 is ignored.
  const std::uint64_t inside =
      InsideStrings(masks.quote) ^ (in_string_ ? ~std::uint64_t{0} : 0);
  for (std::uint64_t brackets = masks.bracket & ~inside; brackets != 0;
       brackets &= brackets - 1) {
    const int at = __builtin_ctzll(brackets);
    const char c = block[i + static_cast<std::size_t>(at)];
    if (c == '{' || c == '[') {
      Open(c);
    } else if (Close(c)) {
      // Only the newlines and NULs up to the record's end belong to it; the bytes after it are
      // scanned again by ScanBetween, which counts their newlines itself.
      line_ += __builtin_popcountll(BitsThrough(masks.newline, at));
      if (BitsThrough(masks.nul, at) != 0) has_nul_ = true;
      in_string_ = false;
      return i + static_cast<std::size_t>(at) + 1;
    }
  }
  line_ += __builtin_popcountll(masks.newline);
  if (masks.nul != 0) has_nul_ = true;
  // Bit 63 tells whether the window ends inside a string.
  in_string_ = (inside >> 63) != 0;
  return i + kJsonWindowBytes;
#else
  (void)block;
  return i;
#endif
}

std::size_t JsonSplitter::ScanBytes(std::string_view block, std::size_t i,
                                    std::size_t limit, bool& ended) {
  if (in_string_) {
    if (escape_) {
      StringByte(block[i]);
      return i + 1;
    }
    while (i < limit && !IsStop(kStringStops, block[i])) ++i;
    // The stop byte is taken as well; without one, the whole stretch up to limit is plain string
    // content.
    if (i < limit) StringByte(block[i++]);
    return i;
  }
  while (i < limit && !IsStop(kValueStops, block[i])) ++i;
  // No stop before limit: return, so that ScanRecord can try a window from there.
  if (i == limit) return i;
  ended = Structural(block[i]);
  return i + 1;
}

std::size_t JsonSplitter::ScanOther(std::string_view block, std::size_t i) {
  if (!in_array_) {
    // Outside an array a stretch that is not an object runs to the line's
    // end, as a damaged line of JSON Lines does.
    const std::size_t end = block.find('\n', i);
    // No newline in this block: stay in kOther and skip the rest, and the next block continues the
    // search.
    if (end == std::string_view::npos) return block.size();
    mode_ = Mode::kBetween;
    // The line feed is left for ScanBetween, which counts the line.
    return end;
  }
  for (; i < block.size(); ++i) {
    const char c = block[i];
    if (in_string_) {
      StringByte(c);
    } else if (depth_ == 0 && (c == ',' || c == ']')) {
      mode_ = Mode::kBetween;
      return i;
    } else if (IsStop(kValueStops, c)) {
      // Its result is ignored: in kOther a mismatched closer only pops, and never ends the value
      // early.
      Structural(c);
    }
  }
  return i;
}

void JsonSplitter::StringByte(char c) {
  // Newlines and NULs inside strings still count toward the line number and the repair.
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

bool JsonSplitter::Structural(char c) {
  switch (c) {
    case '"':
      in_string_ = true;
      return false;
    case '{':
    case '[':
      Open(c);
      return false;
    case '}':
    case ']':
      return Close(c);
    case '\n':
      ++line_;
      return false;
    default:  // NUL
      has_nul_ = true;
      return false;
  }
}

void JsonSplitter::Open(char opener) {
  // Deeper levels are counted but not stacked, so closers_ holds at most kTrackedDepth bytes
  // however deep the nesting goes.
  if (++depth_ <= kTrackedDepth) closers_.push_back(opener == '{' ? '}' : ']');
}

bool JsonSplitter::Close(char closer) {
  if (depth_ == 0) return false;  // a closer without its opener
  // Past kTrackedDepth no opener is known, so the closer only lowers the depth.
  if (depth_ <= kTrackedDepth) {
    const bool matches = closers_.back() == closer;
    closers_.pop_back();
    // Only a record ends early at a mismatch; in kOther the value runs on.
    if (!matches && mode_ == Mode::kRecord) {
      // A closer of the other kind: the record is damaged; end it here,
      // where the next record most likely begins.
      mismatched_ = true;
      depth_ = 0;
      closers_.clear();
      return true;
    }
  }
  return --depth_ == 0;
}

void JsonSplitter::BeginRecord() {
  mode_ = Mode::kRecord;
  // Records and reported values share one numbering, and the place's line is where the '{' stands.
  place_ = {++records_, line_};
  depth_ = 0;
  closers_.clear();
  record_.clear();
  oversized_ = has_nul_ = mismatched_ = false;
}

void JsonSplitter::Keep(std::string_view bytes) {
  if (oversized_ || bytes.empty()) return;
  // A record of exactly kMaxOmmRecordBytes fits; one byte more is reported once, and the bytes
  // already kept are released.
  if (record_.size() + bytes.size() > kMaxOmmRecordBytes) {
    oversized_ = true;
    record_.clear();
    emitter_.Report(
        place_, TooLong("record", kMaxOmmRecordBytes) + std::string(kSkipped));
    return;
  }
  record_.append(bytes);
}

void JsonSplitter::EndRecord() {
  mode_ = Mode::kBetween;
  if (oversized_) return;
  if (mismatched_) {
    // record_ ends at the closer that did not match, since ScanRecord kept the bytes through it.
    emitter_.Report(place_, "malformed JSON object: a closing '" +
                                std::string(1, record_.back()) +
                                "' does not match its opening bracket");
  } else {
    // record_ is handed by reference: the field reader pads it in place, and BeginRecord clears it
    // for the next record.
    fields_.Read(place_, record_, has_nul_);
  }
}

void JsonSplitter::BeginOther(char first) {
  mode_ = Mode::kOther;
  depth_ = 0;
  closers_.clear();
  // The value takes a record number of its own, so the records after it are numbered on past it.
  emitter_.Report({++records_, line_},
                  first == '\0' ? "NUL bytes where a JSON object should begin"
                                : "not a JSON object");
}

}  // namespace orbenta
