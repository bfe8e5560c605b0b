// What the OMM tests share: the lines the recording sink
// (omm_recording_sink.h) writes down for a content fed to an encoding's
// reader whole, in given blocks, or cut in every way, which must all agree.
#ifndef ORBENTA_OMM_OMM_TEST_SUPPORT_H_
#define ORBENTA_OMM_OMM_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "omm/omm_record.h"
#include "omm/omm_recording_sink.h"

namespace orbenta {

using OmmReaderFactory =
    std::function<std::unique_ptr<OmmEncodingReader>(OmmFieldSink&)>;

// What an encoding's reader hands over when fed `blocks` one by one, to a
// sink done after `stop_after` records (0: never).
inline std::vector<std::string> ReadBlocks(
    const OmmReaderFactory& make, const std::vector<std::string_view>& blocks,
    std::size_t stop_after = 0) {
  OmmRecordingSink sink(stop_after);
  auto reader = make(sink);
  for (const std::string_view block : blocks) reader->Feed(block);
  reader->Finish();
  return sink.lines;
}

inline std::vector<std::string> ReadWhole(const OmmReaderFactory& make,
                                          std::string_view text) {
  return ReadBlocks(make, {text});
}

// `text` cut before each of `cuts` (in ascending order).
inline std::vector<std::string_view> CutAt(
    std::string_view text, const std::vector<std::size_t>& cuts) {
  std::vector<std::string_view> blocks;
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    blocks.push_back(text.substr(from, cut - from));
    from = cut;
  }
  blocks.push_back(text.substr(from));
  return blocks;
}

// Every way of cutting `text` in two, and byte by byte: the lines of the
// first that differs from feeding it whole, with how it was cut ("" when
// all agree).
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
    const std::string report = compare(ReadBlocks(make, CutAt(text, {cut})),
                                       "cut at " + std::to_string(cut));
    if (!report.empty()) return report;
  }
  std::vector<std::string_view> bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes.push_back(text.substr(i, 1));
  }
  return compare(ReadBlocks(make, bytes), "byte by byte");
}

// What the reader hands over for `text` fed whole, after checking that
// every way of cutting it hands over the same.
inline std::vector<std::string> ReadAnyBlocks(const OmmReaderFactory& make,
                                              std::string_view text) {
  EXPECT_EQ(DifferencesInPieces(make, text), "") << "of:\n" << text;
  return ReadWhole(make, text);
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
