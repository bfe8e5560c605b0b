// A large clipboard text leaves the window's resident memory as it was.
#include <gtest/gtest.h>

#include <QTest>
#include <fstream>
#include <string>

#include "window/window_test_support.h"

namespace orbenta {
namespace {

// The resident memory of this process, in kB (VmRSS of /proc/self/status).
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
    status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return -1;
}

// How far above its earlier resident memory the window may stay.
constexpr long kAllowedGrowthKilobytes = 2 * 1024;

QByteArray Catalogue(int sets) {
  QByteArray text;
  text.reserve(sets * 164);
  for (int i = 0; i < sets; ++i) {
    text += i == 0 ? "ISS (ZARYA)\n" : "VANGUARD 1\n";
    text += i == 0 ? "1 25544U 98067A   08264.51782528 -.00002182  00000-0 "
                     "-11606-4 0  2927\n"
                     "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 "
                     "15.72125391563537\n"
                   : "1 00005U 58002B   00179.78495062  .00000023  00000-0  "
                     "28098-4 0  4753\n"
                     "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 "
                     "10.82419157413667\n";
  }
  return text;
}

TEST_F(WindowTest, LargeClipboardTextsLeaveNoWeightBehind) {
  // The paths of a take, warmed up with small texts first.
  ASSERT_TRUE(CopyTextAndWait("2455934.3"));
  ASSERT_TRUE(CopyAndWait(Catalogue(2)));
  QTest::qWait(50);
  const long before = ResidentKilobytes();
  ASSERT_GT(before, 0);

  // An ISO date-time and 10 MB of 'x' after it. The test's own copies of
  // the texts are gone before each measurement.
  {
    QByteArray large = "2012-01-07 13:27:09";
    large += QByteArray(10 * 1024 * 1024, 'x');
    ASSERT_TRUE(CopyAndWait(large));
  }
  EXPECT_EQ(
      form_->editDateTime->text(),
      "2012-01-07 13:27:09" + QString(kPastedLineLimit - 19, QLatin1Char('x')));
  QTest::qWait(50);
  const long after_large = ResidentKilobytes();

  // A catalogue of 10,000 sets, about 2 MB: its first set's epoch is taken.
  SetTexts({});
  {
    const QByteArray catalogue = Catalogue(10'000);
    ASSERT_GT(catalogue.size(), 1'500'000);
    ASSERT_TRUE(CopyAndWait(catalogue));
  }
  EXPECT_EQ(form_->editNoradDate->text(), "08264.51782528");
  QTest::qWait(50);
  const long after_catalogue = ResidentKilobytes();

  RecordProperty("rss_before_kB", static_cast<int>(before));
  RecordProperty("rss_after_10MB_kB", static_cast<int>(after_large));
  RecordProperty("rss_after_catalogue_kB", static_cast<int>(after_catalogue));
  std::printf(
      "VmRSS: before %ld kB, after 10 MB text %ld kB, after "
      "catalogue %ld kB\n",
      before, after_large, after_catalogue);
  EXPECT_LE(after_large - before, kAllowedGrowthKilobytes);
  EXPECT_LE(after_catalogue - before, kAllowedGrowthKilobytes);
}

}  // namespace
}  // namespace orbenta
