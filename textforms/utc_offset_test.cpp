#include "textforms/utc_offset.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "calendar/errors.h"
#include "textforms/date_time_reader.h"
#include "textforms/date_time_test_support.h"

namespace orbenta {
namespace {

using test::FinnishIsoSettings;
using test::IsoSettings;
using test::U8;

constexpr Word kYear = 2025;

TEST(SplitUtcOffsetTest, FindsAnOffsetOnlyAfterATime) {
  struct Row {
    std::u16string text;
    std::u16string local;  // the text before the offset
    int minutes;
    bool has_offset;
  };
  // clang-format off
  const Row rows[] = {
      // The three forms, with and without a blank before.
      {u"2012-01-07 13:27:09+05:00", u"2012-01-07 13:27:09", 300, true},
      {u"2012-01-07 13:27:09 -0330", u"2012-01-07 13:27:09 ", -210, true},
      {u"2012-01-07 13:27:09+02", u"2012-01-07 13:27:09", 120, true},
      {u"2012-01-07T13:27:09.123-00:00 ", u"2012-01-07T13:27:09.123", 0, true},
      {u"13:27 +14:00", u"13:27 ", 840, true},
      {u"13:27-14", u"13:27", -840, true},
      {u"2012-007 13:27:09+0545", u"2012-007 13:27:09", 345, true},
      // No offset: a date's own '-', no time before, 'Z', other text after.
      {u"2012-01-07", u"2012-01-07", 0, false},
      {u"2012-01-07 -05", u"2012-01-07 -05", 0, false},
      {u"2012-01-07 13:27:09Z", u"2012-01-07 13:27:09Z", 0, false},
      {u"2012-01-07 13:27:09 UTC", u"2012-01-07 13:27:09 UTC", 0, false},
      {u"2012-01-07 13:27:09+5", u"2012-01-07 13:27:09+5", 0, false},
      {u"2012-01-07 13:27:09+053", u"2012-01-07 13:27:09+053", 0, false},
      {u"2012-01-07 13:27:09+05:0", u"2012-01-07 13:27:09+05:0", 0, false},
      {u"2012-01-07 13:27:09+05:00x", u"2012-01-07 13:27:09+05:00x", 0, false},
      {u"2012-01-07 1:30 PM+05", u"2012-01-07 1:30 PM+05", 0, false},
      {u"2455934.5", u"2455934.5", 0, false},
      {u"", u"", 0, false},
  };
  // clang-format on
  for (const Row& row : rows) {
    const auto split = SplitUtcOffset(row.text);
    ASSERT_TRUE(split.has_value()) << "text: " << U8(row.text);
    EXPECT_EQ(split->local, row.local) << "text: " << U8(row.text);
    EXPECT_EQ(split->minutes, row.minutes) << "text: " << U8(row.text);
    EXPECT_EQ(split->has_offset, row.has_offset) << "text: " << U8(row.text);
  }
  // The UTF-8 form finds the same.
  const auto split8 = SplitUtcOffset(std::string_view("2012-007 13:27 -0330"));
  ASSERT_TRUE(split8.has_value());
  EXPECT_EQ(split8->local, "2012-007 13:27 ");
  EXPECT_EQ(split8->minutes, -210);
  // Under a locale whose time separator is '.', its times have offsets too.
  const auto finnish = SplitUtcOffset(u"2012-01-07 13.27.09+02:00", u'.');
  ASSERT_TRUE(finnish.has_value());
  EXPECT_EQ(finnish->minutes, 120);
}

TEST(SplitUtcOffsetTest, RejectsOffsetsOutOfRange) {
  for (const std::u16string_view text :
       {u"2012-01-07 13:27:09+14:01", u"2012-01-07 13:27:09-1401",
        u"2012-01-07 13:27:09+15", u"2012-01-07 13:27:09 -99:00",
        u"2012-01-07 13:27:09+05:60", u"2012-01-07 13:27:09-0099",
        u"13:27+00:60"}) {
    EXPECT_FALSE(SplitUtcOffset(text).has_value()) << "text: " << U8(text);
  }
  EXPECT_FALSE(SplitUtcOffset(std::string_view("13:27+15")).has_value());
}

TDateTime Read(std::u16string_view text, const TFormatSettings& settings) {
  return ParseUtcDateTimeText(text, settings, [] { return kYear; });
}

// What stands before the first digit plays no part: a colon in 'Date:' is no
// time, so an offset needs a time after the first digit. Each text reads as
// `same` does, read without a prefix; a date alone is read as before, and
// its '+05' or '-05' is the time the first digit after a date starts.
TEST(ParseUtcDateTimeTextTest, TextBeforeTheFirstDigitMakesNoTime) {
  struct Row {
    std::u16string text;
    std::u16string same;
    bool has_offset;
  };
  // clang-format off
  const Row rows[] = {
      // Dates alone, with and without a prefix; no offset in any.
      {u"Date: 2012-01-07", u"2012-01-07", false},
      {u"Date:2012-01-07", u"2012-01-07", false},
      {u"Date 2012-01-07", u"2012-01-07", false},
      {u"Date: 2012-01-07 ", u"2012-01-07", false},
      {u"Date (UTC): 2012-01-07", u"2012-01-07", false},
      // A date and a sign: the digits after it are a time, not an offset.
      {u"Date: 2012-01-07+05", u"2012-01-07 05:00", false},
      {u"Date: 2012-01-07 -03", u"2012-01-07 03:00", false},
      {u"2012-01-07+05", u"2012-01-07 05:00", false},
      {u"Date:2012-01-07-05", u"2012-01-07 05:00", false},
      // Dates with times, with and without an offset.
      {u"Date: 2012-01-07 13:27:09", u"2012-01-07 13:27:09", false},
      {u"Date: 2012-01-07 13:27:09+05", u"2012-01-07 08:27:09", true},
      {u"Date: 2012-01-07 13:27:09 -0330", u"2012-01-07 16:57:09", true},
      {u"Date: 2012-01-07T13:27+05:00", u"2012-01-07 08:27", true},
      {u"Date: 2012-01-07 13:27:09Z", u"2012-01-07 13:27:09", false},
  };
  // clang-format on
  // The value, or nothing when the text fails.
  const auto value = [](std::u16string_view text,
                        const TFormatSettings& settings) {
    try {
      return std::optional<TDateTime>(Read(text, settings));
    } catch (const EConvertError&) {
      return std::optional<TDateTime>();
    }
  };
  for (const Row& row : rows) {
    const auto split = SplitUtcOffset(row.text);
    ASSERT_TRUE(split.has_value()) << "text: " << U8(row.text);
    EXPECT_EQ(split->has_offset, row.has_offset) << "text: " << U8(row.text);
    const std::optional<TDateTime> same = value(row.same, IsoSettings());
    ASSERT_TRUE(same.has_value()) << "text: " << U8(row.same);
    EXPECT_EQ(value(row.text, IsoSettings()), same) << "text: " << U8(row.text);
  }
  // Nor does a prefix make an offset of what is no time without it.
  for (const std::u16string_view text :
       {u"2012-01-07 -0330", u"Date: 2012-01-07 -0330"}) {
    EXPECT_THROW(Read(text, IsoSettings()), EConvertError) << U8(text);
  }
  // The same for a locale's own time separator before the first digit.
  EXPECT_EQ(value(u"Pvm. 2012-01-07+02", FinnishIsoSettings()),
            value(u"2012-01-07 02.00", FinnishIsoSettings()));
  EXPECT_EQ(value(u"Pvm. 2012-01-07 13.27+02", FinnishIsoSettings()),
            value(u"2012-01-07 11.27", FinnishIsoSettings()));
}

// An offset text reads as exactly the UTC text: the same value to the bit.
TEST(ParseUtcDateTimeTextTest, GivesTheInstantInUtc) {
  struct Row {
    std::u16string text;
    std::u16string utc;
  };
  // clang-format off
  const Row rows[] = {
      {u"2012-01-07 13:27:09+05:00", u"2012-01-07 08:27:09"},
      {u"2012-01-07 13:27:09 +05:00", u"2012-01-07 08:27:09"},
      {u"2012-01-07 13:27:09-0330", u"2012-01-07 16:57:09"},
      {u"2012-01-07 13:27:09 +02", u"2012-01-07 11:27:09"},
      {u"2012-01-07 13:27:09.5+05:00", u"2012-01-07 08:27:09.5"},
      {u"2012-01-07 13:27:09Z", u"2012-01-07 13:27:09"},
      {u"2012-01-07 13:27:09 UTC", u"2012-01-07 13:27:09"},
      // Across midnight, the end of a month, of a leap February, of a year.
      {u"2012-01-07 01:00+02", u"2012-01-06 23:00"},
      {u"2012-01-31 23:30-01:00", u"2012-02-01 00:30"},
      {u"2012-03-01 00:00+00:01", u"2012-02-29 23:59"},
      {u"2012-12-31 23:59:59.999-14:00", u"2013-01-01 13:59:59.999"},
      // Before 1899-12-30, where the time of day counts the other way.
      {u"1800-01-01 06:00+12:00", u"1799-12-31 18:00"},
      {u"0001-01-01 12:00+12:00", u"0001-01-01 00:00"},
      {u"9999-12-31 12:00-11:59", u"9999-12-31 23:59"},
      // A time alone lies on 1899-12-30.
      {u"01:00+02:00", u"1899-12-29 23:00"},
  };
  // clang-format on
  for (const Row& row : rows) {
    EXPECT_EQ(Read(row.text, IsoSettings()), Read(row.utc, IsoSettings()))
        << "text: " << U8(row.text);
  }
  EXPECT_EQ(Read(u"2012-01-07 13.27.09+02:00", FinnishIsoSettings()),
            Read(u"2012-01-07 11.27.09", FinnishIsoSettings()));
}

TEST(ParseUtcDateTimeTextTest, FailsOutOfRange) {
  for (const std::u16string_view text :
       {u"2012-01-07 13:27:09+14:30", u"2012-01-07 13:27:09+05:75"}) {
    EXPECT_THROW(Read(text, IsoSettings()), EConvertError) << U8(text);
    try {
      Read(text, IsoSettings());
    } catch (const EOutOfRange&) {
      ADD_FAILURE() << "a bad offset is no range failure: " << U8(text);
    } catch (const EConvertError&) {
    }
  }
  // The offset moves the instant out of the calendar.
  EXPECT_THROW(Read(u"0001-01-01 00:30+01:00", IsoSettings()), EOutOfRange);
  EXPECT_THROW(Read(u"9999-12-31 23:00-01:00", IsoSettings()), EOutOfRange);
}

// Every offset in quarter hours over instants around the turns of days,
// months and years, against std::chrono's arithmetic: the offset text reads
// as the UTC text that std::chrono writes.
TEST(ParseUtcDateTimeTextTest, AgreesWithChronoForEveryQuarterHour) {
  namespace chr = std::chrono;
  const chr::sys_seconds instants[] = {
      chr::sys_days{chr::year{2012} / 1 / 1} + chr::minutes{5},
      chr::sys_days{chr::year{2012} / 2 / 29} + chr::hours{23},
      chr::sys_days{chr::year{1899} / 12 / 30} + chr::hours{3},
      chr::sys_days{chr::year{1600} / 3 / 1} + chr::seconds{59},
      chr::sys_days{chr::year{2056} / 12 / 31} + chr::hours{22}};
  for (const chr::sys_seconds local : instants) {
    for (int minutes = -kMaxUtcOffsetMinutes; minutes <= kMaxUtcOffsetMinutes;
         minutes += 15) {
      const auto text_of = [](chr::sys_seconds t) {
        const chr::sys_days day = chr::floor<chr::days>(t);
        const chr::year_month_day date{day};
        const chr::hh_mm_ss time{t - day};
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d",
                      static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()),
                      static_cast<unsigned>(date.day()),
                      static_cast<int>(time.hours().count()),
                      static_cast<int>(time.minutes().count()),
                      static_cast<int>(time.seconds().count()));
        return std::u16string(buffer,
                              buffer + std::char_traits<char>::length(buffer));
      };
      char offset[16];
      std::snprintf(offset, sizeof offset, "%c%02d:%02d",
                    minutes < 0 ? '-' : '+', std::abs(minutes) / 60,
                    std::abs(minutes) % 60);
      const std::u16string text =
          text_of(local) + std::u16string(offset, offset + 6);
      const std::u16string utc = text_of(local - chr::minutes{minutes});
      EXPECT_EQ(Read(text, IsoSettings()), Read(utc, IsoSettings()))
          << "text: " << U8(text) << " utc: " << U8(utc);
    }
  }
}

}  // namespace
}  // namespace orbenta
