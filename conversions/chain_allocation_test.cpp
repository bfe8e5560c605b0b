// The chain on the heap: once warm, a conversion allocates nothing, whatever
// field it starts from, and the settings snapshots it runs on are handed over,
// not copied. This program replaces the global operator new and delete with
// counting ones.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "conversions/allocation_counter.h"
#include "conversions/conversion_chain.h"
#include "conversions/conversions_test_support.h"
#include "conversions/text_fields.h"

namespace orbenta {
namespace {

using test::Name;

const auto* const kProgramFormat =
    ::testing::AddGlobalTestEnvironment(new test::ProgramFormatEnvironment);

TDateTime FixedClock() { return MakeDateTime(2012, 1, 7, 13, 27, 9, 350); }

// Allocations made while `body` runs.
template <typename Body>
long AllocationsOf(Body&& body) {
  const long before = allocations.load();
  body();
  return allocations.load() - before;
}

SettingsSnapshot SettingsOf(const char* locale) {
  auto settings = std::make_shared<TFormatSettings>();
  LoadLocaleSettingsByName(locale, *settings);
  return settings;
}

// A locale file whose modification time lies an hour back, as an installed
// system's does: SystemDefaultSettings trusts what stat says of it.
class LocaleFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("orbenta_alloc_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    if (const char* all = std::getenv("LC_ALL")) saved_lc_all_ = all;
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    setenv("LC_ALL", saved_lc_all_.c_str(), 1);
  }

  // Writes `contents` to the file `name`, modified `age_seconds` ago.
  std::string Write(const std::string& name, const std::string& contents,
                    int age_seconds = 3600) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path) << contents;
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= age_seconds;
    times[1] = times[0];
    EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    return path;
  }

  std::filesystem::path dir_;
  std::string saved_lc_all_ = "C.UTF-8";
};

// A start of the chain, and what the NORAD field holds after it.
struct Start {
  Field field;
  std::u16string_view text;
  std::u16string_view norad;
};
constexpr Start kStarts[] = {
    {Field::DateTime, u"2012-01-07 13:27:09", u"12007.56052083"},
    {Field::DateTimeFract, u"20120107.560", u"12007.55972222"},
    {Field::JulianDate, u"2455934.06052083", u"12007.56052083"},
    {Field::NoradDate, u"12007.56052083", u"12007.56052083"},
};

// Warm runs from every field and of ConvertCurrentTime allocate nothing, in
// fields that copy the texts written and in fields that take them over.
template <typename Fields = TextFields>
void ExpectNoAllocationOnceWarm(LocaleSource source, const char* how) {
  Fields fields;
  ConversionChain chain(fields, std::move(source), FixedClock);
  for (const Start& start : kStarts) {
    const auto run = [&] {
      fields.SetFieldText(start.field, start.text);
      chain.ConvertFrom(start.field);
    };
    run();
    run();  // the buffers have their room, the snapshots are made
    EXPECT_EQ(AllocationsOf([&] {
                for (int i = 0; i < 100; ++i) run();
              }),
              0)
        << how << ", from the " << Name(start.field);
    EXPECT_EQ(fields.FieldText(Field::NoradDate), start.norad)
        << how << ", from the " << Name(start.field);
    EXPECT_EQ(fields.Message(), u"") << how;
  }
  chain.ConvertCurrentTime();
  chain.ConvertCurrentTime();
  EXPECT_EQ(AllocationsOf([&] {
              for (int i = 0; i < 100; ++i) chain.ConvertCurrentTime();
            }),
            0)
      << how << ", ConvertCurrentTime";
  EXPECT_EQ(fields.FieldText(Field::DateTime), u"2012-01-07 13:27:09") << how;
}

TEST(ChainAllocationTest, TheCounterCounts) {
  EXPECT_GE(AllocationsOf([] {
              // Through a volatile pointer, so that it is not optimized away.
              auto* volatile text = new std::u16string(100, u'9');
              delete text;
            }),
            1);
}

TEST(ChainAllocationTest, NoneOnceWarmWithASnapshotSource) {
  for (const char* locale : {"C.UTF-8", "de_DE.UTF-8"}) {
    ExpectNoAllocationOnceWarm(LocaleSource::Fixed(SettingsOf(locale)), locale);
  }
}

// The headless converter's fields take the texts over: the buffers going
// round between the chain and the fields stop growing once warm.
TEST(ChainAllocationTest, NoneOnceWarmInFieldsThatTakeTheTexts) {
  for (const char* locale : {"C.UTF-8", "de_DE.UTF-8"}) {
    ExpectNoAllocationOnceWarm<TakingTextFields>(
        LocaleSource::Fixed(SettingsOf(locale)), locale);
  }
}

// A source that fills a record, as tests and older callers write one: its
// result is kept and compared, not copied anew.
TEST(ChainAllocationTest, NoneOnceWarmWithASourceThatCopiesARecord) {
  const SettingsSnapshot german = SettingsOf("de_DE.UTF-8");
  ExpectNoAllocationOnceWarm(
      [german](TFormatSettings& settings) { settings = *german; },
      "copying de_DE");
}

TEST_F(LocaleFiles, NoneOnceWarmWithTheSystemDefaultLocale) {
  const std::vector<std::string> files = {
      (dir_ / "missing").string(), Write("locale", "LANG=de_DE.UTF-8\n")};
  auto system = std::make_shared<SystemDefaultSettings>(files);
  ExpectNoAllocationOnceWarm(
      LocaleSource::FromSnapshots([system] { return system->Current(); }),
      "system default de_DE from a file");
}

// --- the snapshots ----------------------------------------------------------

TEST_F(LocaleFiles, TheSameSnapshotUntilTheFileOrTheEnvironmentChanges) {
  const std::string path = Write("locale", "LANG=de_DE.UTF-8\n");
  SystemDefaultSettings system({path});
  const SettingsSnapshot german = system.Current();
  EXPECT_EQ(german->DecimalSeparator, u',');
  EXPECT_EQ(system.Current(), german);

  // The same size, another locale: told by the modification time.
  Write("locale", "LANG=fi_FI.UTF-8\n", 1800);
  const SettingsSnapshot finnish = system.Current();
  EXPECT_EQ(finnish->TimeSeparator, u'.');
  EXPECT_NE(finnish, german);
  EXPECT_EQ(system.Current(), finnish);

  // Rewritten with the same locale: read again, the same snapshot.
  Write("locale", "# again\nLANG=fi_FI.UTF-8\n");
  EXPECT_EQ(system.Current(), finnish);

  // Without LANG in the file the user's locale counts: the environment.
  Write("locale", "# no LANG\n");
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(system.Current()->DecimalSeparator, u',');
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_EQ(system.Current()->DecimalSeparator, u'.');
}

// A file modified just now is read at every look: a second change within the
// same tick of the file system's clock, same size, still shows.
TEST_F(LocaleFiles, AFreshFileIsReadEveryTime) {
  const std::string path = Write("locale", "LANG=de_DE.UTF-8\n", 0);
  SystemDefaultSettings system({path});
  EXPECT_EQ(system.Current()->DecimalSeparator, u',');
  struct stat before;
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  std::ofstream(path) << "LANG=C.UTF-8\n    ";  // the same size
  timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_EQ(system.Current()->DecimalSeparator, u'.');
}

// The settings the chain writes with are the snapshot itself, and a refill
// that brings the same settings keeps it; the fractional field's settings
// are derived from it once.
TEST(LocaleSourceTest, ARefillHandsOverTheSnapshot) {
  const SettingsSnapshot german = SettingsOf("de_DE.UTF-8");
  TextFields fields;
  ConversionChain chain(fields, LocaleSource::Fixed(german), FixedClock);
  fields.SetFieldText(Field::DateTime, u"2012-01-07 12:00:00");
  chain.actDate2FractionalExecute();
  EXPECT_EQ(&chain.Locale_Spec(), german.get()) << "refilled by actDate2Julian";
  EXPECT_EQ(fields.FieldText(Field::DateTimeFract), u"20120107.500");
  EXPECT_EQ(fields.FieldText(Field::JulianDate), u"2455934,00000000");

  // From the Julian field actDate2Fractional refills last.
  fields.SetFieldText(Field::JulianDate, u"2455934.5");
  chain.actJulian2DateExecute();
  const TFormatSettings* fractional = &chain.Locale_Spec();
  EXPECT_EQ(fractional->ShortDateFormat, u"yyyymmdd");
  EXPECT_EQ(fractional->DecimalSeparator, u',');
  EXPECT_EQ(german->ShortDateFormat, u"dd/mm/yyyy") << "left as it was";
  EXPECT_EQ(fields.FieldText(Field::NoradDate), u"12008.00000000");
  chain.actJulian2DateExecute();
  EXPECT_EQ(&chain.Locale_Spec(), fractional);
}

}  // namespace
}  // namespace orbenta
