// The CSV reader: a state machine over the bytes, one row at a time, the
// row's fields unquoted into one buffer that is reused for every row. A row
// that lies whole in its block and holds no quote, the common row, is read
// where it lies instead.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "omm/omm_encodings.h"
#include "omm/omm_keys.h"
#include "omm/omm_reading.h"
#include "omm/omm_text.h"

namespace orbenta {
namespace {

constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

// Where a value is in its row.
struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The columns of the header in force.
struct Columns {
  Columns() { of_key.fill(kNoColumn); }
  std::size_t count = 0;  // fields of the header row; 0 before a header
  std::array<std::size_t, kOmmKeyCount> of_key;  // the column of each key
};

class CsvReader final : public OmmTextReader {
 public:
  explicit CsvReader(OmmFieldSink& sink)
      : OmmTextReader(sink), scope_(sink.KeyScope()) {}

  // Reads rows up to the first that is not blank, and no further.
  void StopAfterFirstRow() { first_row_only_ = true; }
  // Whether a header is in force.
  bool HasHeader() const { return columns_.count != 0; }
  // Whether a row that is not blank has ended.
  bool ReadARow() const { return read_a_row_; }

 private:
  enum class State {
    kFieldStart,     // before the first byte of a field
    kUnquoted,       // in a field that does not begin with a quote
    kQuoted,         // between a field's quotes
    kQuoteInQuoted,  // a quote inside quotes: doubled, or the closing one
    kSkipRow,        // in an over-long row, up to its line end
  };

  void Scan(std::string_view block) override;
  void EndContent() override {
    if (state_ == State::kQuoted) {
      Report(NextRecord(), row_line_,
             "a quoted field opened on this row is not closed");
    } else if (state_ != State::kSkipRow && !row_is_empty_) {
      EndSteppedRow();
    }
    state_ = State::kFieldStart;
  }
  std::size_t Step(std::string_view block, std::size_t at);
  // The number of a row that is no header nor blank: the next record's, or
  // 0 before a header.
  std::int64_t NextRecord() { return columns_.count == 0 ? 0 : ++record_; }
  void Take(char c) {
    row_ += c;
    ++row_bytes_;
  }
  std::size_t ScanRun(std::string_view block, std::size_t at, bool quoted);
  void OnLineEnd(char c);
  void EndField();
  void EndSteppedRow();
  bool ReadPlainRow(std::string_view block, std::size_t& at);
  void EndRow();
  void TakeHeader();
  bool IsHeader() const;
  void HandOver();
  void Report(std::int64_t record, std::int64_t line, std::string_view what) {
    emitter_.Report({record, line}, what);
  }
  // The key a header field names, by the CSV rule of omm_keys.h.
  std::optional<OmmKey> KeyOfField(std::size_t i) const {
    return OmmKeyOfColumn(TrimSpaceOrTab(Field(i)), scope_);
  }
  std::string_view Field(std::size_t i) const {
    return row_view_.substr(fields_[i].begin,
                            fields_[i].end - fields_[i].begin);
  }

  OmmKeyScope scope_;
  CrLfPairing line_ends_;
  State state_ = State::kFieldStart;
  bool first_row_only_ = false;  // stop after the first row not blank
  bool read_a_row_ = false;      // a row not blank has ended
  bool row_is_empty_ = true;     // no byte of the row seen yet
  bool stray_quote_ = false;     // a byte after a closing quote
  std::int64_t line_ = 1;        // the line being read
  std::int64_t row_line_ = 1;    // the line the row begins on
  std::int64_t record_ = 0;      // records so far
  std::size_t row_bytes_ = 0;    // bytes of the row read so far
  bool told_no_header_ = false;
  Columns columns_;
  std::string row_;  // the values of a row read in steps, one after another
  std::string_view row_view_;  // the values of the row: row_ or a line
  std::vector<Span> fields_;   // where each value is in row_view_
};

// Scans `block`, a run of plain bytes at a time.
void CsvReader::Scan(std::string_view block) {
  std::size_t at = 0;
  while (at < block.size() && !emitter_.Stopped()) {
    const char c = block[at];
    if (line_ends_.IsLfOfCrLf(c)) {  // counted with its CR
      if (state_ == State::kQuoted) Take(c);
      ++at;
      continue;
    }
    if (state_ == State::kSkipRow) {
      while (at < block.size() && !IsLineEnd(block[at])) ++at;
      if (at < block.size()) OnLineEnd(block[at++]);
      continue;
    }
    if (row_bytes_ >= kMaxOmmRecordBytes &&
        (state_ == State::kQuoted || !IsLineEnd(c))) {
      Report(NextRecord(), row_line_,
             TooLong("row", kMaxOmmRecordBytes) + std::string(kSkipped));
      row_.clear();
      fields_.clear();
      state_ = State::kSkipRow;
      continue;
    }
    if (row_is_empty_ && state_ == State::kFieldStart &&
        ReadPlainRow(block, at)) {
      continue;
    }
    row_is_empty_ = false;
    at = Step(block, at);
  }
}

// Reads the byte at `at` in a row, or the run of plain bytes it begins;
// the position after what was read.
std::size_t CsvReader::Step(std::string_view block, std::size_t at) {
  const char c = block[at];
  switch (state_) {
    case State::kFieldStart:
      if (fields_.empty()) fields_.push_back({row_.size(), 0});
      state_ = c == '"' ? State::kQuoted : State::kUnquoted;
      if (c == '"') ++row_bytes_;
      return c == '"' ? at + 1 : at;
    case State::kUnquoted:
      if (c == ',') {
        EndField();
        ++row_bytes_;
      } else if (IsLineEnd(c)) {
        OnLineEnd(c);
      } else {
        return ScanRun(block, at, false);
      }
      return at + 1;
    case State::kQuoted:
      if (c == '"') {
        state_ = State::kQuoteInQuoted;
        ++row_bytes_;
      } else if (IsLineEnd(c)) {  // a line break inside quotes is a value's
        Take(c);
        ++line_;
        line_ends_.LineEnded(c);
      } else {
        return ScanRun(block, at, true);
      }
      return at + 1;
    case State::kQuoteInQuoted:
      if (c == '"') {  // a doubled quote is one quote of the value
        Take(c);
        state_ = State::kQuoted;
        return at + 1;
      }
      state_ = State::kUnquoted;  // the closing quote
      if (c != ',' && !IsLineEnd(c)) stray_quote_ = true;
      return at;  // the byte is read again, unquoted
    case State::kSkipRow:
      break;
  }
  return at + 1;
}

// Takes the bytes from `at` up to the next one that ends the run (a comma
// or a line end outside quotes, where a quote is a byte of the value; a
// quote or a line end inside), no further than the row's room, into the
// row; the position after them.
std::size_t CsvReader::ScanRun(std::string_view block, std::size_t at,
                               bool quoted) {
  const std::size_t room = kMaxOmmRecordBytes - row_bytes_;
  std::size_t end = at;
  const std::size_t last = block.size() - at > room ? at + room : block.size();
  if (quoted) {
    while (end < last && block[end] != '"' && !IsLineEnd(block[end])) ++end;
  } else {
    while (end < last && block[end] != ',' && !IsLineEnd(block[end])) ++end;
  }
  row_.append(block.data() + at, end - at);
  row_bytes_ += end - at;
  return end;
}

// A line end outside quotes ends the row; the next row begins on the next
// line.
void CsvReader::OnLineEnd(char c) {
  ++line_;
  line_ends_.LineEnded(c);
  if (state_ != State::kSkipRow && !row_is_empty_) EndSteppedRow();
  row_.clear();
  fields_.clear();
  row_bytes_ = 0;
  row_is_empty_ = true;
  stray_quote_ = false;
  state_ = State::kFieldStart;
  row_line_ = line_;
}

void CsvReader::EndField() {
  fields_.back().end = row_.size();
  fields_.push_back({row_.size(), 0});
  state_ = State::kFieldStart;
}

// Ends a row read in steps: its values are in row_.
void CsvReader::EndSteppedRow() {
  if (fields_.empty()) fields_.push_back({0, 0});
  fields_.back().end = row_.size();
  row_view_ = row_;
  EndRow();
}

// Reads a row that lies in `block` from `at` to its line end and holds no
// quote where it is, the common row, without copying it; false, and nothing
// read, for any other.
bool CsvReader::ReadPlainRow(std::string_view block, std::size_t& at) {
  const std::size_t last = block.size() - at > kMaxOmmRecordBytes
                               ? at + kMaxOmmRecordBytes
                               : block.size() - 1;
  fields_.assign(1, Span{0, 0});
  std::size_t end = at;
  for (; end <= last; ++end) {
    const char c = block[end];
    if (c == ',') {
      fields_.back().end = end - at;
      fields_.push_back({end - at + 1, 0});
    } else if (c == '"' || IsLineEnd(c)) {
      break;
    }
  }
  if (end > last || block[end] == '"') {
    fields_.clear();
    return false;
  }
  fields_.back().end = end - at;
  row_view_ = block.substr(at, end - at);
  row_line_ = line_++;
  line_ends_.LineEnded(block[end]);
  EndRow();
  fields_.clear();
  row_line_ = line_;
  at = end + 1;
  return true;
}

// Decides what the row is: blank, a header, or a record.
void CsvReader::EndRow() {
  if (fields_.size() == 1 && TrimSpaceOrTab(Field(0)).empty()) return;
  read_a_row_ = true;
  if (first_row_only_) emitter_.Stop();
  if (IsHeader()) {
    TakeHeader();
    return;
  }
  if (columns_.count == 0) {
    if (!told_no_header_) {
      Report(0, row_line_,
             "rows before a CSV header naming the EPOCH column are skipped");
      told_no_header_ = true;
    }
    return;
  }
  ++record_;
  if (stray_quote_) {
    Report(record_, row_line_,
           "a closing quote is followed by more of the value");
  } else if (fields_.size() != columns_.count) {
    Report(record_, row_line_,
           std::to_string(fields_.size()) +
               (fields_.size() == 1 ? " field" : " fields") +
               " where the header names " + std::to_string(columns_.count));
  } else {
    HandOver();
  }
}

// A header row names the EPOCH column: where the header in force has it, or
// anywhere together with NORAD_CAT_ID (files of another layout joined on).
// Asked of every row: each field is compared with the two names alone.
bool CsvReader::IsHeader() const {
  const std::size_t epoch_column = columns_.of_key[IndexOf(OmmKey::kEpoch)];
  if (columns_.count != 0 && epoch_column < fields_.size() &&
      ColumnNamesKey(TrimSpaceOrTab(Field(epoch_column)), OmmKey::kEpoch)) {
    return true;
  }
  bool epoch = false, catalogue_number = false;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const std::string_view name = TrimSpaceOrTab(Field(i));
    epoch = epoch || ColumnNamesKey(name, OmmKey::kEpoch);
    catalogue_number =
        catalogue_number || ColumnNamesKey(name, OmmKey::kNoradCatId);
  }
  return epoch && (catalogue_number || columns_.count == 0);
}

void CsvReader::TakeHeader() {
  columns_ = Columns();
  columns_.count = fields_.size();
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (const std::optional<OmmKey> key = KeyOfField(i)) {
      columns_.of_key[IndexOf(*key)] = i;
    }
  }
}

void CsvReader::HandOver() {
  OmmFields fields;
  fields.place = {record_, row_line_};
  for (std::size_t k = 0; k < OmmKeyCountOf(scope_); ++k) {
    const std::size_t column = columns_.of_key[k];
    if (column == kNoColumn) continue;
    const std::string_view text = TrimSpaceOrTab(Field(column));
    if (!text.empty()) fields.values[k] = text;
  }
  emitter_.Emit(fields);
}

}  // namespace

std::unique_ptr<OmmEncodingReader> MakeOmmCsvReader(OmmFieldSink& sink) {
  return std::make_unique<CsvReader>(sink);
}

CsvStart ReadCsvStart(std::string_view text, bool complete) {
  // A sink that hears nothing: the reader is asked what it made of the row.
  class Unheard final : public OmmFieldSink {
    void OnFields(const OmmFields&) override {}
    void OnError(const OmmPlace&, std::string_view) override {}
  } unheard;
  CsvReader reader(unheard);
  reader.StopAfterFirstRow();
  reader.Feed(text);
  if (!reader.ReadARow()) {
    if (!complete) return CsvStart::kWait;
    reader.Finish();
  }
  return reader.HasHeader() ? CsvStart::kHeader : CsvStart::kNoHeader;
}

}  // namespace orbenta
