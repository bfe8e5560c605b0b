// The glibc locale layer: the locales that the text forms read, loaded once
// and kept for the whole run, and the locale items read out of them.
//
// glibc opens and maps a locale's files anew on every newlocale, which costs
// more than all the rest of a conversion; so every locale that textforms
// reads (for format settings, case-insensitive comparison or letter tests)
// comes from the one cache here. A locale handed out is owned by the cache
// and never freed: callers neither free nor modify it.
//
//   ReadLocaleItems(NamedLocale("de_DE.UTF-8")).decimal_separator;  // u","
//   NamedLocale("xx_XX");  // nullptr: not installed
#ifndef ORBENTA_TEXTFORMS_GLIBC_LOCALE_H_
#define ORBENTA_TEXTFORMS_GLIBC_LOCALE_H_

#include <locale.h>

#include <array>
#include <string>
#include <vector>

#include "textforms/locale_items.h"

namespace orbenta {

// The environment variables that name the user's locale for the categories
// the text forms read, in the order glibc asks them.
inline constexpr std::array<const char*, 6> kLocaleVariables = {
    "LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_MONETARY", "LANG"};

// The installed glibc locale named `name` (such as "de_DE.UTF-8", "C" or
// "C.UTF-8"); nullptr when none is installed under that name, or the name
// holds a slash or a control character (glibc would read it as a path).
//   NamedLocale("C");  // the C locale
locale_t NamedLocale(const std::string& name);

// The locale the process environment names at the moment of the call
// (LC_ALL, then the category variables, then LANG). When one category names
// a locale that is not installed, the categories that the text forms read
// are taken one by one, each from the environment when it can be, else from
// the C locale. nullptr only when not even the C locale loads.
//   UserLocale();  // under LC_ALL=fi_FI.UTF-8: the Finnish locale
locale_t UserLocale();

// The system default locale: the LANG of the first of `files` that sets one
// (each read as data, only its first 64 KiB, never blocking on a FIFO), when
// glibc has that locale installed; otherwise the user's locale.
//   SystemLocale({"/etc/default/locale", "/etc/locale.conf"});
locale_t SystemLocale(const std::vector<std::string>& files);
// What a look at the system default locale depended on.
struct SystemLocaleLook {
  // How many of the files were read: those after the first that sets LANG
  // play no part.
  std::size_t files_read = 0;
  // Whether the answer follows from those files and the environment alone:
  // false when the LANG found names a locale that is not installed
  // (installing it would change the answer).
  bool settled = true;
};
// The same, telling what the answer depended on.
locale_t SystemLocale(const std::vector<std::string>& files,
                      SystemLocaleLook& look);

// Every item of `locale` as glibc supplies it (see textforms/locale_items.h);
// no item at all for nullptr.
//   ReadLocaleItems(NamedLocale("C")).time_am_string;  // u"AM"
LocaleItems ReadLocaleItems(locale_t locale);

}  // namespace orbenta

#endif  // ORBENTA_TEXTFORMS_GLIBC_LOCALE_H_
