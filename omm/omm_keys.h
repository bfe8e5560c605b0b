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
// metadata), and KVN may give a unit in square brackets after a value, which
// a free text such as OBJECT_NAME never has: both are in the key's row.
//
//   OmmKeyNamed("NORAD_CAT_ID");     // OmmKey::kNoradCatId
//   OmmKeyNamed("norad_cat_id");     // std::nullopt
//   OmmKeyOfColumn("norad_cat_id");  // OmmKey::kNoradCatId
//   OmmKeyName(OmmKey::kEpoch);      // "EPOCH"
#ifndef ORBENTA_OMM_OMM_KEYS_H_
#define ORBENTA_OMM_OMM_KEYS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orbenta {

// The keys read, in the table's order.
enum class OmmKey : std::uint8_t { kEpoch, kNoradCatId, kObjectName };
inline constexpr std::size_t kOmmKeyCount = 3;

// Where XML puts a key's element inside an omm element: under
// body/segment/metadata, or under body/segment/data/<section>.
enum class OmmSection : std::uint8_t {
  kMetadata,
  kMeanElements,
  kTleParameters,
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
}};

// The table's rows are in the enumeration's order.
constexpr bool RowsInKeyOrder() {
  for (std::size_t i = 0; i < kOmmKeys.size(); ++i) {
    if (static_cast<std::size_t>(kOmmKeys[i].key) != i) return false;
  }
  return true;
}
static_assert(RowsInKeyOrder());

// The lengths of the keys' names, one bit each: a name of another length
// names no key, which a reader finds without comparing (most names and
// values it looks at are of no key).
constexpr std::uint64_t NameLengths() {
  std::uint64_t lengths = 0;
  for (const OmmKeyRow& row : kOmmKeys) {
    lengths |= std::uint64_t{1} << row.name.size();
  }
  return lengths;
}
inline constexpr std::uint64_t kOmmKeyNameLengths = NameLengths();
constexpr bool MayNameAKey(std::string_view name) {
  return name.size() < 64 && ((kOmmKeyNameLengths >> name.size()) & 1) != 0;
}

constexpr std::size_t IndexOf(OmmKey key) {
  return static_cast<std::size_t>(key);
}

constexpr const OmmKeyRow& RowOf(OmmKey key) { return kOmmKeys[IndexOf(key)]; }

//   OmmKeyName(OmmKey::kObjectName);  // "OBJECT_NAME"
constexpr std::string_view OmmKeyName(OmmKey key) { return RowOf(key).name; }

// The key named `name` exactly (JSON, XML, KVN), or nothing.
//   OmmKeyNamed("EPOCH");   // OmmKey::kEpoch
//   OmmKeyNamed("EPOCH ");  // std::nullopt
constexpr std::optional<OmmKey> OmmKeyNamed(std::string_view name) {
  if (!MayNameAKey(name)) return std::nullopt;
  for (const OmmKeyRow& row : kOmmKeys) {
    if (row.name == name) return row.key;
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

// The key a CSV column's name (its blanks already taken off) names, in any
// ASCII case, or nothing.
//   OmmKeyOfColumn("Epoch");  // OmmKey::kEpoch
constexpr std::optional<OmmKey> OmmKeyOfColumn(std::string_view name) {
  if (!MayNameAKey(name)) return std::nullopt;
  for (const OmmKeyRow& row : kOmmKeys) {
    if (ColumnNamesKey(name, row.key)) return row.key;
  }
  return std::nullopt;
}

// The keywords of KVN's own structure: the line that begins each message,
// and a comment line.
inline constexpr std::string_view kKvnVersionKeyword = "CCSDS_OMM_VERS";
inline constexpr std::string_view kKvnCommentKeyword = "COMMENT";

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_KEYS_H_
