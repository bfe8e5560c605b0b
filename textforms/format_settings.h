// Format settings: the separators, patterns and names of the text forms.
//
// Every date, time and number that Orbenta writes or reads as text is
// governed by a TFormatSettings record. Two are in use:
// - ProgramFormat, filled once at start-up from the user's locale by
//   InitProgramFormat, with four fields then fixed (decimal separator ".",
//   date separator "-", short date "yyyy/mm/dd", long time "hh:nn:ss") so
//   that the ISO notation always reads 'yyyy-mm-dd hh:nn:ss' and numbers are
//   always read with a point. It never changes afterwards.
// - Locale_Spec, a field of the main window, refilled from the system default
//   locale by LoadLocaleSettings just before the conversions write.
//
// The locale data come from glibc (newlocale, nl_langinfo_l): the user's
// locale is the one the process environment names at the moment of reading
// (LC_ALL, then the category variables, then LANG; a category that names an
// uninstalled locale reads as the C locale); the system default locale is the
// LANG of /etc/default/locale, else of /etc/locale.conf, and the user's locale
// when that names no installed locale. How each item is obtained or derived
// is told in textforms/locale_items.h.
//
//   TFormatSettings s;
//   LoadLocaleSettings(LOCALE_SYSTEM_DEFAULT, s);  // under de_DE.UTF-8:
//   s.DecimalSeparator;                            // u','
#ifndef ORBENTA_TEXTFORMS_FORMAT_SETTINGS_H_
#define ORBENTA_TEXTFORMS_FORMAT_SETTINGS_H_

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbenta {

// A character is one UTF-16 code unit; the null character in a separator
// field means that no separator is written.
struct TFormatSettings {
  std::uint8_t CurrencyFormat = 0;
  std::uint8_t NegCurrFormat = 0;
  char16_t ThousandSeparator = 0;
  char16_t DecimalSeparator = 0;
  std::uint8_t CurrencyDecimals = 0;
  char16_t DateSeparator = 0;
  char16_t TimeSeparator = 0;
  char16_t ListSeparator = 0;
  std::u16string CurrencyString;
  std::u16string ShortDateFormat;
  std::u16string LongDateFormat;
  std::u16string TimeAMString;
  std::u16string TimePMString;
  std::u16string ShortTimeFormat;
  std::u16string LongTimeFormat;
  std::array<std::u16string, 12> ShortMonthNames;  // January first
  std::array<std::u16string, 12> LongMonthNames;
  std::array<std::u16string, 7> ShortDayNames;  // Sunday first
  std::array<std::u16string, 7> LongDayNames;
  std::uint16_t TwoDigitYearCenturyWindow = 0;

  friend bool operator==(const TFormatSettings&,
                         const TFormatSettings&) = default;
};

// Platform locale identifiers.
using LCID = std::uint32_t;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

// The files whose LANG names the system default locale, asked in this order.
//   DefaultSystemLocaleFiles();  // {"/etc/default/locale", "/etc/locale.conf"}
std::vector<std::string> DefaultSystemLocaleFiles();

// The program-wide settings; empty until InitProgramFormat runs.
extern TFormatSettings ProgramFormat;

// Fills ProgramFormat from the user's locale and fixes its four fields; its
// century window is 50. Also hands its separators ('-', its TimeSeparator,
// '.') to the calendar's failure messages. Never fails.
//   InitProgramFormat();  // under LC_ALL=fi_FI.UTF-8:
//   DateTimeText(40915.560520833336, u"");  // u"2012-01-07 13.27.09"
void InitProgramFormat();

// The same from the glibc locale named `locale_name` (such as "C"), or from
// the user's locale when that name is not installed. The process environment
// is neither read for an installed name nor ever changed.
//   InitProgramFormat("C");  // ProgramFormat.TimeSeparator == u':'
void InitProgramFormat(const std::string& locale_name);

// Fills every field but TwoDigitYearCenturyWindow from the locale `locale`
// (LOCALE_SYSTEM_DEFAULT; any other identifier, LOCALE_USER_DEFAULT among
// them, is the user's locale); an item glibc cannot supply in the required
// form takes its default. The system default locale is named by the first of
// `system_locale_files` that sets LANG (files are read as data, never run);
// when that locale is not installed, or no file sets LANG, it is the user's.
// Never fails.
//   LoadLocaleSettings(LOCALE_SYSTEM_DEFAULT, s, {"/tmp/locale"});
//   // with /tmp/locale holding LANG="fi_FI.UTF-8": s.TimeSeparator == u'.'
void LoadLocaleSettings(LCID locale, TFormatSettings& settings,
                        const std::vector<std::string>& system_locale_files =
                            DefaultSystemLocaleFiles());

// Fills the same fields from the glibc locale named `locale_name` (such as
// "de_DE.UTF-8" or "C"), or from the user's locale when that name is not
// installed. Never fails.
//   LoadLocaleSettingsByName("C", s);  // s.DecimalSeparator == u'.'
void LoadLocaleSettingsByName(const std::string& locale_name,
                              TFormatSettings& settings);

// Settings shared by whoever holds them and never changed once handed out:
// passing them on copies a pointer, not the record.
using SettingsSnapshot = std::shared_ptr<const TFormatSettings>;

// The system default locale's settings as LoadLocaleSettings fills them
// (LOCALE_SYSTEM_DEFAULT, century window 0), handed out as snapshots. A look
// re-reads and re-parses nothing while the locale files (device, inode, size,
// modification time) and the locale variables of the environment are as at
// the last reading (the files up to the first that sets LANG); after a change
// it reads them anew, and hands out the same snapshot again when the
// settings came out the same. A file modified within the last second is read
// again at every look, as its modification time may not yet tell a later
// change. Not safe for concurrent use.
//   SystemDefaultSettings source;
//   SettingsSnapshot a = source.Current(), b = source.Current();
//   a == b;  // true: the same record, nothing read the second time
class SystemDefaultSettings {
 public:
  explicit SystemDefaultSettings(
      std::vector<std::string> files = DefaultSystemLocaleFiles());

  SettingsSnapshot Current();

 private:
  // What stat says of a locale file; nullopt when there is none.
  struct FileState {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
  };
  bool Unchanged() const;
  void Read();

  std::vector<std::string> files_;
  std::vector<std::optional<FileState>> file_states_;
  std::vector<std::optional<std::string>> variables_;
  bool settled_ = false;
  SettingsSnapshot current_;
};

}  // namespace orbenta

#endif  // ORBENTA_TEXTFORMS_FORMAT_SETTINGS_H_
