/*
 * Checks the locale cache: asking twice for one name, or under one environment, gives the same
 * handle; different names give different handles; and a name that is not installed, is empty or
 * holds a slash gives nullptr.
 */
#include "textforms/glibc_locale.h"

#include <gtest/gtest.h>

#include "textforms/textforms_test_support.h"

namespace orbenta {
namespace {

using test::EnvironmentGuard;

// --- the locale cache --------------------------------------------------------

TEST(GlibcLocaleTest, OneLoadedLocaleForEachNameOrEnvironment) {
  const locale_t german = NamedLocale("de_DE.UTF-8");
  ASSERT_NE(german, nullptr);
  EXPECT_EQ(NamedLocale("de_DE.UTF-8"), german);
  EXPECT_NE(NamedLocale("fi_FI.UTF-8"), german);
  EXPECT_EQ(ReadLocaleItems(german).decimal_separator, u",");
  // Not installed, or a path rather than a name.
  for (const char* name : {"xx_XX.UTF-8", "", "../de_DE.UTF-8", "/usr/lib"}) {
    EXPECT_EQ(NamedLocale(name), nullptr) << "name: " << name;
  }
  EnvironmentGuard environment;
  environment.Set({{"LC_ALL", "fi_FI.UTF-8"}});
  const locale_t finnish = UserLocale();
  ASSERT_NE(finnish, nullptr);
  EXPECT_EQ(UserLocale(), finnish);
  EXPECT_EQ(ReadLocaleItems(finnish).time_separator, u".");
  // A changed LC_ALL builds a different cache key, so UserLocale loads anew and does not return
  // the Finnish handle kept under the earlier environment.
  environment.Set({{"LC_ALL", "de_DE.UTF-8"}});
  EXPECT_NE(UserLocale(), finnish);
  EXPECT_EQ(ReadLocaleItems(UserLocale()).decimal_separator, u",");
}

}  // namespace
}  // namespace orbenta
