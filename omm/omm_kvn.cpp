// The KVN reader: the content cut into lines, each line taken apart as
// KEYWORD = value; a message, from one CCSDS_OMM_VERS line to the next, is
// a record. Only the three values used are kept.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "omm/omm_encodings.h"
#include "omm/omm_text_input.h"

namespace orbenta {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

bool IsKeywordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A value kept for the record being read.
struct KeptValue {
  bool seen = false;  // the keyword was given, with a value or none
  std::string text;   // "" when given empty

  std::optional<std::string_view> Get() const {
    if (text.empty()) return std::nullopt;
    return std::string_view(text);
  }
};

// A line taken apart: the keyword it begins with, and its value when the
// line is KEYWORD = value.
struct KeywordLine {
  std::string_view keyword;
  std::optional<std::string_view> value;
};

// `line` (trimmed, not blank) taken apart as KEYWORD = value [unit].
KeywordLine TakeApart(std::string_view line) {
  std::size_t end = 0;
  while (end < line.size() && IsKeywordCharacter(line[end])) ++end;
  KeywordLine taken{line.substr(0, end), std::nullopt};
  const std::string_view rest = TrimBlanks(line.substr(end));
  if (end == 0 || rest.empty() || rest.front() != '=') return taken;
  taken.value = TrimBlanks(rest.substr(1));
  return taken;
}

// `value` without a unit in square brackets at its end.
//   WithoutUnit("15.72125391 [rev/day]");  // "15.72125391"
std::string_view WithoutUnit(std::string_view value) {
  if (value.empty() || value.back() != ']') return value;
  const std::size_t open = value.rfind('[');
  return open == std::string_view::npos ? value
                                        : TrimBlanks(value.substr(0, open));
}

class KvnReader final : public OmmEncodingReader {
 public:
  explicit KvnReader(OmmFieldSink& sink) : sink_(sink) {}

  void Feed(std::string_view block) override {
    if (!stopped_) bom_.Feed(block, [this](std::string_view b) { Scan(b); });
  }

  void Finish() override {
    if (stopped_) return;
    bom_.Finish([this](std::string_view b) { Scan(b); });
    if (!line_.empty() || line_is_long_) EndLine(line_);
    if (!stopped_) EndMessage();
    stopped_ = true;
  }

 private:
  void Scan(std::string_view block);
  void EndLine(std::string_view line);
  void OnLine(std::string_view line);
  void OnLongLine(std::string_view start);
  void Keep(std::string_view keyword, std::string_view value);
  void EndMessage();
  KeptValue* KeptFor(std::string_view keyword) {
    if (keyword == "EPOCH") return &epoch_;
    if (keyword == "NORAD_CAT_ID") return &catalogue_number_;
    if (keyword == "OBJECT_NAME") return &name_;
    return nullptr;
  }
  // A report on the current line, within the message being read if any.
  void Report(const std::string& what) {
    sink_.OnError({in_message_ ? record_ : 0, line_number_}, what);
  }

  OmmFieldSink& sink_;
  ByteOrderMarkSkipper bom_;
  std::string line_;           // the line read so far, when it spans blocks
  bool line_is_long_ = false;  // the line is past the limit: its rest dropped
  bool after_cr_ = false;      // the last byte was a CR: an LF belongs to it
  bool stopped_ = false;       // finished, or the sink is done
  std::int64_t line_number_ = 1;
  bool in_message_ = false;  // a CCSDS_OMM_VERS line has been read
  bool told_no_message_ = false;
  bool unsound_ = false;  // the message lost a value it needed
  std::int64_t record_ = 0;
  std::int64_t record_line_ = 0;
  KeptValue epoch_, catalogue_number_, name_;
};

// Cuts `block` into lines; a line within the block is read where it is.
void KvnReader::Scan(std::string_view block) {
  std::size_t at = 0;
  while (at < block.size() && !stopped_) {
    if (after_cr_ && block[at] == '\n') ++at;  // the LF of a CRLF
    after_cr_ = false;
    std::size_t end = at;
    while (end < block.size() && !IsLineEnd(block[end])) ++end;
    const std::string_view piece = block.substr(at, end - at);
    const std::size_t room = kMaxOmmRecordBytes - line_.size();
    if (piece.size() > room) line_is_long_ = true;
    if (end == block.size()) {  // the line goes on in the next block
      line_.append(piece.substr(0, room));
      return;
    }
    after_cr_ = block[end] == '\r';
    if (line_.empty() && !line_is_long_) {
      EndLine(piece);
    } else {
      line_.append(piece.substr(0, room));
      EndLine(line_);
    }
    line_.clear();
    line_is_long_ = false;
    ++line_number_;
    at = end + 1;
  }
}

void KvnReader::EndLine(std::string_view line) {
  if (line_is_long_) {
    OnLongLine(line);
  } else {
    OnLine(TrimBlanks(line));
  }
}

void KvnReader::OnLine(std::string_view line) {
  if (line.empty()) return;
  const KeywordLine taken = TakeApart(line);
  if (taken.keyword == "COMMENT") return;
  KeptValue* const kept = in_message_ ? KeptFor(taken.keyword) : nullptr;
  if (!taken.value) {
    std::string what = "not KEYWORD = value: " + QuotedForMessage(line);
    if (kept != nullptr && !unsound_) {
      unsound_ = true;
      what += "; the record is skipped";
    }
    Report(what);
    return;
  }
  if (taken.keyword == "CCSDS_OMM_VERS") {
    EndMessage();
    if (stopped_) return;
    in_message_ = true;
    unsound_ = false;
    ++record_;
    record_line_ = line_number_;
    epoch_ = catalogue_number_ = name_ = KeptValue{};
  } else if (!in_message_) {
    if (!told_no_message_) {
      Report("lines before the first CCSDS_OMM_VERS are skipped");
      told_no_message_ = true;
    }
  } else if (kept != nullptr) {
    Keep(taken.keyword, *taken.value);
  }
}

// A value the record uses: its unit dropped (OBJECT_NAME has none and may
// end in brackets), given at most once.
void KvnReader::Keep(std::string_view keyword, std::string_view value) {
  KeptValue& kept = *KeptFor(keyword);
  if (kept.seen) {
    if (!unsound_) {
      Report(std::string(keyword) + " given twice; the record is skipped");
    }
    unsound_ = true;
    return;
  }
  kept.seen = true;
  kept.text = keyword == "OBJECT_NAME" ? value : WithoutUnit(value);
}

// A line past the limit, of which `start` is kept: reported; the record is
// lost when the line holds one of its values.
void KvnReader::OnLongLine(std::string_view start) {
  std::string what = "a line longer than " +
                     std::to_string(kMaxOmmRecordBytes) + " bytes is skipped";
  const KeywordLine taken = TakeApart(TrimBlanks(start));
  if (in_message_ && !unsound_ &&
      (KeptFor(taken.keyword) != nullptr ||
       taken.keyword == "CCSDS_OMM_VERS")) {
    unsound_ = true;
    what += "; the record is skipped";
  }
  Report(what);
}

void KvnReader::EndMessage() {
  if (!in_message_ || unsound_) return;
  sink_.OnFields({.place = {record_, record_line_},
                  .epoch = epoch_.Get(),
                  .catalogue_number = catalogue_number_.Get(),
                  .name = name_.Get()});
  in_message_ = false;
  if (sink_.Done()) stopped_ = true;
}

}  // namespace

std::unique_ptr<OmmEncodingReader> MakeOmmKvnReader(OmmFieldSink& sink) {
  return std::make_unique<KvnReader>(sink);
}

}  // namespace orbenta
