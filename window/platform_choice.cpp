#include "window/platform_choice.h"

#include <cstdlib>

namespace orbenta {

std::string ChoosePlatform(std::string_view qt_qpa_platform,
                           std::string_view display) {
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
  return {.changed = true, .was_set = current != nullptr};
}

void RestorePlatformVariable(const PlatformVariable& previous) {
  if (!previous.changed) return;
  // Only an unset or empty variable is ever changed.
  if (previous.was_set) {
    setenv("QT_QPA_PLATFORM", "", 1);
  } else {
    unsetenv("QT_QPA_PLATFORM");
  }
}

}  // namespace orbenta
