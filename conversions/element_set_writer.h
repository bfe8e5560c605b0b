// Two-line element sets written from their fields in the canonical column
// layout, with both checksums.
//
// Each field goes into its columns (conversions/element_set_fields.h) as
// the publishers lay them out: numbers right-aligned with blanks before
// them, "%8.4f" angles, eccentricity as seven digits, mean motion as
// "%11.8f", the first derivative as a sign and ".dddddddd", the second
// derivative and BSTAR as " ddddd-e" (an exponent 0 signed as the fields
// say: CelesTrak " 00000+0", Space-Track " 00000-0"), the catalogue number
// as five digits or in Alpha-5 from 100000 on. A set read from canonical
// lines, either publisher's, gives those lines back byte for byte.
//
// The fields must hold what their columns hold (FitElementValue leaves a
// value so); a set that does not is refused with the reason and nothing is
// written: never a cut or shifted column, never a stale checksum.
//
//   std::string out;
//   AppendElementSetLines(out, iss);  // ""
//   // out == "ISS (ZARYA)\n"
//   //        "1 25544U 98067A   24127.82853009  .00015698  00000+0  "
//   //        "27310-3 0  9995\n"
//   //        "2 25544  51.6393 160.4574 0003580 140.6673 205.7250 "
//   //        "15.50957674452123\n"
//   iss.catalogue_number = 412345;
//   AppendElementSetLines(out, iss);
//   // "catalogue number 412345 has no two-line form (above 339999)"
#ifndef ORBENTA_CONVERSIONS_ELEMENT_SET_WRITER_H_
#define ORBENTA_CONVERSIONS_ELEMENT_SET_WRITER_H_

#include <string>

#include "conversions/element_set_fields.h"

namespace orbenta {

// Appends the set's name line (when it has a name) and its two element
// lines, each ending in "\n". A name that begins with "1 " or "2 " is
// written after "0 ", as Space-Track writes names, so that no reader takes
// it for an element line. Returns "", or why the set has no two-line form
// with nothing appended: a catalogue number above 339999, a value its
// column cannot hold, a name with a control character.
//   AppendElementSetLines(out, fields_with_catalogue_number_270009);
//   // "", line 1 begins "1 T0009U"
std::string AppendElementSetLines(std::string& out,
                                  const ElementSetFields& fields);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_ELEMENT_SET_WRITER_H_
