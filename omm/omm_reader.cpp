#include "omm/omm_reader.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "omm/omm_encodings.h"
#include "omm/omm_epoch.h"
#include "omm/omm_keys.h"
#include "omm/omm_reading.h"
#include "omm/omm_record.h"
#include "omm/omm_text.h"
#include "omm/omm_utf8.h"

namespace orbenta {
namespace {

// The most OmmReader holds while it decides: a first line longer than this
// is judged on its start.
constexpr std::size_t kMaxStartBytes = 64 * 1024;

// The most digits of a catalogue number.
constexpr std::size_t kMaxCatalogueDigits = 9;

// What the first bytes tell: wait for more, or the encoding (nothing when
// not OMM), and where the content begins after a byte-order mark.
struct Decision {
  bool wait = false;
  std::optional<OmmEncoding> encoding;
  std::size_t skip = 0;
};

// Where the first byte that is not white space is, from `from`; text.size()
// when there is none.
std::size_t FirstNotWhiteSpace(std::string_view text, std::size_t from) {
  while (from < text.size() && IsSpaceTabOrLineEnd(text[from])) ++from;
  return from;
}

// True when `line` begins with `keyword` as a whole word.
bool BeginsWithKeyword(std::string_view line, std::string_view keyword) {
  if (!line.starts_with(keyword)) return false;
  line.remove_prefix(keyword.size());
  return line.empty() || IsSpaceOrTab(line[0]) || line[0] == '=';
}

// Decides on a first line that begins at `first` and on the content after
// the mark, `content`, as KVN or CSV.
void DecideOnLines(std::string_view text, std::size_t first,
                   std::string_view content, bool complete,
                   Decision& decision) {
  const std::string_view rest = text.substr(first);
  std::size_t end = 0;
  while (end < rest.size() && !IsLineEnd(rest[end])) ++end;
  if (end == rest.size() && !complete) {
    decision.wait = true;
    return;
  }
  const std::string_view line = rest.substr(0, end);
  if (BeginsWithKeyword(line, kKvnVersionKeyword) ||
      BeginsWithKeyword(line, kKvnCommentKeyword)) {
    decision.encoding = OmmEncoding::kKvn;
    return;
  }
  switch (ReadCsvStart(content, complete)) {
    case CsvStart::kHeader:
      decision.encoding = OmmEncoding::kCsv;
      break;
    case CsvStart::kWait:
      decision.wait = true;
      break;
    case CsvStart::kNoHeader:
      break;
  }
}

// Decides on `text`, the first bytes; `complete` when no more will come.
Decision Decide(std::string_view text, bool complete) {
  Decision decision;
  if (text.starts_with(kUtf8ByteOrderMark)) {
    decision.skip = kUtf8ByteOrderMark.size();
  } else if (!complete && kUtf8ByteOrderMark.starts_with(text)) {
    decision.wait = true;
    return decision;
  }
  const std::size_t first = FirstNotWhiteSpace(text, decision.skip);
  if (first == text.size()) {
    decision.wait = !complete;
    return decision;
  }
  switch (text[first]) {
    case '[':
    case '{':
      decision.encoding = OmmEncoding::kJson;
      return decision;
    case '<':
      decision.encoding = OmmEncoding::kXml;
      return decision;
    default:
      DecideOnLines(text, first, text.substr(decision.skip), complete,
                    decision);
      return decision;
  }
}

std::unique_ptr<OmmEncodingReader> MakeReader(OmmEncoding encoding,
                                              OmmFieldSink& sink) {
  switch (encoding) {
    case OmmEncoding::kJson:
      return MakeOmmJsonReader(sink);
    case OmmEncoding::kCsv:
      return MakeOmmCsvReader(sink);
    case OmmEncoding::kXml:
      return MakeOmmXmlReader(sink);
    case OmmEncoding::kKvn:
      return MakeOmmKvnReader(sink);
  }
  return nullptr;
}

bool IsCatalogueNumber(std::string_view text) {
  return !text.empty() && text.size() <= kMaxCatalogueDigits &&
         std::all_of(text.begin(), text.end(), IsDigit<char>);
}

}  // namespace

// Checks each record's values and hands the sound ones to the sink; also
// keeps what OmmReader decided.
class OmmReader::Checker final : public OmmFieldSink {
 public:
  explicit Checker(OmmSink& sink) : sink_(sink) {}

  void OnFields(const OmmFields& fields) override;
  void OnError(const OmmPlace& place, std::string_view message) override {
    sink_.OnError(place, message);
  }
  bool Done() const override { return sink_.Done(); }
  OmmKeyScope KeyScope() const override { return sink_.KeyScope(); }

  // Reports content that is not OMM, once; nothing is read after it.
  void Refuse(bool empty) {
    refused_ = true;
    sink_.OnError({0, 0}, empty ? "no OMM content: the input is empty"
                                : "not OMM: neither JSON, XML, KVN nor CSV "
                                  "with an EPOCH column");
  }
  bool refused() const { return refused_; }

  std::optional<OmmEncoding> encoding;

 private:
  // The record's name as UTF-8, its bad bytes reported and repaired.
  std::string_view SoundName(const OmmFields& fields);

  OmmSink& sink_;
  bool refused_ = false;
  std::string repaired_name_;
};

void OmmReader::Checker::OnFields(const OmmFields& fields) {
  const OmmFields::Value& epoch_text = fields[OmmKey::kEpoch];
  if (!epoch_text) {
    sink_.OnError(fields.place,
                  "no " + std::string(OmmKeyName(OmmKey::kEpoch)));
    return;
  }
  const std::optional<EpochEntry> epoch = ReadOmmEpoch(*epoch_text);
  if (!epoch) {
    const std::string problem = OmmEpochProblem(*epoch_text);
    sink_.OnError(fields.place, problem.empty() ? "malformed EPOCH " +
                                                      QuotedExcerpt(*epoch_text)
                                                : problem);
    return;
  }
  const OmmFields::Value& number = fields[OmmKey::kNoradCatId];
  if (number && !IsCatalogueNumber(*number)) {
    sink_.OnError(fields.place, std::string(OmmKeyName(OmmKey::kNoradCatId)) +
                                    " " + QuotedExcerpt(*number) +
                                    " is not one to nine digits");
    return;
  }
  const std::string_view name = SoundName(fields);
  sink_.OnRecord({.place = fields.place,
                  .catalogue_number = number.value_or(""),
                  .name = name,
                  .epoch = *epoch,
                  .fields = &fields});
}

std::string_view OmmReader::Checker::SoundName(const OmmFields& fields) {
  const std::string_view name = fields[OmmKey::kObjectName].value_or("");
  if (FirstUnsoundUtf8(name, false) == name.size()) return name;
  // Every encoding's names reach the sink as UTF-8.
  repaired_name_.clear();
  const Utf8Repairs repairs = AppendRepairedUtf8(repaired_name_, name);
  sink_.OnError(fields.place,
                RepairReport(repairs.nul > 0, OmmKeyName(OmmKey::kObjectName)));
  return repaired_name_;
}

std::optional<OmmEncoding> DetectOmmEncoding(std::string_view start) {
  return Decide(start, true).encoding;
}

OmmReader::OmmReader(OmmSink& sink)
    : checker_(std::make_unique<Checker>(sink)) {}

OmmReader::~OmmReader() = default;

void OmmReader::Feed(std::string_view block, bool last) {
  if (reader_) {
    reader_->Feed(block);
    return;
  }
  if (checker_->refused() || block.empty()) return;
  // Decides on the block itself when nothing is held, so that a content
  // given whole (a copied record) is never copied.
  std::string held;
  std::string_view text = block;
  std::string_view rest;  // the part of the block not in `text`
  if (!start_.empty()) {
    const std::size_t take =
        std::min(block.size(), kMaxStartBytes - start_.size());
    start_.append(block.substr(0, take));
    held.swap(start_);
    text = held;
    rest = block.substr(take);
  }
  const bool full = text.size() >= kMaxStartBytes;
  const bool complete = full || (last && rest.empty());
  const Decision decision = Decide(text, complete);
  if (decision.wait) {
    start_.assign(text);
    return;
  }
  if (!decision.encoding) {
    checker_->Refuse(!full &&
                     FirstNotWhiteSpace(text, decision.skip) == text.size());
    return;
  }
  Begin(*decision.encoding, text.substr(decision.skip));
  if (!rest.empty()) reader_->Feed(rest);
}

void OmmReader::Finish() {
  if (!reader_ && !checker_->refused()) {
    std::string held;
    held.swap(start_);
    const Decision decision = Decide(held, true);
    if (decision.encoding) {
      Begin(*decision.encoding, std::string_view(held).substr(decision.skip));
    } else {
      checker_->Refuse(FirstNotWhiteSpace(held, decision.skip) == held.size());
    }
  }
  if (reader_) reader_->Finish();
}

void OmmReader::Begin(OmmEncoding encoding, std::string_view content) {
  checker_->encoding = encoding;
  reader_ = MakeReader(encoding, *checker_);
  reader_->Feed(content);
}

std::optional<OmmEncoding> OmmReader::Encoding() const {
  return checker_->encoding;
}

bool OmmReader::Refused() const { return checker_->refused(); }

FirstOmmEpochReader::FirstOmmEpochReader() : reader_(*this) {}

bool FirstOmmEpochReader::Feed(std::string_view block, bool last) {
  if (Done() || reader_.Refused()) return false;
  reader_.Feed(block, last);
  return !Done() && !reader_.Refused();
}

std::optional<EpochEntry> FirstOmmEpochReader::Finish() {
  if (!Done()) reader_.Finish();
  return epoch_;
}

void FirstOmmEpochReader::OnRecord(const OmmRecord& record) {
  if (!epoch_) epoch_ = record.epoch;
}

std::optional<EpochEntry> FirstOmmEpoch(std::string_view text) {
  FirstOmmEpochReader first;
  first.Feed(text, true);
  return first.Finish();
}

}  // namespace orbenta
