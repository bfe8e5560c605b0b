// strftime patterns: what the strftime formats of a glibc locale (D_FMT,
// T_FMT, D_T_FMT, T_FMT_AMPM) say in the terms of TFormatSettings.
//
// glibc describes dates and times by strftime formats. The date and time
// separators, the date patterns and the clock items are derived from those
// formats by the small pure functions below. A separator is the text between
// two fields; when there is none, or it holds a letter (a unit such as "时"),
// the locale supplies no separator and the default stands.
//
//   DateSeparatorOf(u"%d.%m.%Y");                    // u"."
//   DatePatternFromStrftime(u"%d.%m.%Y", u'.');      // u"dd/mm/yyyy"
//   TimeSeparatorOf(u"%H.%M.%S");                    // u"."
//   ClockItemsOf(u"%I:%M:%S %p").twelve_hour_clock;  // u"0": 12-hour clock
#ifndef ORBENTA_TEXTFORMS_STRFTIME_PATTERNS_H_
#define ORBENTA_TEXTFORMS_STRFTIME_PATTERNS_H_

#include <optional>
#include <string>
#include <string_view>

namespace orbenta {

// The strftime formats that other formats refer to: %x, %X, %r and %c.
struct StrftimeFormats {
  std::u16string date;        // D_FMT
  std::u16string time;        // T_FMT
  std::u16string time_am_pm;  // T_FMT_AMPM; empty means "%I:%M:%S %p"
  std::u16string date_time;   // D_T_FMT
};

// `format` with the composite conversions written out: %D as %m/%d/%y, %F as
// %Y-%m-%d, %T as %H:%M:%S, %R as %H:%M, %r as T_FMT_AMPM, %x as D_FMT, %X as
// T_FMT and %c as D_T_FMT, as strftime would expand them (to a depth of 4).
//   ExpandStrftime(u"%T", {});                      // u"%H:%M:%S"
//   ExpandStrftime(u"%r", {.time_am_pm = u"%p %I"});  // u"%p %I"
std::u16string ExpandStrftime(std::u16string_view format,
                              const StrftimeFormats& formats);

// The date separator of a date format: the text between its first two date
// fields (day, month or year), when that text is not empty and holds no
// letter (a text such as "年" names a unit, not a separator). The reading
// manner of a character item then decides.
//   DateSeparatorOf(u"%m/%d/%Y");  // u"/"
//   DateSeparatorOf(u"%d. %m. %y");  // u". " (two characters: the default)
//   DateSeparatorOf(u"%Y年%m月%d日");  // nullopt
std::optional<std::u16string> DateSeparatorOf(std::u16string_view format);

// A strftime format in the pattern letters of DateTimeText: %d "dd", %e "d",
// %m "mm", %y "yy", %Y and %G "yyyy", %b "mmm", %B "mmmm", %a "ddd", %A
// "dddd", %H and %I "hh", %k and %l "h", %M "nn", %S "ss", %p "AMPM"; the
// flags "-" and "_" drop a leading zero, "0" adds one; other conversions are
// dropped. Literal text between two date fields that equals
// `date_separator` becomes "/"; other literal text with letters, quote marks,
// "/" or ":" is quoted.
//   DatePatternFromStrftime(u"%d.%m.%Y", u'.');   // u"dd/mm/yyyy"
//   DatePatternFromStrftime(u"%-d.%-m.%y", u'.');  // u"d/m/yy"
//   DatePatternFromStrftime(u"%a %e. %Bta %Y", 0);  // u"ddd d. mmmm\"ta\"
//   yyyy"
std::u16string DatePatternFromStrftime(std::u16string_view format,
                                       char16_t date_separator);

// The long date format of a locale, as strftime format: the date half of
// D_T_FMT (its blank-separated words that hold a time or time-zone
// conversion dropped), or D_FMT when that leaves no date field.
//   LongDateStrftime(u"%a %d %b %Y %T %Z", u"%d.%m.%Y");  // u"%a %d %b %Y"
std::u16string LongDateStrftime(std::u16string_view date_time_format,
                                std::u16string_view date_format);

// The time separator of a time format: the text between its first hour field
// and the minute field after it, when that text is not empty and holds no
// letter.
//   TimeSeparatorOf(u"%H.%M.%S");  // u"."
//   TimeSeparatorOf(u"%H时%M分");  // nullopt
std::optional<std::u16string> TimeSeparatorOf(std::u16string_view format);

// The clock items of a time format (after ExpandStrftime): LOCALE_ITIME "0"
// for a 12-hour hour (%I, %l), else "1"; LOCALE_ITLZERO "1" when the hour is
// written with a leading zero (%H, %I), "0" without (%k, %l, or the flag
// "-" or "_"); LOCALE_ITIMEMARKPOSN "1" when %p stands before the hour, else
// "0". All nullopt when the format has no hour.
struct ClockItems {
  std::optional<std::u16string> twelve_hour_clock;
  std::optional<std::u16string> hour_leading_zero;
  std::optional<std::u16string> time_marker_position;
};
ClockItems ClockItemsOf(std::u16string_view format);

}  // namespace orbenta

#endif  // ORBENTA_TEXTFORMS_STRFTIME_PATTERNS_H_
