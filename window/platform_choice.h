// Which Qt platform plugin Orbenta runs on.
//
// The clipboard watcher must hear of every clipboard change, also those made
// by other programs while Orbenta is in the background. Under X11 it does;
// under Wayland a program sees clipboard changes only while it has the
// keyboard focus. So Orbenta prefers the xcb platform (X11, or XWayland on a
// Wayland desktop) wherever an X display is named, and Qt falls back to
// wayland when no X server answers there. Without an X display Qt's own
// choice stands, as does a platform the user chose through QT_QPA_PLATFORM.
//
// The choice is a list that Qt tries in turn: the first platform that starts
// is taken. Orbenta does not probe the X server itself, since a connection
// opened and closed just before Qt's own can make a lone X server (Xvfb)
// reset under Qt's feet.
//
//   ChoosePlatform("", ":0");          // "xcb;wayland"
//   ChoosePlatform("", "");            // "": Qt's own choice
//   ChoosePlatform("offscreen", ":0"); // "": keep the user's choice
#ifndef ORBENTA_WINDOW_PLATFORM_CHOICE_H_
#define ORBENTA_WINDOW_PLATFORM_CHOICE_H_

#include <functional>
#include <string>
#include <string_view>

namespace orbenta {

// The value for QT_QPA_PLATFORM, given its current value and that of
// DISPLAY (each empty when unset); empty to leave the variable as it is.
std::string ChoosePlatform(std::string_view qt_qpa_platform,
                           std::string_view display);

// Sets QT_QPA_PLATFORM for the QApplication about to be made, from the
// environment. RestorePlatformVariable then hands programs started later
// (the browser that opens the link) the environment the user gave Orbenta.
//   const PlatformVariable set = ApplyPlatformChoice();
//   QApplication application(argc, argv);
//   RestorePlatformVariable(set);
struct PlatformVariable {
  bool changed = false;
  // Whether QT_QPA_PLATFORM was set (to an empty text) before the change.
  bool was_set = false;
};
PlatformVariable ApplyPlatformChoice();
void RestorePlatformVariable(const PlatformVariable& previous);

// Without a display Qt would abort the program; Orbenta says so in one line
// and exits with status 1 instead.
inline constexpr char kNoDisplayMessage[] =
    "orbenta: no X11 or Wayland display found; set DISPLAY or "
    "WAYLAND_DISPLAY";

// What decides whether Qt finds a display: the variables, each empty when
// unset, and whether a Unix socket of a local server exists.
struct DisplayEnvironment {
  std::string_view qt_qpa_platform;
  std::string_view display;
  std::string_view wayland_display;
  std::string_view xdg_runtime_dir;
  // Whether a server listens on the Unix socket `path` (for an X server,
  // also in the abstract namespace under that name).
  std::function<bool(const std::string& path)> socket_exists;
};

// Whether Qt can open a display, judged without connecting to one (which
// could make a lone X server reset before Qt connects). A platform chosen
// through QT_QPA_PLATFORM is the user's own: it counts as found. A local X
// display ":N" needs the socket /tmp/.X11-unix/XN, a Wayland display its
// socket (WAYLAND_DISPLAY, relative to XDG_RUNTIME_DIR unless absolute);
// an X display on another host cannot be checked and counts as found.
//   DisplayFound({.display = ":0", .socket_exists = exists});
//   // exists("/tmp/.X11-unix/X0")
//   DisplayFound({.qt_qpa_platform = "offscreen"});  // true
//   DisplayFound({});                                 // false
bool DisplayFound(const DisplayEnvironment& environment);
// DisplayFound for this process's environment and file system.
bool DisplayFoundNow();

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_PLATFORM_CHOICE_H_
