#include "textforms/glibc_locale.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <unordered_map>

namespace orbenta {
namespace {

// A locale file longer than this is read only this far.
constexpr std::size_t kMaxLocaleFileBytes = 64 * 1024;

struct LocaleDeleter {
  void operator()(locale_t locale) const {
    if (locale != nullptr) freelocale(locale);
  }
};
using OwnedLocale =
    std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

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

// An item of `locale` as UTF-16, converted from `codeset`, the codeset of
// the item's category.
std::u16string LocaleText(locale_t locale, nl_item item, nl_item codeset) {
  const char* bytes = nl_langinfo_l(item, locale);
  const char* set = nl_langinfo_l(codeset, locale);
  return TextFromLocaleBytes(bytes ? bytes : "", set ? set : "");
}

std::u16string TimeText(locale_t locale, nl_item item) {
  return LocaleText(locale, item, _NL_TIME_CODESET);
}

// The decimal, thousand and list separators.
void ReadNumberItems(locale_t locale, LocaleItems& items) {
  items.decimal_separator = LocaleText(locale, RADIXCHAR, _NL_NUMERIC_CODESET);
  items.thousand_separator = LocaleText(locale, THOUSEP, _NL_NUMERIC_CODESET);
  items.list_separator = ListSeparatorFor(items.decimal_separator);
}

// The currency symbol, its decimals and where the symbol and the sign go.
void ReadCurrencyItems(locale_t locale, LocaleItems& items) {
  // CRNCYSTR starts with where the symbol goes: '-' before the amount, '+'
  // after it, '.' in place of the decimal separator.
  std::u16string currency = LocaleText(locale, CRNCYSTR, _NL_MONETARY_CODESET);
  if (!currency.empty() &&
      (currency[0] == u'-' || currency[0] == u'+' || currency[0] == u'.')) {
    currency.erase(0, 1);
  } else if (currency.empty()) {
    currency = LocaleText(locale, __CURRENCY_SYMBOL, _NL_MONETARY_CODESET);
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
}

// The date and time items, derived from the locale's strftime formats, and
// the 12-hour markers.
void ReadDateTimeItems(locale_t locale, LocaleItems& items) {
  StrftimeFormats formats;
  formats.date = TimeText(locale, D_FMT);
  formats.time = TimeText(locale, T_FMT);
  formats.time_am_pm = TimeText(locale, T_FMT_AMPM);
  formats.date_time = TimeText(locale, D_T_FMT);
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
  items.time_am_string = TimeText(locale, AM_STR);
  items.time_pm_string = TimeText(locale, PM_STR);
}

// The month and day names. The stand-alone (nominative) month names where
// the locale has them, as a calendar heading shows them; MON_1 may be the
// genitive form.
void ReadNames(locale_t locale, LocaleItems& items) {
  for (int i = 0; i < 12; ++i) {
    const auto at = static_cast<std::size_t>(i);
    std::u16string name = TimeText(locale, __ALTMON_1 + i);
    if (name.empty()) name = TimeText(locale, MON_1 + i);
    items.long_month_names[at] = std::move(name);
    name = TimeText(locale, _NL_ABALTMON_1 + i);
    if (name.empty()) name = TimeText(locale, ABMON_1 + i);
    items.short_month_names[at] = std::move(name);
  }
  for (int i = 0; i < 7; ++i) {
    const auto at = static_cast<std::size_t>(i);
    items.long_day_names[at] = TimeText(locale, DAY_1 + i);
    items.short_day_names[at] = TimeText(locale, ABDAY_1 + i);
  }
}

}  // namespace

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
  for (const char* variable : kLocaleVariables) {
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
  SystemLocaleLook look;
  return SystemLocale(files, look);
}

locale_t SystemLocale(const std::vector<std::string>& files,
                      SystemLocaleLook& look) {
  look = SystemLocaleLook{};
  for (const std::string& file : files) {
    ++look.files_read;
    const std::optional<std::string> contents = ReadSmallFile(file);
    if (!contents) continue;
    const std::optional<std::string> lang = LangFromLocaleFile(*contents);
    if (!lang) continue;
    if (locale_t named = NamedLocale(*lang)) return named;
    // A locale installed later is found at the next look.
    look.settled = false;
    break;
  }
  return UserLocale();
}

LocaleItems ReadLocaleItems(locale_t locale) {
  LocaleItems items;
  if (locale == nullptr) return items;
  ReadNumberItems(locale, items);
  ReadCurrencyItems(locale, items);
  ReadDateTimeItems(locale, items);
  ReadNames(locale, items);
  return items;
}

}  // namespace orbenta
