// The keys the OMM readers look for: one table, one row a key, which every
// encoding's reader and the detection of the encoding read their names from.
//
// A key is named as OMM writes it, in capitals. JSON keys, XML element names
// and KVN keywords are matched as written, case and all, as their grammars
// have it; CSV column names in any ASCII case, since spreadsheets and
// scripts write headers as they please. That is the one case rule, and it
// lives here: OmmKeyNamed for the first three, OmmKeyOfColumn for CSV.
//
// XML places each value in a section of an omm element's data (or in its
// metadata or header; CCSDS_OMM_VERS is the omm element's version
// attribute), and KVN may give a unit in square brackets after a value,
// which a free text such as OBJECT_NAME never has: both are in the key's
// row.
//
// A reader reads the keys of a scope: the three its epochs need (EPOCH,
// NORAD_CAT_ID, OBJECT_NAME: the first rows, read fast and alone), or every
// key of the table: CelesTrak's seventeen mean-element keys and the header
// and metadata keys an element set's conversion carries or checks. A key
// outside the scope is passed over like any unknown key.
//
//   OmmKeyNamed("NORAD_CAT_ID");     // OmmKey::kNoradCatId
//   OmmKeyNamed("norad_cat_id");     // std::nullopt
//   OmmKeyOfColumn("norad_cat_id");  // OmmKey::kNoradCatId
//   OmmKeyName(OmmKey::kEpoch);      // "EPOCH"
//   OmmKeyNamed("BSTAR");                        // OmmKey::kBstar
//   OmmKeyNamed("BSTAR", OmmKeyScope::kEpoch);   // std::nullopt
#ifndef ORBENTA_OMM_OMM_KEYS_H_
#define ORBENTA_OMM_OMM_KEYS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orbenta {

// The keys read, in the table's order: the epoch scope's first.
enum class OmmKey : std::uint8_t {
  kEpoch,
  kNoradCatId,
  kObjectName,
  kObjectId,
  kMeanMotion,
  kEccentricity,
  kInclination,
  kRaOfAscNode,
  kArgOfPericenter,
  kMeanAnomaly,
  kEphemerisType,
  kClassificationType,
  kElementSetNo,
  kRevAtEpoch,
  kBstar,
  kMeanMotionDot,
  kMeanMotionDdot,
  kCcsdsOmmVers,
  kCreationDate,
  kOriginator,
  kCenterName,
  kRefFrame,
  kTimeSystem,
  kMeanElementTheory,
};
inline constexpr std::size_t kOmmKeyCount = 24;

// The keys a reader reads: the first kOmmEpochKeyCount rows, or all.
enum class OmmKeyScope : std::uint8_t { kEpoch, kAll };
inline constexpr std::size_t kOmmEpochKeyCount = 3;

//   OmmKeyCountOf(OmmKeyScope::kEpoch);  // 3
constexpr std::size_t OmmKeyCountOf(OmmKeyScope scope) {
  return scope == OmmKeyScope::kEpoch ? kOmmEpochKeyCount : kOmmKeyCount;
}

// Where XML puts a key inside an omm element: an element under
// body/segment/metadata, under body/segment/data/<section> or under
// header, or the omm element's version attribute.
enum class OmmSection : std::uint8_t {
  kMetadata,
  kMeanElements,
  kTleParameters,
  kHeader,
  kVersionAttribute,
};

struct OmmKeyRow {
  OmmKey key;
  std::string_view name;
  OmmSection section;
  bool free_text;  // the value is a free text: no unit is taken off it
};

// One row a key; adding a key is adding its enumerator and its row.
inline constexpr std::array<OmmKeyRow, kOmmKeyCount> kOmmKeys = {{
    {OmmKey::kEpoch, "EPOCH", OmmSection::kMeanElements, false},
    {OmmKey::kNoradCatId, "NORAD_CAT_ID", OmmSection::kTleParameters, false},
    {OmmKey::kObjectName, "OBJECT_NAME", OmmSection::kMetadata, true},
    {OmmKey::kObjectId, "OBJECT_ID", OmmSection::kMetadata, true},
    {OmmKey::kMeanMotion, "MEAN_MOTION", OmmSection::kMeanElements, false},
    {OmmKey::kEccentricity, "ECCENTRICITY", OmmSection::kMeanElements, false},
    {OmmKey::kInclination, "INCLINATION", OmmSection::kMeanElements, false},
    {OmmKey::kRaOfAscNode, "RA_OF_ASC_NODE", OmmSection::kMeanElements, false},
    {OmmKey::kArgOfPericenter, "ARG_OF_PERICENTER", OmmSection::kMeanElements,
     false},
    {OmmKey::kMeanAnomaly, "MEAN_ANOMALY", OmmSection::kMeanElements, false},
    {OmmKey::kEphemerisType, "EPHEMERIS_TYPE", OmmSection::kTleParameters,
     false},
    {OmmKey::kClassificationType, "CLASSIFICATION_TYPE",
     OmmSection::kTleParameters, true},
    {OmmKey::kElementSetNo, "ELEMENT_SET_NO", OmmSection::kTleParameters,
     false},
    {OmmKey::kRevAtEpoch, "REV_AT_EPOCH", OmmSection::kTleParameters, false},
    {OmmKey::kBstar, "BSTAR", OmmSection::kTleParameters, false},
    {OmmKey::kMeanMotionDot, "MEAN_MOTION_DOT", OmmSection::kTleParameters,
     false},
    {OmmKey::kMeanMotionDdot, "MEAN_MOTION_DDOT", OmmSection::kTleParameters,
     false},
    {OmmKey::kCcsdsOmmVers, "CCSDS_OMM_VERS", OmmSection::kVersionAttribute,
     false},
    {OmmKey::kCreationDate, "CREATION_DATE", OmmSection::kHeader, false},
    {OmmKey::kOriginator, "ORIGINATOR", OmmSection::kHeader, true},
    {OmmKey::kCenterName, "CENTER_NAME", OmmSection::kMetadata, true},
    {OmmKey::kRefFrame, "REF_FRAME", OmmSection::kMetadata, true},
    {OmmKey::kTimeSystem, "TIME_SYSTEM", OmmSection::kMetadata, true},
    {OmmKey::kMeanElementTheory, "MEAN_ELEMENT_THEORY", OmmSection::kMetadata,
     true},
}};

// The table's rows are in the enumeration's order.
constexpr bool RowsInKeyOrder() {
  for (std::size_t i = 0; i < kOmmKeys.size(); ++i) {
    if (static_cast<std::size_t>(kOmmKeys[i].key) != i) return false;
  }
  return true;
}
static_assert(RowsInKeyOrder());

// The lengths of the names of a scope's keys, one bit each: a name of
// another length names no key, which a reader finds without comparing (most
// names and values it looks at are of no key).
constexpr std::uint64_t NameLengths(OmmKeyScope scope) {
  std::uint64_t lengths = 0;
  for (std::size_t k = 0; k < OmmKeyCountOf(scope); ++k) {
    lengths |= std::uint64_t{1} << kOmmKeys[k].name.size();
  }
  return lengths;
}
inline constexpr std::uint64_t kOmmKeyNameLengths =
    NameLengths(OmmKeyScope::kEpoch);
inline constexpr std::uint64_t kOmmAllKeyNameLengths =
    NameLengths(OmmKeyScope::kAll);
constexpr bool MayNameAKey(std::string_view name, OmmKeyScope scope) {
  const std::uint64_t lengths =
      scope == OmmKeyScope::kEpoch ? kOmmKeyNameLengths : kOmmAllKeyNameLengths;
  return name.size() < 64 && ((lengths >> name.size()) & 1) != 0;
}

constexpr std::size_t IndexOf(OmmKey key) {
  return static_cast<std::size_t>(key);
}

constexpr const OmmKeyRow& RowOf(OmmKey key) { return kOmmKeys[IndexOf(key)]; }

//   OmmKeyName(OmmKey::kObjectName);  // "OBJECT_NAME"
constexpr std::string_view OmmKeyName(OmmKey key) { return RowOf(key).name; }

// The key of `scope` named `name` exactly (JSON, XML, KVN), or nothing.
//   OmmKeyNamed("EPOCH");   // OmmKey::kEpoch
//   OmmKeyNamed("EPOCH ");  // std::nullopt
constexpr std::optional<OmmKey> OmmKeyNamed(
    std::string_view name, OmmKeyScope scope = OmmKeyScope::kAll) {
  if (!MayNameAKey(name, scope)) return std::nullopt;
  for (std::size_t k = 0; k < OmmKeyCountOf(scope); ++k) {
    if (kOmmKeys[k].name == name) return kOmmKeys[k].key;
  }
  return std::nullopt;
}

// Whether `text` is `name` (capitals, digits, '_') in any ASCII case.
//   EqualsIgnoringCase("Norad_Cat_Id", "NORAD_CAT_ID");  // true
constexpr bool EqualsIgnoringCase(std::string_view text,
                                  std::string_view name) {
  if (text.size() != name.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'a' && text[i] <= 'z'
                       ? static_cast<char>(text[i] - 'a' + 'A')
                       : text[i];
    if (c != name[i]) return false;
  }
  return true;
}

// Whether a CSV column's name (its blanks already taken off) names `key`,
// in any ASCII case.
//   ColumnNamesKey("Epoch", OmmKey::kEpoch);  // true
constexpr bool ColumnNamesKey(std::string_view name, OmmKey key) {
  return EqualsIgnoringCase(name, OmmKeyName(key));
}

// The key of `scope` a CSV column's name (its blanks already taken off)
// names, in any ASCII case, or nothing.
//   OmmKeyOfColumn("Epoch");  // OmmKey::kEpoch
constexpr std::optional<OmmKey> OmmKeyOfColumn(
    std::string_view name, OmmKeyScope scope = OmmKeyScope::kAll) {
  if (!MayNameAKey(name, scope)) return std::nullopt;
  for (std::size_t k = 0; k < OmmKeyCountOf(scope); ++k) {
    if (ColumnNamesKey(name, kOmmKeys[k].key)) return kOmmKeys[k].key;
  }
  return std::nullopt;
}

// The keywords of KVN's own structure: the line that begins each message,
// and a comment line.
inline constexpr std::string_view kKvnVersionKeyword = "CCSDS_OMM_VERS";
inline constexpr std::string_view kKvnCommentKeyword = "COMMENT";

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_KEYS_H_
