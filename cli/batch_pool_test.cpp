#include "cli/batch_pool.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/element_sets.h"
#include "cli/headless_converter.h"
#include "cli/memory_file_test_support.h"
#include "cli/output_text.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

constexpr std::string_view kIss1 =
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
constexpr std::string_view kIss2 =
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

// An element line like `model` with another catalogue number and, for
// line 1, another epoch; its checksum made right.
std::string ElementLine(std::string_view model, int catalogue,
                        std::string_view epoch = "") {
  std::string line(model);
  char number[8];
  std::snprintf(number, sizeof number, "%05d", catalogue);
  line.replace(2, 5, number);
  if (!epoch.empty()) line.replace(18, 14, epoch);
  line[68] = static_cast<char>('0' + ElementLineChecksum(line));
  return line;
}

// A catalogue in the two-line form and the output and messages expected
// from it, found set by set with a converter of its own.
struct Catalogue {
  std::vector<std::string> lines;
  std::string expected;
};

// `sets` element sets with varied epochs; those at `bad_checksum` have a
// wrong checksum in line 2, those at `bad_epoch` an epoch that does not
// convert.
Catalogue MakeCatalogue(int sets, const std::vector<int>& bad_checksum = {},
                        const std::vector<int>& bad_epoch = {}) {
  auto contains = [](const std::vector<int>& v, int i) {
    return std::find(v.begin(), v.end(), i) != v.end();
  };
  HeadlessConverter converter;
  Catalogue c;
  for (int i = 0; i < sets; ++i) {
    char epoch[16];
    std::snprintf(epoch, sizeof epoch, "%02d%03d.%08d", i % 100, 1 + i % 365,
                  (i * 7919) % 100000000);
    if (contains(bad_epoch, i))
      std::snprintf(epoch, sizeof epoch, "1x001.50000000");
    const int catalogue = i % 100000;
    c.lines.push_back(ElementLine(kIss1, catalogue, epoch));
    c.lines.push_back(ElementLine(kIss2, catalogue));
    const std::string line_number = std::to_string(2 * i + 1);
    if (contains(bad_checksum, i)) {
      c.lines.back()[68] = c.lines.back()[68] == '0' ? '1' : '0';
      c.expected += "orbenta-convert: line " + std::to_string(2 * i + 2) +
                    ": " + ElementLineProblem(c.lines.back()) + "\n";
      continue;
    }
    const std::string number = c.lines.back().substr(2, 5);
    const std::u16string epoch16(epoch, epoch + std::string_view(epoch).size());
    if (!converter.Convert(Field::NoradDate, TrimmedText(epoch16))) {
      // Reported and skipped.
      c.expected +=
          "orbenta-convert: line " + line_number + ": '" +
          std::string(
              std::string_view(c.lines[c.lines.size() - 2]).substr(18, 14)) +
          "': " + Utf8FromUtf16(converter.Message()) + "\n";
      continue;
    }
    c.expected += number + "\t";
    // The columns: iso, fractional, julian, norad.
    for (const Field field : {Field::DateTime, Field::DateTimeFract,
                              Field::JulianDate, Field::NoradDate}) {
      c.expected += "\t" + Utf8FromUtf16(converter.Text(field));
    }
    c.expected += "\n";
  }
  return c;
}

// The first line where two texts differ, for failure messages.
std::string FirstDifference(const std::string& a, const std::string& b) {
  const auto [from_a, from_b] =
      std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (from_a == a.end() && from_b == b.end()) return "none";
  const auto line_start = [](const std::string& t,
                             std::string::const_iterator at) {
    const std::size_t begin =
        t.rfind('\n', static_cast<std::size_t>(at - t.begin()) - 1);
    const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
    return QuotedWholeEscaped(t.substr(from, t.find('\n', from) - from));
  };
  return line_start(a, from_a) + " instead of " + line_start(b, from_b);
}

// Output and messages of a conversion, both into one memory file so that
// their order shows.
class BatchPoolTest : public MemoryFileTest {
 protected:
  // Converts `lines` with `workers` workers; returns whether any failed.
  bool Convert(const std::vector<std::string>& lines, unsigned workers) {
    Output out(fd_, fd_);
    CatalogueConversion catalogue(out, /*json=*/false, workers);
    for (const std::string& line : lines) catalogue.AddLine(line);
    catalogue.Finish();
    out.Flush();
    return catalogue.AnyFailed();
  }
};

constexpr unsigned kWorkerCounts[] = {0, 1, 3, 8};

TEST_F(BatchPoolTest, KeepsTheCatalogueOrderWithSeveralWorkers) {
  // Ten batches and more: more than the pool holds in flight.
  const Catalogue c = MakeCatalogue(10 * static_cast<int>(kBatchItems) + 17);
  for (const unsigned workers : kWorkerCounts) {
    Reset();
    EXPECT_FALSE(Convert(c.lines, workers)) << "workers: " << workers;
    const std::string written = Written();
    EXPECT_TRUE(written == c.expected)
        << "workers: " << workers
        << " first difference: " << FirstDifference(written, c.expected);
  }
}

TEST_F(BatchPoolTest, ErrorsInOneBatchStayInPlace) {
  // A broken set and an epoch that does not convert, both in the third
  // batch; the sets around them are written as usual.
  const int third = 2 * static_cast<int>(kBatchItems);
  const Catalogue c = MakeCatalogue(4 * static_cast<int>(kBatchItems),
                                    {third + 5}, {third + 6});
  ASSERT_NE(c.expected.find("line " + std::to_string(2 * (third + 5) + 2) +
                            ": checksum mismatch"),
            std::string::npos);
  ASSERT_NE(c.expected.find("'1x001.50000000': "), std::string::npos);
  for (const unsigned workers : kWorkerCounts) {
    Reset();
    EXPECT_TRUE(Convert(c.lines, workers)) << "workers: " << workers;
    const std::string written = Written();
    EXPECT_TRUE(written == c.expected)
        << "workers: " << workers
        << " first difference: " << FirstDifference(written, c.expected);
  }
}

TEST_F(BatchPoolTest, EmptyCatalogue) {
  for (const unsigned workers : kWorkerCounts) {
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{}, std::vector<std::string>{"", "  "}}) {
      Reset();
      EXPECT_FALSE(Convert(lines, workers)) << "workers: " << workers;
      EXPECT_EQ(Written(), "") << "workers: " << workers;
    }
  }
}

TEST_F(BatchPoolTest, DrainWritesEverythingReadSoFar) {
  const Catalogue c = MakeCatalogue(3 * static_cast<int>(kBatchItems) / 2);
  const std::size_t half = c.lines.size() / 2;  // an even number of lines
  Output out(fd_, fd_);
  CatalogueConversion catalogue(out, /*json=*/false, 3);
  for (std::size_t i = 0; i < half; ++i) catalogue.AddLine(c.lines[i]);
  catalogue.Drain();
  out.Flush();
  const std::string first = Written();
  EXPECT_TRUE(c.expected.starts_with(first));
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'),
            static_cast<std::ptrdiff_t>(half / 2));
  for (std::size_t i = half; i < c.lines.size(); ++i) {
    catalogue.AddLine(c.lines[i]);
  }
  catalogue.Finish();
  out.Flush();
  const std::string written = Written();
  EXPECT_TRUE(written == c.expected) << FirstDifference(written, c.expected);
}

}  // namespace
}  // namespace orbenta
