#include "textforms/format_settings.h"

#include <locale.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "calendar/failure_messages.h"
#include "textforms/glibc_locale.h"
#include "textforms/locale_items.h"

namespace orbenta {

TFormatSettings ProgramFormat;

namespace {

// The century window of ProgramFormat.
constexpr std::uint16_t kProgramCenturyWindow = 50;

// Fills every field of `settings` but the century window from `locale`.
void FillFromLocale(locale_t locale, TFormatSettings& settings) {
  ApplyLocaleItems(ReadLocaleItems(locale), settings);
}

// Fills ProgramFormat from `locale` and fixes its four fields.
void FillProgramFormat(locale_t locale) {
  TFormatSettings settings;
  settings.TwoDigitYearCenturyWindow = kProgramCenturyWindow;
  FillFromLocale(locale, settings);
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
  FillFromLocale(chosen, settings);
}

void LoadLocaleSettingsByName(const std::string& locale_name,
                              TFormatSettings& settings) {
  FillFromLocale(NamedOrUserLocale(locale_name), settings);
}

SystemDefaultSettings::SystemDefaultSettings(std::vector<std::string> files)
    : files_(std::move(files)) {}

SettingsSnapshot SystemDefaultSettings::Current() {
  if (!current_ || !Unchanged()) Read();
  return current_;
}

namespace {

// The state of `file` now, as SystemDefaultSettings compares it.
template <typename FileState>
std::optional<FileState> StateOf(const std::string& file) {
  struct stat info;
  if (stat(file.c_str(), &info) != 0) return std::nullopt;
  return FileState{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A file modified this recently may be modified again within the same tick of
// the file system's clock, unseen by its modification time.
constexpr time_t kSettledSeconds = 1;

}  // namespace

bool SystemDefaultSettings::Unchanged() const {
  if (!settled_) return false;
  for (std::size_t i = 0; i < file_states_.size(); ++i) {
    const std::optional<FileState> now = StateOf<FileState>(files_[i]);
    const std::optional<FileState>& then = file_states_[i];
    if (now.has_value() != then.has_value()) return false;
    if (now &&
        (now->device != then->device || now->inode != then->inode ||
         now->size != then->size || !SameTime(now->modified, then->modified))) {
      return false;
    }
  }
  for (std::size_t i = 0; i < kLocaleVariables.size(); ++i) {
    const char* value = std::getenv(kLocaleVariables[i]);
    const std::optional<std::string>& then = variables_[i];
    if ((value != nullptr) != then.has_value()) return false;
    if (value != nullptr && std::strcmp(value, then->c_str()) != 0) {
      return false;
    }
  }
  return true;
}

void SystemDefaultSettings::Read() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Stat first: a change made while the files are read shows next time.
  file_states_.clear();
  for (const std::string& file : files_) {
    file_states_.push_back(StateOf<FileState>(file));
  }
  variables_.clear();
  for (const char* variable : kLocaleVariables) {
    const char* value = std::getenv(variable);
    variables_.push_back(value != nullptr ? std::optional<std::string>(value)
                                          : std::nullopt);
  }
  SystemLocaleLook look;
  TFormatSettings settings;
  FillFromLocale(SystemLocale(files_, look), settings);
  settled_ = look.settled;
  // Only the files read count; those after the one that set LANG do not.
  file_states_.resize(look.files_read);
  for (const std::optional<FileState>& state : file_states_) {
    if (state && state->modified.tv_sec + kSettledSeconds >= now.tv_sec) {
      settled_ = false;
    }
  }
  if (!current_ || !(*current_ == settings)) {
    current_ = std::make_shared<const TFormatSettings>(std::move(settings));
  }
}

void InitProgramFormat() { FillProgramFormat(UserLocale()); }

void InitProgramFormat(const std::string& locale_name) {
  FillProgramFormat(NamedOrUserLocale(locale_name));
}

}  // namespace orbenta
