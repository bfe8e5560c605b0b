// A sink that writes down what a reader hands it, one line each in the
// content's order, for the tests and the fuzz targets alike (it needs no
// test framework). It takes both what an encoding's reader hands over
// (OmmFieldSink) and what OmmReader does (OmmSink):
//
//   a record's values  "1@2 2008-09-20T12:25:40.104192|25544|ISS (ZARYA)"
//                      (record@line, then the values of the keys in `shown`,
//                      "-" for one absent)
//   a checked record   "1@2 25544|ISS (ZARYA)|norad 08264.51782528"
//                      (catalogue number, name, and the epoch entry's field
//                      and text)
//   a report           "1@2 ! no EPOCH"
//
//   OmmRecordingSink sink(/*stop_after=*/1);
//   auto reader = MakeOmmCsvReader(sink);
//   reader->Feed("EPOCH\nE1\nE2\n");
//   reader->Finish();
//   // sink.lines == {"1@2 E1|-|-"}: done after one record
#ifndef ORBENTA_OMM_OMM_RECORDING_SINK_H_
#define ORBENTA_OMM_OMM_RECORDING_SINK_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "omm/omm_epoch.h"
#include "omm/omm_keys.h"
#include "omm/omm_reader.h"
#include "omm/omm_record.h"

namespace orbenta {

class OmmRecordingSink : public OmmFieldSink, public OmmSink {
 public:
  explicit OmmRecordingSink(std::size_t stop_after = 0)
      : stop_after_(stop_after) {}

  // "1@2"
  static std::string PlaceText(const OmmPlace& place) {
    return std::to_string(place.record_number) + "@" +
           std::to_string(place.line_number);
  }

  void OnFields(const OmmFields& fields) override {
    std::string line = PlaceText(fields.place);
    char separator = ' ';
    for (const OmmKey key : shown) {
      const OmmFields::Value& value = fields[key];
      line += separator;
      line += value ? std::string(*value) : "-";
      separator = '|';
    }
    Record(line);
  }
  void OnRecord(const OmmRecord& record) override {
    Record(PlaceText(record.place) + " " +
           std::string(record.catalogue_number) + "|" +
           std::string(record.name) + "|" +
           (record.epoch.field == EpochField::kNorad ? "norad " : "julian ") +
           record.epoch.text);
  }
  void OnError(const OmmPlace& place, std::string_view message) override {
    lines.push_back(PlaceText(place) + " ! " + std::string(message));
  }
  // Done after `stop_after` records; never when it is 0.
  bool Done() const override {
    return stop_after_ != 0 && lines_through_record.size() >= stop_after_;
  }
  OmmKeyScope KeyScope() const override { return scope; }

  // The keys the readers are asked to read.
  OmmKeyScope scope = OmmKeyScope::kEpoch;

  // The keys whose values a record's line gives, in this order: these three
  // whatever else the key table holds, so that the lines stay as they are.
  std::vector<OmmKey> shown = {OmmKey::kEpoch, OmmKey::kNoradCatId,
                               OmmKey::kObjectName};
  std::vector<std::string> lines;
  // For each record, the number of lines written down up to and with it.
  std::vector<std::size_t> lines_through_record;

 private:
  void Record(std::string line) {
    lines.push_back(std::move(line));
    lines_through_record.push_back(lines.size());
  }

  std::size_t stop_after_;
};

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_RECORDING_SINK_H_
