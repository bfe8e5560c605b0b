#include "omm/omm_reader.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "omm/omm_encodings.h"
#include "omm/omm_epoch.h"
#include "omm/omm_record.h"
#include "omm/omm_utf8.h"

namespace orbenta {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t\r\n";

// The most OmmReader holds while it decides: a first line longer than this
// is judged on its start.
constexpr std::size_t kMaxStartBytes = 64 * 1024;

// What the first bytes tell: wait for more, or the encoding (nothing when
// not OMM), and where the content begins after a byte-order mark.
struct Decision {
  bool wait = false;
  std::optional<OmmEncoding> encoding;
  std::size_t skip = 0;
};

// True when `line` begins with `keyword` as a whole word.
bool BeginsWithKeyword(std::string_view line, std::string_view keyword) {
  if (!line.starts_with(keyword)) return false;
  line.remove_prefix(keyword.size());
  return line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == '=';
}

// True when one of the comma-separated names of `line`, blanks and quotes
// around it removed, is EPOCH.
bool NamesEpochColumn(std::string_view line) {
  while (true) {
    const std::size_t comma = line.find(',');
    std::string_view name = line.substr(0, comma);
    const std::size_t first = name.find_first_not_of(" \t\"");
    name = first == std::string_view::npos
               ? std::string_view()
               : name.substr(first, name.find_last_not_of(" \t\"") + 1 - first);
    if (name == "EPOCH") return true;
    if (comma == std::string_view::npos) return false;
    line.remove_prefix(comma + 1);
  }
}

// Decides on `text`, the first bytes; `complete` when no more will come.
Decision Decide(std::string_view text, bool complete) {
  Decision decision;
  if (text.starts_with(kByteOrderMark)) {
    decision.skip = kByteOrderMark.size();
  } else if (!complete && kByteOrderMark.starts_with(text)) {
    decision.wait = true;
    return decision;
  }
  const std::size_t first = text.find_first_not_of(kBlanks, decision.skip);
  if (first == std::string_view::npos) {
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
      break;
  }
  std::size_t end = text.find('\n', first);
  if (end == std::string_view::npos) {
    if (!complete) {
      decision.wait = true;
      return decision;
    }
    end = text.size();
  }
  std::string_view line = text.substr(first, end - first);
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (BeginsWithKeyword(line, "CCSDS_OMM_VERS") ||
      BeginsWithKeyword(line, "COMMENT")) {
    decision.encoding = OmmEncoding::kKvn;
  } else if (NamesEpochColumn(line)) {
    decision.encoding = OmmEncoding::kCsv;
  }
  return decision;
}

// At most 40 bytes of `text` in quotes, control bytes as '?' and bytes of
// no UTF-8 sequence as U+FFFD, for a message.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string shown;
  for (const char c : text.substr(0, kShown)) {
    shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  }
  std::string out = "'";
  AppendRepairedUtf8(out, shown);
  if (text.size() > kShown) out += "...";
  return out + "'";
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
  return !text.empty() && text.size() <= 9 &&
         std::all_of(text.begin(), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Checks each record's values and hands the sound ones to the sink; also
// keeps what OmmReader decided.
class OmmReader::Checker final : public OmmFieldSink {
 public:
  explicit Checker(OmmSink& sink) : sink_(sink) {}

  void OnFields(const OmmFields& fields) override {
    if (!fields.epoch) {
      sink_.OnError(fields.place, "no EPOCH");
      return;
    }
    const std::optional<EpochEntry> epoch = ReadOmmEpoch(*fields.epoch);
    if (!epoch) {
      const std::string problem = OmmEpochProblem(*fields.epoch);
      sink_.OnError(fields.place,
                    problem.empty() ? "malformed EPOCH " + Quoted(*fields.epoch)
                                    : problem);
      return;
    }
    if (fields.catalogue_number &&
        !IsCatalogueNumber(*fields.catalogue_number)) {
      sink_.OnError(fields.place, "NORAD_CAT_ID " +
                                      Quoted(*fields.catalogue_number) +
                                      " is not one to nine digits");
      return;
    }
    std::string_view name = fields.name.value_or("");
    if (FirstUnsoundUtf8(name, false) != name.size()) {
      // Every encoding's names reach the sink as UTF-8.
      repaired_name_.clear();
      const Utf8Repairs repairs = AppendRepairedUtf8(repaired_name_, name);
      name = repaired_name_;
      sink_.OnError(fields.place,
                    repairs.nul > 0 ? "NUL byte in OBJECT_NAME, read as U+FFFD"
                                    : "invalid UTF-8 in OBJECT_NAME, read as "
                                      "U+FFFD");
    }
    sink_.OnRecord({.place = fields.place,
                    .catalogue_number = fields.catalogue_number.value_or(""),
                    .name = name,
                    .epoch = *epoch});
  }
  void OnError(const OmmPlace& place, std::string_view message) override {
    sink_.OnError(place, message);
  }
  bool Done() const override { return sink_.Done(); }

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
  OmmSink& sink_;
  bool refused_ = false;
  std::string repaired_name_;
};

std::optional<OmmEncoding> DetectOmmEncoding(std::string_view start) {
  return Decide(start, true).encoding;
}

OmmReader::OmmReader(OmmSink& sink)
    : checker_(std::make_unique<Checker>(sink)) {}

OmmReader::~OmmReader() = default;

void OmmReader::Feed(std::string_view block) {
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
  const Decision decision = Decide(text, text.size() >= kMaxStartBytes);
  if (decision.wait) {
    start_.assign(text);
    return;
  }
  if (!decision.encoding) {
    checker_->Refuse(false);
    return;
  }
  checker_->encoding = decision.encoding;
  reader_ = MakeReader(*decision.encoding, *checker_);
  reader_->Feed(text.substr(decision.skip));
  if (!rest.empty()) reader_->Feed(rest);
}

void OmmReader::Finish() {
  if (!reader_ && !checker_->refused()) {
    std::string held;
    held.swap(start_);
    const Decision decision = Decide(held, true);
    if (decision.encoding) {
      checker_->encoding = decision.encoding;
      reader_ = MakeReader(*decision.encoding, *checker_);
      reader_->Feed(std::string_view(held).substr(decision.skip));
    } else {
      checker_->Refuse(held.find_first_not_of(kBlanks, decision.skip) ==
                       std::string::npos);
    }
  }
  if (reader_) reader_->Finish();
}

std::optional<OmmEncoding> OmmReader::Encoding() const {
  return checker_->encoding;
}

namespace {

class FirstRecordSink final : public OmmSink {
 public:
  void OnRecord(const OmmRecord& record) override {
    if (!epoch) epoch = record.epoch;
  }
  void OnError(const OmmPlace&, std::string_view) override {}
  bool Done() const override { return epoch.has_value(); }

  std::optional<EpochEntry> epoch;
};

}  // namespace

std::optional<EpochEntry> FirstOmmEpoch(std::string_view text) {
  FirstRecordSink sink;
  OmmReader reader(sink);
  reader.Feed(text);
  reader.Finish();
  return sink.epoch;
}

}  // namespace orbenta
