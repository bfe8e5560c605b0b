// The notations orbenta-convert reads and writes, by name.
//
// The four notations of the window's fields are read and written as the
// conversion chain does; mjd, yday and unix are formed from the chain's
// Julian text (conversions/extra_notations.h) and, when read, enter the
// chain through the Julian field (mjd, unix) or the ISO field (yday); age,
// written only for element sets and OMM records, is the days from the epoch
// to the time of the run.
//
// omm is the epoch as an OMM record writes it, yyyy-mm-ddThh:mm:ss.ffffff,
// formed in decimal from the chain's Julian text (omm/omm_epoch.h); read, it
// takes the spellings CCSDS allows (ReadOmmEpoch) and enters the chain as
// the epoch an OMM file's record enters by: through the NORAD field as its
// NORAD epoch text within 1957-2056, else through the Julian field.
//
//   NotationFromName("mjd");           // Notation::kMjd
//   NotationNames(/*readable=*/true);  // "iso, fractional, julian, norad,
//                                      //  mjd, yday, unix, omm, jyear, byear,
//                                      //  decimalyear, gpsweek"
//   FieldOf(Notation::kNorad);         // Field::NoradDate
//   FieldOf(Notation::kMjd);           // std::nullopt
#ifndef ORBENTA_CLI_NOTATIONS_H_
#define ORBENTA_CLI_NOTATIONS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/conversion_chain.h"
#include "conversions/time_scale.h"

namespace orbenta {

enum class Notation {
  kIso,
  kFractional,
  kJulian,
  kNorad,
  kMjd,
  kYday,
  kUnix,
  kOmm,
  kJyear,
  kByear,
  kDecimalyear,
  kGpsweek,
  kAge
};

// The notations of the window's four fields, each with its field: the one
// place where a Notation and the chain's Field meet. Each pair is named, so
// neither enumeration's order matters.
struct FieldNotation {
  Notation notation;
  Field field;
};
// clang-format off
inline constexpr std::array<FieldNotation, 4> kFieldNotations = {{
    {Notation::kIso, Field::DateTime},
    {Notation::kFractional, Field::DateTimeFract},
    {Notation::kJulian, Field::JulianDate},
    {Notation::kNorad, Field::NoradDate},
}};
// clang-format on

// The field whose text a notation is, or nothing for mjd, yday, unix, omm
// and age, which are formed from the Julian text.
//   FieldOf(Notation::kFractional);  // Field::DateTimeFract
//   FieldOf(Notation::kUnix);        // std::nullopt
constexpr std::optional<Field> FieldOf(Notation notation) {
  for (const FieldNotation& pair : kFieldNotations) {
    if (pair.notation == notation) return pair.field;
  }
  return std::nullopt;
}

// The table pairs four distinct notations with four distinct fields.
static_assert([] {
  for (std::size_t i = 0; i < kFieldNotations.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (kFieldNotations[i].notation == kFieldNotations[j].notation ||
          kFieldNotations[i].field == kFieldNotations[j].field) {
        return false;
      }
    }
  }
  return true;
}());

// The notation of a --from or --to name, exact and lower case, or nothing.
std::optional<Notation> NotationFromName(std::string_view name);
// The name of a notation: its column name and JSON key.
std::string_view NotationName(Notation notation);
// The names, comma-separated: every one, or those that can be read.
std::string NotationNames(bool readable);
// Whether a text in the notation denotes a UTC instant whatever the
// Julian scale: unix, and the epoch years and GPS weeks
// (conversions/epoch_years.h), whose jyear and byear are TT and gpsweek GPS
// time by their definitions.
//   EntersAsUtcInstant(Notation::kJyear);  // true
//   EntersAsUtcInstant(Notation::kMjd);    // false
bool EntersAsUtcInstant(Notation notation);
// Whether inputs can be given in the notation (all but age).
bool IsReadable(Notation notation);
// The field a text in the notation enters the chain through: its own field
// for the four of the window, the Julian field for mjd, unix, the epoch
// years and GPS weeks, the ISO
// field for yday; for omm the NORAD field, which each epoch of 1957-2056
// enters by (an epoch outside those years enters by the Julian field).
//   EntryField(Notation::kUnix);  // Field::JulianDate
Field EntryField(Notation notation);

// The output columns after the input (or the catalogue number and name), and
// the time of the run for age: milliseconds since 1970-01-01 00:00 UTC.
struct ColumnChoice {
  std::vector<Notation> columns = {Notation::kIso, Notation::kFractional,
                                   Notation::kJulian, Notation::kNorad};
  std::int64_t now_unix_ms = 0;
  // The time scale of the julian and mjd columns (and inputs).
  TimeScale julian_scale = TimeScale::kUtc;
};

}  // namespace orbenta

#endif  // ORBENTA_CLI_NOTATIONS_H_
