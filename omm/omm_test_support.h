// What the OMM tests share: a sink that writes down each record and each
// report as one line of text, the feeding of a content in blocks, and the
// checking of a table of contents against the lines they must give.
#ifndef ORBENTA_OMM_OMM_TEST_SUPPORT_H_
#define ORBENTA_OMM_OMM_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "omm/omm_record.h"

namespace orbenta {

inline std::string PlaceText(const OmmPlace& place) {
  return std::to_string(place.record_number) + ":" +
         std::to_string(place.line_number);
}

// "1:2 EPOCH=2008-09-20T12:25:40.104192 ID=25544 NAME=ISS (ZARYA)", with
// "-" for a value that is absent.
inline std::string FieldsText(const OmmFields& fields) {
  const auto value = [](const std::optional<std::string_view>& v) {
    return v ? std::string(*v) : std::string("-");
  };
  return PlaceText(fields.place) + " EPOCH=" + value(fields.epoch) +
         " ID=" + value(fields.catalogue_number) +
         " NAME=" + value(fields.name);
}

// A sink of `Base` (OmmFieldSink or OmmSink) that writes each report down
// as "error 1:2: message" and is done after `stop_after` records.
template <typename Base>
class RecordingLines : public Base {
 public:
  void OnError(const OmmPlace& place, std::string_view message) override {
    lines.push_back("error " + PlaceText(place) + ": " + std::string(message));
  }
  bool Done() const override { return stop_after > 0 && records >= stop_after; }

  std::vector<std::string> lines;
  int records = 0;
  int stop_after = 0;  // Done() after this many records; 0 for never
};

class RecordingFieldSink : public RecordingLines<OmmFieldSink> {
 public:
  void OnFields(const OmmFields& fields) override {
    lines.push_back(FieldsText(fields));
    ++records;
  }
};

using OmmReaderFactory =
    std::function<std::unique_ptr<OmmEncodingReader>(OmmFieldSink&)>;

// What an encoding's reader hands over when fed `blocks` one by one.
inline std::vector<std::string> ReadBlocks(
    const OmmReaderFactory& make, const std::vector<std::string_view>& blocks,
    int stop_after = 0) {
  RecordingFieldSink sink;
  sink.stop_after = stop_after;
  auto reader = make(sink);
  for (const std::string_view block : blocks) reader->Feed(block);
  reader->Finish();
  return sink.lines;
}

inline std::vector<std::string> ReadWhole(const OmmReaderFactory& make,
                                          std::string_view text) {
  return ReadBlocks(make, {text});
}

// Every way of cutting `text` in two, and byte by byte: the lines of each
// that differ from feeding it whole, with how it was cut ("" when all agree).
inline std::string DifferencesInPieces(const OmmReaderFactory& make,
                                       std::string_view text) {
  const std::vector<std::string> whole = ReadWhole(make, text);
  const auto compare = [&](const std::vector<std::string>& got,
                           const std::string& how) -> std::string {
    if (got == whole) return "";
    std::string report = how + ":";
    for (const std::string& line : got) report += "\n  " + line;
    return report;
  };
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    const std::string report =
        compare(ReadBlocks(make, {text.substr(0, cut), text.substr(cut)}),
                "cut at " + std::to_string(cut));
    if (!report.empty()) return report;
  }
  std::vector<std::string_view> bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes.push_back(text.substr(i, 1));
  }
  return compare(ReadBlocks(make, bytes), "byte by byte");
}

// A content, and the lines its reader must write down.
struct ReaderRow {
  std::string_view what;
  std::string text;
  std::vector<std::string> expected;
};

// Checks each row read whole and in pieces.
inline void CheckReaderRows(const OmmReaderFactory& make,
                            const std::vector<ReaderRow>& rows) {
  for (const ReaderRow& row : rows) {
    EXPECT_EQ(ReadWhole(make, row.text), row.expected) << row.what;
    EXPECT_EQ(DifferencesInPieces(make, row.text), "") << row.what;
  }
}

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_TEST_SUPPORT_H_
