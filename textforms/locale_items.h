// Locale items: the data of a locale as a Windows-style list of items, and
// how the items that glibc has no direct counterpart for are derived.
//
// LoadLocaleSettings reads a glibc locale into a LocaleItems record (one
// optional text per item; an empty optional is an item the locale does not
// supply) and then fills a TFormatSettings from it by three reading manners:
// a text item is taken when supplied with at most 255 characters; a character
// item when supplied with at most one character (an empty text gives the null
// character); a number item is a text item with the default "0", converted
// as a decimal integer (0 when it is none). Everything the locale does not
// supply in the required form takes the default of its field.
//
// The items come from nl_langinfo_l, converted from the codeset of their
// category to UTF-16:
//   LOCALE_SDECIMAL, LOCALE_STHOUSAND   RADIXCHAR, THOUSEP ("" in the C
//                                       locale: the null character, no
//                                       grouping separator)
//   LOCALE_SCURRENCY                    CRNCYSTR without its position mark
//                                       ('-', '+' or '.'), else the currency
//                                       symbol
//   LOCALE_ICURRDIGITS, ICURRENCY,      frac_digits, and the codes mapped
//   INEGCURR                            from p_cs_precedes, p_sep_by_space,
//                                       n_cs_precedes, n_sep_by_space and
//                                       n_sign_posn; unset in the C locale
//   LOCALE_SLIST                        none in glibc: ";" after a decimal
//                                       comma, else ","
//   LOCALE_S1159, LOCALE_S2359          AM_STR, PM_STR; an empty text (as in
//                                       de_DE, a locale without 12-hour
//                                       markers) is supplied and taken
//   month and day names                 ALTMON_n (the stand-alone name) or
//                                       MON_n, _NL_ABALTMON_n or ABMON_n,
//                                       DAY_n and ABDAY_n (Sunday first)
//   LOCALE_SDATE, LOCALE_SSHORTDATE     derived from D_FMT
//   LOCALE_SLONGDATE                    derived from the date half of D_T_FMT
//   LOCALE_STIME, ITIME, ITLZERO,       derived from T_FMT (%r being the
//   ITIMEMARKPOSN                       locale's T_FMT_AMPM)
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
#ifndef ORBENTA_TEXTFORMS_LOCALE_ITEMS_H_
#define ORBENTA_TEXTFORMS_LOCALE_ITEMS_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "textforms/format_settings.h"

namespace orbenta {

// One locale item as the platform supplies it; nullopt when it does not.
using LocaleItem = std::optional<std::u16string>;

// The longest text item taken; a longer one gives the default.
inline constexpr std::size_t kMaxLocaleText = 255;

// The items that fill a TFormatSettings, named after the Windows items they
// stand for. Date patterns are already in the pattern letters of
// DateTimeText.
struct LocaleItems {
  LocaleItem currency_string;       // LOCALE_SCURRENCY, text
  LocaleItem currency_format;       // LOCALE_ICURRENCY, number
  LocaleItem neg_curr_format;       // LOCALE_INEGCURR, number
  LocaleItem thousand_separator;    // LOCALE_STHOUSAND, character
  LocaleItem decimal_separator;     // LOCALE_SDECIMAL, character
  LocaleItem currency_decimals;     // LOCALE_ICURRDIGITS, number
  LocaleItem date_separator;        // LOCALE_SDATE, character
  LocaleItem short_date_format;     // LOCALE_SSHORTDATE, text
  LocaleItem long_date_format;      // LOCALE_SLONGDATE, text
  LocaleItem time_separator;        // LOCALE_STIME, character
  LocaleItem time_am_string;        // LOCALE_S1159, text
  LocaleItem time_pm_string;        // LOCALE_S2359, text
  LocaleItem list_separator;        // LOCALE_SLIST, character
  LocaleItem twelve_hour_clock;     // LOCALE_ITIME, number: "0" for 12-hour
  LocaleItem hour_leading_zero;     // LOCALE_ITLZERO, number
  LocaleItem time_marker_position;  // LOCALE_ITIMEMARKPOSN, number: "1" prefix
  std::array<LocaleItem, 12> short_month_names;  // January first
  std::array<LocaleItem, 12> long_month_names;
  std::array<LocaleItem, 7> short_day_names;  // Sunday first
  std::array<LocaleItem, 7> long_day_names;
};

// Fills every field of `settings` but TwoDigitYearCenturyWindow from `items`
// by the three reading manners, with the defaults of each field, and builds
// ShortTimeFormat and LongTimeFormat from the clock items: the hour "hh" when
// the leading-zero item is nonzero, else "h"; on a 12-hour clock the marker
// "AMPM" before ("AMPM ") or after (" AMPM") the time.
//   ApplyLocaleItems(LocaleItems{}, s);  // s.DecimalSeparator == u'.',
//                                        // s.ShortDateFormat == u"m/d/yy",
//                                        // s.LongTimeFormat == u"h:mm:ss AMPM"
void ApplyLocaleItems(const LocaleItems& items, TFormatSettings& settings);

// A number item's text as a decimal integer (an optional sign and digits,
// within the signed 32-bit range); 0 for any other text.
//   LocaleNumber(u"3");    // 3
//   LocaleNumber(u"1.5");  // 0
int LocaleNumber(std::u16string_view text);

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
LocaleItem DateSeparatorOf(std::u16string_view format);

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
LocaleItem TimeSeparatorOf(std::u16string_view format);

// The clock items of a time format (after ExpandStrftime): LOCALE_ITIME "0"
// for a 12-hour hour (%I, %l), else "1"; LOCALE_ITLZERO "1" when the hour is
// written with a leading zero (%H, %I), "0" without (%k, %l, or the flag
// "-" or "_"); LOCALE_ITIMEMARKPOSN "1" when %p stands before the hour, else
// "0". All nullopt when the format has no hour.
struct ClockItems {
  LocaleItem twelve_hour_clock;
  LocaleItem hour_leading_zero;
  LocaleItem time_marker_position;
};
ClockItems ClockItemsOf(std::u16string_view format);

// LOCALE_ICURRENCY from the LC_MONETARY fields p_cs_precedes and
// p_sep_by_space: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"; nullopt when a field is
// unset (CHAR_MAX or negative, as in the C locale).
//   CurrencyFormatCode(0, 1);  // 3, as in de_DE: "1,00 €"
std::optional<int> CurrencyFormatCode(int cs_precedes, int sep_by_space);

// LOCALE_INEGCURR (0 to 15) from n_cs_precedes, n_sep_by_space and
// n_sign_posn; nullopt when a field is unset or out of range.
//   NegCurrFormatCode(0, 1, 1);  // 8, as in de_DE: "-1,00 €"
//   NegCurrFormatCode(1, 0, 1);  // 1, as in en_US: "-$1.00"
std::optional<int> NegCurrFormatCode(int cs_precedes, int sep_by_space,
                                     int sign_posn);

// LOCALE_SLIST, which glibc lacks: ";" when the decimal separator is ",",
// else ",", as spreadsheets and CSV files of those locales do.
//   ListSeparatorFor(u",");  // u";"
std::u16string ListSeparatorFor(const LocaleItem& decimal_separator);

// Text that glibc hands out in `codeset` as UTF-16; bytes that do not
// convert become U+FFFD.
//   TextFromLocaleBytes("M\xE4r", "ISO-8859-1");  // u"Mär"
std::u16string TextFromLocaleBytes(std::string_view bytes,
                                   std::string_view codeset);

// The LANG that a shell-style locale file such as /etc/default/locale sets
// (LANG=de_DE.UTF-8, optionally quoted or after "export"; comments ignored;
// the last assignment wins); nullopt when it sets none or an empty one. The
// file is read as data, never run.
//   LangFromLocaleFile("# x\nLANG=\"de_DE.UTF-8\"\n");  // "de_DE.UTF-8"
std::optional<std::string> LangFromLocaleFile(std::string_view contents);

}  // namespace orbenta

#endif  // ORBENTA_TEXTFORMS_LOCALE_ITEMS_H_
