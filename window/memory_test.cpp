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

// AddressSanitizer's allocator keeps freed blocks in quarantine on purpose,
// so resident memory says nothing about our heap there: the texts are still
// taken, but the growth is only bounded under the C library's allocator.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryMeaningful = false;
#else
constexpr bool kResidentMemoryMeaningful = true;
#endif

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
  if (!kResidentMemoryMeaningful) {
    GTEST_SKIP() << "resident memory is not bounded under AddressSanitizer";
  }
  EXPECT_LE(after_large - before, kAllowedGrowthKilobytes);
  EXPECT_LE(after_catalogue - before, kAllowedGrowthKilobytes);
}

// CelesTrak's JSON of `records` records, about 500 bytes each: ISS first.
QByteArray OmmJsonArray(int records) {
  QByteArray text = "[";
  text.reserve(records * 520);
  for (int i = 0; i < records; ++i) {
    if (i > 0) text += ",\n";
    text += R"({"OBJECT_NAME":")";
    text += i == 0 ? "ISS (ZARYA)" : "STARLINK-" + QByteArray::number(i);
    text += R"(","OBJECT_ID":"1998-067A","EPOCH":")";
    text +=
        i == 0 ? "2008-09-20T12:25:40.104192" : "2026-08-14T06:13:33.786912";
    text += R"(","MEAN_MOTION":15.72125391,"ECCENTRICITY":0.0006703,)"
            R"("INCLINATION":51.6416,"RA_OF_ASC_NODE":247.4627,)"
            R"("ARG_OF_PERICENTER":130.536,"MEAN_ANOMALY":325.0288,)"
            R"("EPHEMERIS_TYPE":0,"CLASSIFICATION_TYPE":"U","NORAD_CAT_ID":)";
    text += QByteArray::number(25544 + i);
    text += R"(,"ELEMENT_SET_NO":999,"REV_AT_EPOCH":56353,)"
            R"("BSTAR":-1.1606e-5,"MEAN_MOTION_DOT":-2.182e-5,)"
            R"("MEAN_MOTION_DDOT":0,"COMMENT":")";
    text += QByteArray(100, 'c');
    text += R"("})";
  }
  text += "]\n";
  return text;
}

TEST_F(WindowTest, ALargeCopiedOmmArrayLeavesNoWeightBehind) {
  ASSERT_TRUE(CopyAndWait(OmmJsonArray(2)));
  QTest::qWait(50);
  const long before = ResidentKilobytes();
  ASSERT_GT(before, 0);
  // 10,000 records, 5 MB: the first record's epoch is taken.
  SetTexts({});
  {
    const QByteArray archive = OmmJsonArray(10'000);
    ASSERT_GT(archive.size(), 5'000'000);
    ASSERT_TRUE(CopyAndWait(archive));
  }
  EXPECT_EQ(form_->editNoradDate->text(), "08264.51782528");
  EXPECT_EQ(form_->editJulianDate->text(), "2454730.01782528");
  QTest::qWait(50);
  const long after = ResidentKilobytes();
  RecordProperty("rss_after_omm_archive_kB", static_cast<int>(after));
  std::printf("VmRSS: before %ld kB, after 5 MB OMM array %ld kB\n", before,
              after);
  if (!kResidentMemoryMeaningful) {
    GTEST_SKIP() << "resident memory is not bounded under AddressSanitizer";
  }
  EXPECT_LE(after - before, kAllowedGrowthKilobytes);
}

}  // namespace
}  // namespace orbenta
