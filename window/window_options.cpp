#include "window/window_options.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

#include "window/form_layout.h"
#include "window/platform_choice.h"

namespace orbenta {
namespace {

// Qt's options of every Qt Widgets program, with and without a value
// (QGuiApplication, QApplication and the xcb platform); Qt takes them out of
// the arguments itself. Each is also accepted with two dashes, as Qt does.
constexpr std::array<std::string_view, 16> kQtOptionsWithValue = {
    "-platform",        "-platformpluginpath",
    "-platformtheme",   "-plugin",
    "-qwindowgeometry", "-qwindowicon",
    "-qwindowtitle",    "-session",
    "-style",           "-stylesheet",
    "-display",         "-geometry",
    "-title",           "-name",
    "-qmljsdebugger",   "-widgetcount"};
constexpr std::array<std::string_view, 4> kQtFlags = {"-reverse", "-sync",
                                                      "-nograb", "-dograb"};

bool Contains(const auto& list, std::string_view option) {
  return std::find(list.begin(), list.end(), option) != list.end();
}

// The command line's texts in English, and the context they are translated
// in.
constexpr char kCommandLineContext[] = "CommandLine";
//: After "orbenta: " on standard error; quote the option as your language's
//: command-line tools do.
constexpr char kUnknownOption[] =
    QT_TRANSLATE_NOOP("CommandLine", "unknown option '%1'");
constexpr char kUnexpectedArgument[] =
    QT_TRANSLATE_NOOP("CommandLine", "unexpected argument '%1'");
constexpr char kNeedsValue[] =
    QT_TRANSLATE_NOOP("CommandLine", "option '%1' needs a value");
//: %2 lists the scales as given on the command line: utc, tai, tt, tdb, gps.
constexpr char kInvalidScale[] = QT_TRANSLATE_NOOP(
    "CommandLine", "invalid time scale '%1' for '--julian-scale' (valid: %2)");
constexpr char kTryHelp[] = QT_TRANSLATE_NOOP(
    "CommandLine", "Try 'orbenta --help' for more information.");
//: After "orbenta: " on standard error; DISPLAY and WAYLAND_DISPLAY are
//: variable names.
constexpr char kNoDisplayReason[] = QT_TRANSLATE_NOOP(
    "CommandLine",
    "no X11 or Wayland display found; set DISPLAY or WAYLAND_DISPLAY");
static_assert(std::string_view(kNoDisplayMessage) ==
              std::string_view("orbenta: no X11 or Wayland display found; "
                               "set DISPLAY or WAYLAND_DISPLAY"));
//: orbenta --help. Keep the option names, the layout and lines of at most 79
//: characters; translate the placeholder SCALE, and name the button as its
//: caption is translated.
constexpr char kHelpText[] = QT_TRANSLATE_NOOP(
    "CommandLine",
    "Usage: orbenta [--utc | --local]\n"
    "Shows one instant as ISO date-time, fractional day, Julian date and\n"
    "NORAD TLE epoch, and converts between them. Text copied elsewhere\n"
    "in one of these notations, or an element set, is converted at once.\n"
    "\n"
    "  --utc           \"Current time\" gives UTC in this run\n"
    "  --local         \"Current time\" gives local time in this run\n"
    "  --julian-scale=SCALE\n"
    "                  the Julian date is in SCALE in this run: utc,\n"
    "                  tai, tt, tdb or gps (the other fields stay UTC)\n"
    "  -h, --help      show this help and exit\n"
    "  -V, --version   show the version and exit\n"
    "\n"
    "The choice of the \"Current time\" button's menu is kept in\n"
    "$XDG_CONFIG_HOME/orbenta/Orbenta.conf, and so is the time scale\n"
    "of the Julian field's menu; --utc, --local and --julian-scale\n"
    "leave them as they are. An instant inside a leap second is shown\n"
    "as 23:59:59.999, the last millisecond before it.\n"
    "Qt's own options (such as -style Fusion) are accepted.\n");

// `source` in the language of `translator`, as UTF-8; English without one,
// or where it has no translation.
std::string Translated(const QTranslator* translator, const char* source) {
  if (translator != nullptr) {
    const QString translated =
        translator->translate(kCommandLineContext, source);
    if (!translated.isEmpty()) return translated.toStdString();
  }
  return source;
}

// `pattern` with %1 and %2 replaced by `values`, byte for byte: an argument
// that is not UTF-8 is quoted as given.
//   Filled("unknown option '%1'", {"-x"});  // "unknown option '-x'"
std::string Filled(std::string_view pattern,
                   std::initializer_list<std::string_view> values) {
  std::string filled;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::size_t number =
        i + 1 < pattern.size() && pattern[i] == '%'
            ? static_cast<std::size_t>(pattern[i + 1] - '1')
            : values.size();
    if (number < values.size()) {
      filled += values.begin()[number];
      ++i;
    } else {
      filled += pattern[i];
    }
  }
  return filled;
}

// A usage error: the translated `reason` filled in with `values`, then where
// to find help.
WindowOptions UsageError(const QTranslator* translator, const char* reason,
                         std::initializer_list<std::string_view> values) {
  return {
      .action = WindowOptions::kUsageError,
      .clock = std::nullopt,
      .message = "orbenta: " + Filled(Translated(translator, reason), values) +
                 "\n" + Translated(translator, kTryHelp) + "\n",
      .julian_scale = std::nullopt};
}

// Reads the value of --julian-scale at argv[i] (after its '=', else the next
// argument, moving i past it) into options.julian_scale; a usage error when
// the value is missing or names no time scale.
std::optional<WindowOptions> ReadJulianScale(
    const std::vector<std::string_view>& argv, std::size_t& i,
    WindowOptions& options, const QTranslator* translator) {
  const std::string_view argument = argv[i];
  std::string_view name;
  if (argument.size() > std::string_view("--julian-scale").size()) {
    name = argument.substr(std::string_view("--julian-scale=").size());
  } else if (++i < argv.size()) {
    name = argv[i];
  } else {
    return UsageError(translator, kNeedsValue, {"--julian-scale"});
  }
  options.julian_scale = TimeScaleFromName(name);
  if (!options.julian_scale) {
    return UsageError(translator, kInvalidScale, {name, TimeScaleNames()});
  }
  return std::nullopt;
}

}  // namespace

std::string WindowHelpText(const QTranslator* translator) {
  return Translated(translator, kHelpText);
}

std::string NoDisplayText(const QTranslator* translator) {
  return "orbenta: " + Translated(translator, kNoDisplayReason);
}

std::string WindowVersionText() {
  return std::string("orbenta (Orbenta) ") + kVersion + "\n";
}

WindowOptions ParseWindowOptions(const std::vector<std::string_view>& argv,
                                 const QTranslator* translator) {
  WindowOptions options;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      return {.action = WindowOptions::kHelp,
              .clock = std::nullopt,
              .message = WindowHelpText(translator),
              .julian_scale = std::nullopt};
    }
    if (argument == "--version" || argument == "-V") {
      return {.action = WindowOptions::kVersion,
              .clock = std::nullopt,
              .message = WindowVersionText(),
              .julian_scale = std::nullopt};
    }
    if (argument == "--utc" || argument == "--local") {
      options.clock =
          argument == "--utc" ? ClockChoice::kUtc : ClockChoice::kLocal;
      continue;
    }
    if (argument == "--julian-scale" ||
        argument.starts_with("--julian-scale=")) {
      if (std::optional<WindowOptions> error =
              ReadJulianScale(argv, i, options, translator)) {
        return *std::move(error);
      }
      continue;
    }
    std::string_view qt_option = argument;
    if (qt_option.starts_with("--")) qt_option.remove_prefix(1);
    if (Contains(kQtFlags, qt_option)) continue;
    const std::size_t equals = qt_option.find('=');
    if (Contains(kQtOptionsWithValue, qt_option.substr(0, equals))) {
      if (equals == std::string_view::npos && ++i == argv.size()) {
        return UsageError(translator, kNeedsValue, {argument});
      }
      continue;
    }
    const char* reason =
        argument.starts_with("-") ? kUnknownOption : kUnexpectedArgument;
    return UsageError(translator, reason, {argument});
  }
  return options;
}

}  // namespace orbenta
