// The writer's course through a document, and the checks a record passes
// before anything of it is appended.
#include "conversions/element_set_output.h"

#include <array>
#include <utility>

#include "conversions/element_set_omm.h"
#include "conversions/element_set_writer.h"
#include "conversions/omm_document_forms.h"
#include "conversions/text_escapes.h"
#include "omm/omm_epoch.h"

namespace orbenta {
namespace {

// The names in ElementSetForm order, indexed by the enum's value. ElementSetFormName and
// ElementSetFormNamed both depend on this order.
constexpr std::array<std::string_view, kElementSetFormCount> kFormNames = {
    "tle", "omm-json", "omm-csv", "omm-xml", "omm-kvn"};

// Both Record overloads return this once End has run, and append nothing.
constexpr std::string_view kDocumentClosed = "the document is closed";

// NORAD_CAT_ID: "an integer of up to nine digits" (CCSDS).
constexpr std::uint64_t kMaxNoradCatId = 999'999'999;

// How CheckValue tests each value: a text for the form's characters and length, an epoch through
// OmmEpochProblem, a number by parsing, and a whole number as a decimal with no sign and no
// fraction.
enum class ValueKind { kText, kEpoch, kNumber, kWhole };

// The kind of each value, in the order of MeanElement.
constexpr std::array<ValueKind, kMeanElementCount> kKinds = {
    ValueKind::kText,   ValueKind::kText,   ValueKind::kEpoch,
    ValueKind::kNumber, ValueKind::kNumber, ValueKind::kNumber,
    ValueKind::kNumber, ValueKind::kNumber, ValueKind::kNumber,
    ValueKind::kWhole,  ValueKind::kText,   ValueKind::kWhole,
    ValueKind::kWhole,  ValueKind::kWhole,  ValueKind::kNumber,
    ValueKind::kNumber, ValueKind::kNumber,
};

// Only these two may be missing; every other value is required.
bool IsOptional(std::size_t i) {
  return i == Index(MeanElement::kObjectName) ||
         i == Index(MeanElement::kObjectId);
}

std::string Key(std::size_t i) { return std::string(kMeanElementKeys[i]); }

// "no BSTAR, MEAN_MOTION_DOT: an OMM record needs them", or "".
std::string MissingValues(const MeanElementViews& values) {
  // An absent value and an empty one both count as missing. All of them are named in one message,
  // in MeanElement order, rather than just the first.
  std::string missing;
  int count = 0;
  for (std::size_t i = 0; i < kMeanElementCount; ++i) {
    if (IsOptional(i) || !values[i].value_or("").empty()) continue;
    missing += count++ == 0 ? "no " : ", ";
    missing += kMeanElementKeys[i];
  }
  if (count == 0) return "";
  return missing + (count == 1 ? ": an OMM record needs it"
                               : ": an OMM record needs them");
}

// Why `form` cannot carry the text `text` of `key`, or "".
std::string TextProblem(std::string_view key, std::string_view text,
                        ElementSetForm form) {
  // The checks run in order and the first failure is the message. UTF-8 and length apply to every
  // form, and after them the XML and KVN character rules.
  if (!IsSoundUtf8Text(text)) {
    return std::string(key) + " is not UTF-8 (or holds a NUL byte)";
  }
  if (text.size() > kMaxOmmTextBytes) {
    return std::string(key) + " is longer than " +
           std::to_string(kMaxOmmTextBytes) + " bytes";
  }
  if (form == ElementSetForm::kOmmXml && !IsXmlText(text)) {
    return std::string(key) + " holds a control character XML 1.0 cannot carry";
  }
  if (form == ElementSetForm::kOmmKvn && !IsKvnText(text)) {
    return std::string(key) +
           " holds a character KVN cannot carry (printable ASCII only)";
  }
  // "KEY = text"
  if (form == ElementSetForm::kOmmKvn &&
      key.size() + 3 + text.size() > kMaxKvnLineLength) {
    // Example: OBJECT_NAME is 11 characters, and " = " adds 3, so a KVN name may take the line
    // limit less 14.
    return std::string(key) + " makes a KVN line longer than " +
           std::to_string(kMaxKvnLineLength) + " characters";
  }
  return "";
}

// Checks value `i` of `text` and keeps it in `checked`.
std::string CheckValue(std::size_t i, std::string_view text,
                       ElementSetForm form, CheckedOmmRecord& checked) {
  // The text is kept before it is checked, so checked holds even a failing value; the caller stops
  // at that first problem.
  checked.texts[i] = text;
  switch (kKinds[i]) {
    case ValueKind::kText:
      return TextProblem(kMeanElementKeys[i], text, form);
    case ValueKind::kEpoch:
      return OmmEpochProblem(text);  // "" for an epoch, and no allocation
    // Here a number only has to parse; this check bounds no range.
    case ValueKind::kNumber: {
      const std::optional<DecimalValue> value = ParseDecimal(text);
      if (!value) return Key(i) + " is no number";
      checked.numbers[i] = *value;
      return "";
    }
    case ValueKind::kWhole: {
      const std::optional<DecimalValue> value = ParseDecimal(text);
      // A negative value is refused before ScaledWhole is asked for a whole at scale 0. A value
      // ScaledWhole cannot turn into an unsigned whole is refused too.
      const std::optional<std::uint64_t> whole =
          value && !value->negative ? ScaledWhole(*value, 0) : std::nullopt;
      if (!whole) return Key(i) + " is not a whole number";
      // Only NORAD_CAT_ID has a bound here: 999999999 passes, 1000000000 is refused.
      if (i == Index(MeanElement::kNoradCatId) && *whole > kMaxNoradCatId) {
        return "NORAD_CAT_ID " + std::to_string(*whole) +
               " has more than nine digits";
      }
      // The parsed decimal is kept, not the unsigned whole.
      checked.numbers[i] = *value;
      return "";
    }
  }
  // Reached only for a kind outside the enumerators, since every case above returns.
  return "";
}

// Keeps `originator` in `checked`, `default_originator` in its place when it
// is empty, and checks it where `form` writes it.
std::string OriginatorProblem(ElementSetForm form, std::string_view originator,
                              std::string_view default_originator,
                              CheckedOmmRecord& checked) {
  // The caller passes value_or(""), so the default stands in for an absent originator and an empty
  // one alike.
  checked.originator = originator.empty() ? default_originator : originator;
  // XML and KVN are the forms that write ORIGINATOR, so they alone check it here.
  if (form == ElementSetForm::kOmmXml || form == ElementSetForm::kOmmKvn) {
    return TextProblem("ORIGINATOR", checked.originator, form);
  }
  return "";
}

// Checks every value of `record` for `form`, the ORIGINATOR too where the
// form writes it, and keeps them in `checked`.
std::string CheckOmmRecord(const ElementSetRecord& record, ElementSetForm form,
                           std::string_view default_originator,
                           CheckedOmmRecord& checked) {
  // Missing values are reported together, before any value is checked.
  if (std::string p = MissingValues(record.values); !p.empty()) return p;
  // Values are checked in MeanElement order and the first problem is returned; values after it in
  // checked are left unset.
  for (std::size_t i = 0; i < kMeanElementCount; ++i) {
    if (std::string p =
            CheckValue(i, record.values[i].value_or(""), form, checked);
        !p.empty()) {
      return p;
    }
  }
  return OriginatorProblem(form, record.originator.value_or(""),
                           default_originator, checked);
}

}  // namespace

std::string_view ElementSetFormName(ElementSetForm form) {
  return kFormNames[static_cast<std::size_t>(form)];
}

// A linear search for an exact, case-sensitive match; any other name gives nullopt.
std::optional<ElementSetForm> ElementSetFormNamed(std::string_view name) {
  for (std::size_t i = 0; i < kFormNames.size(); ++i) {
    if (kFormNames[i] == name) return static_cast<ElementSetForm>(i);
  }
  return std::nullopt;
}

std::optional<std::string> OmmCreationDate(std::chrono::sys_seconds instant) {
  // Flooring, not truncating, keeps the time of day between 0 and 24 hours for instants before
  // 1970.
  const auto day = std::chrono::floor<std::chrono::days>(instant);
  const std::chrono::year_month_day date(day);
  const int year = static_cast<int>(date.year());
  // Only years 1 to 9999 fit the four digits of the template.
  if (year < 1 || year > 9999) return std::nullopt;
  const std::chrono::hh_mm_ss<std::chrono::seconds> clock(instant - day);
  char text[] = "0000-00-00T00:00:00";
  // put writes value right to left into width digits starting at at, over the template's zeros;
  // put(5, 2, 5) writes "05".
  const auto put = [&text](std::size_t at, std::size_t width, long value) {
    for (std::size_t i = at + width; i-- > at; value /= 10) {
      text[i] = static_cast<char>('0' + value % 10);
    }
  };
  put(0, 4, year);
  put(5, 2, static_cast<long>(static_cast<unsigned>(date.month())));
  put(8, 2, static_cast<long>(static_cast<unsigned>(date.day())));
  put(11, 2, clock.hours().count());
  put(14, 2, clock.minutes().count());
  put(17, 2, static_cast<long>(clock.seconds().count()));
  return std::string(text);
}

ElementSetOutput::ElementSetOutput(ElementSetForm form, OmmHeader header)
    : form_(form), header_(std::move(header)) {}

void ElementSetOutput::Begin(std::string& out) {
  // The document start is written once, whichever of Record or End comes first.
  if (begun_) return;
  begun_ = true;
  AppendOmmDocumentStart(out, form_);
}

std::string ElementSetOutput::Record(std::string& out,
                                     const ElementSetRecord& record) {
  if (ended_) return std::string(kDocumentClosed);
  Begin(out);
  // A two-line set goes through the fields and their rounding; the OMM forms check the values and
  // append them as they are.
  if (form_ == ElementSetForm::kTle) return RecordAsLines(out, record);
  CheckedOmmRecord checked;
  if (std::string p =
          CheckOmmRecord(record, form_, header_.originator, checked);
      !p.empty()) {
    return p;
  }
  // written_ counts only records that were appended, so a refused record leaves the next one still
  // the first.
  AppendOmmRecord(out, form_, checked, header_, written_ == 0);
  ++written_;
  return "";
}

std::string ElementSetOutput::RecordAsLines(std::string& out,
                                            const ElementSetRecord& record) {
  // fields_ is the writer's scratch, reused for every record. The rounding and wrap totals grow
  // only for records that were written.
  ElementSetAdjustments adjustments;
  if (std::string p =
          FieldsFromMeanElements(record.values, fields_, adjustments);
      !p.empty()) {
    return p;
  }
  // The writer can still refuse the fields; written_ and the totals are then left unchanged.
  if (std::string p = AppendElementSetLines(out, fields_); !p.empty()) {
    return p;
  }
  ++written_;
  rounded_ += adjustments.rounded;
  if (adjustments.revolution_wrapped) ++wrapped_;
  return "";
}

std::string ElementSetOutput::Record(std::string& out,
                                     const ElementSetFields& fields) {
  if (ended_) return std::string(kDocumentClosed);
  Begin(out);
  // Fields go straight to lines with no rounding, since they already are a set's columns.
  if (form_ == ElementSetForm::kTle) {
    std::string problem = AppendElementSetLines(out, fields);
    if (problem.empty()) ++written_;
    return problem;
  }
  CheckedOmmRecord checked;
  if (std::string p = CheckFields(fields, checked); !p.empty()) return p;
  AppendOmmRecord(out, form_, checked, header_, written_ == 0);
  ++written_;
  return "";
}

// The values of a set as its columns hold them, straight from its fields:
// the texts formed in the writer's scratch, the numbers as they are.
std::string ElementSetOutput::CheckFields(const ElementSetFields& fields,
                                          CheckedOmmRecord& checked) {
  // The three built texts are cleared first, because every record reuses these members.
  object_id_.clear();
  AppendObjectIdFromDesignator(object_id_, fields.designator);
  epoch_.clear();
  // A blank designator gives an empty OBJECT_ID. An epoch that is not yyddd.dddddddd refuses the
  // record before anything is appended.
  if (!AppendOmmEpochFromNoradEpoch(epoch_, fields.epoch)) {
    return "the epoch is not yyddd.dddddddd";
  }
  classification_.assign(1, fields.classification);
  const std::pair<MeanElement, std::string_view> kTexts[] = {
      {MeanElement::kObjectName, fields.name},
      {MeanElement::kObjectId, object_id_},
      {MeanElement::kEpoch, epoch_},
      {MeanElement::kClassificationType, classification_}};
  for (const auto& [element, text] : kTexts) {
    // Only the four texts are checked; the numbers below are taken from the fields unchecked.
    checked.texts[Index(element)] = text;
    if (std::string p = TextProblem(MeanElementKey(element), text, form_);
        !p.empty()) {
      return p;
    }
  }
  // The nine numbers go over through kNumberColumns, each from the column that holds it.
  for (const auto& [element, value] : kNumberColumns) {
    checked.numbers[Index(element)] = ValueOf(fields, value);
  }
  const std::pair<MeanElement, std::int64_t> kWholes[] = {
      {MeanElement::kEphemerisType, fields.ephemeris_type},
      {MeanElement::kNoradCatId, fields.catalogue_number},
      {MeanElement::kElementSetNo, fields.element_set_number},
      {MeanElement::kRevAtEpoch, fields.revolution_number}};
  for (const auto& [element, whole] : kWholes) {
    checked.numbers[Index(element)] = DecimalFromWhole(whole);
  }
  // Passing "" as the record's originator makes the header's originator the one written.
  return OriginatorProblem(form_, "", header_.originator, checked);
}

void ElementSetOutput::End(std::string& out) {
  // Begin runs first, so a document with no records still gets its start and end; a second End
  // appends nothing.
  Begin(out);
  if (ended_) return;
  ended_ = true;
  AppendOmmDocumentEnd(out, form_, written_ > 0);
}

}  // namespace orbenta
