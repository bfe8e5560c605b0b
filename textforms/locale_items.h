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
// glibc describes dates and times by strftime formats; the separators, date
// patterns and clock items derived from them are told in
// textforms/strftime_patterns.h. Reading a glibc locale into these items is
// the layer of textforms/glibc_locale.h.
#ifndef ORBENTA_TEXTFORMS_LOCALE_ITEMS_H_
#define ORBENTA_TEXTFORMS_LOCALE_ITEMS_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "textforms/format_settings.h"
#include "textforms/strftime_patterns.h"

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
