/*
 * Tests ChoosePlatform on a table of variable pairs, and ApplyPlatformChoice with
 * RestorePlatformVariable on the process's real environment. Because those change real variables,
 * the fixture records QT_QPA_PLATFORM and DISPLAY in SetUp and puts them back in TearDown. That
 * keeps one case from changing what later tests in the same process see.
 */
#include "window/platform_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace orbenta {
namespace {

TEST(ChoosePlatform, PrefersX11UnlessTheUserChose) {
  struct Row {
    const char* qt_qpa_platform;
    const char* display;
    const char* chosen;
  };
  // The last row shows that a list the user wrote, not only a single name, stands untouched.
  const Row rows[] = {
      // X11 where a display is named (XWayland included), Wayland next.
      {"", ":0", "xcb;wayland"},
      {"", "localhost:10.0", "xcb;wayland"},
      // Without an X display, Qt's own choice.
      {"", "", ""},
      // The user's choice stands.
      {"wayland", ":0", ""},
      {"xcb", "", ""},
      {"offscreen", ":0", ""},
      {"wayland-egl;xcb", ":1", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ChoosePlatform(row.qt_qpa_platform, row.display), row.chosen)
        << "QT_QPA_PLATFORM '" << row.qt_qpa_platform << "', DISPLAY '"
        << row.display << "'";
  }
}

// Saves and restores the two variables around each case.
class ApplyPlatformChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An unset variable leaves value at "" and set false, so TearDown removes it rather than
    // setting it empty.
    for (auto& [name, value, set] : saved_) {
      const char* current = std::getenv(name);
      set = current != nullptr;
      if (set) value = current;
    }
  }
  void TearDown() override {
    for (auto& [name, value, set] : saved_) {
      if (set) {
        setenv(name, value.c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  };
  // Only these two variables are touched by ApplyPlatformChoice and by the cases below.
  Saved saved_[2] = {{"QT_QPA_PLATFORM", "", false}, {"DISPLAY", "", false}};
};

TEST_F(ApplyPlatformChoiceTest, SetsTheVariableOnlyWhenUnsetAndRestoresIt) {
  unsetenv("QT_QPA_PLATFORM");
  setenv("DISPLAY", ":5", 1);
  const PlatformVariable applied = ApplyPlatformChoice();
  // Stops the case before the text is compared if the variable was not set at all.
  ASSERT_NE(std::getenv("QT_QPA_PLATFORM"), nullptr);
  EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "xcb;wayland");
  RestorePlatformVariable(applied);
  // Unset before the choice, so unset again afterwards.
  EXPECT_EQ(std::getenv("QT_QPA_PLATFORM"), nullptr);

  // Set but empty counts as unset, and is set but empty again afterwards.
  setenv("QT_QPA_PLATFORM", "", 1);
  const PlatformVariable empty = ApplyPlatformChoice();
  EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "xcb;wayland");
  RestorePlatformVariable(empty);
  EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "");

  unsetenv("QT_QPA_PLATFORM");
  unsetenv("DISPLAY");
  const PlatformVariable no_display = ApplyPlatformChoice();
  // Without DISPLAY nothing is chosen; restoring the unchanged result must then leave the variable
  // alone.
  EXPECT_EQ(std::getenv("QT_QPA_PLATFORM"), nullptr);
  RestorePlatformVariable(no_display);
  EXPECT_EQ(std::getenv("QT_QPA_PLATFORM"), nullptr);

  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // With the user's value the choice is empty, so both calls leave "offscreen" as it was.
  RestorePlatformVariable(ApplyPlatformChoice());
  EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "offscreen");
}

}  // namespace
}  // namespace orbenta
