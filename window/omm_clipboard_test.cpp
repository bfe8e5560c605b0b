// Copied OMM records, from another program: the epoch of the first record
// lands in its field, converts and tints the field.
#include <gtest/gtest.h>

#include <QString>

#include "conversions/text_fields.h"
#include "window/qstring_utf16.h"
#include "window/window_test_support.h"

namespace orbenta {
namespace {

// The four fields and the message after the chain converts `text` from
// `field` with every field empty before.
WindowTexts ChainFrom(Field field, std::u16string_view text) {
  TextFields fields;
  ConversionChain chain(fields, PointLocale, FixedNow);
  fields.SetFieldText(field, text);
  chain.ConvertFrom(field);
  auto q = [&](Field f) { return ToQString(fields.FieldText(f)); };
  return {q(Field::DateTime), q(Field::DateTimeFract), q(Field::JulianDate),
          q(Field::NoradDate), ToQString(fields.Message())};
}

// CelesTrak's JSON: an array of objects, numbers as numbers. The first
// record is a six-digit object, which has no two-line form.
constexpr char kCelesTrakJson[] =
    R"([{"OBJECT_NAME":"STARLINK-39021","OBJECT_ID":"2026-154K",)"
    R"("EPOCH":"2026-08-14T06:13:33.786912","MEAN_MOTION":15.06394231,)"
    R"("ECCENTRICITY":0.0001422,"INCLINATION":53.1594,"RA_OF_ASC_NODE":)"
    R"(12.0912,"ARG_OF_PERICENTER":88.4281,"MEAN_ANOMALY":271.6874,)"
    R"("EPHEMERIS_TYPE":0,"CLASSIFICATION_TYPE":"U","NORAD_CAT_ID":270412,)"
    R"("ELEMENT_SET_NO":999,"REV_AT_EPOCH":1021,"BSTAR":0.00031415,)"
    R"("MEAN_MOTION_DOT":0.00012031,"MEAN_MOTION_DDOT":0},)"
    R"j({"OBJECT_NAME":"ISS (ZARYA)","NORAD_CAT_ID":25544,)j"
    R"("EPOCH":"2008-09-20T12:25:40.104192"}])";

// Space-Track's XML: an ndm document of omm elements, in a namespace.
constexpr char kSpaceTrackXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ndm xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="https://sanaregistry.org/r/ndmxml_unqualified/ndmxml-2.0.0-master-2.0.xsd">
<omm id="CCSDS_OMM_VERS" version="2.0">
<header><CREATION_DATE>2000-06-28T04:11:02</CREATION_DATE><ORIGINATOR>18 SPCS</ORIGINATOR></header>
<body>
<segment>
<metadata><OBJECT_NAME>VANGUARD 1</OBJECT_NAME><OBJECT_ID>1958-002B</OBJECT_ID><CENTER_NAME>EARTH</CENTER_NAME><REF_FRAME>TEME</REF_FRAME><TIME_SYSTEM>UTC</TIME_SYSTEM><MEAN_ELEMENT_THEORY>SGP4</MEAN_ELEMENT_THEORY></metadata>
<data><meanElements><EPOCH>2000-06-27T18:50:19.733568</EPOCH><MEAN_MOTION>10.82419157</MEAN_MOTION><ECCENTRICITY>0.1859667</ECCENTRICITY></meanElements>
<tleParameters><EPHEMERIS_TYPE>0</EPHEMERIS_TYPE><CLASSIFICATION_TYPE>U</CLASSIFICATION_TYPE><NORAD_CAT_ID>5</NORAD_CAT_ID><ELEMENT_SET_NO>475</ELEMENT_SET_NO></tleParameters></data>
</segment>
</body>
</omm>
</ndm>
)";

// KVN, as Space-Track writes it: units in brackets, CRLF line ends.
constexpr char kKvn[] =
    "CCSDS_OMM_VERS = 2.0\r\n"
    "COMMENT GENERATED VIA SPACE-TRACK.ORG API\r\n"
    "CREATION_DATE = 2025-01-01T04:12:51\r\n"
    "ORIGINATOR = 18 SPCS\r\n"
    "\r\n"
    "OBJECT_NAME = ISS (ZARYA)\r\n"
    "OBJECT_ID = 1998-067A\r\n"
    "CENTER_NAME = EARTH\r\n"
    "REF_FRAME = TEME\r\n"
    "TIME_SYSTEM = UTC\r\n"
    "MEAN_ELEMENT_THEORY = SGP4\r\n"
    "\r\n"
    "EPOCH = 2024-12-31T23:59:59.999136\r\n"
    "MEAN_MOTION = 15.50103472 [rev/day]\r\n"
    "ECCENTRICITY = 0.0006703\r\n"
    "INCLINATION = 51.6416 [deg]\r\n"
    "NORAD_CAT_ID = 25544\r\n";

// CelesTrak's CSV: a header naming the columns, then a row per record.
constexpr char kCelesTrakCsv[] =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,"
    "RA_OF_ASC_NODE,ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,"
    "CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,"
    "MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\n"
    "CALSPHERE 1,1964-063C,2019-01-01T00:00:00.004320,13.73562826,.0026854,"
    "90.1654,31.4561,82.1176,30.2331,0,U,900,999,99981,.00022396,"
    "2.45e-6,0\r\n"
    "ISS (ZARYA),1998-067A,2008-09-20T12:25:40.104192,15.72125391,.0006703,"
    "51.6416,247.4627,130.536,325.0288,0,U,25544,292,56353,-.000011606,"
    "-.00002182,0\r\n";

TEST_F(WindowTest, ACopiedOmmRecordGivesTheEpochOfItsFirstRecord) {
  struct Row {
    const char* what;
    const char* copied;
    Field field;
    std::u16string_view epoch;
  };
  // clang-format off
  const Row rows[] = {
      {"CelesTrak JSON array",  kCelesTrakJson, Field::NoradDate, u"26226.25941883"},
      {"Space-Track XML",       kSpaceTrackXml, Field::NoradDate, u"00179.78495062"},
      {"KVN block",             kKvn,           Field::NoradDate, u"24366.99999999"},
      {"CSV with its header",   kCelesTrakCsv,  Field::NoradDate, u"19001.00000005"},
      // Beyond 2056: the Julian field.
      {"JSON object of 2070",   R"({"EPOCH": "2070-01-01T00:00:00Z"})",
                                                Field::JulianDate, u"2477112.50000000"},
  };
  // clang-format on
  const WindowTexts before{"earlier", "earlier", "earlier", "earlier", ""};
  for (const Row& row : rows) {
    SetTexts(before);
    EXPECT_TRUE(CopyAndWait(QByteArray(row.copied))) << row.what;
    const WindowTexts after = TextsOf(*form_);
    EXPECT_EQ(after, ChainFrom(row.field, row.epoch)) << row.what;
    EXPECT_EQ(after.message, "") << row.what;
    std::array<bool, 4> tint{};
    tint[static_cast<std::size_t>(row.field)] = true;
    EXPECT_EQ(TintsOf(*form_), tint) << row.what;
  }
  // The epochs of the two-line era come back exactly through the chain.
  SetTexts({});
  ASSERT_TRUE(CopyAndWait(QByteArray(kCelesTrakJson)));
  EXPECT_EQ(TextsOf(*form_),
            (WindowTexts{"2026-08-14 06:13:33", "20260814.259",
                         "2461266.75941883", "26226.25941883", ""}));
}

TEST_F(WindowTest, OmmWithoutAUsableRecordChangesNothing) {
  const WindowTexts before{"2012-01-07 13:27:09", "20120107.560",
                           "2455934.06052083", "12007.56052083", ""};
  const char* const copied[] = {
      R"j([{"OBJECT_NAME":"ISS (ZARYA)","NORAD_CAT_ID":25544}])j",
      R"({"EPOCH":"2008-09-20 12:25:40"})",
      "CCSDS_OMM_VERS = 2.0\nOBJECT_NAME = ISS (ZARYA)\n",
      "OBJECT_NAME,EPOCH\n",
};
for (const char* text : copied) {
  SetTexts(before);
  EXPECT_FALSE(CopyAndWait(QByteArray(text))) << text;
  EXPECT_EQ(TextsOf(*form_), before) << text;
  EXPECT_EQ(TintsOf(*form_), (std::array<bool, 4>{})) << text;
}
}

}  // namespace
}  // namespace orbenta
