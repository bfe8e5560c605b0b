// The element set of a copied text: found as the clipboard watcher finds
// its epoch, kept, and written in each form as the publishers write it.
#include "conversions/copied_element_set.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "conversions/element_set_line.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

const OmmHeader kHeader = {"2026-12-17T06:26:10", "Orbenta"};

// A file of tests/data/element-sets/published, as UTF-16.
std::u16string Published(const char* file) {
  std::ifstream in(std::string(ORBENTA_TEST_DATA_DIR) +
                   "/element-sets/published/" + file);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_FALSE(text.str().empty()) << file;
  return Utf16FromUtf8(text.str());
}

// A published two-line set as the writer lays one out: the name without
// the blanks that pad it, line ends "\n"; `zero_sign` for an exponent 0
// (OMM does not carry the publisher's sign of it), the checksums made anew.
std::string Canonical(const char* file, char zero_sign = 0) {
  std::istringstream in(Utf8FromUtf16(Published(file)));
  std::string name, line1, line2;
  std::getline(in, name);
  std::getline(in, line1);
  std::getline(in, line2);
  if (zero_sign != 0) {
    // Columns 46-50 and 55-59 the mantissas, 51 and 60 the exponents' signs.
    for (const std::size_t mantissa : {std::size_t{45}, std::size_t{54}}) {
      if (line1.compare(mantissa, 5, "00000") == 0) {
        line1[mantissa + 5] = zero_sign;
      }
    }
    line1.back() = static_cast<char>('0' + ElementLineChecksum(line1));
  }
  return std::string(ElementSetName(name)) + "\n" + line1 + "\n" + line2 + "\n";
}

std::string WithCrLf(std::string text) {
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos;
       at += 2) {
    text.insert(at, "\r");
  }
  return text;
}

TEST(CopiedElementSetTest, TwoLineSetsFromEveryKindOfCopy) {
  struct Case {
    const char* what;
    std::u16string text;
    std::string tle;
  };
  const std::u16string iss_tle = Published("celestrak-iss-2024.tle");
  const std::string iss = Canonical("celestrak-iss-2024.tle");
  const Case cases[] = {
      {"a published three-line set", iss_tle, iss},
      {"CelesTrak's JSON of the same set", Published("celestrak-iss-2024.json"),
       iss},
      {"CelesTrak's XML", Published("celestrak-vanguard-2020.xml"),
       Canonical("celestrak-vanguard-2020.tle", '+')},
      {"the set in a whole catalogue: the first",
       iss_tle + Published("celestrak-vanguard-2020.tle"), iss},
      {"with Windows line ends, after a line of prose",
       Utf16FromUtf8("Today's set:\r\n" + WithCrLf(iss)), iss},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto set = CopiedElementSet::Read(c.text);
    ASSERT_TRUE(set.has_value());
    const CopiedElementSet::Written written =
        set->WrittenAs(ElementSetForm::kTle, kHeader);
    EXPECT_EQ(written.problem, "");
    EXPECT_EQ(written.text, c.tle);
  }
}

// A form that cannot hold the set says why, and the others still write it.
TEST(CopiedElementSetTest, WhatAFormCannotHoldIsRefused) {
  std::u16string six_digits = Published("celestrak-saramago-2026.json");
  const std::size_t at = six_digits.find(u"100000");
  ASSERT_NE(at, std::u16string::npos);
  six_digits.replace(at, 6, u"412345");
  const auto set = CopiedElementSet::Read(six_digits);
  ASSERT_TRUE(set.has_value());
  EXPECT_EQ(set->WrittenAs(ElementSetForm::kTle, kHeader).problem,
            "catalogue number 412345 has no two-line form (above 339999)");
  EXPECT_EQ(set->WrittenAs(ElementSetForm::kTle, kHeader).text, "");
  const CopiedElementSet::Written kvn =
      set->WrittenAs(ElementSetForm::kOmmKvn, kHeader);
  EXPECT_EQ(kvn.problem, "");
  EXPECT_NE(kvn.text.find("NORAD_CAT_ID = 412345\n"), std::string::npos)
      << kvn.text;
  EXPECT_NE(kvn.text.find("CREATION_DATE = 2026-12-17T06:26:10\n"),
            std::string::npos);

  // Alpha-5 below the limit.
  const auto saramago =
      CopiedElementSet::Read(Published("celestrak-saramago-2026.json"));
  ASSERT_TRUE(saramago.has_value());
  const std::string tle =
      saramago->WrittenAs(ElementSetForm::kTle, kHeader).text;
  EXPECT_EQ(tle.substr(0, tle.find('\n') + 9), "SARAMAGO\n1 A0000U");

  // Metadata the forms cannot carry: every form refuses.
  const auto gcrf = CopiedElementSet::Read(
      u"CCSDS_OMM_VERS = 2.0\nREF_FRAME = GCRF\n"
      u"EPOCH = 2024-05-06T19:53:04.999776\nNORAD_CAT_ID = 25544\n"
      u"MEAN_MOTION = 15.50957674\n");
  ASSERT_TRUE(gcrf.has_value());
  for (const ElementSetForm form :
       {ElementSetForm::kTle, ElementSetForm::kOmmJson, ElementSetForm::kOmmCsv,
        ElementSetForm::kOmmXml, ElementSetForm::kOmmKvn}) {
    EXPECT_EQ(gcrf->WrittenAs(form, kHeader).problem,
              "REF_FRAME is 'GCRF': the forms written are in TEME");
  }
}

// Each OMM form of a set reads back as the same set.
TEST(CopiedElementSetTest, EveryFormReadsBackAsTheSameSet) {
  const auto iss = CopiedElementSet::Read(Published("celestrak-iss-2024.tle"));
  ASSERT_TRUE(iss.has_value());
  const std::string tle = iss->WrittenAs(ElementSetForm::kTle, kHeader).text;
  for (const ElementSetForm form :
       {ElementSetForm::kOmmJson, ElementSetForm::kOmmCsv,
        ElementSetForm::kOmmXml, ElementSetForm::kOmmKvn}) {
    const CopiedElementSet::Written written = iss->WrittenAs(form, kHeader);
    ASSERT_EQ(written.problem, "");
    const auto back = CopiedElementSet::Read(Utf16FromUtf8(written.text));
    ASSERT_TRUE(back.has_value()) << written.text;
    EXPECT_EQ(back->WrittenAs(ElementSetForm::kTle, kHeader).text, tle)
        << written.text;
  }
}

TEST(CopiedElementSetTest, TextsWithoutASet) {
  const std::string iss = Canonical("celestrak-iss-2024.tle");
  const std::string line1 = iss.substr(iss.find('\n') + 1, 69);
  for (const std::u16string& text : std::initializer_list<std::u16string>{
           u"", u"2455934.5", u"24127.82853009", u"hello", Utf16FromUtf8(line1),
           Utf16FromUtf8(line1 + "\n" + line1),
           u"[{\"OBJECT_NAME\":\"NO EPOCH\"}]", u"EPOCH,NORAD_CAT_ID\n"}) {
    EXPECT_FALSE(CopiedElementSet::Read(text).has_value())
        << Utf8FromUtf16(text);
  }
}

}  // namespace
}  // namespace orbenta
