#include "textforms/format_settings.h"

#include <locale.h>

#include <utility>

#include "calendar/date_time.h"
#include "textforms/glibc_locale.h"
#include "textforms/locale_items.h"

namespace orbenta {

TFormatSettings ProgramFormat;

namespace {

// The century window of ProgramFormat.
constexpr std::uint16_t kProgramCenturyWindow = 50;

// Fills ProgramFormat from `locale` and fixes its four fields.
void FillProgramFormat(locale_t locale) {
  TFormatSettings settings;
  settings.TwoDigitYearCenturyWindow = kProgramCenturyWindow;
  ApplyLocaleItems(ReadLocaleItems(locale), settings);
  settings.DecimalSeparator = u'.';
  settings.DateSeparator = u'-';
  settings.ShortDateFormat = u"yyyy/mm/dd";
  settings.LongTimeFormat = u"hh:nn:ss";
  ProgramFormat = std::move(settings);
  SetMessageSeparators({u'-', ProgramFormat.TimeSeparator, u'.'});
}

// The locale named `locale_name`, or the user's when it is not installed.
locale_t NamedOrUserLocale(const std::string& locale_name) {
  const locale_t named = NamedLocale(locale_name);
  return named != nullptr ? named : UserLocale();
}

}  // namespace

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
  ApplyLocaleItems(ReadLocaleItems(NamedOrUserLocale(locale_name)), settings);
}

void InitProgramFormat() { FillProgramFormat(UserLocale()); }

void InitProgramFormat(const std::string& locale_name) {
  FillProgramFormat(NamedOrUserLocale(locale_name));
}

}  // namespace orbenta
