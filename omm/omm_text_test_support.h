// What the tests of the CSV and KVN readers share: a sink that writes down
// what it is handed, one line each, and the reading of a content fed whole,
// in every split into two blocks and one byte at a time, which must all
// write down the same.
#ifndef ORBENTA_OMM_OMM_TEXT_TEST_SUPPORT_H_
#define ORBENTA_OMM_OMM_TEXT_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "omm/omm_record.h"

namespace orbenta::test {

// Writes each record as "1@2 EPOCH|NORAD_CAT_ID|OBJECT_NAME" ("-" for an
// absent value) and each report as "1@2 ! message".
class WritingSink : public OmmFieldSink {
 public:
  explicit WritingSink(std::size_t records_wanted = 0)
      : records_wanted_(records_wanted) {}
  void OnFields(const OmmFields& f) override {
    lines.push_back(Place(f.place) + " " + Value(f.epoch) + "|" +
                    Value(f.catalogue_number) + "|" + Value(f.name));
    ++records_;
  }
  void OnError(const OmmPlace& place, std::string_view message) override {
    lines.push_back(Place(place) + " ! " + std::string(message));
  }
  bool Done() const override {
    return records_wanted_ != 0 && records_ >= records_wanted_;
  }
  std::vector<std::string> lines;

 private:
  static std::string Place(const OmmPlace& p) {
    return std::to_string(p.record_number) + "@" +
           std::to_string(p.line_number);
  }
  static std::string Value(std::optional<std::string_view> v) {
    return v ? std::string(*v) : "-";
  }
  std::size_t records_wanted_;
  std::size_t records_ = 0;
};

using MakeReader =
    std::function<std::unique_ptr<OmmEncodingReader>(OmmFieldSink&)>;

// What the reader writes down for `content` fed in the blocks that begin at
// `cuts` (each after the one before).
inline std::vector<std::string> ReadInBlocks(
    const MakeReader& make, std::string_view content,
    const std::vector<std::size_t>& cuts = {}, std::size_t records_wanted = 0) {
  WritingSink sink(records_wanted);
  const std::unique_ptr<OmmEncodingReader> reader = make(sink);
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    reader->Feed(content.substr(from, cut - from));
    from = cut;
  }
  reader->Feed(content.substr(from));
  reader->Finish();
  return sink.lines;
}

// What the reader writes down for `content` fed whole, after checking that
// every split into two blocks and one byte at a time write down the same.
inline std::vector<std::string> ReadAnyBlocks(const MakeReader& make,
                                              std::string_view content) {
  const std::vector<std::string> whole = ReadInBlocks(make, content);
  for (std::size_t cut = 0; cut <= content.size(); ++cut) {
    EXPECT_EQ(ReadInBlocks(make, content, {cut}), whole)
        << "split at " << cut << " of:\n"
        << content;
  }
  std::vector<std::size_t> bytes;
  for (std::size_t cut = 1; cut < content.size(); ++cut) bytes.push_back(cut);
  EXPECT_EQ(ReadInBlocks(make, content, bytes), whole) << "a byte at a time:\n"
                                                       << content;
  return whole;
}

}  // namespace orbenta::test

#endif  // ORBENTA_OMM_OMM_TEXT_TEST_SUPPORT_H_
