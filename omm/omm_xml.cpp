// The XML reader: expat, namespace-aware, fed in blocks; the values of the
// keys read (omm_keys.h) gathered by the element path below each omm
// element. A DOCTYPE stops the parse at its first byte, so no DTD, entity or
// external resource is ever read; a token expat would have to hold whole is
// bounded by kMaxOmmRecordBytes, and nesting by kMaxXmlDepth.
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
#include "omm/omm_keys.h"
#include "omm/omm_reading.h"
#include "omm/omm_record.h"
#include "omm/omm_utf8.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

// Between a namespace and a local name in the names expat hands over.
constexpr XML_Char kNamespaceSeparator = '\x01';
// The bytes handed to expat at once (its lengths are ints).
constexpr std::size_t kChunkBytes = 64 * 1024;
// The deepest nesting read; OMM documents nest seven deep.
constexpr int kMaxXmlDepth = 256;
// The longest value kept; the values read are short.
constexpr std::size_t kMaxValueBytes = 1024;
// The most replaced bytes remembered between two records.
constexpr std::size_t kMaxRepairsKept = 1024;

// An element's local name as the reader tells names apart: a key's (its
// index in the key table), one of the names on the way to the keys, or
// another.
using Element = std::uint8_t;
constexpr Element ElementOf(OmmKey key) {
  return static_cast<Element>(IndexOf(key));
}
constexpr Element kOtherElement = kOmmKeyCount;
constexpr Element kOmmElement = kOmmKeyCount + 1;
constexpr Element kBodyElement = kOmmKeyCount + 2;
constexpr Element kSegmentElement = kOmmKeyCount + 3;
constexpr Element kDataElement = kOmmKeyCount + 4;
// The sections' elements follow, in OmmSection's order.
constexpr Element kFirstSectionElement = kOmmKeyCount + 5;
constexpr Element ElementOf(OmmSection section) {
  return static_cast<Element>(kFirstSectionElement +
                              static_cast<std::size_t>(section));
}

// The names on the way to the keys, by element.
struct NamedElement {
  std::string_view name;
  Element element;
};
constexpr NamedElement kStructure[] = {
    {"omm", kOmmElement},
    {"body", kBodyElement},
    {"segment", kSegmentElement},
    {"data", kDataElement},
    {"metadata", ElementOf(OmmSection::kMetadata)},
    {"meanElements", ElementOf(OmmSection::kMeanElements)},
    {"tleParameters", ElementOf(OmmSection::kTleParameters)},
    {"header", ElementOf(OmmSection::kHeader)},
};

// The local name of `qualified`: after the last separator expat puts
// between a namespace and the local name.
std::string_view LocalName(const XML_Char* qualified) {
  const XML_Char* local = qualified;
  const XML_Char* end = qualified;
  for (; *end != '\0'; ++end) {
    if (*end == kNamespaceSeparator) local = end + 1;
  }
  return std::string_view(local, static_cast<std::size_t>(end - local));
}

// The element `qualified` names, by its local name; keys of `scope` only.
Element ElementNamed(const XML_Char* qualified, OmmKeyScope scope) {
  const std::string_view name = LocalName(qualified);
  if (const std::optional<OmmKey> key = OmmKeyNamed(name, scope)) {
    return ElementOf(*key);
  }
  for (const NamedElement& named : kStructure) {
    if (named.name == name) return named.element;
  }
  return kOtherElement;
}

// The path below omm of a key's element: body/segment/metadata/KEY,
// body/segment/data/<section>/KEY or header/KEY; none (length 0, which no
// element's path matches) for the version attribute.
struct ElementPath {
  std::array<Element, 6> elements{};
  std::size_t length = 0;
};
constexpr ElementPath PathOf(OmmKey key) {
  const OmmSection section = RowOf(key).section;
  ElementPath path;
  if (section == OmmSection::kVersionAttribute) return path;
  path.elements[path.length++] = kOmmElement;
  if (section != OmmSection::kHeader) {
    path.elements[path.length++] = kBodyElement;
    path.elements[path.length++] = kSegmentElement;
  }
  if (section != OmmSection::kMetadata && section != OmmSection::kHeader) {
    path.elements[path.length++] = kDataElement;
  }
  path.elements[path.length++] = ElementOf(section);
  path.elements[path.length++] = ElementOf(key);
  return path;
}
constexpr std::array<ElementPath, kOmmKeyCount> PathsOfKeys() {
  std::array<ElementPath, kOmmKeyCount> paths{};
  for (std::size_t k = 0; k < kOmmKeyCount; ++k) {
    paths[k] = PathOf(kOmmKeys[k].key);
  }
  return paths;
}
constexpr std::array<ElementPath, kOmmKeyCount> kKeyPaths = PathsOfKeys();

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
                              const XML_Char** attributes);
  static void XMLCALL OnEnd(void* self, const XML_Char*);
  static void XMLCALL OnText(void* self, const XML_Char* text, int length);
  static void XMLCALL OnDoctype(void* self, const XML_Char*, const XML_Char*,
                                const XML_Char*, int);

  void Start(Element element, const XML_Char** attributes);
  // Keeps the omm element's version attribute when the scope reads it.
  void KeepVersion(const XML_Char** attributes);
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
  bool PathIs(const ElementPath& path) const;
  void EmitRecord();

  OmmKeyScope scope_;
  OmmRecordEmitter emitter_;  // stopped once the parse is
  XML_Parser parser_;
  bool aborting_ = false;     // Stop was called during the parse
  std::string stop_message_;  // why the parse was stopped, to report
  std::int64_t records_ = 0;
  std::vector<Element> path_;     // the open elements
  std::size_t record_depth_ = 0;  // path_ size at the omm element; 0 outside
  OmmPlace place_;
  OmmValueStore values_;
  OmmValueStore::Value* gathering_ = nullptr;  // the value being gathered
  std::size_t gathering_depth_ = 0;            // path_ size at its element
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
    : scope_(sink.KeyScope()),
      emitter_(sink),
      parser_(XML_ParserCreateNS("UTF-8", kNamespaceSeparator)),
      values_(scope_) {
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, &OnStart, &OnEnd);
  XML_SetStartDoctypeDeclHandler(parser_, &OnDoctype);
  XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

void XmlReader::Feed(std::string_view block) {
  if (emitter_.Stopped() || block.empty()) return;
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
  if (emitter_.Stopped()) return;
  if (!cut_.empty()) {
    NoteRepairs(cut_);
    cut_.clear();
    Parse(repaired_, false);
    if (emitter_.Stopped()) return;
  }
  Parse({}, true);
  if (!emitter_.Stopped()) SettleRepairs();
  emitter_.Stop();
}

void XmlReader::NoteRepairs(std::string_view block) {
  repaired_.clear();
  AppendRepairedUtf8(repaired_, block, [this](std::size_t at, bool nul) {
    if (repairs_.size() < kMaxRepairsKept) {
      repairs_.emplace_back(clean_offset_ + pending_.size() + at, nul);
    }
  });
}

void XmlReader::Parse(std::string_view text, bool last) {
  // Expat is always given the same chunks of the same stream, whatever the
  // blocks were: its reports (which can differ with where its input ends)
  // then never depend on how the content was cut.
  while (!emitter_.Stopped()) {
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
    emitter_.Report(
        {record_depth_ > 0 ? place_.record_number : 0,
         static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser_))},
        "malformed XML: " + TooLong("tag or text", kMaxOmmRecordBytes));
    emitter_.Stop();
  }
}

void XmlReader::ReportParseError(bool at_end) {
  const XML_Error error = XML_GetErrorCode(parser_);
  const OmmPlace place = {
      record_depth_ > 0 ? place_.record_number : 0,
      static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser_))};
  if (error == XML_ERROR_ABORTED) {
    if (!stop_message_.empty()) emitter_.Report(place, stop_message_);
    emitter_.Stop();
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
  emitter_.Report(place, message);
  emitter_.Stop();
}

void XmlReader::Stop(std::string message) {
  aborting_ = true;
  stop_message_ = std::move(message);
  XML_StopParser(parser_, XML_FALSE);
}

void XMLCALL XmlReader::OnStart(void* self, const XML_Char* name,
                                const XML_Char** attributes) {
  auto* reader = static_cast<XmlReader*>(self);
  reader->Start(ElementNamed(name, reader->scope_), attributes);
}

void XMLCALL XmlReader::OnEnd(void* self, const XML_Char*) {
  static_cast<XmlReader*>(self)->End();
}

void XMLCALL XmlReader::OnText(void* self, const XML_Char* text, int length) {
  const XmlReader& reader = *static_cast<XmlReader*>(self);
  OmmValueStore::Value* value = reader.gathering_;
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

void XmlReader::Start(Element element, const XML_Char** attributes) {
  if (aborting_) return;
  if (path_.size() >= kMaxXmlDepth) {
    Stop("malformed XML: nested deeper than " + std::to_string(kMaxXmlDepth) +
         " elements");
    return;
  }
  path_.push_back(element);
  if (record_depth_ == 0) {
    if (element != kOmmElement) return;
    SettleRepairs();
    record_depth_ = path_.size();
    place_ = {++records_,
              static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser_))};
    record_offset_ =
        static_cast<std::uint64_t>(XML_GetCurrentByteIndex(parser_));
    values_.Clear();
    record_repairs_ = Utf8Repairs();
    if (scope_ == OmmKeyScope::kAll) KeepVersion(attributes);
    return;
  }
  if (element >= kOmmKeyCount || !PathIs(kKeyPaths[element])) return;
  // The last of repeated elements counts.
  OmmValueStore::Value& value = values_[static_cast<OmmKey>(element)];
  value.text.clear();
  value.seen = true;
  value.too_long = false;
  gathering_ = &value;
  gathering_depth_ = path_.size();
  // Text is handed over only inside the values read: expat then spends no
  // call on the rest of the document's text.
  XML_SetCharacterDataHandler(parser_, &OnText);
}

void XmlReader::KeepVersion(const XML_Char** attributes) {
  for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) {
    if (LocalName(a[0]) != "version") continue;
    OmmValueStore::Value& value = values_[OmmKey::kCcsdsOmmVers];
    const std::string_view text(a[1]);
    value.seen = true;
    value.too_long = text.size() > kMaxValueBytes;
    if (!value.too_long) value.text.assign(text);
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

bool XmlReader::PathIs(const ElementPath& path) const {
  return path_.size() == record_depth_ - 1 + path.length &&
         std::equal(
             path.elements.begin(),
             path.elements.begin() + static_cast<std::ptrdiff_t>(path.length),
             path_.begin() + static_cast<std::ptrdiff_t>(record_depth_ - 1));
}

void XmlReader::EmitRecord() {
  SettleRepairs();
  const OmmKeyRow* too_long = nullptr;
  for (const OmmKeyRow& row : kOmmKeys) {
    if (values_[row.key].too_long) {
      too_long = &row;
      break;
    }
  }
  if (too_long != nullptr) {
    emitter_.Refuse(
        place_, record_repairs_,
        TooLong(too_long->name, kMaxValueBytes) + std::string(kRecordSkipped));
  } else {
    emitter_.Emit(values_.Fields(place_), record_repairs_);
  }
  if (emitter_.Stopped()) Stop("");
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
    emitter_.Report(
        {0, static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser_))},
        "NUL or invalid UTF-8 outside the records, read as U+FFFD");
  }
}

}  // namespace

std::unique_ptr<OmmEncodingReader> MakeOmmXmlReader(OmmFieldSink& sink) {
  return std::make_unique<XmlReader>(sink);
}

}  // namespace orbenta
