// The KVN reader: the content cut into lines, each line taken apart as
// KEYWORD = value; a message, from one CCSDS_OMM_VERS line to the next, is
// a record. Only the values of the keys read (omm_keys.h) are kept.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "omm/omm_encodings.h"
#include "omm/omm_keys.h"
#include "omm/omm_reading.h"
#include "omm/omm_text.h"

namespace orbenta {
namespace {

bool IsKeywordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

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
  const std::string_view rest = TrimSpaceOrTab(line.substr(end));
  if (end == 0 || rest.empty() || rest.front() != '=') return taken;
  taken.value = TrimSpaceOrTab(rest.substr(1));
  return taken;
}

// `value` without a unit in square brackets at its end.
//   WithoutUnit("15.72125391 [rev/day]");  // "15.72125391"
std::string_view WithoutUnit(std::string_view value) {
  if (value.empty() || value.back() != ']') return value;
  const std::size_t open = value.rfind('[');
  return open == std::string_view::npos ? value
                                        : TrimSpaceOrTab(value.substr(0, open));
}

class KvnReader final : public OmmTextReader {
 public:
  explicit KvnReader(OmmFieldSink& sink)
      : OmmTextReader(sink), scope_(sink.KeyScope()), values_(scope_) {}

 private:
  void Scan(std::string_view block) override;
  void EndContent() override {
    if (!line_.empty() || line_is_long_) EndLine(line_);
    EndMessage();
  }
  void EndLine(std::string_view line);
  void OnLine(std::string_view line);
  void OnLongLine(std::string_view start);
  void Keep(OmmKey key, std::string_view value);
  void EndMessage();
  // The key of a keyword within a message, or nothing.
  std::optional<OmmKey> KeyOf(std::string_view keyword) const {
    return in_message_ ? OmmKeyNamed(keyword, scope_) : std::nullopt;
  }
  // A report on the current line, within the message being read if any.
  void Report(const std::string& what) {
    emitter_.Report({in_message_ ? record_ : 0, line_number_}, what);
  }

  OmmKeyScope scope_;
  CrLfPairing line_ends_;
  std::string line_;           // the line read so far, when it spans blocks
  bool line_is_long_ = false;  // the line is past the limit: its rest dropped
  std::int64_t line_number_ = 1;
  bool in_message_ = false;  // a CCSDS_OMM_VERS line has been read
  bool told_no_message_ = false;
  bool unsound_ = false;  // the message lost a value it needed
  std::int64_t record_ = 0;
  std::int64_t record_line_ = 0;
  OmmValueStore values_;
};

// Cuts `block` into lines; a line within the block is read where it is.
void KvnReader::Scan(std::string_view block) {
  std::size_t at = 0;
  while (at < block.size() && !emitter_.Stopped()) {
    if (line_ends_.IsLfOfCrLf(block[at])) ++at;
    std::size_t end = at;
    while (end < block.size() && !IsLineEnd(block[end])) ++end;
    const std::string_view piece = block.substr(at, end - at);
    const std::size_t room = kMaxOmmRecordBytes - line_.size();
    if (piece.size() > room) line_is_long_ = true;
    if (end == block.size()) {  // the line goes on in the next block
      line_.append(piece.substr(0, room));
      return;
    }
    line_ends_.LineEnded(block[end]);
    if (line_.empty() && !line_is_long_) {
      EndLine(piece);  // the common line, read where it is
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
    OnLine(TrimSpaceOrTab(line));
  }
}

void KvnReader::OnLine(std::string_view line) {
  if (line.empty()) return;
  const KeywordLine taken = TakeApart(line);
  if (taken.keyword == kKvnCommentKeyword) return;
  const std::optional<OmmKey> key = KeyOf(taken.keyword);
  if (!taken.value) {
    std::string what = "not KEYWORD = value: " + QuotedExcerpt(line);
    if (key && !unsound_) {
      unsound_ = true;
      what += kRecordSkipped;
    }
    Report(what);
    return;
  }
  if (taken.keyword == kKvnVersionKeyword) {
    EndMessage();
    if (emitter_.Stopped()) return;
    in_message_ = true;
    unsound_ = false;
    ++record_;
    record_line_ = line_number_;
    values_.Clear();
    if (const std::optional<OmmKey> version =
            OmmKeyNamed(kKvnVersionKeyword, scope_)) {
      Keep(*version, *taken.value);  // when the scope reads it
    }
  } else if (!in_message_) {
    if (!told_no_message_) {
      Report("lines before the first " + std::string(kKvnVersionKeyword) +
             " are skipped");
      told_no_message_ = true;
    }
  } else if (key) {
    Keep(*key, *taken.value);
  }
}

// A value the record uses: its unit dropped (a free text such as
// OBJECT_NAME has none and may end in brackets), given at most once.
void KvnReader::Keep(OmmKey key, std::string_view value) {
  OmmValueStore::Value& kept = values_[key];
  if (kept.seen) {
    if (!unsound_) {
      Report(std::string(OmmKeyName(key)) + " given twice" +
             std::string(kRecordSkipped));
    }
    unsound_ = true;
    return;
  }
  kept.seen = true;
  kept.text = RowOf(key).free_text ? value : WithoutUnit(value);
}

// A line past the limit, of which `start` is kept: reported; the record is
// lost when the line holds one of its values.
void KvnReader::OnLongLine(std::string_view start) {
  std::string what = TooLong("line", kMaxOmmRecordBytes);
  const KeywordLine taken = TakeApart(TrimSpaceOrTab(start));
  if (in_message_ && !unsound_ &&
      (KeyOf(taken.keyword) || taken.keyword == kKvnVersionKeyword)) {
    unsound_ = true;
    what += kRecordSkipped;
  } else {
    what += kSkipped;
  }
  Report(what);
}

void KvnReader::EndMessage() {
  if (!in_message_ || unsound_) return;
  in_message_ = false;
  emitter_.Emit(values_.Fields({record_, record_line_}));
}

}  // namespace

std::unique_ptr<OmmEncodingReader> MakeOmmKvnReader(OmmFieldSink& sink) {
  return std::make_unique<KvnReader>(sink);
}

}  // namespace orbenta
