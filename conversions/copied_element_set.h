// The element set of a copied text, kept to be written out in another form:
// the window's "Copy element set as".
//
// The set is the text's first, as the clipboard watcher takes its epoch
// (conversions/text_classifier.h): the first line 1 with the line 2 after
// it and the name line before it, when there is one; or, in a text without
// a line 1, the first OMM record whose values check out (omm/omm_reader.h),
// read with every key of the table and no further than its end. The set is
// read when the text is copied and kept on its own: a copied catalogue of
// megabytes leaves one set behind.
//
// Written, it is a document of that one set, as orbenta-convert --as writes
// one (conversions/element_set_output.h): exact, and refused rather than
// written wrong (a two-line set for a catalogue number above 339999; every
// form for a record whose metadata the forms cannot carry).
//
//   const auto set = CopiedElementSet::Read(u"ISS (ZARYA)\n1 25544U ...");
//   set->WrittenAs(ElementSetForm::kOmmKvn, header).text;
//   // "CCSDS_OMM_VERS = 3.0\nCREATION_DATE = ...\n..."
//   CopiedElementSet::Read(u"[{\"NORAD_CAT_ID\":412345,...}]")
//       ->WrittenAs(ElementSetForm::kTle, header).problem;
//   // "catalogue number 412345 has no two-line form (above 339999)"
//   CopiedElementSet::Read(u"2455934.5");  // std::nullopt
#ifndef ORBENTA_CONVERSIONS_COPIED_ELEMENT_SET_H_
#define ORBENTA_CONVERSIONS_COPIED_ELEMENT_SET_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "conversions/element_set_fields.h"
#include "conversions/element_set_output.h"
#include "omm/omm_mean_elements.h"

namespace orbenta {

class CopiedElementSet {
 public:
  // The first set of `text`, or nothing when it holds none: no line 1
  // followed by a line 2 of the same set, and no OMM record that checks out.
  static std::optional<CopiedElementSet> Read(std::u16string_view text);

  // The set as a document of `form`, with `header` for the OMM forms; or,
  // with an empty text, why the form cannot hold it.
  struct Written {
    std::string text;
    std::string problem;
  };
  Written WrittenAs(ElementSetForm form, const OmmHeader& header) const;

 private:
  // A set read from its lines, or the values of an OMM record (with why the
  // record cannot be written at all, when it cannot).
  std::optional<ElementSetFields> lines_;
  std::array<std::optional<std::string>, kMeanElementCount> values_;
  std::optional<std::string> originator_;
  std::string problem_;
};

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_COPIED_ELEMENT_SET_H_
