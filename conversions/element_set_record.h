// An OMM record as an element set to write (ElementSetRecord,
// conversions/element_set_output.h): the one place where orbenta-convert's
// --as and the window's "Copy element set as" take a record's values.
//
// The seventeen mean-element values are the record's as given (the name as
// the reader repaired it, when it was not UTF-8), the ORIGINATOR the
// record's where it has one. A record is refused when its CENTER_NAME,
// REF_FRAME, TIME_SYSTEM or MEAN_ELEMENT_THEORY is given and is not EARTH,
// TEME, UTC or SGP4 (in any ASCII case), the only ones the forms written
// carry.
//
//   ElementSetRecord values;
//   ElementSetRecordOf(record_of_iss_from_celestrak, values);  // ""
//   ElementSetRecordOf(record_with_ref_frame_gcrf, values);
//   // "REF_FRAME is 'GCRF': the forms written are in TEME"
#ifndef ORBENTA_CONVERSIONS_ELEMENT_SET_RECORD_H_
#define ORBENTA_CONVERSIONS_ELEMENT_SET_RECORD_H_

#include <string>

#include "conversions/element_set_output.h"
#include "omm/omm_reader.h"

namespace orbenta {

// Why a record's metadata has no place in the forms written, or "".
//   ElementSetMetadataProblem(fields_with_ref_frame_gcrf);
//   // "REF_FRAME is 'GCRF': the forms written are in TEME"
std::string ElementSetMetadataProblem(const OmmFields& fields);

// Fills `values` with views of `record`'s values (read with
// OmmKeyScope::kAll; valid while the record is) and returns "", or returns
// why the record cannot be written (ElementSetMetadataProblem).
std::string ElementSetRecordOf(const OmmRecord& record,
                               ElementSetRecord& values);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_ELEMENT_SET_RECORD_H_
