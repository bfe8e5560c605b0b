#include "textforms/format_settings.h"

#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wctype.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <unordered_map>

#include "calendar/date_time.h"
#include "textforms/locale_items.h"
#include "textforms/text_pieces.h"

namespace orbenta {

TFormatSettings ProgramFormat;

namespace {

// The century window of ProgramFormat.
constexpr std::uint16_t kProgramCenturyWindow = 50;
// A locale file longer than this is read only this far.
constexpr std::size_t kMaxLocaleFileBytes = 64 * 1024;
// Composite strftime conversions nest no deeper than this.
constexpr int kMaxStrftimeDepth = 4;

struct LocaleDeleter {
  void operator()(locale_t locale) const {
    if (locale != nullptr) freelocale(locale);
  }
};
using OwnedLocale =
    std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

// --- strftime formats --------------------------------------------------------

// One piece of a strftime format: a conversion such as "%-d", or a run of
// literal text (which takes in the conversions %n, %t and %% that stand for
// one literal character).
struct StrftimePiece {
  bool conversion = false;
  char16_t letter = 0;  // the conversion character: 'd' for "%-d"
  char16_t flag = 0;    // '-', '_', '0', '^' or '#'; 0 for none
  std::u16string text;  // the literal text, or the conversion as written
  std::u16string raw;   // the piece as written
};

std::vector<StrftimePiece> SplitStrftime(std::u16string_view format) {
  std::vector<StrftimePiece> pieces;
  auto literal = [&](std::u16string_view text, std::u16string_view raw) {
    if (pieces.empty() || pieces.back().conversion) pieces.emplace_back();
    pieces.back().text += text;
    pieces.back().raw += raw;
  };
  std::size_t i = 0;
  while (i < format.size()) {
    if (format[i] != u'%') {
      const std::size_t next = std::min(format.find(u'%', i), format.size());
      literal(format.substr(i, next - i), format.substr(i, next - i));
      i = next;
      continue;
    }
    std::size_t j = i + 1;
    StrftimePiece piece;
    piece.conversion = true;
    while (j < format.size() && std::u16string_view(u"-_0^#").find(format[j]) !=
                                    std::u16string_view::npos) {
      piece.flag = format[j++];
    }
    while (j < format.size() && format[j] >= u'0' && format[j] <= u'9') ++j;
    if (j < format.size() && (format[j] == u'E' || format[j] == u'O')) ++j;
    if (j >= format.size()) {  // a '%' that ends the format stands for itself
      literal(format.substr(i), format.substr(i));
      break;
    }
    const std::u16string_view raw = format.substr(i, j + 1 - i);
    if (format[j] == u'n') {
      literal(u"\n", raw);
    } else if (format[j] == u't') {
      literal(u"\t", raw);
    } else if (format[j] == u'%') {
      literal(u"%", raw);
    } else {
      piece.letter = format[j];
      piece.text = raw;
      piece.raw = raw;
      pieces.push_back(std::move(piece));
    }
    i = j + 1;
  }
  return pieces;
}

bool IsDateField(const StrftimePiece& piece) {
  return piece.conversion &&
         std::u16string_view(u"demyYbBhCGg").find(piece.letter) !=
             std::u16string_view::npos;
}

bool IsHourField(const StrftimePiece& piece) {
  return piece.conversion && std::u16string_view(u"HkIl").find(piece.letter) !=
                                 std::u16string_view::npos;
}

// Conversions that belong to the time of day or the time zone.
bool IsTimeField(const StrftimePiece& piece) {
  return piece.conversion &&
         std::u16string_view(u"HkIlMSpPZzTRrXs").find(piece.letter) !=
             std::u16string_view::npos;
}

// A letter of any script, such as the unit "年" or "时" of a CJK format.
bool IsLetter(char16_t c) {
  if (c < 0x80) return (c | 0x20) >= u'a' && (c | 0x20) <= u'z';
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return unicode != nullptr && iswalpha_l(c, unicode) != 0;
}

bool HasLetter(std::u16string_view text) {
  for (char16_t c : text) {
    if (IsLetter(c)) return true;
  }
  return false;
}

// The literal text between pieces[from] and the next piece for which
// `is_end` holds; nullopt when a conversion stands between or none follows.
template <typename IsEnd>
std::optional<std::u16string> LiteralBefore(
    const std::vector<StrftimePiece>& pieces, std::size_t from, IsEnd is_end) {
  std::u16string between;
  for (std::size_t i = from + 1; i < pieces.size(); ++i) {
    if (is_end(pieces[i])) return between;
    if (pieces[i].conversion) return std::nullopt;
    between += pieces[i].text;
  }
  return std::nullopt;
}

// A separator derived from the text between two fields: supplied when that
// text is not empty and names no unit.
LocaleItem SeparatorItem(const std::optional<std::u16string>& between) {
  if (!between || between->empty() || HasLetter(*between)) return std::nullopt;
  return between;
}

void ExpandInto(std::u16string_view format, const StrftimeFormats& formats,
                int depth, std::u16string& out) {
  for (const StrftimePiece& piece : SplitStrftime(format)) {
    if (!piece.conversion) {
      out += piece.raw;
      continue;
    }
    std::u16string_view sub;
    switch (piece.letter) {
      case u'D':
        sub = u"%m/%d/%y";
        break;
      case u'F':
        sub = u"%Y-%m-%d";
        break;
      case u'T':
        sub = u"%H:%M:%S";
        break;
      case u'R':
        sub = u"%H:%M";
        break;
      case u'r':
        sub = formats.time_am_pm.empty() ? std::u16string_view(u"%I:%M:%S %p")
                                         : formats.time_am_pm;
        break;
      case u'x':
        sub = formats.date;
        break;
      case u'X':
        sub = formats.time;
        break;
      case u'c':
        sub = formats.date_time;
        break;
      default:
        out += piece.text;
        continue;
    }
    if (depth < kMaxStrftimeDepth) ExpandInto(sub, formats, depth + 1, out);
  }
}

// Appends literal text to a pattern, quoted when the pattern language would
// otherwise read some of it as an element.
void AppendPatternLiteral(std::u16string_view text, std::u16string& out) {
  bool needs_quotes = false;
  for (char16_t c : text) {
    if ((c < 0x80 && IsLetter(c)) || c == u'/' || c == u':' || c == u'"' ||
        c == u'\'') {
      needs_quotes = true;
    }
  }
  if (!needs_quotes) {
    out += text;
    return;
  }
  bool open = false;
  for (char16_t c : text) {
    if (c == u'"') {
      if (open) out += u'"';
      open = false;
      out += u"'\"'";
      continue;
    }
    if (!open) out += u'"';
    open = true;
    out += c;
  }
  if (open) out += u'"';
}

// The pattern letters of one conversion, with or without a leading zero.
std::u16string_view PatternOfConversion(const StrftimePiece& piece) {
  const bool no_zero = piece.flag == u'-' || piece.flag == u'_';
  const bool zero = piece.flag == u'0';
  switch (piece.letter) {
    case u'd':
      return no_zero ? u"d" : u"dd";
    case u'e':
      return zero ? u"dd" : u"d";
    case u'm':
      return no_zero ? u"m" : u"mm";
    case u'y':
    case u'g':
      return u"yy";
    case u'Y':
    case u'G':
      return u"yyyy";
    case u'b':
    case u'h':
      return u"mmm";
    case u'B':
      return u"mmmm";
    case u'a':
      return u"ddd";
    case u'A':
      return u"dddd";
    case u'H':
    case u'I':
      return no_zero ? u"h" : u"hh";
    case u'k':
    case u'l':
      return zero ? u"hh" : u"h";
    case u'M':
      return no_zero ? u"n" : u"nn";
    case u'S':
      return no_zero ? u"s" : u"ss";
    case u'p':
    case u'P':
      return u"AMPM";
    default:
      return u"";
  }
}

// --- text from glibc ---------------------------------------------------------

bool SameCodeset(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  }
  return true;
}

struct IconvDeleter {
  void operator()(iconv_t cd) const { iconv_close(cd); }
};

// A file's first kMaxLocaleFileBytes bytes; nullopt when it is no regular
// file that can be opened. Opened without blocking, so that a FIFO placed
// there cannot stall the program.
std::optional<std::string> ReadSmallFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info;
  std::optional<std::string> contents;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    contents.emplace();
    char buffer[4096];
    while (contents->size() < kMaxLocaleFileBytes) {
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      contents->append(buffer, static_cast<std::size_t>(got));
    }
    if (contents->size() > kMaxLocaleFileBytes) {
      contents->resize(kMaxLocaleFileBytes);
    }
  }
  close(fd);
  return contents;
}

// A name that newlocale may be asked about: glibc would read a name with a
// slash as a path.
bool IsLocaleName(std::string_view name) {
  if (name.empty() || name.size() > kMaxLocaleText) return false;
  for (char c : name) {
    if (c == '/' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

// Loaded locales, kept for the whole run by the name or the environment
// that chose them: glibc opens and maps a locale's files anew on every
// newlocale, which costs more than all the rest of a conversion. A name or
// an environment that names no installed locale is not kept, so a locale
// installed later is found.
locale_t CachedLocale(const std::string& key,
                      const std::function<locale_t()>& load) {
  static std::mutex mutex;
  static std::unordered_map<std::string, OwnedLocale> loaded;
  const std::lock_guard<std::mutex> lock(mutex);
  if (const auto found = loaded.find(key); found != loaded.end()) {
    return found->second.get();
  }
  OwnedLocale locale(load());
  if (!locale) return nullptr;
  return loaded.emplace(key, std::move(locale)).first->second.get();
}

locale_t NamedLocale(const std::string& name) {
  if (!IsLocaleName(name)) return nullptr;
  return CachedLocale(
      name, [&name] { return newlocale(LC_ALL_MASK, name.c_str(), nullptr); });
}

// The locale the process environment names (LC_ALL, then the category
// variables, then LANG). When one category names a locale that is not
// installed, glibc refuses the whole; the categories that this layer reads
// are then taken one by one, each from the environment when it can be, else
// from the C locale.
locale_t UserLocale() {
  std::string key = "environment";
  for (const char* variable :
       {"LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_MONETARY", "LANG"}) {
    const char* value = std::getenv(variable);
    key += '\0';
    if (value != nullptr) key += value;
  }
  return CachedLocale(key, [] {
    if (locale_t all = newlocale(LC_ALL_MASK, "", nullptr)) return all;
    locale_t base = newlocale(LC_ALL_MASK, "C", nullptr);
    if (base == nullptr) return base;
    for (int mask :
         {LC_CTYPE_MASK, LC_NUMERIC_MASK, LC_TIME_MASK, LC_MONETARY_MASK}) {
      // On failure newlocale leaves `base` as it was.
      if (locale_t with = newlocale(mask, "", base)) base = with;
    }
    return base;
  });
}

// The system default locale: the LANG of the first file that sets one, when
// glibc has that locale installed; otherwise the user's locale.
locale_t SystemLocale(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    const std::optional<std::string> contents = ReadSmallFile(file);
    if (!contents) continue;
    const std::optional<std::string> lang = LangFromLocaleFile(*contents);
    if (!lang) continue;
    if (locale_t named = NamedLocale(*lang)) return named;
    break;
  }
  return UserLocale();
}

// A monetary number field (a char in glibc); -1 when unset (CHAR_MAX, which
// the C locale stores as -1).
int MonetaryField(nl_item item, locale_t locale) {
  const char* value = nl_langinfo_l(item, locale);
  if (value == nullptr) return -1;
  const int field = static_cast<signed char>(*value);
  return field == CHAR_MAX ? -1 : field;
}

LocaleItem NumberItem(std::optional<int> value) {
  if (!value) return std::nullopt;
  const std::string digits = std::to_string(*value);
  return std::u16string(digits.begin(), digits.end());
}

LocaleItems ReadLocaleItems(locale_t locale) {
  LocaleItems items;
  if (locale == nullptr) return items;
  auto text = [locale](nl_item item, nl_item codeset) {
    const char* bytes = nl_langinfo_l(item, locale);
    const char* set = nl_langinfo_l(codeset, locale);
    return TextFromLocaleBytes(bytes ? bytes : "", set ? set : "");
  };
  auto time_text = [&](nl_item item) { return text(item, _NL_TIME_CODESET); };
  auto money_text = [&](nl_item item) {
    return text(item, _NL_MONETARY_CODESET);
  };

  // Numbers.
  items.decimal_separator = text(RADIXCHAR, _NL_NUMERIC_CODESET);
  items.thousand_separator = text(THOUSEP, _NL_NUMERIC_CODESET);
  items.list_separator = ListSeparatorFor(items.decimal_separator);

  // Currency. CRNCYSTR starts with where the symbol goes: '-' before the
  // amount, '+' after it, '.' in place of the decimal separator.
  std::u16string currency = money_text(CRNCYSTR);
  if (!currency.empty() &&
      (currency[0] == u'-' || currency[0] == u'+' || currency[0] == u'.')) {
    currency.erase(0, 1);
  } else if (currency.empty()) {
    currency = money_text(__CURRENCY_SYMBOL);
  }
  items.currency_string = currency;
  const int frac_digits = MonetaryField(__FRAC_DIGITS, locale);
  if (frac_digits >= 0) items.currency_decimals = NumberItem(frac_digits);
  items.currency_format =
      NumberItem(CurrencyFormatCode(MonetaryField(__P_CS_PRECEDES, locale),
                                    MonetaryField(__P_SEP_BY_SPACE, locale)));
  items.neg_curr_format =
      NumberItem(NegCurrFormatCode(MonetaryField(__N_CS_PRECEDES, locale),
                                   MonetaryField(__N_SEP_BY_SPACE, locale),
                                   MonetaryField(__N_SIGN_POSN, locale)));

  // Dates and times.
  StrftimeFormats formats;
  formats.date = time_text(D_FMT);
  formats.time = time_text(T_FMT);
  formats.time_am_pm = time_text(T_FMT_AMPM);
  formats.date_time = time_text(D_T_FMT);
  const std::u16string date_format = ExpandStrftime(formats.date, formats);
  const std::u16string time_format = ExpandStrftime(formats.time, formats);

  items.date_separator = DateSeparatorOf(date_format);
  if (!date_format.empty()) {
    const char16_t separator =
        items.date_separator && items.date_separator->size() == 1
            ? (*items.date_separator)[0]
            : char16_t{0};
    items.short_date_format = DatePatternFromStrftime(date_format, separator);
  }
  const std::u16string long_date =
      LongDateStrftime(ExpandStrftime(formats.date_time, formats), date_format);
  if (!long_date.empty()) {
    items.long_date_format = DatePatternFromStrftime(long_date, 0);
  }
  items.time_separator = TimeSeparatorOf(time_format);
  ClockItems clock = ClockItemsOf(time_format);
  items.twelve_hour_clock = std::move(clock.twelve_hour_clock);
  items.hour_leading_zero = std::move(clock.hour_leading_zero);
  items.time_marker_position = std::move(clock.time_marker_position);
  items.time_am_string = time_text(AM_STR);
  items.time_pm_string = time_text(PM_STR);

  // Names. The stand-alone (nominative) month names where the locale has
  // them, as a calendar heading shows them; MON_1 may be the genitive form.
  for (int i = 0; i < 12; ++i) {
    std::u16string name = time_text(__ALTMON_1 + i);
    if (name.empty()) name = time_text(MON_1 + i);
    items.long_month_names[i] = std::move(name);
    name = time_text(_NL_ABALTMON_1 + i);
    if (name.empty()) name = time_text(ABMON_1 + i);
    items.short_month_names[i] = std::move(name);
  }
  for (int i = 0; i < 7; ++i) {
    items.long_day_names[i] = time_text(DAY_1 + i);
    items.short_day_names[i] = time_text(ABDAY_1 + i);
  }
  return items;
}

}  // namespace

// --- derivations -------------------------------------------------------------

int LocaleNumber(std::u16string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == u'-';
  if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) ++i;
  if (i == text.size()) return 0;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return 0;
    value = value * 10 + (text[i] - u'0');
    if (value > std::int64_t{INT32_MAX} + (negative ? 1 : 0)) return 0;
  }
  return static_cast<int>(negative ? -value : value);
}

void ApplyLocaleItems(const LocaleItems& items, TFormatSettings& settings) {
  auto text = [](const LocaleItem& item, std::u16string_view fallback) {
    return item && item->size() <= kMaxLocaleText ? *item
                                                  : std::u16string(fallback);
  };
  auto character = [](const LocaleItem& item, char16_t fallback) -> char16_t {
    if (!item || item->size() > 1) return fallback;
    return item->empty() ? char16_t{0} : (*item)[0];
  };
  auto number = [&](const LocaleItem& item) {
    return LocaleNumber(text(item, u"0"));
  };

  settings.CurrencyString = text(items.currency_string, u"");
  settings.CurrencyFormat =
      static_cast<std::uint8_t>(number(items.currency_format));
  settings.NegCurrFormat =
      static_cast<std::uint8_t>(number(items.neg_curr_format));
  settings.ThousandSeparator = character(items.thousand_separator, u',');
  settings.DecimalSeparator = character(items.decimal_separator, u'.');
  settings.CurrencyDecimals =
      static_cast<std::uint8_t>(number(items.currency_decimals));
  settings.DateSeparator = character(items.date_separator, u'/');
  settings.ShortDateFormat = text(items.short_date_format, u"m/d/yy");
  settings.LongDateFormat = text(items.long_date_format, u"mmmm d, yyyy");
  settings.TimeSeparator = character(items.time_separator, u':');
  settings.TimeAMString = text(items.time_am_string, u"am");
  settings.TimePMString = text(items.time_pm_string, u"pm");
  settings.ListSeparator = character(items.list_separator, u',');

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
  for (std::size_t i = 0; i < 12; ++i) {
    settings.ShortMonthNames[i] =
        text(items.short_month_names[i], kShortMonths[i]);
    settings.LongMonthNames[i] =
        text(items.long_month_names[i], kLongMonths[i]);
  }
  for (std::size_t i = 0; i < 7; ++i) {
    settings.ShortDayNames[i] = text(items.short_day_names[i], kShortDays[i]);
    settings.LongDayNames[i] = text(items.long_day_names[i], kLongDays[i]);
  }

  // The time patterns, built from the clock items.
  const std::u16string hour =
      number(items.hour_leading_zero) != 0 ? u"hh" : u"h";
  std::u16string prefix, suffix;
  if (number(items.twelve_hour_clock) == 0) {
    if (number(items.time_marker_position) != 0) {
      prefix = u"AMPM ";
    } else {
      suffix = u" AMPM";
    }
  }
  settings.ShortTimeFormat = prefix + hour + u":mm" + suffix;
  settings.LongTimeFormat = prefix + hour + u":mm:ss" + suffix;
}

std::u16string ExpandStrftime(std::u16string_view format,
                              const StrftimeFormats& formats) {
  std::u16string out;
  ExpandInto(format, formats, 0, out);
  return out;
}

LocaleItem DateSeparatorOf(std::u16string_view format) {
  const std::vector<StrftimePiece> pieces = SplitStrftime(format);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (IsDateField(pieces[i])) {
      return SeparatorItem(LiteralBefore(pieces, i, IsDateField));
    }
  }
  return std::nullopt;
}

std::u16string DatePatternFromStrftime(std::u16string_view format,
                                       char16_t date_separator) {
  const std::vector<StrftimePiece> pieces = SplitStrftime(format);
  std::u16string pattern;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const StrftimePiece& piece = pieces[i];
    if (!piece.conversion) {
      const bool between_dates = i > 0 && i + 1 < pieces.size() &&
                                 IsDateField(pieces[i - 1]) &&
                                 IsDateField(pieces[i + 1]);
      if (date_separator != 0 && between_dates && piece.text.size() == 1 &&
          piece.text[0] == date_separator) {
        pattern += u'/';
      } else {
        AppendPatternLiteral(piece.text, pattern);
      }
      continue;
    }
    pattern += PatternOfConversion(piece);
  }
  return pattern;
}

std::u16string LongDateStrftime(std::u16string_view date_time_format,
                                std::u16string_view date_format) {
  std::u16string kept;
  bool has_date = false;
  std::size_t i = 0;
  while (i < date_time_format.size()) {
    const std::size_t end =
        std::min(date_time_format.find(u' ', i), date_time_format.size());
    const std::u16string_view word = date_time_format.substr(i, end - i);
    i = end + 1;
    if (word.empty()) continue;
    bool time = false, date = false;
    for (const StrftimePiece& piece : SplitStrftime(word)) {
      time = time || IsTimeField(piece);
      date =
          date || IsDateField(piece) ||
          (piece.conversion && (piece.letter == u'a' || piece.letter == u'A'));
    }
    if (time) continue;
    if (!kept.empty()) kept += u' ';
    kept += word;
    has_date = has_date || date;
  }
  return has_date ? kept : std::u16string(date_format);
}

LocaleItem TimeSeparatorOf(std::u16string_view format) {
  const std::vector<StrftimePiece> pieces = SplitStrftime(format);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (IsHourField(pieces[i])) {
      return SeparatorItem(
          LiteralBefore(pieces, i, [](const StrftimePiece& piece) {
            return piece.conversion && piece.letter == u'M';
          }));
    }
  }
  return std::nullopt;
}

ClockItems ClockItemsOf(std::u16string_view format) {
  bool marker_first = false;
  for (const StrftimePiece& piece : SplitStrftime(format)) {
    if (piece.conversion && (piece.letter == u'p' || piece.letter == u'P')) {
      marker_first = true;
    }
    if (!IsHourField(piece)) continue;
    const bool twelve = piece.letter == u'I' || piece.letter == u'l';
    bool zero = piece.letter == u'H' || piece.letter == u'I';
    if (piece.flag == u'-' || piece.flag == u'_') zero = false;
    if (piece.flag == u'0') zero = true;
    return {twelve ? u"0" : u"1", zero ? u"1" : u"0",
            marker_first ? u"1" : u"0"};
  }
  return {};
}

std::optional<int> CurrencyFormatCode(int cs_precedes, int sep_by_space) {
  if (cs_precedes < 0 || cs_precedes > 1 || sep_by_space < 0 ||
      sep_by_space > 2) {
    return std::nullopt;
  }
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
  return sep_by_space != 0 ? kSpaced[cs_precedes][sign_posn]
                           : kTight[cs_precedes][sign_posn];
}

std::u16string ListSeparatorFor(const LocaleItem& decimal_separator) {
  return decimal_separator && *decimal_separator == u"," ? u";" : u",";
}

std::u16string TextFromLocaleBytes(std::string_view bytes,
                                   std::string_view codeset) {
  if (codeset.empty() || SameCodeset(codeset, "UTF-8") ||
      SameCodeset(codeset, "UTF8") || SameCodeset(codeset, "ANSI_X3.4-1968")) {
    return Utf16FromUtf8(bytes);
  }
  const std::string from(codeset);
  const iconv_t cd = iconv_open("UTF-8", from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return Utf16FromUtf8(bytes);
  const std::unique_ptr<void, IconvDeleter> owner(cd);
  std::string utf8;
  std::string input(bytes);
  char* in = input.data();
  std::size_t in_left = input.size();
  char buffer[256];
  while (in_left > 0) {
    char* out = buffer;
    std::size_t out_left = sizeof buffer;
    const std::size_t done = iconv(cd, &in, &in_left, &out, &out_left);
    utf8.append(buffer, static_cast<std::size_t>(out - buffer));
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
    if (line.starts_with("export") && line.size() > 6 &&
        (line[6] == ' ' || line[6] == '\t')) {
      line.remove_prefix(6);
      skip_blanks();
    }
    if (!line.starts_with("LANG=")) continue;
    line.remove_prefix(5);
    std::string_view value;
    if (!line.empty() && (line.front() == '"' || line.front() == '\'')) {
      const std::size_t close = line.find(line.front(), 1);
      if (close == std::string_view::npos) continue;  // unclosed: no value
      value = line.substr(1, close - 1);
    } else {
      std::size_t stop = 0;
      while (stop < line.size() && line[stop] != ' ' && line[stop] != '\t' &&
             line[stop] != '\r') {
        ++stop;
      }
      value = line.substr(0, stop);
    }
    lang = std::string(value);
  }
  if (lang && lang->empty()) lang.reset();
  return lang;
}

// --- the settings ------------------------------------------------------------

std::vector<std::string> DefaultSystemLocaleFiles() {
  return {"/etc/default/locale", "/etc/locale.conf"};
}

void LoadLocaleSettings(LCID locale, TFormatSettings& settings,
                        const std::vector<std::string>& system_locale_files) {
  // Only the system default locale has a name of its own here; any other
  // identifier is the user's locale, as an uninstalled locale would be.
  const locale_t chosen = locale == LOCALE_SYSTEM_DEFAULT
                              ? SystemLocale(system_locale_files)
                              : UserLocale();
  ApplyLocaleItems(ReadLocaleItems(chosen), settings);
}

void LoadLocaleSettingsByName(const std::string& locale_name,
                              TFormatSettings& settings) {
  locale_t chosen = NamedLocale(locale_name);
  if (chosen == nullptr) chosen = UserLocale();
  ApplyLocaleItems(ReadLocaleItems(chosen), settings);
}

void InitProgramFormat() {
  TFormatSettings settings;
  settings.TwoDigitYearCenturyWindow = kProgramCenturyWindow;
  ApplyLocaleItems(ReadLocaleItems(UserLocale()), settings);
  settings.DecimalSeparator = u'.';
  settings.DateSeparator = u'-';
  settings.ShortDateFormat = u"yyyy/mm/dd";
  settings.LongTimeFormat = u"hh:nn:ss";
  ProgramFormat = std::move(settings);
  SetMessageSeparators({u'-', ProgramFormat.TimeSeparator, u'.'});
}

}  // namespace orbenta
