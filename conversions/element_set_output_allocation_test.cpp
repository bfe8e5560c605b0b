// The writers on the heap: once warm (the caller's buffer and the writer's
// scratch grown to their size), writing a record allocates nothing, in any
// form, from OMM values or from a set's fields. This program replaces the
// global operator new and delete with counting ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversions/allocation_counter.h"
#include "conversions/element_set_output.h"
#include "conversions/element_set_test_support.h"

namespace orbenta {
namespace {

TEST(ElementSetOutputAllocationTest, AWarmWriterAllocatesNothing) {
  const auto published = Rows("published.tsv");
  const auto generated = Rows("sgp4_sets.tsv");
  ASSERT_FALSE(published.empty());
  ASSERT_FALSE(generated.empty());
  std::vector<ElementSetRecord> records;
  for (const auto& cells : published) {
    const PublishedRow row(cells);
    if (row.values) records.push_back({*row.values, "18 SPCS"});
  }
  std::vector<ElementSetFields> sets;
  for (const auto& cells : generated) {
    sets.emplace_back();
    ASSERT_EQ(ReadElementSetFields(cells.at(kSgp4ValuesColumn), cells.at(0),
                                   cells.at(1), sets.back()),
              "");
  }
  for (std::size_t f = 0; f < kElementSetFormCount; ++f) {
    const auto form = static_cast<ElementSetForm>(f);
    ElementSetOutput output(form, {"2026-12-17T06:26:10", "ORBENTA"});
    std::string out;
    long problems = 0;
    const auto write_all = [&] {
      for (const ElementSetRecord& record : records) {
        problems += !output.Record(out, record).empty();
      }
      for (const ElementSetFields& set : sets) {
        problems += !output.Record(out, set).empty();
      }
    };
    output.Begin(out);
    write_all();  // warms the buffer and the scratch
    out.clear();
    const long before = allocations.load();
    write_all();
    const long allocated = allocations.load() - before;
    EXPECT_EQ(allocated, 0) << ElementSetFormName(form);
    EXPECT_EQ(problems, 0) << ElementSetFormName(form);
    EXPECT_EQ(output.RecordsWritten(),
              2 * static_cast<long>(records.size() + sets.size()));
  }
}

}  // namespace
}  // namespace orbenta
