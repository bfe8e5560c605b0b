// The XML reader: expat, namespace-aware, fed in blocks; the three values
// gathered by the element path below each omm element. A DOCTYPE stops the
// parse at its first byte, so no DTD, entity or external resource is ever
// read; a token expat would have to hold whole is bounded by
// kMaxOmmRecordBytes, and nesting by kMaxXmlDepth.
#include <expat.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "omm/omm_encodings.h"
#include "omm/omm_record.h"
#include "omm/omm_utf8.h"

namespace orbenta {
namespace {

// Between a namespace and a local name in the names expat hands over.
constexpr XML_Char kNamespaceSeparator = '\x01';
// The bytes handed to expat at once (its lengths are ints).
constexpr std::size_t kChunkBytes = 64 * 1024;
// The deepest nesting read; OMM documents nest seven deep.
constexpr int kMaxXmlDepth = 256;
// The longest value kept; EPOCH, NORAD_CAT_ID and OBJECT_NAME are short.
constexpr std::size_t kMaxValueBytes = 1024;
// The most replaced bytes remembered between two records.
constexpr std::size_t kMaxRepairsKept = 1024;

enum class Name {
  kOther,
  kOmm,
  kBody,
  kSegment,
  kMetadata,
  kData,
  kMeanElements,
  kTleParameters,
  kEpoch,
  kNoradCatId,
  kObjectName,
};

// The element `qualified` names, by its local name (after the last
// separator expat puts between a namespace and the local name). Called for
// most elements of a document, so it measures the name in one pass and
// compares only against the names of its length.
Name NameOf(const XML_Char* qualified) {
  const XML_Char* local = qualified;
  const XML_Char* end = qualified;
  for (; *end != '\0'; ++end) {
    if (*end == kNamespaceSeparator) local = end + 1;
  }
  const std::string_view name(local, static_cast<std::size_t>(end - local));
  switch (name.size()) {
    case 3:
      return name == "omm" ? Name::kOmm : Name::kOther;
    case 4:
      if (name == "body") return Name::kBody;
      return name == "data" ? Name::kData : Name::kOther;
    case 5:
      return name == "EPOCH" ? Name::kEpoch : Name::kOther;
    case 7:
      return name == "segment" ? Name::kSegment : Name::kOther;
    case 8:
      return name == "metadata" ? Name::kMetadata : Name::kOther;
    case 11:
      return name == "OBJECT_NAME" ? Name::kObjectName : Name::kOther;
    case 12:
      if (name == "meanElements") return Name::kMeanElements;
      return name == "NORAD_CAT_ID" ? Name::kNoradCatId : Name::kOther;
    case 13:
      return name == "tleParameters" ? Name::kTleParameters : Name::kOther;
    default:
      return Name::kOther;
  }
}

// The paths below omm of the three values.
// clang-format off
constexpr std::array<Name, 6> kEpochPath = {Name::kOmm, Name::kBody, Name::kSegment, Name::kData, Name::kMeanElements, Name::kEpoch};
constexpr std::array<Name, 6> kCatalogueNumberPath = {Name::kOmm, Name::kBody, Name::kSegment, Name::kData, Name::kTleParameters, Name::kNoradCatId};
constexpr std::array<Name, 5> kObjectNamePath = {Name::kOmm, Name::kBody, Name::kSegment, Name::kMetadata, Name::kObjectName};
// clang-format on

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Where a sequence cut off by the end of `text` begins; text.size() when
// none is.
std::size_t CutSequenceStart(std::string_view text) {
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const std::size_t at = text.size() - back;
    if (static_cast<unsigned char>(text[at]) >= 0xC0) {
      return Utf8SequenceLength(text.substr(at)) < 0 ? at : text.size();
    }
  }
  return text.size();
}

// A value being gathered: its text and whether it was seen.
struct Value {
  std::string text;
  bool seen = false;
  bool too_long = false;
  std::optional<std::string_view> Get() const {
    const std::string_view trimmed = TrimBlanks(text);
    if (!seen || trimmed.empty()) return std::nullopt;
    return trimmed;
  }
};

class XmlReader final : public OmmEncodingReader {
 public:
  explicit XmlReader(OmmFieldSink& sink);
  ~XmlReader() override { XML_ParserFree(parser_); }
  XmlReader(const XmlReader&) = delete;
  XmlReader& operator=(const XmlReader&) = delete;

  void Feed(std::string_view block) override;
  void Finish() override;

 private:
  static void XMLCALL OnStart(void* self, const XML_Char* name,
                              const XML_Char**);
  static void XMLCALL OnEnd(void* self, const XML_Char*);
  static void XMLCALL OnText(void* self, const XML_Char* text, int length);
  static void XMLCALL OnDoctype(void* self, const XML_Char*, const XML_Char*,
                                const XML_Char*, int);

  void Start(Name name);
  void End();
  // Stops the parse; `message` is reported unless it is empty.
  void Stop(std::string message);
  // Hands `text` (sound UTF-8) to expat in chunks of kChunkBytes, holding
  // back a shorter rest unless `last` ends the content.
  void Parse(std::string_view text, bool last);
  void ParseChunk(std::string_view chunk, bool last);
  void ReportParseError(bool at_end);
  // Notes the replacements of a repair of the bytes at clean_offset_.
  void NoteRepairs(std::string_view block);
  // Attributes the replacements expat has passed to the record or reports
  // them outside one.
  void SettleRepairs();
  bool PathIs(const Name* path, std::size_t length) const;
  void EmitRecord();

  OmmFieldSink& sink_;
  XML_Parser parser_;
  bool stopped_ = false;
  bool aborting_ = false;     // Stop was called during the parse
  std::string stop_message_;  // why the parse was stopped, to report
  std::int64_t records_ = 0;
  std::vector<Name> path_;        // the open elements
  std::size_t record_depth_ = 0;  // path_ size at the omm element; 0 outside
  OmmPlace place_;
  Value epoch_, catalogue_number_, name_;
  Value* gathering_ = nullptr;       // the value being gathered
  std::size_t gathering_depth_ = 0;  // path_ size at its element
  // UTF-8 repair: a sequence cut off by a block's end, the replacements made
  // (offsets in what expat was given), and those within the record.
  std::string cut_;
  std::string repaired_;
  std::deque<std::pair<std::uint64_t, bool>> repairs_;  // offset, NUL
  std::string pending_;             // repaired bytes not yet given to expat
  std::uint64_t clean_offset_ = 0;  // bytes given to expat so far
  std::uint64_t record_offset_ = 0;
  Utf8Repairs record_repairs_;
};

XmlReader::XmlReader(OmmFieldSink& sink)
    : sink_(sink), parser_(XML_ParserCreateNS("UTF-8", kNamespaceSeparator)) {
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, &OnStart, &OnEnd);
  XML_SetStartDoctypeDeclHandler(parser_, &OnDoctype);
  XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

void XmlReader::Feed(std::string_view block) {
  if (stopped_ || block.empty()) return;
  if (cut_.empty() && FirstUnsoundUtf8(block) == block.size() &&
      CutSequenceStart(block) == block.size()) {
    Parse(block, false);
    return;
  }
  // The slow path, for a block with a byte to replace or a sequence cut
  // off at either end.
  std::string joined = std::move(cut_);
  cut_.clear();
  joined.append(block);
  const std::size_t cut = CutSequenceStart(joined);
  cut_ = joined.substr(cut);
  joined.resize(cut);
  NoteRepairs(joined);
  Parse(repaired_, false);
}

void XmlReader::Finish() {
  if (stopped_) return;
  if (!cut_.empty()) {
    NoteRepairs(cut_);
    cut_.clear();
    Parse(repaired_, false);
    if (stopped_) return;
  }
  Parse({}, true);
  if (!stopped_) SettleRepairs();
  stopped_ = true;
}

void XmlReader::NoteRepairs(std::string_view block) {
  repaired_.clear();
  std::size_t i = 0;
  while (i < block.size()) {
    const std::size_t sound = FirstUnsoundUtf8(block.substr(i), false);
    repaired_.append(block.substr(i, sound));
    i += sound;
    if (i == block.size()) break;
    if (repairs_.size() < kMaxRepairsKept) {
      repairs_.emplace_back(clean_offset_ + pending_.size() + repaired_.size(),
                            block[i] == '\0');
    }
    repaired_.append(kReplacementUtf8);
    ++i;
  }
}

void XmlReader::Parse(std::string_view text, bool last) {
  // Expat is always given the same chunks of the same stream, whatever the
  // blocks were: its reports (which can differ with where its input ends)
  // then never depend on how the content was cut.
  while (!stopped_) {
    std::string_view chunk;
    if (!pending_.empty() || text.size() < kChunkBytes) {
      const std::size_t take =
          std::min(kChunkBytes - pending_.size(), text.size());
      pending_.append(text.substr(0, take));
      text.remove_prefix(take);
      if (pending_.size() < kChunkBytes && !last) return;
      chunk = pending_;
    } else {
      chunk = text.substr(0, kChunkBytes);
      text.remove_prefix(kChunkBytes);
    }
    const bool final_chunk = last && text.empty();
    ParseChunk(chunk, final_chunk);
    pending_.clear();
    if (final_chunk || (text.empty() && !last)) return;
  }
}

void XmlReader::ParseChunk(std::string_view chunk, bool last) {
  const XML_Status status =
      XML_Parse(parser_, chunk.data(), static_cast<int>(chunk.size()), last);
  clean_offset_ += chunk.size();
  if (status != XML_STATUS_OK) {
    ReportParseError(last);
    return;
  }
  // What expat holds unparsed is one token, not yet complete.
  const XML_Index parsed = XML_GetCurrentByteIndex(parser_);
  if (parsed >= 0 &&
      clean_offset_ - static_cast<std::uint64_t>(parsed) > kMaxOmmRecordBytes) {
    stopped_ = true;
    sink_.OnError(
        {record_depth_ > 0 ? place_.record_number : 0,
         static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser_))},
        "malformed XML: a tag or text longer than " +
            std::to_string(kMaxOmmRecordBytes) + " bytes");
  }
}

void XmlReader::ReportParseError(bool at_end) {
  stopped_ = true;
  const XML_Error error = XML_GetErrorCode(parser_);
  const OmmPlace place = {
      record_depth_ > 0 ? place_.record_number : 0,
      static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser_))};
  if (error == XML_ERROR_ABORTED) {
    if (!stop_message_.empty()) sink_.OnError(place, stop_message_);
    return;
  }
  // The errors expat gives for a content that ends too soon.
  const bool truncated = at_end && (error == XML_ERROR_NO_ELEMENTS ||
                                    error == XML_ERROR_UNCLOSED_TOKEN ||
                                    error == XML_ERROR_PARTIAL_CHAR ||
                                    error == XML_ERROR_UNCLOSED_CDATA_SECTION);
  std::string message = truncated ? "truncated XML: " : "malformed XML: ";
  message += XML_ErrorString(error);
  if (truncated && !path_.empty()) {
    message += " (" + std::to_string(path_.size()) + " elements left open)";
  }
  sink_.OnError(place, message);
}

void XmlReader::Stop(std::string message) {
  aborting_ = true;
  stop_message_ = std::move(message);
  XML_StopParser(parser_, XML_FALSE);
}

void XMLCALL XmlReader::OnStart(void* self, const XML_Char* name,
                                const XML_Char**) {
  static_cast<XmlReader*>(self)->Start(NameOf(name));
}

void XMLCALL XmlReader::OnEnd(void* self, const XML_Char*) {
  static_cast<XmlReader*>(self)->End();
}

void XMLCALL XmlReader::OnText(void* self, const XML_Char* text, int length) {
  const XmlReader& reader = *static_cast<XmlReader*>(self);
  Value* value = reader.gathering_;
  if (value == nullptr || value->too_long ||
      reader.path_.size() != reader.gathering_depth_) {
    return;
  }
  const std::size_t size = static_cast<std::size_t>(length);
  if (value->text.size() + size > kMaxValueBytes) {
    value->too_long = true;
    return;
  }
  value->text.append(text, size);
}

void XMLCALL XmlReader::OnDoctype(void* self, const XML_Char*, const XML_Char*,
                                  const XML_Char*, int) {
  static_cast<XmlReader*>(self)->Stop(
      "XML with a DOCTYPE is refused: no DTD or entity is read");
}

void XmlReader::Start(Name name) {
  if (aborting_) return;
  if (path_.size() >= kMaxXmlDepth) {
    Stop("malformed XML: nested deeper than " + std::to_string(kMaxXmlDepth) +
         " elements");
    return;
  }
  path_.push_back(name);
  if (record_depth_ == 0) {
    if (name != Name::kOmm) return;
    SettleRepairs();
    record_depth_ = path_.size();
    place_ = {++records_,
              static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser_))};
    record_offset_ =
        static_cast<std::uint64_t>(XML_GetCurrentByteIndex(parser_));
    epoch_ = catalogue_number_ = name_ = Value();
    record_repairs_ = Utf8Repairs();
    return;
  }
  Value* value = nullptr;
  if (name == Name::kEpoch && PathIs(kEpochPath.data(), kEpochPath.size())) {
    value = &epoch_;
  } else if (name == Name::kNoradCatId &&
             PathIs(kCatalogueNumberPath.data(), kCatalogueNumberPath.size())) {
    value = &catalogue_number_;
  } else if (name == Name::kObjectName &&
             PathIs(kObjectNamePath.data(), kObjectNamePath.size())) {
    value = &name_;
  }
  if (value != nullptr) {
    // The last of repeated elements counts.
    *value = Value();
    value->seen = true;
    gathering_ = value;
    gathering_depth_ = path_.size();
    // Text is handed over only inside the three values: expat then spends
    // no call on the rest of the document's text.
    XML_SetCharacterDataHandler(parser_, &OnText);
  }
}

void XmlReader::End() {
  if (aborting_) return;
  if (path_.size() == gathering_depth_) {
    gathering_ = nullptr;
    gathering_depth_ = 0;
    XML_SetCharacterDataHandler(parser_, nullptr);
  }
  if (path_.size() == record_depth_) {
    EmitRecord();
    record_depth_ = 0;
  }
  path_.pop_back();
}

bool XmlReader::PathIs(const Name* path, std::size_t length) const {
  return path_.size() == record_depth_ - 1 + length &&
         std::equal(
             path, path + length,
             path_.begin() + static_cast<std::ptrdiff_t>(record_depth_ - 1));
}

void XmlReader::EmitRecord() {
  SettleRepairs();
  if (record_repairs_.nul > 0) {
    sink_.OnError(place_, "NUL byte in the record, read as U+FFFD");
  }
  if (record_repairs_.invalid > 0) {
    sink_.OnError(place_, "invalid UTF-8 in the record, read as U+FFFD");
  }
  const std::pair<const Value*, std::string_view> values[] = {
      {&epoch_, "EPOCH"},
      {&catalogue_number_, "NORAD_CAT_ID"},
      {&name_, "OBJECT_NAME"}};
  for (const auto& [value, key] : values) {
    if (value->too_long) {
      sink_.OnError(place_, std::string(key) + " longer than " +
                                std::to_string(kMaxValueBytes) +
                                " bytes; record skipped");
      if (sink_.Done()) Stop("");
      return;
    }
  }
  OmmFields fields;
  fields.place = place_;
  fields.epoch = epoch_.Get();
  fields.catalogue_number = catalogue_number_.Get();
  fields.name = name_.Get();
  sink_.OnFields(fields);
  if (sink_.Done()) Stop("");
}

void XmlReader::SettleRepairs() {
  const XML_Index index = XML_GetCurrentByteIndex(parser_);
  const std::uint64_t now =
      index < 0 ? clean_offset_ : static_cast<std::uint64_t>(index);
  bool outside = false;
  while (!repairs_.empty() && repairs_.front().first < now) {
    const auto [offset, nul] = repairs_.front();
    repairs_.pop_front();
    if (record_depth_ > 0 && offset >= record_offset_) {
      ++(nul ? record_repairs_.nul : record_repairs_.invalid);
    } else {
      outside = true;
    }
  }
  if (outside) {
    sink_.OnError(
        {0, static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser_))},
        "NUL or invalid UTF-8 outside the records, read as U+FFFD");
  }
}

}  // namespace

std::unique_ptr<OmmEncodingReader> MakeOmmXmlReader(OmmFieldSink& sink) {
  return std::make_unique<XmlReader>(sink);
}

}  // namespace orbenta
