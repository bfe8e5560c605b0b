/*
 * Converts locale items, each an optional UTF-16 text, into a TFormatSettings and derives the
 * items glibc has no counterpart for. ApplyLocaleItems reads every field through TextOf,
 * CharacterOf or NumberOf, and each of these falls back to a fixed default. ApplyNames and
 * ApplyTimePatterns then fill the name arrays and the two time patterns. The remaining functions
 * stand alone: currency codes from LC_MONETARY fields, the list separator from the decimal one,
 * byte-to-UTF-16 conversion through iconv, and the LANG value of a shell-style file. No state is
 * kept between calls.
 */
#include "textforms/locale_items.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <memory>

#include "calendar/characters.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

// Whether two codeset names are the same, ignoring ASCII case.
bool SameCodeset(std::string_view a, std::string_view b) {
  // Names of different lengths never match, and the check keeps the indexing below within both
  // views.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Setting bit 0x20 folds ASCII upper-case letters onto lower-case, so "utf-8" matches "UTF-8".
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  }
  return true;
}

struct IconvDeleter {
  // Lets a unique_ptr close the iconv descriptor on every return path of TextFromLocaleBytes.
  void operator()(iconv_t cd) const { iconv_close(cd); }
};

// The reading manners of an item (see locale_items.h). A text item is taken
// when supplied with at most kMaxLocaleText characters.
std::u16string TextOf(const LocaleItem& item, std::u16string_view fallback) {
  // The length is counted in UTF-16 units, so 255 units pass and 256 give the fallback.
  return item && item->size() <= kMaxLocaleText ? *item
                                                : std::u16string(fallback);
}

// A character item is taken when supplied with at most one character; an
// empty text gives the null character.
char16_t CharacterOf(const LocaleItem& item, char16_t fallback) {
  // size() counts UTF-16 units, so a character outside the BMP, which takes two units, also gives
  // the fallback.
  if (!item || item->size() > 1) return fallback;
  return item->empty() ? char16_t{0} : (*item)[0];
}

// A number item is a text item with the default "0", read as a decimal
// integer.
int NumberOf(const LocaleItem& item) {
  // A missing or over-long item becomes "0" and so 0, and a supplied text that is not an integer
  // also gives 0.
  return LocaleNumber(TextOf(item, u"0"));
}

// The month and day names, English where the locale supplies none.
void ApplyNames(const LocaleItems& items, TFormatSettings& settings) {
  static constexpr std::array<std::u16string_view, 12> kShortMonths = {
      u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
      u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
  static constexpr std::array<std::u16string_view, 12> kLongMonths = {
      u"January",   u"February", u"March",    u"April",
      u"May",       u"June",     u"July",     u"August",
      u"September", u"October",  u"November", u"December"};
  static constexpr std::array<std::u16string_view, 7> kShortDays = {
      u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
  static constexpr std::array<std::u16string_view, 7> kLongDays = {
      u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
      u"Thursday", u"Friday", u"Saturday"};
  // Index i of each locale array pairs with index i of the English table, with January and Sunday
  // at 0.
  for (std::size_t i = 0; i < 12; ++i) {
    settings.ShortMonthNames[i] =
        TextOf(items.short_month_names[i], kShortMonths[i]);
    settings.LongMonthNames[i] =
        TextOf(items.long_month_names[i], kLongMonths[i]);
  }
  for (std::size_t i = 0; i < 7; ++i) {
    settings.ShortDayNames[i] = TextOf(items.short_day_names[i], kShortDays[i]);
    settings.LongDayNames[i] = TextOf(items.long_day_names[i], kLongDays[i]);
  }
}

// ShortTimeFormat and LongTimeFormat, built from the clock items.
void ApplyTimePatterns(const LocaleItems& items, TFormatSettings& settings) {
  // Any nonzero count, such as 2, gives the leading zero, not just 1.
  const std::u16string hour =
      NumberOf(items.hour_leading_zero) != 0 ? u"hh" : u"h";
  std::u16string prefix, suffix;
  // The item is "0" for a 12-hour clock, so a missing or non-numeric item also gives 12-hour with
  // a marker; with all three items absent the result is "h:mm AMPM".
  if (NumberOf(items.twelve_hour_clock) == 0) {
    // Any nonzero position puts the marker first: items "0", "0", "1" give "AMPM h:mm".
    if (NumberOf(items.time_marker_position) != 0) {
      prefix = u"AMPM ";
    } else {
      suffix = u" AMPM";
    }
  }
  settings.ShortTimeFormat = prefix + hour + u":mm" + suffix;
  settings.LongTimeFormat = prefix + hour + u":mm:ss" + suffix;
}

}  // namespace

int LocaleNumber(std::u16string_view text) {
  std::size_t i = 0;
  // The sign is taken only from the first character, so "+-1" fails at its second character.
  const bool negative = !text.empty() && text[0] == u'-';
  if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) ++i;
  // A lone sign or an empty text gives 0.
  if (i == text.size()) return 0;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return 0;
    // The int64 accumulator cannot overflow, because the check below returns as soon as it passes
    // 2^31; the largest value it ever holds is about ten times that.
    value = value * 10 + (text[i] - u'0');
    // One more is allowed when negative: "-2147483648" reaches 2147483648 and returns INT32_MIN,
    // while "2147483648" returns 0.
    if (value > std::int64_t{INT32_MAX} + (negative ? 1 : 0)) return 0;
  }
  return static_cast<int>(negative ? -value : value);
}

void ApplyLocaleItems(const LocaleItems& items, TFormatSettings& settings) {
  settings.CurrencyString = TextOf(items.currency_string, u"");
  settings.CurrencyFormat =
      static_cast<std::uint8_t>(NumberOf(items.currency_format));
  settings.NegCurrFormat =
      static_cast<std::uint8_t>(NumberOf(items.neg_curr_format));
  // Each separator has its own default, and an empty item gives the null character instead.
  settings.ThousandSeparator = CharacterOf(items.thousand_separator, u',');
  settings.DecimalSeparator = CharacterOf(items.decimal_separator, u'.');
  settings.CurrencyDecimals =
      static_cast<std::uint8_t>(NumberOf(items.currency_decimals));
  settings.DateSeparator = CharacterOf(items.date_separator, u'/');
  settings.ShortDateFormat = TextOf(items.short_date_format, u"m/d/yy");
  settings.LongDateFormat = TextOf(items.long_date_format, u"mmmm d, yyyy");
  settings.TimeSeparator = CharacterOf(items.time_separator, u':');
  settings.TimeAMString = TextOf(items.time_am_string, u"am");
  settings.TimePMString = TextOf(items.time_pm_string, u"pm");
  settings.ListSeparator = CharacterOf(items.list_separator, u',');
  ApplyNames(items, settings);
  ApplyTimePatterns(items, settings);
}

std::optional<int> CurrencyFormatCode(int cs_precedes, int sep_by_space) {
  if (cs_precedes < 0 || cs_precedes > 1 || sep_by_space < 0 ||
      sep_by_space > 2) {
    return std::nullopt;
  }
  // cs_precedes 1 gives the base 0, else 1, and space mode 1 or 2 adds 2; for example, (0, 1)
  // gives 1 + 2 = 3.
  return (cs_precedes ? 0 : 1) + (sep_by_space != 0 ? 2 : 0);
}

std::optional<int> NegCurrFormatCode(int cs_precedes, int sep_by_space,
                                     int sign_posn) {
  if (cs_precedes < 0 || cs_precedes > 1 || sep_by_space < 0 ||
      sep_by_space > 2 || sign_posn < 0 || sign_posn > 4) {
    return std::nullopt;
  }
  // [symbol before the amount][sign position 0..4]: without and with a space
  // between symbol and amount. Positions: 0 parentheses, 1 sign before
  // amount and symbol, 2 sign after both, 3 sign right before the symbol,
  // 4 sign right after the symbol.
  static constexpr int kTight[2][5] = {{4, 5, 7, 6, 7}, {0, 1, 3, 1, 2}};
  static constexpr int kSpaced[2][5] = {{15, 8, 10, 13, 10},
                                        {14, 9, 11, 9, 12}};
  // cs_precedes picks the row and sign_posn the column: (0, 1, 1) reads kSpaced[0][1] = 8, and (1,
  // 0, 1) reads kTight[1][1] = 1.
  return sep_by_space != 0 ? kSpaced[cs_precedes][sign_posn]
                           : kTight[cs_precedes][sign_posn];
}

std::u16string ListSeparatorFor(const LocaleItem& decimal_separator) {
  // Only a decimal item equal to exactly "," gives ";", and a missing item gives ",".
  return decimal_separator && *decimal_separator == u"," ? u";" : u",";
}

std::u16string TextFromLocaleBytes(std::string_view bytes,
                                   std::string_view codeset) {
  // UTF-8 and ASCII codesets skip iconv because ASCII bytes are valid UTF-8; an empty codeset is
  // read the same way.
  if (codeset.empty() || SameCodeset(codeset, "UTF-8") ||
      SameCodeset(codeset, "UTF8") || SameCodeset(codeset, "ANSI_X3.4-1968")) {
    return Utf16FromUtf8(bytes);
  }
  const std::string from(codeset);
  const iconv_t cd = iconv_open("UTF-8", from.c_str());
  // An unknown codeset falls back to reading the bytes as UTF-8 instead of failing.
  if (cd == reinterpret_cast<iconv_t>(-1)) return Utf16FromUtf8(bytes);
  const std::unique_ptr<void, IconvDeleter> owner(cd);
  std::string utf8;
  // iconv advances a non-const char pointer, so the bytes are copied into a writable string.
  std::string input(bytes);
  char* in = input.data();
  std::size_t in_left = input.size();
  char buffer[256];
  while (in_left > 0) {
    char* out = buffer;
    std::size_t out_left = sizeof buffer;
    // iconv moves in, in_left, out and out_left past what it converted, so the bytes between
    // buffer and out are new UTF-8 output.
    const std::size_t done = iconv(cd, &in, &in_left, &out, &out_left);
    // Output is appended before the error check, so the part converted before a failure is kept.
    utf8.append(buffer, static_cast<std::size_t>(out - buffer));
    // E2BIG only means the 256-byte buffer filled; the loop then empties it and resumes at the
    // same input, while other errors skip one byte.
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // A byte that does not convert: a replacement character, then on.
      utf8 += "\xEF\xBF\xBD";
      ++in;
      --in_left;
    }
  }
  return Utf16FromUtf8(utf8);
}

std::optional<std::string> LangFromLocaleFile(std::string_view contents) {
  std::optional<std::string> lang;
  std::size_t start = 0;
  while (start < contents.size()) {
    // find gives npos on a last line without a newline, and min clamps it to the end; start then
    // passes the size, which ends the loop.
    const std::size_t end =
        std::min(contents.find('\n', start), contents.size());
    std::string_view line = contents.substr(start, end - start);
    start = end + 1;
    auto skip_blanks = [&line] {
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        line.remove_prefix(1);
      }
    };
    skip_blanks();
    // "export" must be followed by a blank, so a name that merely begins with export is not
    // stripped.
    if (line.starts_with("export") && line.size() > 6 &&
        (line[6] == ' ' || line[6] == '\t')) {
      line.remove_prefix(6);
      skip_blanks();
    }
    // Comment lines fail here, and so do other names such as LANGUAGE and a spaced "LANG = x",
    // because none starts with "LANG=".
    if (!line.starts_with("LANG=")) continue;
    line.remove_prefix(5);
    std::string_view value;
    if (!line.empty() && (line.front() == '"' || line.front() == '\'')) {
      // Text after the closing quote, such as a trailing comment, is ignored.
      const std::size_t close = line.find(line.front(), 1);
      if (close == std::string_view::npos) continue;  // unclosed: no value
      value = line.substr(1, close - 1);
    } else {
      std::size_t stop = 0;
      // An unquoted value ends at a blank or a carriage return, which cuts off a CRLF ending or a
      // trailing "# comment".
      while (stop < line.size() && line[stop] != ' ' && line[stop] != '\t' &&
             line[stop] != '\r') {
        ++stop;
      }
      value = line.substr(0, stop);
    }
    // Each match overwrites the earlier one, so the last assignment wins, even an empty one.
    lang = std::string(value);
  }
  // An empty last value, such as "LANG=" or LANG="", gives nullopt instead of an empty string.
  if (lang && lang->empty()) lang.reset();
  return lang;
}

}  // namespace orbenta
