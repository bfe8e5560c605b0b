// The seventeen OMM values of a two-line set written from its fields in a
// publisher's style, and read back into the fields with rounding counted.
#include "conversions/element_set_omm.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "calendar/characters.h"
#include "omm/omm_epoch.h"

namespace orbenta {
namespace {

// The years two digits name: kFirstElementSetYear and the 99 after it.
constexpr int kLastElementSetYear = kFirstElementSetYear + 99;

// How CelesTrak's CSV writes a value.
enum class TextForm { kFixed, kPlain, kPointExponent };

struct NumberForm {
  MeanElement element;
  ElementValue value;
  int space_track_decimals;
  TextForm text_form;
  int text_decimals;  // for kFixed
};

constexpr std::array<NumberForm, kElementValueCount> kNumberForms = {{
    {MeanElement::kMeanMotion, ElementValue::kMeanMotion, 8, TextForm::kFixed,
     8},
    {MeanElement::kEccentricity, ElementValue::kEccentricity, 8,
     TextForm::kPlain, 0},
    {MeanElement::kInclination, ElementValue::kInclination, 4, TextForm::kFixed,
     4},
    {MeanElement::kRaOfAscNode, ElementValue::kRightAscension, 4,
     TextForm::kFixed, 4},
    {MeanElement::kArgOfPericenter, ElementValue::kArgumentOfPerigee, 4,
     TextForm::kFixed, 4},
    {MeanElement::kMeanAnomaly, ElementValue::kMeanAnomaly, 4, TextForm::kFixed,
     4},
    {MeanElement::kBstar, ElementValue::kBstar, 14, TextForm::kPointExponent,
     0},
    {MeanElement::kMeanMotionDot, ElementValue::kMeanMotionDot, 8,
     TextForm::kPointExponent, 0},
    {MeanElement::kMeanMotionDdot, ElementValue::kMeanMotionDdot, 13,
     TextForm::kPointExponent, 0},
}};

// The most decimals and whole digits a fixed text is given: far beyond any
// element, and short enough for every reader's limit on a value.
constexpr int kMaxFixedDecimals = 24;
constexpr int kMaxFixedWholeDigits = 17;

// Fixed decimals, more where the value has more: never a digit lost. False,
// nothing appended, when that would take more than kMaxFixedDecimals
// decimals or kMaxFixedWholeDigits whole digits.
bool AppendFixed(std::string& out, DecimalValue value, int decimals,
                 ZeroBeforePoint zero) {
  // The decimals grow to as many as the value holds: value 1234×10^-6 asked for with 4 decimals is
  // written with 6, as 0.001234. A request is never cut short.
  decimals = std::max(decimals, -value.exponent);
  if (decimals > kMaxFixedDecimals ||
      NormalExponent(value) > kMaxFixedWholeDigits) {
    // Nothing is appended before this return, so the caller can write its other form at the same
    // end of `out`.
    return false;
  }
  AppendFixedDecimal(out, value, decimals, zero);
  return true;
}

// Appends `value` in `style`: a fixed form beyond its bounds (AppendFixed)
// gives way to the style's form with an exponent.
void AppendNumber(std::string& out, const NumberForm& form,
                  OmmNumberStyle style, DecimalValue value) {
  // Every case returns after writing exactly one text of `value`.
  switch (style) {
    case OmmNumberStyle::kCelesTrakJson:
      AppendShortestDecimal(out, value);
      return;
    // Point-exponent rows go straight to the exponent form. kPlain rows have text_decimals 0, so
    // AppendFixed widens to the value's own decimals. kFixed rows get at least text_decimals.
    case OmmNumberStyle::kCelesTrakText:
      // kPlain is the fixed form with as many decimals as the value has.
      if (form.text_form == TextForm::kPointExponent ||
          !AppendFixed(out, value, form.text_decimals, ZeroBeforePoint::kNo)) {
        AppendPointExponentDecimal(out, value);
      }
      return;
    // Space-Track gets fixed decimals with a zero before the point, and the shortest decimal only
    // when AppendFixed refuses.
    case OmmNumberStyle::kSpaceTrack:
      if (!AppendFixed(out, value, form.space_track_decimals,
                       ZeroBeforePoint::kYes)) {
        AppendShortestDecimal(out, value);
      }
      return;
    // Only kFixed rows get fixed decimals here. Eccentricity (kPlain) and the point-exponent rows
    // take the shortest decimal, followed by the point rule below.
    case OmmNumberStyle::kCcsdsKvn:
      if (form.text_form != TextForm::kFixed ||
          !AppendFixed(out, value, form.text_decimals, ZeroBeforePoint::kYes)) {
        // The search for a point starts at `start`, so a point already in `out` before this value
        // is not mistaken for the value's own.
        const std::size_t start = out.size();
        AppendShortestDecimal(out, value);
        // A whole number gets a point, as KVN's rules want: 0 is 0.0.
        if (out.find('.', start) == std::string::npos) out += ".0";
      }
      return;
  }
}

// An absent value reads as an empty view, which MissingValues counts as missing and the parsers
// reject.
std::string_view Text(const MeanElementViews& values, MeanElement element) {
  return values[Index(element)].value_or(std::string_view());
}

std::string Key(MeanElement element) {
  return std::string(MeanElementKey(element));
}

// "no BSTAR, MEAN_MOTION_DOT: a two-line set needs them", or "".
std::string MissingValues(const MeanElementViews& values) {
  // Only the elements indexed from kEpoch to the end are required; those indexed before it may be
  // absent. For example, BSTAR and MEAN_MOTION_DOT both empty give "no BSTAR, MEAN_MOTION_DOT: a
  // two-line set needs them".
  std::string missing;
  int count = 0;
  for (std::size_t i = Index(MeanElement::kEpoch); i < kMeanElementCount; ++i) {
    if (values[i].value_or(std::string_view()).empty()) {
      missing += count++ == 0 ? "no " : ", ";
      missing += kMeanElementKeys[i];
    }
  }
  if (count == 0) return "";
  return missing + (count == 1 ? ": a two-line set needs it"
                               : ": a two-line set needs them");
}

// The designator of an OBJECT_ID yyyy-nnnp (one to three letters of the
// piece), or "" for none.
std::string ReadObjectId(std::string_view id, std::string& designator) {
  // Cleared first, so every return, including an error, leaves no stale designator.
  designator.clear();
  if (id.empty() || id == kUnknownText) return "";
  // The shape is 9 to 11 characters, four digits, '-', three digits, then one to three capital
  // letters. The loop lets index 4 pass because the '-' was tested here.
  bool shape = id.size() >= 9 && id.size() <= 11 && id[4] == '-';
  for (std::size_t i = 0; shape && i < id.size(); ++i) {
    shape = i == 4 || (i < 8 ? IsDigit(id[i]) : id[i] >= 'A' && id[i] <= 'Z');
  }
  if (!shape) return "OBJECT_ID is not yyyy-nnnp (year, launch, piece)";
  const int year = (id[0] - '0') * 1000 + (id[1] - '0') * 100 +
                   (id[2] - '0') * 10 + (id[3] - '0');
  if (year < kFirstElementSetYear || year > kLastElementSetYear) {
    return "OBJECT_ID " + std::string(id) +
           " has no two-line form (launch year outside 1957-2056)";
  }
  // The designator is the year's last two digits followed by launch and piece: "1998-067A" becomes
  // "98067A".
  designator.assign(id.substr(2, 2));
  designator.append(id.substr(5));
  return "";
}

// yyyy-mm-ddThh:mm:ss.ffffff
constexpr std::size_t kOmmEpochLength = 26;
using OmmEpochChars = std::array<char, kOmmEpochLength>;

// Puts `value` as `width` digits, leading zeros, at `at`.
void PutDigits(OmmEpochChars& text, std::size_t at, std::size_t width,
               std::int64_t value) {
  // Fills from the last column back, dividing by ten each step: width 2 and value 7 give "07".
  for (std::size_t i = at + width; i-- > at; value /= 10) {
    text[i] = static_cast<char>('0' + value % 10);
  }
}

// The OMM EPOCH of a two-line epoch "yyddd.dddddddd" in `text`, formed in
// whole numbers: a hundred-millionth of a day is exactly 864 µs. False for
// another text.
bool FormatOmmEpoch(std::string_view epoch, OmmEpochChars& text) {
  // Only the exact shape "yyddd.dddddddd" is taken: 14 characters with the point at index 5.
  if (epoch.size() != 14 || epoch[5] != '.') return false;
  std::int64_t year = 0, day = 0, fraction = 0;
  for (std::size_t i = 0; i < epoch.size(); ++i) {
    if (i == 5) continue;
    if (!IsDigit(epoch[i])) return false;
    // Indices 0-1 build the year, 2-4 the day, and 6-13 the fraction in hundred-millionths of a
    // day.
    std::int64_t& part = i < 2 ? year : i < 5 ? day : fraction;
    part = part * 10 + (epoch[i] - '0');
  }
  // Day 1 is January 1 of the year ElementSetYear gives for the two digits, so "08264" is
  // 2008-09-20 in that leap year.
  const std::chrono::year_month_day date{
      std::chrono::sys_days(std::chrono::year_month_day{
          std::chrono::year(ElementSetYear(static_cast<int>(year))),
          std::chrono::January, std::chrono::day(1)}) +
      std::chrono::days(day - 1)};
  // One hundred-millionth of 86400 s is 864 µs. The fraction 51782528 gives 44740104192 µs, which
  // is 44740 s and 104192 µs, so the time is 12:25:40.104192.
  constexpr std::int64_t kMicrosecondsPerStep = 864;
  constexpr std::int64_t kMillion = 1'000'000;
  const std::int64_t microseconds = fraction * kMicrosecondsPerStep;
  // The largest fraction, 99999999, gives 86399.999136 s, so the hour stays at most 23.
  const std::int64_t seconds = microseconds / kMillion;  // 0 .. 86399
  // The separators are fixed in this template; PutDigits then overwrites only the digit positions.
  text = {'0', '0', '0', '0', '-', '0', '0', '-', '0', '0', 'T', '0', '0',
          ':', '0', '0', ':', '0', '0', '.', '0', '0', '0', '0', '0', '0'};
  PutDigits(text, 0, 4, static_cast<int>(date.year()));
  PutDigits(text, 5, 2, static_cast<unsigned>(date.month()));
  PutDigits(text, 8, 2, static_cast<unsigned>(date.day()));
  PutDigits(text, 11, 2, seconds / 3600);
  PutDigits(text, 14, 2, seconds / 60 % 60);
  PutDigits(text, 17, 2, seconds % 60);
  PutDigits(text, 20, 6, microseconds % kMillion);
  return true;
}

// Whether `text`, an epoch ReadOmmEpoch took, lies on its grid point: its
// time of day is the one the point's text gives, to every decimal.
bool EpochIsOnGrid(std::string_view text, std::string_view norad) {
  OmmEpochChars iso;
  if (!FormatOmmEpoch(norad, iso)) return false;
  const std::string_view clock =
      std::string_view(iso.data(), iso.size()).substr(11);
  std::string_view given = text.substr(text.find('T') + 1);
  if (!given.empty() && given.back() == 'Z') given.remove_suffix(1);
  constexpr std::size_t kSeconds = 8, kDecimals = 6;  // hh:mm:ss, ffffff
  if (given.substr(0, kSeconds) != clock.substr(0, kSeconds)) return false;
  // Drops hh:mm:ss and the point after it.
  given.remove_prefix(std::min(given.size(), kSeconds + 1));
  for (std::size_t i = 0; i < std::max(kDecimals, given.size()); ++i) {
    const char g = i < given.size() ? given[i] : '0';
    const char c = i < kDecimals ? clock[kSeconds + 1 + i] : '0';
    if (g != c) return false;
  }
  return true;
}

// An epoch off the grid is not refused: its NORAD text is kept and the rounding is counted. Only
// an unreadable epoch, or one ReadOmmEpoch puts in another field than NORAD, is a problem.
std::string ReadEpoch(std::string_view text, std::string& epoch,
                      ElementSetAdjustments& adjustments) {
  const std::optional<EpochEntry> entry = ReadOmmEpoch(text);
  if (!entry) return OmmEpochProblem(text);
  if (entry->field != EpochField::kNorad) {
    return "EPOCH " + std::string(text) +
           " has no two-line form (outside 1957-2056)";
  }
  epoch = entry->text;
  if (!EpochIsOnGrid(text, epoch)) ++adjustments.rounded;
  return "";
}

// A whole number: 0 or more, no decimals.
std::optional<DecimalValue> WholeValue(std::string_view text) {
  const std::optional<DecimalValue> value = ParseDecimal(text);
  if (!value || value->negative || value->exponent < 0) return std::nullopt;
  return value;
}

// "catalogue number 412345 has no two-line form (above 339999)" when the
// whole number `text` is above `limit`; its value in `out` otherwise.
std::string ReadWhole(const MeanElementViews& values, MeanElement element,
                      std::string_view name, std::uint32_t limit,
                      std::uint32_t& out) {
  // Message example: EPHEMERIS_TYPE "12" gives "ephemeris type 12 has no two-line form (above 9)".
  // On any problem `out` is left unchanged.
  const std::optional<DecimalValue> value = WholeValue(Text(values, element));
  if (!value) return Key(element) + " is not a whole number";
  const std::optional<std::uint64_t> whole = ScaledWhole(*value, 0);
  if (!whole || *whole > limit) {
    std::string message(name);
    message += ' ';
    AppendPlainDecimal(message, *value, ZeroBeforePoint::kYes);
    return message + " has no two-line form (above " + std::to_string(limit) +
           ")";
  }
  out = static_cast<std::uint32_t>(*whole);
  return "";
}

// The count only needs to be a whole number; a large one wraps instead of failing.
std::string ReadRevolutions(std::string_view text, ElementSetFields& fields,
                            ElementSetAdjustments& adjustments) {
  const std::optional<DecimalValue> value = WholeValue(text);
  if (!value) return Key(MeanElement::kRevAtEpoch) + " is not a whole number";
  // The last five digits: digits × 10^exponent modulo 10^5.
  constexpr int kColumns = 5;
  std::uint64_t last = 0;
  // For 123456 with exponent 0, unit is 10^5 and last is 23456. For 12 with exponent 4, last is
  // 2×10^4 = 20000. With an exponent of 5 or more, last stays 0.
  if (value->exponent < kColumns) {
    std::uint64_t unit = 1;
    for (int i = value->exponent; i < kColumns; ++i) unit *= 10;
    last = value->digits % unit;
    for (int i = 0; i < value->exponent; ++i) last *= 10;
  }
  fields.revolution_number = static_cast<std::uint32_t>(last);
  adjustments.revolution_wrapped = !IsBelowPowerOfTen(*value, kColumns);
  return "";
}

// The checks run in order: classification, ephemeris type (0 to 9), catalogue number, element set
// number. The first problem is returned, and the fields read before it are already written.
std::string ReadCodes(const MeanElementViews& values,
                      ElementSetFields& fields) {
  const std::string_view classification =
      Text(values, MeanElement::kClassificationType);
  if (classification.size() != 1 || classification[0] < 'A' ||
      classification[0] > 'Z') {
    return "CLASSIFICATION_TYPE is not one letter";
  }
  fields.classification = classification[0];
  std::uint32_t type = 0;
  if (std::string p = ReadWhole(values, MeanElement::kEphemerisType,
                                "ephemeris type", 9, type);
      !p.empty()) {
    return p;
  }
  fields.ephemeris_type = static_cast<int>(type);
  if (std::string p =
          ReadWhole(values, MeanElement::kNoradCatId, "catalogue number",
                    kMaxElementSetCatalogueNumber, fields.catalogue_number);
      !p.empty()) {
    return p;
  }
  return ReadWhole(values, MeanElement::kElementSetNo, "element set number",
                   kMaxElementSetNumber, fields.element_set_number);
}

std::string ReadNumbers(const MeanElementViews& values,
                        ElementSetFields& fields,
                        ElementSetAdjustments& adjustments) {
  // Values are checked in the table's order, and the first value that is no number, or lies
  // outside its range, ends the read. FitElementValue may change *value to its rounded fit, so
  // `given` keeps the text's value for the message.
  for (const NumberForm& form : kNumberForms) {
    std::optional<DecimalValue> value =
        ParseDecimal(Text(values, form.element));
    if (!value) return Key(form.element) + " is no number";
    const DecimalValue given = *value;
    switch (FitElementValue(form.value, *value)) {
      case DecimalFit::kOutside:
        return ElementValueProblem(form.value, given);
      case DecimalFit::kRounded:
        ++adjustments.rounded;
        break;
      case DecimalFit::kExact:
        break;
    }
    ValueOf(fields, form.value) = *value;
  }
  return "";
}

}  // namespace

// Appends nothing when the epoch is not "yyddd.dddddddd".
bool AppendOmmEpochFromNoradEpoch(std::string& out, std::string_view epoch) {
  OmmEpochChars text;
  if (!FormatOmmEpoch(epoch, text)) return false;
  out.append(text.data(), text.size());
  return true;
}

// An element with no row in kNumberForms appends nothing.
void AppendOmmNumber(std::string& out, MeanElement element,
                     OmmNumberStyle style, DecimalValue value) {
  for (const NumberForm& form : kNumberForms) {
    if (form.element == element) AppendNumber(out, form, style, value);
  }
}

// "98067A" becomes "1998-067A" when ElementSetYear(98) is 1998. A designator under two characters
// appends nothing. The first two characters are read as digits.
void AppendObjectIdFromDesignator(std::string& out,
                                  std::string_view designator) {
  if (designator.size() < 2) return;
  const int year =
      ElementSetYear((designator[0] - '0') * 10 + designator[1] - '0');
  const char digits[] = {static_cast<char>('0' + year / 1000),
                         static_cast<char>('0' + year / 100 % 10),
                         static_cast<char>('0' + year / 10 % 10),
                         static_cast<char>('0' + year % 10), '-'};
  out.append(digits, sizeof digits);
  out += designator.substr(2);
}

// Every text is cleared first, so the epoch stays empty when FormatOmmEpoch refuses fields.epoch.
// The classification character becomes a one-character text.
void MeanElementTextsFromFields(const ElementSetFields& fields,
                                OmmNumberStyle style, MeanElementTexts& texts) {
  for (std::string& text : texts) text.clear();
  texts[Index(MeanElement::kObjectName)] = fields.name;
  AppendObjectIdFromDesignator(texts[Index(MeanElement::kObjectId)],
                               fields.designator);
  AppendOmmEpochFromNoradEpoch(texts[Index(MeanElement::kEpoch)], fields.epoch);
  for (const NumberForm& form : kNumberForms) {
    AppendNumber(texts[Index(form.element)], form, style,
                 ValueOf(fields, form.value));
  }
  texts[Index(MeanElement::kEphemerisType)] =
      std::to_string(fields.ephemeris_type);
  texts[Index(MeanElement::kClassificationType)] = fields.classification;
  texts[Index(MeanElement::kNoradCatId)] =
      std::to_string(fields.catalogue_number);
  texts[Index(MeanElement::kElementSetNo)] =
      std::to_string(fields.element_set_number);
  texts[Index(MeanElement::kRevAtEpoch)] =
      std::to_string(fields.revolution_number);
}

// Adjustments are reset, then the values are read in order: presence, name, OBJECT_ID, epoch,
// codes, revolutions, numbers. The first problem is returned with `fields` partly filled. A name
// equal to kUnknownText becomes an empty name.
std::string FieldsFromMeanElements(const MeanElementViews& values,
                                   ElementSetFields& fields,
                                   ElementSetAdjustments& adjustments) {
  adjustments = ElementSetAdjustments{};
  if (std::string p = MissingValues(values); !p.empty()) return p;
  const std::string_view name = Text(values, MeanElement::kObjectName);
  fields.name.assign(name == kUnknownText ? std::string_view() : name);
  if (std::string p =
          ReadObjectId(Text(values, MeanElement::kObjectId), fields.designator);
      !p.empty()) {
    return p;
  }
  if (std::string p = ReadEpoch(Text(values, MeanElement::kEpoch), fields.epoch,
                                adjustments);
      !p.empty()) {
    return p;
  }
  if (std::string p = ReadCodes(values, fields); !p.empty()) return p;
  if (std::string p = ReadRevolutions(Text(values, MeanElement::kRevAtEpoch),
                                      fields, adjustments);
      !p.empty()) {
    return p;
  }
  return ReadNumbers(values, fields, adjustments);
}

}  // namespace orbenta
