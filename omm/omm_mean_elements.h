// The seventeen values of an OMM record that carry a two-line element set:
// the keys CelesTrak writes, in CelesTrak's order.
//
//   OBJECT_NAME, OBJECT_ID, EPOCH, MEAN_MOTION, ECCENTRICITY, INCLINATION,
//   RA_OF_ASC_NODE, ARG_OF_PERICENTER, MEAN_ANOMALY, EPHEMERIS_TYPE,
//   CLASSIFICATION_TYPE, NORAD_CAT_ID, ELEMENT_SET_NO, REV_AT_EPOCH, BSTAR,
//   MEAN_MOTION_DOT, MEAN_MOTION_DDOT
//
// Their values travel as texts, indexed by MeanElement: owned texts when
// they are written (MeanElementTexts), views of a record's texts when they
// are read (MeanElementViews, nothing for a key the record lacks).
//
//   MeanElementTexts texts;
//   texts[Index(MeanElement::kEpoch)] = "2024-05-06T19:53:04.999776";
//   MeanElementKey(MeanElement::kRaOfAscNode);  // "RA_OF_ASC_NODE"
#ifndef ORBENTA_OMM_OMM_MEAN_ELEMENTS_H_
#define ORBENTA_OMM_OMM_MEAN_ELEMENTS_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orbenta {

enum class MeanElement : std::size_t {
  kObjectName,
  kObjectId,
  kEpoch,
  kMeanMotion,
  kEccentricity,
  kInclination,
  kRaOfAscNode,
  kArgOfPericenter,
  kMeanAnomaly,
  kEphemerisType,
  kClassificationType,
  kNoradCatId,
  kElementSetNo,
  kRevAtEpoch,
  kBstar,
  kMeanMotionDot,
  kMeanMotionDdot,
};
inline constexpr std::size_t kMeanElementCount = 17;

constexpr std::size_t Index(MeanElement element) {
  return static_cast<std::size_t>(element);
}

// The key of each value, in the order of MeanElement.
inline constexpr std::array<std::string_view, kMeanElementCount>
    kMeanElementKeys = {
        "OBJECT_NAME",     "OBJECT_ID",           "EPOCH",
        "MEAN_MOTION",     "ECCENTRICITY",        "INCLINATION",
        "RA_OF_ASC_NODE",  "ARG_OF_PERICENTER",   "MEAN_ANOMALY",
        "EPHEMERIS_TYPE",  "CLASSIFICATION_TYPE", "NORAD_CAT_ID",
        "ELEMENT_SET_NO",  "REV_AT_EPOCH",        "BSTAR",
        "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT",
};

//   MeanElementKey(MeanElement::kBstar);  // "BSTAR"
constexpr std::string_view MeanElementKey(MeanElement element) {
  return kMeanElementKeys[Index(element)];
}

using MeanElementTexts = std::array<std::string, kMeanElementCount>;
using MeanElementViews =
    std::array<std::optional<std::string_view>, kMeanElementCount>;

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_MEAN_ELEMENTS_H_
