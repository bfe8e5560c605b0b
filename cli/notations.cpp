/*
 * Names the notations through one table, kNotations, which NotationFromName and NotationName both
 * search from the front. Its order is therefore the order NotationNames lists them in. The
 * questions asked of each notation are answered by switches. EntryField first asks FieldOf about
 * the four notations of the window, and only then picks the Julian, NORAD or ISO field.
 */
#include "cli/notations.h"

#include <array>

namespace orbenta {
namespace {

struct NotationEntry {
  std::string_view name;
  Notation notation;
};

// Holds each of the 13 enumerators exactly once, so NotationName finds every notation and its ""
// fallback is reached only by a value outside the enumeration.
constexpr std::array<NotationEntry, 13> kNotations = {{
    {"iso", Notation::kIso},
    {"fractional", Notation::kFractional},
    {"julian", Notation::kJulian},
    {"norad", Notation::kNorad},
    {"mjd", Notation::kMjd},
    {"yday", Notation::kYday},
    {"unix", Notation::kUnix},
    {"omm", Notation::kOmm},
    {"jyear", Notation::kJyear},
    {"byear", Notation::kByear},
    {"decimalyear", Notation::kDecimalyear},
    {"gpsweek", Notation::kGpsweek},
    {"age", Notation::kAge},
}};

}  // namespace

std::optional<Notation> NotationFromName(std::string_view name) {
  for (const NotationEntry& entry : kNotations) {
    if (entry.name == name) return entry.notation;
  }
  return std::nullopt;
}

std::string_view NotationName(Notation notation) {
  for (const NotationEntry& entry : kNotations) {
    if (entry.notation == notation) return entry.name;
  }
  return "";
}

bool IsReadable(Notation notation) { return notation != Notation::kAge; }

bool EntersAsUtcInstant(Notation notation) {
  switch (notation) {
    case Notation::kUnix:
    case Notation::kJyear:
    case Notation::kByear:
    case Notation::kDecimalyear:
    case Notation::kGpsweek:
      return true;
    default:
      return false;
  }
}

// With readable true only age is left out: twelve names, the last one gpsweek.
std::string NotationNames(bool readable) {
  std::string names;
  for (const NotationEntry& entry : kNotations) {
    if (readable && !IsReadable(entry.notation)) continue;
    if (!names.empty()) names += ", ";
    names += entry.name;
  }
  return names;
}

Field EntryField(Notation notation) {
  if (const std::optional<Field> field = FieldOf(notation)) return *field;
  switch (notation) {
    case Notation::kMjd:
    case Notation::kUnix:
    case Notation::kJyear:
    case Notation::kByear:
    case Notation::kDecimalyear:
    case Notation::kGpsweek:
      return Field::JulianDate;
    case Notation::kOmm:
      return Field::NoradDate;
    // yday and the rest leave the switch for the ISO field; naming every enumerator without a
    // default lets -Wswitch flag a new notation left out here.
    case Notation::kYday:
    case Notation::kAge:  // never read
    case Notation::kIso:  // the four fields' own: FieldOf above
    case Notation::kFractional:
    case Notation::kJulian:
    case Notation::kNorad:
      break;
  }
  return Field::DateTime;
}

}  // namespace orbenta
