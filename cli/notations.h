// The notations orbenta-convert reads and writes, by name.
//
// The four notations of the window's fields are read and written as the
// conversion chain does; mjd, yday and unix are formed from the chain's
// Julian text (conversions/extra_notations.h) and, when read, enter the
// chain through the Julian field (mjd, unix) or the ISO field (yday); age,
// written only for element sets, is the days from the epoch to the time of
// the run.
//
//   NotationFromName("mjd");           // Notation::kMjd
//   NotationNames(/*readable=*/true);  // "iso, fractional, julian, norad,
//                                      //  mjd, yday, unix"
#ifndef ORBENTA_CLI_NOTATIONS_H_
#define ORBENTA_CLI_NOTATIONS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversions/conversion_chain.h"

namespace orbenta {

enum class Notation {
  kIso,
  kFractional,
  kJulian,
  kNorad,
  kMjd,
  kYday,
  kUnix,
  kAge
};

// The notation of a --from or --to name, exact and lower case, or nothing.
std::optional<Notation> NotationFromName(std::string_view name);
// The name of a notation: its column name and JSON key.
std::string_view NotationName(Notation notation);
// The names, comma-separated: every one, or those that can be read.
std::string NotationNames(bool readable);
// Whether inputs can be given in the notation (all but age).
bool IsReadable(Notation notation);
// The field a text in the notation enters the chain through.
//   EntryField(Notation::kUnix);  // Field::JulianDate
Field EntryField(Notation notation);

// The output columns after the input (or the catalogue number and name), and
// the time of the run for age: milliseconds since 1970-01-01 00:00 UTC.
struct ColumnChoice {
  std::vector<Notation> columns = {Notation::kIso, Notation::kFractional,
                                   Notation::kJulian, Notation::kNorad};
  std::int64_t now_unix_ms = 0;
};

}  // namespace orbenta

#endif  // ORBENTA_CLI_NOTATIONS_H_
