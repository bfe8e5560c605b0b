// Every key of the table, read by each encoding's reader when its sink asks
// for them all, and only the epoch's three when it does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "omm/omm_encodings.h"
#include "omm/omm_keys.h"
#include "omm/omm_reader.h"
#include "omm/omm_recording_sink.h"
#include "omm/omm_test_support.h"

namespace orbenta {
namespace {

// The values of one record, in the table's order: the values of Space-Track's
// ISS of 2020-12-13, the header and metadata its XML gives.
const std::vector<std::string> kValues = {"2020-12-13T16:36:04.502592",
                                          "25544",
                                          "ISS (ZARYA) [1]",
                                          "1998-067A",
                                          "15.49181153",
                                          "0.00017790",
                                          "51.6444",
                                          "180.2777",
                                          "128.5985",
                                          "350.1361",
                                          "0",
                                          "U",
                                          "999",
                                          "25984",
                                          "0.00002412400000",
                                          "0.00000888",
                                          "0.0000000000000",
                                          "2.0",
                                          "2020-12-13T19:16:29",
                                          "18 SPCS",
                                          "EARTH",
                                          "TEME",
                                          "UTC",
                                          "SGP4"};

// Looks up the value of `key` in kValues by its index in the table, so kValues must follow the
// table's order.
std::string Value(OmmKey key) { return kValues[IndexOf(key)]; }

// One JSON record that carries every key as a string member. The comma goes before every member
// but the first, which is found by the text being longer than the opening "[{".
std::string Json() {
  std::string text = "[{";
  for (const OmmKeyRow& row : kOmmKeys) {
    if (text.size() > 2) text += ',';
    text += "\"" + std::string(row.name) + "\":\"" + Value(row.key) + "\"";
  }
  return text + "}]";
}

std::string Csv() {
  std::string header, values;
  for (const OmmKeyRow& row : kOmmKeys) {
    header += (header.empty() ? "" : ",") + std::string(row.name);
    values += (values.empty() ? "" : ",") + Value(row.key);
  }
  return header + "\r\n" + values + "\r\n";
}

// The loop skips the version key, since the version line has already been written.
std::string Kvn() {
  // The version line begins the message.
  std::string text = "CCSDS_OMM_VERS = " + Value(OmmKey::kCcsdsOmmVers) + "\n";
  for (const OmmKeyRow& row : kOmmKeys) {
    if (row.key == OmmKey::kCcsdsOmmVers) continue;
    text += std::string(row.name) + " = " + Value(row.key);
    // A unit after a number is dropped; OBJECT_NAME keeps its brackets.
    if (row.key == OmmKey::kMeanMotion) text += " [rev/day]";
    text += "\n";
  }
  return text;
}

// The version is carried by the omm element's attribute, so it is skipped among the elements.
// Every other key's element is appended to the section its table row names.
std::string Xml() {
  std::string sections[4];  // metadata, meanElements, tleParameters, header
  for (const OmmKeyRow& row : kOmmKeys) {
    if (row.section == OmmSection::kVersionAttribute) continue;
    const std::string name(row.name);
    sections[static_cast<int>(row.section)] +=
        "<" + name + ">" + Value(row.key) + "</" + name + ">";
  }
  return "<ndm><omm id=\"CCSDS_OMM_VERS\" version=\"" +
         Value(OmmKey::kCcsdsOmmVers) + "\">\n<header>" + sections[3] +
         "</header><body><segment><metadata>" + sections[0] +
         "</metadata><data><meanElements>" + sections[1] +
         "</meanElements><tleParameters>" + sections[2] +
         "</tleParameters></data></segment></body></omm></ndm>";
}

// What a reader of `scope` writes down for `text`: every key's value.
std::vector<std::string> Read(const OmmReaderFactory& make,
                              const std::string& text, OmmKeyScope scope) {
  // Every key of the table is marked as shown, so the sink writes a value for each. The whole text
  // is fed in one call, and then Finish ends it.
  OmmRecordingSink sink;
  sink.scope = scope;
  sink.shown.clear();
  for (const OmmKeyRow& row : kOmmKeys) sink.shown.push_back(row.key);
  auto reader = make(sink);
  reader->Feed(text);
  reader->Finish();
  return sink.lines;
}

// The one line the sink is expected to write: the record's place, then every key's value joined by
// '|', with "-" for each key past the scope's count.
std::string Expected(const std::string& place, OmmKeyScope scope) {
  std::string line = place;
  for (std::size_t k = 0; k < kOmmKeyCount; ++k) {
    line += k == 0 ? ' ' : '|';
    line += k < OmmKeyCountOf(scope) ? kValues[k] : "-";
  }
  return line;
}

TEST(OmmAllKeysTest, EachEncodingReadsTheKeysOfItsScope) {
  const struct {
    const char* encoding;
    OmmReaderFactory make;
    std::string text;
    std::string place;
  } rows[] = {
      {"JSON", MakeOmmJsonReader, Json(), "1@1"},
      {"CSV", MakeOmmCsvReader, Csv(), "1@2"},
      {"XML", MakeOmmXmlReader, Xml(), "1@1"},
      {"KVN", MakeOmmKvnReader, Kvn(), "1@1"},
  };
  for (const auto& row : rows) {
    for (const OmmKeyScope scope : {OmmKeyScope::kEpoch, OmmKeyScope::kAll}) {
      EXPECT_EQ(Read(row.make, row.text, scope),
                std::vector<std::string>{Expected(row.place, scope)})
          << row.encoding << (scope == OmmKeyScope::kAll ? " all" : " epoch");
    }
  }
}

// OmmReader hands its sink every value read along with the checked record.
TEST(OmmAllKeysTest, CheckedRecordsCarryTheirValues) {
  // A sink that keeps only BSTAR's value from the checked record, or "-" when the record has none.
  // Its kAll scope asks the reader for every key.
  class Sink final : public OmmSink {
   public:
    void OnRecord(const OmmRecord& record) override {
      bstar = std::string((*record.fields)[OmmKey::kBstar].value_or("-"));
    }
    void OnError(const OmmPlace&, std::string_view) override {}
    OmmKeyScope KeyScope() const override { return OmmKeyScope::kAll; }
    std::string bstar;
  } sink;
  OmmReader reader(sink);
  reader.Feed(Json(), true);
  reader.Finish();
  EXPECT_EQ(sink.bstar, Value(OmmKey::kBstar));
}

}  // namespace
}  // namespace orbenta
