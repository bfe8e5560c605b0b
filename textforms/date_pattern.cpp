#include "textforms/date_pattern.h"

#include <algorithm>

namespace orbenta {
namespace {

using Element = DatePatternElement;

char16_t AsciiUpper(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c;
}

bool IsAsciiLetter(char16_t c) {
  const char16_t up = AsciiUpper(c);
  return up >= u'A' && up <= u'Z';
}

// Whether `pattern` holds `word` (upper case) at `at`, ignoring ASCII case.
bool HasWordAt(std::u16string_view pattern, std::size_t at,
               std::u16string_view word) {
  if (pattern.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (AsciiUpper(pattern[at + i]) != word[i]) return false;
  }
  return true;
}

// The element of `length` characters at `at` of the given kind.
Element Of(Element::Kind kind, std::size_t at, std::size_t length) {
  Element element;
  element.kind = kind;
  element.at = at;
  element.length = length;
  return element;
}

// A number element over the run of `length` characters at `at`.
Element NumberOf(DateField field, std::size_t digits, std::size_t at,
                 std::size_t length) {
  Element element = Of(Element::kNumber, at, length);
  element.field = field;
  element.digits = static_cast<std::uint8_t>(digits);
  return element;
}

// The quoted text that opens at `at`, without its quote marks.
Element QuotedAt(std::u16string_view pattern, std::size_t at) {
  const std::size_t close =
      std::min(pattern.find(pattern[at], at + 1), pattern.size());
  return Of(Element::kQuotedText, at + 1, close - at - 1);
}

// The am/pm element at `at`, or the letter 'a' alone as text.
Element AmPmOrLetterAt(std::u16string_view pattern, std::size_t at) {
  const std::size_t length = AmPmElementAt(pattern, at);
  if (length == 0) return Of(Element::kText, at, 1);
  return Of(length == 4 ? Element::kAmPmString : Element::kAmPmHalf, at,
            length);
}

// d, dd: the day; ddd, dddd: the day's name; ddddd: ShortDateFormat; longer:
// LongDateFormat.
Element DayRun(std::size_t at, std::size_t count) {
  if (count <= 2) return NumberOf(DateField::kDay, count, at, count);
  if (count == 3) return Of(Element::kShortDayName, at, count);
  if (count == 4) return Of(Element::kLongDayName, at, count);
  return Of(count == 5 ? Element::kShortDateFormat : Element::kLongDateFormat,
            at, count);
}

// The element of the run of `count` equal characters at `at`, no quote mark
// and no am/pm letter. An 'm' of one or two is the minute `after_hour`.
Element RunAt(std::u16string_view pattern, std::size_t at, std::size_t count,
              bool after_hour) {
  const std::size_t two = count == 1 ? 1 : 2;  // h, n, s: one digit or two
  switch (AsciiUpper(pattern[at])) {
    case u'Y':
      return count <= 2 ? NumberOf(DateField::kShortYear, 2, at, count)
                        : NumberOf(DateField::kYear, 4, at, count);
    case u'M':
      if (count <= 2) {
        return NumberOf(after_hour ? DateField::kMinute : DateField::kMonth,
                        count, at, count);
      }
      return Of(count == 3 ? Element::kShortMonthName : Element::kLongMonthName,
                at, count);
    case u'D':
      return DayRun(at, count);
    case u'H':
      return NumberOf(AmPmFollows(pattern, at + count) ? DateField::kHour12
                                                       : DateField::kHour,
                      two, at, count);
    case u'N':
      return NumberOf(DateField::kMinute, two, at, count);
    case u'S':
      return NumberOf(DateField::kSecond, two, at, count);
    case u'Z':
      return NumberOf(DateField::kMillisecond, count < 3 ? 1 : 3, at, count);
    case u'T':
      return Of(
          count == 1 ? Element::kShortTimeFormat : Element::kLongTimeFormat, at,
          count);
    case u'C':
      return Of(Element::kDateAndTime, at, count);
    case u'/':
      return Of(Element::kDateSeparator, at, count);
    case u':':
      return Of(Element::kTimeSeparator, at, count);
    default:
      return Of(Element::kText, at, count);
  }
}

}  // namespace

DatePatternElement DatePatternElements::Next() {
  const std::size_t at = position_;
  const char16_t c = pattern_[at];
  if (c == u'"' || c == u'\'') {
    // Quoted text counts as no letter element.
    const Element quoted = QuotedAt(pattern_, at);
    position_ = std::min(quoted.at + quoted.length + 1, pattern_.size());
    return quoted;
  }
  Element element;
  if (AsciiUpper(c) == u'A') {
    element = AmPmOrLetterAt(pattern_, at);
  } else {
    std::size_t count = 1;
    while (at + count < pattern_.size() && pattern_[at + count] == c) ++count;
    element = RunAt(pattern_, at, count, after_hour_);
  }
  position_ = at + element.length;
  if (IsAsciiLetter(c)) after_hour_ = AsciiUpper(c) == u'H';
  return element;
}

std::size_t AmPmElementAt(std::u16string_view pattern, std::size_t at) {
  if (HasWordAt(pattern, at, u"AM/PM")) return 5;
  if (HasWordAt(pattern, at, u"A/P")) return 3;
  if (HasWordAt(pattern, at, u"AMPM")) return 4;
  return 0;
}

// The scan stops at the next hour, so the scans of one pattern never overlap.
bool AmPmFollows(std::u16string_view pattern, std::size_t from) {
  char16_t quote = 0;
  for (std::size_t i = from; i < pattern.size(); ++i) {
    const char16_t c = pattern[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (AsciiUpper(c) == u'H') {
      return false;
    } else if (AsciiUpper(c) == u'A' && AmPmElementAt(pattern, i) != 0) {
      return true;
    }
  }
  return false;
}

bool StandsForSettingsPattern(const DatePatternElement& element) {
  switch (element.kind) {
    case Element::kShortDateFormat:
    case Element::kLongDateFormat:
    case Element::kShortTimeFormat:
    case Element::kLongTimeFormat:
    case Element::kDateAndTime:
      return true;
    default:
      return false;
  }
}

std::optional<TakenApartPattern> TakeApartPattern(std::u16string_view pattern) {
  if (pattern.size() > kMaxTakenApartPattern) return std::nullopt;
  TakenApartPattern parts;
  DatePatternElements elements(pattern);
  // Each element takes at least one character, so they fit.
  while (!elements.Done()) parts.elements[parts.size++] = elements.Next();
  return parts;
}

}  // namespace orbenta
