/*
 * Tests that a filling source hands back the given or the kept snapshot while the filled settings
 * stay the same, and that a fixed source hands out its one snapshot whatever the refill starts
 * from.
 */
#include "conversions/locale_source.h"

#include <gtest/gtest.h>

#include <memory>

namespace orbenta {
namespace {

TEST(LocaleSourceTest, AFillingSourceKeepsItsRecordWhileItComesOutTheSame) {
  const char* locale = "C.UTF-8";
  LocaleSource source = [&locale](TFormatSettings& settings) {
    LoadLocaleSettingsByName(locale, settings);
  };
  EXPECT_FALSE(source.GivesSnapshots());
  const auto empty = std::make_shared<const TFormatSettings>();
  const SettingsSnapshot first = source.Refill(empty);
  EXPECT_EQ(first->DecimalSeparator, u'.');
  // The result differs from `empty` but equals the kept snapshot, so the same pointer comes back
  // and nothing new is allocated.
  EXPECT_EQ(source.Refill(empty), first);
  EXPECT_EQ(source.Refill(first), first);
  // The fill reads `locale` through its reference, so the next refill loads the other locale and
  // makes a new snapshot.
  locale = "de_DE.UTF-8";
  const SettingsSnapshot second = source.Refill(first);
  EXPECT_EQ(second->DecimalSeparator, u',');
  EXPECT_EQ(first->DecimalSeparator, u'.') << "a snapshot never changes";
}

// A fixed source hands out its one snapshot, whatever the refill starts
// from.
TEST(LocaleSourceTest, AFixedSourceHandsOutItsSnapshot) {
  auto german = std::make_shared<TFormatSettings>();
  LoadLocaleSettingsByName("de_DE.UTF-8", *german);
  const SettingsSnapshot snapshot = german;
  LocaleSource source = LocaleSource::Fixed(snapshot);
  EXPECT_TRUE(source.GivesSnapshots());
  const auto empty = std::make_shared<const TFormatSettings>();
  EXPECT_EQ(source.Refill(empty), snapshot);
  EXPECT_EQ(source.Refill(snapshot), snapshot);
}

}  // namespace
}  // namespace orbenta
