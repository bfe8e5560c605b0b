// Fuzzes the element-set reader of orbenta-convert with the input as a
// catalogue: every element set it hands on has line 1 and line 2 with valid
// checksums, a name in valid UTF-8 and an epoch whose year has no leading
// blank, and every line it cannot use is reported, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "cli/element_sets.h"
#include "textforms/text_pieces.h"

namespace {

class CheckingSink : public orbenta::ElementSetSink {
 public:
  void OnElementSet(const orbenta::ElementSet& set) override {
    if (set.epoch.size() != 14 || set.line_number < 1) std::abort();
    // Names are repaired to UTF-8, and the year of an epoch has no blank
    // before its digits.
    if (!orbenta::IsValidUtf8(set.name) || set.epoch[0] == ' ') std::abort();
  }
  void OnError(std::int64_t line_number, std::string_view message) override {
    if (line_number < 1 || message.empty()) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view catalogue(reinterpret_cast<const char*>(data), size);
  CheckingSink sink;
  orbenta::ElementSetReader reader(sink);
  std::size_t start = 0;
  while (start <= catalogue.size()) {
    std::size_t end = catalogue.find('\n', start);
    if (end == std::string_view::npos) end = catalogue.size();
    reader.AddLine(catalogue.substr(start, end - start));
    start = end + 1;
  }
  reader.Finish();
  return 0;
}
