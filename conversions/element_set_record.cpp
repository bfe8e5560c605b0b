#include "conversions/element_set_record.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "omm/omm_keys.h"
#include "omm/omm_mean_elements.h"
#include "omm/omm_text.h"

namespace orbenta {
namespace {

// The key of each mean element, in the order of MeanElement.
constexpr std::array<OmmKey, kMeanElementCount> KeysOfMeanElements() {
  std::array<OmmKey, kMeanElementCount> keys{};
  for (std::size_t i = 0; i < kMeanElementCount; ++i) {
    keys[i] = *OmmKeyNamed(kMeanElementKeys[i]);
  }
  return keys;
}
constexpr std::array<OmmKey, kMeanElementCount> kKeysOfMeanElements =
    KeysOfMeanElements();

// The metadata the forms written carry: the one value each may have.
struct FixedMetadata {
  OmmKey key;
  std::string_view value;
};
constexpr FixedMetadata kFixedMetadata[] = {
    {OmmKey::kCenterName, "EARTH"},
    {OmmKey::kRefFrame, "TEME"},
    {OmmKey::kTimeSystem, "UTC"},
    {OmmKey::kMeanElementTheory, "SGP4"},
};

}  // namespace

std::string ElementSetMetadataProblem(const OmmFields& fields) {
  for (const FixedMetadata& fixed : kFixedMetadata) {
    const OmmFields::Value& given = fields[fixed.key];
    if (!given || EqualsIgnoringCase(*given, fixed.value)) continue;
    return std::string(OmmKeyName(fixed.key)) + " is " + QuotedExcerpt(*given) +
           ": the forms written are in " + std::string(fixed.value);
  }
  return "";
}

std::string ElementSetRecordOf(const OmmRecord& record,
                               ElementSetRecord& values) {
  const OmmFields& fields = *record.fields;
  std::string problem = ElementSetMetadataProblem(fields);
  if (!problem.empty()) return problem;
  for (std::size_t i = 0; i < kMeanElementCount; ++i) {
    values.values[i] = fields[kKeysOfMeanElements[i]];
  }
  // The name as the reader repaired it, when it was not UTF-8.
  if (fields[OmmKey::kObjectName]) {
    values.values[Index(MeanElement::kObjectName)] = record.name;
  }
  values.originator = fields[OmmKey::kOriginator];
  return "";
}

}  // namespace orbenta
