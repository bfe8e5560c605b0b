/*
 * Reads orbenta's command line into a WindowOptions before Qt starts. ParseWindowOptions walks the
 * arguments in order and returns at once for help, version or the first usage error. It records
 * --utc, --local and --julian-scale in the options it builds, and steps over Qt's own options and
 * their values so Qt can read them later. ReadJulianScale and the Qt-option branch can advance the
 * shared loop index past a separate value. UsageError gives every error the same prefix and --help
 * hint.
 */
#include "window/window_options.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "window/form_layout.h"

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
// These take no value, so a match never consumes the next argument.
constexpr std::array<std::string_view, 4> kQtFlags = {"-reverse", "-sync",
                                                      "-nograb", "-dograb"};

// Exact match only: "-style=Fusion" must be cut at '=' before it is looked up.
bool Contains(const auto& list, std::string_view option) {
  return std::find(list.begin(), list.end(), option) != list.end();
}

// Only the message differs between usage errors; clock and scale are dropped.
WindowOptions UsageError(std::string text) {
  return {.action = WindowOptions::kUsageError,
          .clock = std::nullopt,
          .message = "orbenta: " + text +
                     "\nTry 'orbenta --help' for more information.\n",
          .julian_scale = std::nullopt};
}

// Reads the value of --julian-scale at argv[i] (after its '=', else the next
// argument, moving i past it) into options.julian_scale; a usage error when
// the value is missing or names no time scale.
std::optional<WindowOptions> ReadJulianScale(
    const std::vector<std::string_view>& argv, std::size_t& i,
    WindowOptions& options) {
  const std::string_view argument = argv[i];
  std::string_view name;
  // The caller has already checked the "--julian-scale=" prefix, so any extra length means a value
  // follows the '='. For example, "--julian-scale=tt" gives substr(15) = "tt".
  if (argument.size() > std::string_view("--julian-scale").size()) {
    name = argument.substr(std::string_view("--julian-scale=").size());
  } else if (++i < argv.size()) {
    name = argv[i];
  } else {
    return UsageError("option '--julian-scale' needs a value");
  }
  // The scale is stored before it is checked; on failure the whole options are replaced by the
  // error, so a bad value never leaks out.
  options.julian_scale = TimeScaleFromName(name);
  if (!options.julian_scale) {
    return UsageError("invalid time scale '" + std::string(name) +
                      "' for '--julian-scale' (valid: " + TimeScaleNames() +
                      ")");
  }
  // An empty result means success, and the caller keeps parsing.
  return std::nullopt;
}

}  // namespace

std::string WindowHelpText() {
  return "Usage: orbenta [--utc | --local]\n"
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
         "Qt's own options (such as -style Fusion) are accepted.\n";
}

std::string WindowVersionText() {
  return std::string("orbenta (Orbenta) ") + kVersion + "\n";
}

WindowOptions ParseWindowOptions(const std::vector<std::string_view>& argv) {
  WindowOptions options;
  // Index 0 is the program name. A later --utc/--local or --julian-scale overrides an earlier one.
  for (std::size_t i = 1; i < argv.size(); ++i) {
    const std::string_view argument = argv[i];
    // Help and version win only if no bad argument comes first: {"orbenta", "--bogus", "--help"}
    // returns the usage error for --bogus.
    if (argument == "--help" || argument == "-h") {
      return {.action = WindowOptions::kHelp,
              .clock = std::nullopt,
              .message = WindowHelpText(),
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
              ReadJulianScale(argv, i, options)) {
        return *std::move(error);
      }
      continue;
    }
    std::string_view qt_option = argument;
    // Qt accepts its options with two dashes, so "--style" is reduced to "-style" before lookup,
    // while the message still quotes the argument as typed.
    if (qt_option.starts_with("--")) qt_option.remove_prefix(1);
    if (Contains(kQtFlags, qt_option)) continue;
    const std::size_t equals = qt_option.find('=');
    // "-style=Fusion" matches on "-style" and carries its own value; plain "-style" takes the next
    // argument as its value.
    if (Contains(kQtOptionsWithValue, qt_option.substr(0, equals))) {
      // A valueless Qt option as the last argument has nothing to consume, which is an error.
      if (equals == std::string_view::npos && ++i == argv.size()) {
        return UsageError("option '" + std::string(argument) +
                          "' needs a value");
      }
      continue;
    }
    // What is left is either an unknown dashed option or a positional argument, and orbenta takes
    // neither.
    if (argument.starts_with("-")) {
      return UsageError("unknown option '" + std::string(argument) + "'");
    }
    return UsageError("unexpected argument '" + std::string(argument) + "'");
  }
  // No action was set, so the default kRun stands, with any clock or scale that was chosen.
  return options;
}

}  // namespace orbenta
