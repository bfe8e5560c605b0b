// The four OMM forms of ElementSetOutput (conversions/element_set_output.h):
// a record's values checked and parsed once, then laid out as a JSON
// object, a CSV row, an XML omm message or a KVN message, and what opens
// and closes each document. ElementSetOutput is their one caller.
//
//   AppendOmmDocumentStart(out, ElementSetForm::kOmmJson);  // "["
//   AppendOmmRecord(out, ElementSetForm::kOmmJson, checked, header, true);
//   // "\n{\"OBJECT_NAME\":\"ISS (ZARYA)\",...}"
//   AppendOmmDocumentEnd(out, ElementSetForm::kOmmJson, true);  // "\n]\n"
#ifndef ORBENTA_CONVERSIONS_OMM_DOCUMENT_FORMS_H_
#define ORBENTA_CONVERSIONS_OMM_DOCUMENT_FORMS_H_

#include <array>
#include <string>
#include <string_view>

#include "conversions/element_set_output.h"
#include "omm/decimal_value.h"
#include "omm/omm_mean_elements.h"

namespace orbenta {

// A record whose values all checked out for a form: each value's text (""
// for a missing OBJECT_NAME or OBJECT_ID) and, for the nine numbers and the
// four whole numbers, its value.
struct CheckedOmmRecord {
  std::array<std::string_view, kMeanElementCount> texts;
  std::array<DecimalValue, kMeanElementCount> numbers;
  std::string_view originator;
};

// Appends what opens a document of `form`.
void AppendOmmDocumentStart(std::string& out, ElementSetForm form);

// Appends `record` in `form`; `first` when no record came before it.
void AppendOmmRecord(std::string& out, ElementSetForm form,
                     const CheckedOmmRecord& record, const OmmHeader& header,
                     bool first);

// Appends what closes a document of `form`; `any_record` when a record was
// written.
void AppendOmmDocumentEnd(std::string& out, ElementSetForm form,
                          bool any_record);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_OMM_DOCUMENT_FORMS_H_
