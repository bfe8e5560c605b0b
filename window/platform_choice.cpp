/*
 * Picks the Qt platform plugin before Qt starts and judges, without connecting, whether Qt can
 * reach a display. ApplyPlatformChoice reads the environment, asks ChoosePlatform for a value and
 * sets it, returning what RestorePlatformVariable needs to undo it; the two calls must surround
 * the making of the QApplication. DisplayFound works only on a DisplayEnvironment, so its socket
 * test can be replaced. DisplayFoundNow fills that environment from getenv and counts a socket as
 * present either as a file or as an abstract name listed by the kernel.
 */
#include "window/platform_choice.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace orbenta {

std::string ChoosePlatform(std::string_view qt_qpa_platform,
                           std::string_view display) {
  // An empty QT_QPA_PLATFORM is treated like an unset one and still gets the choice; any non-empty
  // value, even a list, is kept.
  if (!qt_qpa_platform.empty() || display.empty()) return {};
  return "xcb;wayland";
}

PlatformVariable ApplyPlatformChoice() {
  const char* current = std::getenv("QT_QPA_PLATFORM");
  const char* display = std::getenv("DISPLAY");
  const std::string choice =
      ChoosePlatform(current ? current : "", display ? display : "");
  if (choice.empty()) return {};
  setenv("QT_QPA_PLATFORM", choice.c_str(), 1);
  // A choice is made only when the variable was unset or empty, so was_set true means it held the
  // empty text.
  return {.changed = true, .was_set = current != nullptr};
}

void RestorePlatformVariable(const PlatformVariable& previous) {
  if (!previous.changed) return;
  // Only an unset or empty variable is ever changed.
  if (previous.was_set) {
    // Puts back the empty text rather than removing the variable, so a later getenv sees it set,
    // as before.
    setenv("QT_QPA_PLATFORM", "", 1);
  } else {
    unsetenv("QT_QPA_PLATFORM");
  }
}

namespace {

// The display number of an X display name "[host]:N[.S]" of the local
// machine, or "" for another host or a name of another form.
std::string_view LocalDisplayNumber(std::string_view display) {
  // The last colon splits host from number. "unix:2" gives "2", ":1.0" gives "1" and
  // "localhost:10.0" gives "".
  const std::size_t colon = display.rfind(':');
  if (colon == std::string_view::npos) return {};
  const std::string_view host = display.substr(0, colon);
  if (!host.empty() && host != "unix") return {};
  std::string_view number = display.substr(colon + 1);
  // Without a '.', find returns npos and substr keeps the whole rest.
  number = number.substr(0, number.find('.'));
  return number;
}

bool IsSocket(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// Whether an abstract Unix socket "@name" is listed in /proc/net/unix.
bool AbstractSocketListed(const std::string& name) {
  std::ifstream sockets("/proc/net/unix");
  // Abstract sockets appear as "@name" in the last column. DisplayFoundNow passes the full path,
  // so for ":0" this looks for " @/tmp/.X11-unix/X0". A file that cannot be opened yields no lines
  // and false.
  const std::string wanted = " @" + name;
  std::string line;
  while (std::getline(sockets, line)) {
    if (line.ends_with(wanted)) return true;
  }
  return false;
}

}  // namespace

bool DisplayFound(const DisplayEnvironment& environment) {
  // A platform named by the user is not second-guessed, even "offscreen", which needs no display
  // at all.
  if (!environment.qt_qpa_platform.empty()) return true;
  const std::string_view display = environment.display;
  if (!display.empty()) {
    // An absolute DISPLAY is taken as the socket path itself.
    if (display.starts_with('/')) {
      if (environment.socket_exists(std::string(display))) return true;
    } else {
      const std::string_view number = LocalDisplayNumber(display);
      // ":" alone also yields an empty number and so counts as found here.
      if (number.empty()) return true;  // another host: Qt will tell
      // ":0" is checked as "/tmp/.X11-unix/X0".
      if (environment.socket_exists("/tmp/.X11-unix/X" + std::string(number))) {
        return true;
      }
    }
  }
  // Reached when DISPLAY is empty or its local socket is missing, so a Wayland socket can still
  // make the display found.
  const std::string_view wayland = environment.wayland_display;
  if (wayland.empty()) return false;
  if (wayland.starts_with('/')) {
    return environment.socket_exists(std::string(wayland));
  }
  // A relative WAYLAND_DISPLAY cannot be located without XDG_RUNTIME_DIR.
  if (environment.xdg_runtime_dir.empty()) return false;
  // "wayland-0" under "/run/user/1000" is checked as "/run/user/1000/wayland-0".
  return environment.socket_exists(std::string(environment.xdg_runtime_dir) +
                                   '/' + std::string(wayland));
}

bool DisplayFoundNow() {
  auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string_view(value != nullptr ? value : "");
  };
  return DisplayFound({.qt_qpa_platform = variable("QT_QPA_PLATFORM"),
                       .display = variable("DISPLAY"),
                       .wayland_display = variable("WAYLAND_DISPLAY"),
                       .xdg_runtime_dir = variable("XDG_RUNTIME_DIR"),
                       .socket_exists = [](const std::string& path) {
                         return IsSocket(path) || AbstractSocketListed(path);
                       }});
}

}  // namespace orbenta
