// Date-time patterns: the pattern grammar of DateTimeText, taken apart into
// elements.
//
// A pattern is read from left to right; a run of one and the same character
// is one element, letters in either case:
//   y, yy        the year modulo 100, two digits
//   yyy...       the year, at least four digits ('0012')
//   m, mm        the month; the minute when the last letter element before it
//                was an hour (quoted text and other characters not counted)
//   mmm, mmmm    the short and the long month name
//   d, dd        the day
//   ddd, dddd    the short and the long day name
//   ddddd        ShortDateFormat; dddddd and longer: LongDateFormat
//   h, hh...     the hour, on the 12-hour clock when an am/pm element follows
//                before the next hour element
//   n, nn...     the minute;  s, ss...  the second
//   z, zz        the millisecond; zzz...  three digits
//   AMPM         TimeAMString or TimePMString; AM/PM and A/P write the half
//                of the element for the hour, in the case written
//   t, tt...     ShortTimeFormat, LongTimeFormat
//   c            ShortDateFormat, then a blank and LongTimeFormat unless the
//                time is 00:00:00
//   / and :      DateSeparator and TimeSeparator (nothing when null)
//   "..." '...'  the text as it stands; an unclosed quote takes the rest
// Any other character is written as it stands (an 'a' that begins no am/pm
// element too).
//
// DatePatternElements is the one reader of this grammar: it hands out the
// elements of a pattern one at a time, without the heap, so that a writer
// stops reading a long pattern once its text is full. TakeApartPattern keeps
// the elements of a whole pattern of usual length ("yyyy/mm/dd", "hh:nn:ss",
// "d mmm yyyy") for writing it again and again.
//
//   DatePatternElements elements(u"hh:mm");
//   elements.Next();  // kNumber, DateField::kHour, 2 digits
//   elements.Next();  // kTimeSeparator, length 1
//   elements.Next();  // kNumber, DateField::kMinute, 2 digits: after an hour
//   elements.Done();  // true
#ifndef ORBENTA_TEXTFORMS_DATE_PATTERN_H_
#define ORBENTA_TEXTFORMS_DATE_PATTERN_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orbenta {

// The field of a date and time that a number element writes.
enum class DateField : std::uint8_t {
  kShortYear,  // the year modulo 100
  kYear,
  kMonth,
  kDay,
  kHour,
  kHour12,  // the hour on the 12-hour clock: 12, 1, ... 11
  kMinute,
  kSecond,
  kMillisecond,
};

// One element of a pattern. `at` and `length` name characters of the pattern
// (for text and am/pm halves) or the run of the element's character.
struct DatePatternElement {
  enum Kind : std::uint8_t {
    kNumber,           // `field` in decimal, at least `digits` digits
    kDateSeparator,    // DateSeparator, `length` times
    kTimeSeparator,    // TimeSeparator, `length` times
    kText,             // `length` characters of the pattern from `at`
    kQuotedText,       // the same, from between quote marks
    kShortMonthName,   // mmm
    kLongMonthName,    // mmmm and longer
    kShortDayName,     // ddd
    kLongDayName,      // dddd
    kAmPmString,       // AMPM: TimeAMString or TimePMString
    kAmPmHalf,         // AM/PM or A/P: the half of it for the hour
    kShortDateFormat,  // ddddd
    kLongDateFormat,   // dddddd and longer
    kShortTimeFormat,  // t
    kLongTimeFormat,   // tt and longer
    kDateAndTime,      // c
  };
  Kind kind = kText;
  DateField field = DateField::kYear;  // kNumber only
  std::uint8_t digits = 0;             // kNumber only: 1 to 4
  std::size_t at = 0;
  std::size_t length = 0;
};

// The elements of a pattern, from left to right.
//   DatePatternElements elements(u"'at' h AMPM");
//   elements.Next();  // kQuotedText, at 1, length 2
//   elements.Next();  // kText " "
//   elements.Next();  // kNumber, DateField::kHour12, 1 digit
class DatePatternElements {
 public:
  explicit DatePatternElements(std::u16string_view pattern)
      : pattern_(pattern) {}

  // Whether every element has been handed out.
  bool Done() const { return position_ >= pattern_.size(); }

  // The next element; only while !Done().
  DatePatternElement Next();

 private:
  std::u16string_view pattern_;
  std::size_t position_ = 0;
  // Whether the last letter element was an hour: 'm' is then the minute.
  bool after_hour_ = false;
};

// The length of the am/pm element at `at` ("AM/PM", "A/P" or "AMPM", in any
// case); 0 when none begins there.
//   AmPmElementAt(u"h:nn am/pm", 5);  // 5
//   AmPmElementAt(u"h:nn an", 5);     // 0
std::size_t AmPmElementAt(std::u16string_view pattern, std::size_t at);

// Whether an am/pm element follows `from` before the next hour element,
// outside quoted text: an hour element before it is on the 12-hour clock.
//   AmPmFollows(u"h:nn AMPM", 1);   // true
//   AmPmFollows(u"h hh AMPM", 1);   // false: the next hour comes first
//   AmPmFollows(u"h 'am/pm'", 1);   // false: quoted
bool AmPmFollows(std::u16string_view pattern, std::size_t from);

// Whether the element stands for a pattern of the settings: ddddd,
// dddddd..., t, tt... or c.
//   StandsForSettingsPattern(DatePatternElements(u"c").Next());   // true
//   StandsForSettingsPattern(DatePatternElements(u"dd").Next());  // false
bool StandsForSettingsPattern(const DatePatternElement& element);

// The longest pattern that TakeApartPattern takes apart whole.
inline constexpr std::size_t kMaxTakenApartPattern = 48;

// The elements of a whole pattern, held without the heap, for writing it again
// and again without reading the grammar each time.
struct TakenApartPattern {
  std::array<DatePatternElement, kMaxTakenApartPattern> elements;
  std::size_t size = 0;
};

// The elements of `pattern`, all of them, when it is at most
// kMaxTakenApartPattern characters long; nullopt for a longer pattern (a
// writer reads it as it goes, as far as its text has room).
//   TakeApartPattern(u"yyyy/mm/dd")->size;   // 5
//   TakeApartPattern(u"d mmm yyyy")->size;   // 5
//   TakeApartPattern(std::u16string(49, u'x'));  // nullopt
std::optional<TakenApartPattern> TakeApartPattern(std::u16string_view pattern);

}  // namespace orbenta

#endif  // ORBENTA_TEXTFORMS_DATE_PATTERN_H_
