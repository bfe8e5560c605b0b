// JSON objects, CSV rows and XML and KVN messages laid out from checked
// records, their fixed parts as constant texts.
#include "conversions/omm_document_forms.h"

#include <array>
#include <cstddef>

#include "conversions/element_set_omm.h"
#include "conversions/text_escapes.h"

namespace orbenta {
namespace {

// The values written as texts; the others are numbers.
bool IsText(std::size_t i) {
  return i == Index(MeanElement::kObjectName) ||
         i == Index(MeanElement::kObjectId) ||
         i == Index(MeanElement::kEpoch) ||
         i == Index(MeanElement::kClassificationType);
}

// Whole-number values take AppendPlainDecimal in every style; the style passed to AppendNumber
// only reaches AppendOmmNumber.
bool IsWhole(std::size_t i) {
  return i == Index(MeanElement::kEphemerisType) ||
         i == Index(MeanElement::kNoradCatId) ||
         i == Index(MeanElement::kElementSetNo) ||
         i == Index(MeanElement::kRevAtEpoch);
}

// Appends the number of value `i` in `style`.
void AppendNumber(std::string& out, const CheckedOmmRecord& record,
                  std::size_t i, OmmNumberStyle style) {
  if (IsWhole(i)) {
    AppendPlainDecimal(out, record.numbers[i], ZeroBeforePoint::kYes);
  } else {
    AppendOmmNumber(out, static_cast<MeanElement>(i), style, record.numbers[i]);
  }
}

// OBJECT_NAME and OBJECT_ID in the CCSDS forms: UNKNOWN for none.
std::string_view CcsdsText(const CheckedOmmRecord& record, std::size_t i) {
  // Only the CCSDS forms call this; JSON and CSV write `record.texts[i]` as it is, so an empty
  // name stays empty there.
  const std::string_view text = record.texts[i];
  if (text.empty() && (i == Index(MeanElement::kObjectName) ||
                       i == Index(MeanElement::kObjectId))) {
    return kUnknownText;
  }
  return text;
}

// What comes before each value of a JSON object: '{' or ',', then the key
// in quotes and ':', one text to append.
struct JsonKeyPrefix {
  // Room for four characters around the key, so a key may have at most 28 characters; the table is
  // built at compile time.
  std::array<char, 32> text{};
  std::size_t size = 0;
};
constexpr std::array<JsonKeyPrefix, kMeanElementCount> JsonKeyPrefixes() {
  std::array<JsonKeyPrefix, kMeanElementCount> prefixes{};
  for (std::size_t i = 0; i < kMeanElementCount; ++i) {
    JsonKeyPrefix& p = prefixes[i];
    // The opening brace comes with the first key, so AppendJsonObject only has to close the
    // object; for a key OBJECT_NAME at index 0 the prefix is `{"OBJECT_NAME":`, 15 characters.
    p.text[p.size++] = i == 0 ? '{' : ',';
    p.text[p.size++] = '"';
    for (const char c : kMeanElementKeys[i]) p.text[p.size++] = c;
    p.text[p.size++] = '"';
    p.text[p.size++] = ':';
  }
  return prefixes;
}
// Built once at compile time, so writing an object appends each prefix with a single call instead
// of assembling it.
constexpr std::array<JsonKeyPrefix, kMeanElementCount> kJsonKeyPrefixes =
    JsonKeyPrefixes();

void AppendJsonObject(std::string& out, const CheckedOmmRecord& record) {
  for (std::size_t i = 0; i < kMeanElementCount; ++i) {
    out.append(kJsonKeyPrefixes[i].text.data(), kJsonKeyPrefixes[i].size);
    if (IsText(i)) {
      AppendJsonString(out, record.texts[i]);
    } else {
      AppendNumber(out, record, i, OmmNumberStyle::kCelesTrakJson);
    }
  }
  out += '}';
}

// Both the header row and every record row end with CR LF.
constexpr std::string_view kCsvLineEnd = "\r\n";

// The values follow MeanElement order, the same order AppendOmmDocumentStart uses for the header
// row.
void AppendCsvRow(std::string& out, const CheckedOmmRecord& record) {
  for (std::size_t i = 0; i < kMeanElementCount; ++i) {
    if (i > 0) out += ',';
    if (IsText(i)) {
      AppendCsvField(out, record.texts[i]);
    } else {
      AppendNumber(out, record, i, OmmNumberStyle::kCelesTrakText);
    }
  }
  out += kCsvLineEnd;
}

// The values of each block of a message: metadata (OBJECT_NAME, OBJECT_ID),
// mean elements (EPOCH to MEAN_ANOMALY), TLE parameters (EPHEMERIS_TYPE to
// MEAN_MOTION_DDOT), in the order of MeanElement.
constexpr std::size_t kFirstMeanElement = Index(MeanElement::kEpoch);
// The blocks are the ranges [0, kFirstMeanElement), [kFirstMeanElement, kFirstTleParameter) and
// [kFirstTleParameter, kMeanElementCount), each written by one loop.
constexpr std::size_t kFirstTleParameter = Index(MeanElement::kEphemerisType);

constexpr std::string_view kXmlDocumentStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<ndm xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:noNamespaceSchemaLocation=\"https://sanaregistry.org/r/"
    "ndmxml_unqualified/ndmxml-2.0.0-master-2.0.xsd\">\n";
constexpr std::string_view kXmlDocumentEnd = "</ndm>\n";
// Ten spaces for values inside <metadata> (itself at eight), twelve for values inside
// <meanElements> and <tleParameters> (themselves at ten).
constexpr std::string_view kXmlValueIndent[] = {"          ", "            "};

// <KEY>text</KEY> on a line of its own.
void AppendXmlElement(std::string& out, std::string_view indent,
                      std::string_view key, std::string_view text) {
  out += indent;
  out += '<';
  out += key;
  out += '>';
  AppendXmlText(out, text);
  out += "</";
  out += key;
  out += ">\n";
}

// Number elements always take the deeper indent and are appended without XML escaping, unlike
// texts.
void AppendXmlNumberElement(std::string& out, const CheckedOmmRecord& record,
                            std::size_t i) {
  out += kXmlValueIndent[1];
  out += '<';
  out += kMeanElementKeys[i];
  out += '>';
  AppendNumber(out, record, i, OmmNumberStyle::kCelesTrakText);
  out += "</";
  out += kMeanElementKeys[i];
  out += ">\n";
}

void AppendXmlValues(std::string& out, const CheckedOmmRecord& record,
                     std::size_t first, std::size_t end) {
  for (std::size_t i = first; i < end; ++i) {
    if (IsText(i)) {
      // Only the metadata block starts at 0, so EPOCH, a text in the mean-elements block, still
      // gets the deeper indent.
      AppendXmlElement(out, kXmlValueIndent[first == 0 ? 0 : 1],
                       kMeanElementKeys[i], CcsdsText(record, i));
    } else {
      AppendXmlNumberElement(out, record, i);
    }
  }
}

void AppendXmlMessage(std::string& out, const CheckedOmmRecord& record,
                      const OmmHeader& header) {
  // Each record becomes a whole <omm> message inside the single <ndm> element that
  // AppendOmmDocumentStart opens and AppendOmmDocumentEnd closes.
  out +=
      "  <omm id=\"CCSDS_OMM_VERS\" version=\"2.0\">\n"
      "    <header>\n";
  // The creation date comes from the shared header, while the originator comes from each record.
  AppendXmlElement(out, "      ", "CREATION_DATE", header.creation_date);
  AppendXmlElement(out, "      ", "ORIGINATOR", record.originator);
  out +=
      "    </header>\n"
      "    <body>\n"
      "      <segment>\n"
      "        <metadata>\n";
  AppendXmlValues(out, record, 0, kFirstMeanElement);
  // These four metadata lines are written the same for every record, between OBJECT_ID and the
  // data block.
  out +=
      "          <CENTER_NAME>EARTH</CENTER_NAME>\n"
      "          <REF_FRAME>TEME</REF_FRAME>\n"
      "          <TIME_SYSTEM>UTC</TIME_SYSTEM>\n"
      "          <MEAN_ELEMENT_THEORY>SGP4</MEAN_ELEMENT_THEORY>\n"
      "        </metadata>\n"
      "        <data>\n"
      "          <meanElements>\n";
  AppendXmlValues(out, record, kFirstMeanElement, kFirstTleParameter);
  out +=
      "          </meanElements>\n"
      "          <tleParameters>\n";
  AppendXmlValues(out, record, kFirstTleParameter, kMeanElementCount);
  out +=
      "          </tleParameters>\n"
      "        </data>\n"
      "      </segment>\n"
      "    </body>\n"
      "  </omm>\n";
}

// The unit KVN writes after a value, as the CCSDS tables name it.
std::string_view KvnUnit(std::size_t i) {
  // Only KVN writes units; fields not listed here, such as ECCENTRICITY and the whole-number
  // fields, get none.
  switch (static_cast<MeanElement>(i)) {
    case MeanElement::kMeanMotion:
      return " [rev/day]";
    case MeanElement::kInclination:
    case MeanElement::kRaOfAscNode:
    case MeanElement::kArgOfPericenter:
    case MeanElement::kMeanAnomaly:
      return " [deg]";
    case MeanElement::kBstar:
      return " [1/ER]";
    case MeanElement::kMeanMotionDot:
      return " [rev/day**2]";
    case MeanElement::kMeanMotionDdot:
      return " [rev/day**3]";
    default:
      return "";
  }
}

// KEY = text, or KEY = alone for an empty text.
void AppendKvnLine(std::string& out, std::string_view key,
                   std::string_view text) {
  // An empty text gives `KEY =` with no trailing blank.
  out += key;
  out += " =";
  if (!text.empty()) {
    out += ' ';
    out += text;
  }
  out += '\n';
}

void AppendKvnValues(std::string& out, const CheckedOmmRecord& record,
                     std::size_t first, std::size_t end) {
  for (std::size_t i = first; i < end; ++i) {
    if (IsText(i)) {
      AppendKvnLine(out, kMeanElementKeys[i], CcsdsText(record, i));
      continue;
    }
    // Numbers never take the empty case: they are always written as `KEY = value`, followed by any
    // unit.
    out += kMeanElementKeys[i];
    out += " = ";
    AppendNumber(out, record, i, OmmNumberStyle::kCcsdsKvn);
    out += KvnUnit(i);
    out += '\n';
  }
}

// Blank lines separate the header, metadata, mean elements and TLE parameters, and the message
// ends without one; AppendOmmRecord adds the blank line before each message after the first.
void AppendKvnMessage(std::string& out, const CheckedOmmRecord& record,
                      const OmmHeader& header) {
  out += "CCSDS_OMM_VERS = 2.0\n";
  AppendKvnLine(out, "CREATION_DATE", header.creation_date);
  AppendKvnLine(out, "ORIGINATOR", record.originator);
  out += '\n';
  AppendKvnValues(out, record, 0, kFirstMeanElement);
  out +=
      "CENTER_NAME = EARTH\n"
      "REF_FRAME = TEME\n"
      "TIME_SYSTEM = UTC\n"
      "MEAN_ELEMENT_THEORY = SGP4\n"
      "\n";
  AppendKvnValues(out, record, kFirstMeanElement, kFirstTleParameter);
  out += '\n';
  AppendKvnValues(out, record, kFirstTleParameter, kMeanElementCount);
}

}  // namespace

// TLE and KVN documents have no opening text; each KVN message carries its own CCSDS_OMM_VERS
// line.
void AppendOmmDocumentStart(std::string& out, ElementSetForm form) {
  switch (form) {
    case ElementSetForm::kOmmJson:
      out += '[';
      return;
    case ElementSetForm::kOmmCsv:
      // The header row lists the keys in MeanElement order, matching the values of AppendCsvRow.
      for (std::size_t i = 0; i < kMeanElementCount; ++i) {
        if (i > 0) out += ',';
        out += kMeanElementKeys[i];
      }
      out += kCsvLineEnd;
      return;
    case ElementSetForm::kOmmXml:
      out += kXmlDocumentStart;
      return;
    case ElementSetForm::kTle:
    case ElementSetForm::kOmmKvn:
      return;
  }
}

// `first` only matters to JSON (separator) and KVN (blank line between messages); CSV and XML
// ignore it, and TLE writes nothing here.
void AppendOmmRecord(std::string& out, ElementSetForm form,
                     const CheckedOmmRecord& record, const OmmHeader& header,
                     bool first) {
  switch (form) {
    case ElementSetForm::kOmmJson:
      // For two records this gives `[` `\n{...}` `,\n{...}`, and AppendOmmDocumentEnd then adds
      // `\n]\n`.
      out += first ? "\n" : ",\n";
      AppendJsonObject(out, record);
      return;
    case ElementSetForm::kOmmCsv:
      AppendCsvRow(out, record);
      return;
    case ElementSetForm::kOmmXml:
      AppendXmlMessage(out, record, header);
      return;
    case ElementSetForm::kOmmKvn:
      if (!first) out += '\n';
      AppendKvnMessage(out, record, header);
      return;
    case ElementSetForm::kTle:
      return;
  }
}

// `any_record` only affects JSON; XML always gets its closing tag, even with no record.
void AppendOmmDocumentEnd(std::string& out, ElementSetForm form,
                          bool any_record) {
  switch (form) {
    case ElementSetForm::kOmmJson:
      // With no record the document is `[]\n`, with no blank line inside the brackets.
      out += any_record ? "\n]\n" : "]\n";
      return;
    case ElementSetForm::kOmmXml:
      out += kXmlDocumentEnd;
      return;
    case ElementSetForm::kTle:
    case ElementSetForm::kOmmCsv:
    case ElementSetForm::kOmmKvn:
      return;
  }
}

}  // namespace orbenta
