#include "conversions/text_classifier.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "conversions/conversion_chain.h"
#include "conversions/conversions_test_support.h"
#include "conversions/element_set_line.h"
#include "conversions/text_fields.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

using test::Name;

TEST(FieldForTextTest, FindsTheFieldOfAText) {
  struct Row {
    std::u16string_view text;
    std::optional<Field> field;
  };
  const Row rows[] = {
      // ISO date-time: hyphens at 5 and 8.
      {u"2012-01-07 12:00:00", Field::DateTime},
      {u"2012-01-07", Field::DateTime},
      {u"abcd-ef-gh", Field::DateTime},  // digits are the conversion's task
      {u"2012-1-7", std::nullopt},       // second hyphen at 7
      {u"2012-01-7", Field::DateTime},
      {u"2012-011-07", std::nullopt},  // second hyphen at 9
      {u"-2012-01-07", std::nullopt},  // first hyphen at 1
      {u"2012-01", std::nullopt},      // no second hyphen
      // Julian date: "24" and the first "." at 8, any length.
      {u"2455934.5", Field::JulianDate},
      {u"2455934.50000000", Field::JulianDate},
      {u"2455934.", Field::JulianDate},
      {u"24abcde.xyz", Field::JulianDate},
      {u"2455934,5", std::nullopt},  // a comma is no "."
      {u"245593.45", std::nullopt},  // "." at 7
      {u"1455934.5", std::nullopt},  // does not start with "24"
      // Fractional day: "19" or "20" and the first "." at 9, any length.
      {u"20120107.500", Field::DateTimeFract},
      {u"20120107.5004", Field::DateTimeFract},  // the field keeps 12
      {u"20120107.", Field::DateTimeFract},
      {u"2012010.5", std::nullopt},
      {u"19991231.500", Field::DateTimeFract},
      {u"19991231.5", Field::DateTimeFract},
      {u"19000101.000", Field::DateTimeFract},
      {u"\t19570101.5\n", Field::DateTimeFract},
      {u"18991231.500", std::nullopt},  // neither 19 nor 20
      {u"21000101.500", std::nullopt},
      {u"1999123.5", std::nullopt},  // "." at 8
      {u"19991231,5", std::nullopt},
      // NORAD epoch: 14 characters, the first "." at 6.
      {u"12007.50000000", Field::NoradDate},
      {u"12007.5000000", std::nullopt},    // 13 characters
      {u"12007.500000000", std::nullopt},  // 15 characters
      {u"12007,50000000", std::nullopt},
      // Tests 2 and 3 fail on the place of the ".", test 4 matches.
      {u"24001.50000000", Field::NoradDate},
      {u"20001.50000000", Field::NoradDate},
      // Order: the first test that matches wins.
      {u"2400-01-.00000", Field::DateTime},
      {u"2012-01-07.500", Field::DateTime},
      // Trimmed at both ends: characters at or below U+0020.
      {u"  2455934.50000000\r\n", Field::JulianDate},
      {u"\t20120107.500\n", Field::DateTimeFract},
      {u"\x01\x1F 12007.50000000 \x7F", std::nullopt},  // U+007F stays
      {u"\n12007.50000000\n", Field::NoradDate},
      {u" 2012-01-07 12:00:00 ", Field::DateTime},
      {u"\u00A02455934.5", std::nullopt},  // a no-break space is not trimmed
      // Short and empty texts.
      {u"", std::nullopt},
      {u" \t\r\n", std::nullopt},
      {u"2", std::nullopt},
      {u"24", std::nullopt},
      {u"20", std::nullopt},
      {u".", std::nullopt},
      {std::u16string_view(u"\0\0002455934.5", 11), Field::JulianDate},
      {u"\xD800\x2D\xDC00", std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Name(FieldForText(row.text)), Name(row.field))
        << "text: " << Utf8FromUtf16(row.text);
  }
}

TEST(FieldForTextTest, LongTextsAreClassifiedByTheirBeginning) {
  EXPECT_EQ(Name(FieldForText(u"2455934.5" + std::u16string(100000, u'0'))),
            Name(Field::JulianDate));
  EXPECT_EQ(Name(FieldForText(std::u16string(100000, u' '))),
            Name(std::nullopt));
  EXPECT_EQ(Name(FieldForText(std::u16string(100000, u'-'))),
            Name(std::nullopt));
}

// A line 1 of an element set (checksum 7) and its line 2.
constexpr std::u16string_view kLine1 =
    u"1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
constexpr std::u16string_view kLine2 =
    u"2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

// What ClassifyText gives, with the part as the offset and length it has
// within the text classified: -1 when it views anything else.
struct Classified {
  std::optional<Field> field;
  std::ptrdiff_t offset = 0;
  std::size_t length = 0;
};

Classified Classify(std::u16string_view text) {
  const std::optional<ClassifiedText> classified = ClassifyText(text);
  if (!classified) return {};
  const std::ptrdiff_t offset = classified->text.data() - text.data();
  const bool inside =
      offset >= 0 &&
      static_cast<std::size_t>(offset) + classified->text.size() <= text.size();
  return {classified->field, inside ? offset : -1, classified->text.size()};
}

TEST(ClassifyTextTest, GivesTheFieldAndThePartOfTheText) {
  const std::u16string set = u"ISS (ZARYA)\r\n" + std::u16string(kLine1) +
                             u"\r\n" + std::u16string(kLine2) + u"\r\n";
  const std::u16string two_lines =
      std::u16string(kLine1) + u"\n" + std::u16string(kLine2);
  const std::u16string bad_sum = std::u16string(kLine1.substr(0, 68)) + u"8";
  // A text of one of the shapes followed by an element set.
  const std::u16string julian_then_set =
      u"2455934.5\n" + std::u16string(kLine1);
  struct Row {
    std::u16string_view text;
    std::optional<Field> field;
    std::ptrdiff_t offset;
    std::size_t length;
  };
  // clang-format off
  const Row rows[] = {
      // The four shapes: the whole text as given, blanks and line ends kept.
      {u" 2012-01-07 12:00:00\n", Field::DateTime,      0, 21},
      {u"\t20120107.500",          Field::DateTimeFract, 0, 13},
      {u"2455934.5\r\n",           Field::JulianDate,    0, 11},
      {u"12007.50000000 ",         Field::NoradDate,     0, 15},
      // An element set: the epoch of its first line 1, normalised into the
      // result's own storage (offset -1).
      {set,                        Field::NoradDate,    -1, 14},
      {two_lines,                  Field::NoradDate,    -1, 14},
      {kLine1,                     Field::NoradDate,    -1, 14},
      // A shape wins over an element line further on.
      {julian_then_set,            Field::JulianDate,    0, 79},
      // Nothing.
      {u"hello",                   std::nullopt,         0,  0},
      {u"",                        std::nullopt,         0,  0},
      {kLine2,                     std::nullopt,         0,  0},
      {bad_sum,                    std::nullopt,         0,  0},
  };
  // clang-format on
  for (const Row& row : rows) {
    const Classified classified = Classify(row.text);
    EXPECT_EQ(Name(classified.field), Name(row.field))
        << "text: " << Utf8FromUtf16(row.text);
    EXPECT_EQ(classified.offset, row.offset)
        << "text: " << Utf8FromUtf16(row.text);
    EXPECT_EQ(classified.length, row.length)
        << "text: " << Utf8FromUtf16(row.text);
  }
  // The epoch itself, also in a copy whose original is gone.
  EXPECT_EQ(ClassifyText(set)->text, u"08264.51782528");
  std::optional<ClassifiedText> copy;
  {
    const std::optional<ClassifiedText> original = ClassifyText(set);
    copy = original;
  }
  EXPECT_EQ(copy->text, u"08264.51782528");
  EXPECT_EQ(copy->text.data(), copy->formed->data());
}

// A line 1 with `epoch` in columns 19-32, its checksum made right.
std::u16string Line1With(std::u16string_view epoch) {
  std::u16string line(kLine1);
  line.replace(18, 14, epoch);
  const std::string ascii(line.begin(), line.end());
  line[68] = static_cast<char16_t>(u'0' + ElementLineChecksum(ascii));
  return line;
}

// The epoch of a line 1 is read by its columns, as python-sgp4 reads it
// (tests/data/element_epoch_fixture.tsv): a year written with a blank is
// that year, not the first two digits of what follows.
TEST(ClassifyTextTest, ElementSetEpochsReadAsPythonSgp4ReadsThem) {
  std::ifstream file(ORBENTA_TEST_DATA_DIR "/element_epoch_fixture.tsv");
  ASSERT_TRUE(file) << ORBENTA_TEST_DATA_DIR "/element_epoch_fixture.tsv";
  auto point = std::make_shared<TFormatSettings>();
  LoadLocaleSettingsByName("C.UTF-8", *point);
  std::string row;
  int rows = 0;
  while (std::getline(file, row)) {
    if (row.empty() || row[0] == '#') continue;
    const std::size_t tab1 = row.find('\t');
    const std::size_t tab2 = row.find('\t', tab1 + 1);
    const std::u16string columns = Utf16FromUtf8(row.substr(0, tab1));
    const std::string year = row.substr(tab1 + 1, tab2 - tab1 - 1);
    const std::u16string julian = Utf16FromUtf8(row.substr(tab2 + 1));
    const std::u16string line1 = Line1With(columns);
    const std::optional<ClassifiedText> classified =
        ClassifyText(line1 + u"\n" + std::u16string(kLine2));
    ASSERT_TRUE(classified.has_value()) << row;
    EXPECT_EQ(classified->field, Field::NoradDate) << row;
    // The blanks of year and day became zeros; the rest is as written.
    ASSERT_EQ(classified->text.size(), columns.size()) << row;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      EXPECT_EQ(classified->text[i], columns[i] == u' ' ? u'0' : columns[i])
          << row << " column " << i + 19;
    }
    TextFields fields;
    ConversionChain chain(fields, LocaleSource::Fixed(point),
                          [] { return 40915.0; });
    fields.SetFieldText(Field::NoradDate, classified->text);
    chain.ConvertFrom(Field::NoradDate);
    EXPECT_EQ(fields.Message(), u"") << row;
    EXPECT_EQ(fields.FieldText(Field::JulianDate), julian) << row;
    EXPECT_EQ(Utf8FromUtf16(fields.FieldText(Field::DateTime).substr(0, 4)),
              year)
        << row;
    ++rows;
  }
  EXPECT_EQ(rows, 15);
}

// OMM records as the publishers write them, each holding ISS's element set
// of kLine1 first (its EPOCH on the 864 us grid) and VANGUARD 1 second.
constexpr std::u16string_view kCelesTrakJson =
    u"[{\"OBJECT_NAME\":\"ISS (ZARYA)\",\"OBJECT_ID\":\"1998-067A\","
    u"\"EPOCH\":\"2008-09-20T12:25:40.104192\",\"MEAN_MOTION\":15.72125391,"
    u"\"ECCENTRICITY\":0.0006703,\"NORAD_CAT_ID\":25544,\"BSTAR\":-1.1606e-5},"
    u"{\"OBJECT_NAME\":\"VANGUARD 1\",\"NORAD_CAT_ID\":5,"
    u"\"EPOCH\":\"2024-05-01T00:00:00.000000\"}]";
constexpr std::u16string_view kSpaceTrackJson =
    u"{\n  \"CCSDS_OMM_VERS\": \"2.0\",\n  \"OBJECT_NAME\": \"ISS (ZARYA)\",\n"
    u"  \"NORAD_CAT_ID\": \"25544\",\n  \"DECAYED\": null,\n"
    u"  \"EPOCH\": \"2008-09-20T12:25:40.104192\"\n}\n";
constexpr std::u16string_view kSpaceTrackXml =
    u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    u"<ndm xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    u"<omm id=\"CCSDS_OMM_VERS\" version=\"2.0\">\n"
    u"<header><CREATION_DATE/><ORIGINATOR/></header>\n<body>\n<segment>\n"
    u"<metadata><OBJECT_NAME>ISS (ZARYA)</OBJECT_NAME>"
    u"<OBJECT_ID>1998-067A</OBJECT_ID></metadata>\n"
    u"<data><meanElements><EPOCH>2008-09-20T12:25:40.104192</EPOCH>"
    u"<MEAN_MOTION>15.72125391</MEAN_MOTION></meanElements>"
    u"<tleParameters><NORAD_CAT_ID>25544</NORAD_CAT_ID></tleParameters>"
    u"</data>\n</segment>\n</body>\n</omm>\n</ndm>\n";
constexpr std::u16string_view kKvn =
    u"CCSDS_OMM_VERS = 2.0\r\nCOMMENT GENERATED VIA SPACE-TRACK.ORG API\r\n"
    u"CREATION_DATE = 2008-09-21T00:00:00\r\nORIGINATOR = 18 SPCS\r\n"
    u"OBJECT_NAME = ISS (ZARYA)\r\nOBJECT_ID = 1998-067A\r\n"
    u"CENTER_NAME = EARTH\r\nREF_FRAME = TEME\r\nTIME_SYSTEM = UTC\r\n"
    u"MEAN_ELEMENT_THEORY = SGP4\r\n"
    u"EPOCH = 2008-09-20T12:25:40.104192\r\n"
    u"MEAN_MOTION = 15.72125391 [rev/day]\r\nNORAD_CAT_ID = 25544\r\n";
constexpr std::u16string_view kCelesTrakCsv =
    u"OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,NORAD_CAT_ID\r\n"
    u"ISS (ZARYA),1998-067A,2008-09-20T12:25:40.104192,15.72125391,25544\r\n"
    u"VANGUARD 1,1958-002B,2024-05-01T00:00:00.000000,10.85,5\r\n";
constexpr std::u16string_view kSpaceTrackCsv =
    u"\"CCSDS_OMM_VERS\",\"OBJECT_NAME\",\"NORAD_CAT_ID\",\"EPOCH\"\n"
    u"\"2.0\",\"ISS (ZARYA)\",\"25544\",\"2008-09-20T12:25:40.104192\"\n";

TEST(ClassifyTextTest, AnOmmRecordGivesTheEpochOfItsFirstRecord) {
  // The first record without an EPOCH, or with one that does not read: the
  // next one counts.
  const std::u16string second_counts =
      u"[{\"OBJECT_NAME\":\"NO EPOCH\"},{\"EPOCH\":\"2008-02-30T00:00:00\"},"
      u"{\"EPOCH\":\"2008-09-20T12:25:40.104192\"}]";
  struct Row {
    std::u16string_view text;
    std::optional<Field> field;
    std::u16string_view epoch;
  };
  // clang-format off
  const Row rows[] = {
      // The four encodings in both publishers' flavours.
      {kCelesTrakJson,  Field::NoradDate, u"08264.51782528"},
      {kSpaceTrackJson, Field::NoradDate, u"08264.51782528"},
      {kSpaceTrackXml,  Field::NoradDate, u"08264.51782528"},
      {kKvn,            Field::NoradDate, u"08264.51782528"},
      {kCelesTrakCsv,   Field::NoradDate, u"08264.51782528"},
      {kSpaceTrackCsv,  Field::NoradDate, u"08264.51782528"},
      {second_counts,   Field::NoradDate, u"08264.51782528"},
      // JSON Lines, and a record copied with blanks around it.
      {u"\n  {\"EPOCH\": \"2008-264T12:25:40.104192Z\"}\n{\"EPOCH\": \"x\"}\n",
                        Field::NoradDate, u"08264.51782528"},
      // Outside 1957-2056 the epoch enters as its Julian text.
      {u"{\"EPOCH\":\"2070-01-01T00:00:00\"}",
                        Field::JulianDate, u"2477112.50000000"},
      {u"{\"EPOCH\":\"1956-12-31T12:00:00\"}",
                        Field::JulianDate, u"2435839.00000000"},
      {u"{\"EPOCH\":\"2056-12-31T23:59:59.9999\"}",
                        Field::JulianDate, u"2472364.50000000"},
      // The last grid point of the era, and one between grid points.
      {u"{\"EPOCH\":\"2056-12-31T23:59:59.999136\"}",
                        Field::NoradDate, u"56366.99999999"},
      {u"{\"EPOCH\":\"1957-01-01T00:00:00.000432\"}",
                        Field::NoradDate, u"57001.00000000"},
      // OMM with no record that checks out.
      {u"{\"OBJECT_NAME\":\"ISS (ZARYA)\"}",    std::nullopt, u""},
      {u"[{\"EPOCH\":\"2008-09-20 12:25\"}]",     std::nullopt, u""},
      {u"[]",                                   std::nullopt, u""},
      {u"OBJECT_NAME,EPOCH\r\n",                std::nullopt, u""},
      {u"<html><body>EPOCH</body></html>",      std::nullopt, u""},
      {u"{\"EPOCH\":",                          std::nullopt, u""},
  };
  // clang-format on
  for (const Row& row : rows) {
    const std::optional<ClassifiedText> classified = ClassifyText(row.text);
    EXPECT_EQ(
        Name(classified ? std::optional(classified->field) : std::nullopt),
        Name(row.field))
        << "text: " << Utf8FromUtf16(row.text);
    if (!classified || !row.field) continue;
    EXPECT_EQ(Utf8FromUtf16(classified->text), Utf8FromUtf16(row.epoch))
        << "text: " << Utf8FromUtf16(row.text);
  }
}

TEST(ClassifyTextTest, ShapesAndElementSetsComeBeforeOmm) {
  // A bare epoch text has the ISO shape: the whole text, into the ISO field.
  const std::u16string_view epoch = u"2008-09-20T12:25:40.104192";
  EXPECT_EQ(Name(ClassifyText(epoch)->field), Name(Field::DateTime));
  EXPECT_EQ(ClassifyText(epoch)->text.data(), epoch.data());
  // A KVN line of the EPOCH alone is no record (no CCSDS_OMM_VERS first).
  EXPECT_FALSE(ClassifyText(u"EPOCH = 2008-09-20T12:25:40.104192"));
  // An element set comes before an OMM record that follows it.
  const std::u16string set_then_omm =
      std::u16string(kLine1) + u"\n" + std::u16string(kLine2) + u"\n" +
      std::u16string(u"{\"EPOCH\":\"2070-01-01T00:00:00\"}");
  const std::optional<ClassifiedText> classified = ClassifyText(set_then_omm);
  ASSERT_TRUE(classified.has_value());
  EXPECT_EQ(Name(classified->field), Name(Field::NoradDate));
  EXPECT_EQ(classified->text, kLine1.substr(18, 14));
  // A Space-Track record with its own TLE lines inside: read as OMM, since
  // its line 1 does not begin a line.
  const std::u16string with_tle_lines =
      u"[{\"EPOCH\":\"2070-01-01T00:00:00\",\"TLE_LINE1\":\"" +
      std::u16string(kLine1) + u"\"}]";
  EXPECT_EQ(Name(ClassifyText(with_tle_lines)->field), Name(Field::JulianDate));
}

TEST(ClassifyTextTest, AnOmmEpochIsOwnedAndOutlivesItsText) {
  std::optional<ClassifiedText> copy;
  {
    std::u16string text(kCelesTrakJson);
    const std::optional<ClassifiedText> classified = ClassifyText(text);
    ASSERT_TRUE(classified.has_value());
    copy = classified;
    text.assign(text.size(), u'x');  // the copied text changes and goes
  }
  EXPECT_EQ(copy->text, u"08264.51782528");
  ClassifiedText moved = std::move(*copy);
  copy.reset();
  EXPECT_EQ(moved.text, u"08264.51782528");
}

// A copied archive: 10,000 records and more, of which only the first is read.
// What follows it may even be broken off: the first record's end is where
// reading stops.
TEST(ClassifyTextTest, ALargeOmmArrayIsReadToItsFirstRecordOnly) {
  std::u16string archive = u"[";
  for (int i = 0; i < 10000; ++i) {
    archive += u"{\"OBJECT_NAME\":\"OBJECT\",\"NORAD_CAT_ID\":" +
               std::u16string(u"25544") +
               u",\"EPOCH\":\"2008-09-20T12:25:40.104192\","
               u"\"MEAN_MOTION\":15.72125391,\"ECCENTRICITY\":0.0006703,"
               u"\"INCLINATION\":51.6416,\"RA_OF_ASC_NODE\":247.4627},";
  }
  archive += u"{\"EPOCH\":";  // broken off
  const std::optional<ClassifiedText> classified = ClassifyText(archive);
  ASSERT_TRUE(classified.has_value());
  EXPECT_EQ(Name(classified->field), Name(Field::NoradDate));
  EXPECT_EQ(classified->text, u"08264.51782528");
  // Non-ASCII names, and a record that reaches over the first block.
  std::u16string long_first =
      u"[{\"OBJECT_NAME\":\"\u00C9TOILE \U0001F6F0\",\"COMMENT\":\"" +
      std::u16string(200000, u'\u00E9') +
      u"\",\"EPOCH\":\"2008-09-20T12:25:40.104192\"}]";
  const std::optional<ClassifiedText> long_classified =
      ClassifyText(long_first);
  ASSERT_TRUE(long_classified.has_value());
  EXPECT_EQ(long_classified->text, u"08264.51782528");
}

}  // namespace
}  // namespace orbenta
