// How an input of orbenta-convert enters the conversion chain: the field it
// goes into and the text that field receives.
//
// With --from the input goes whole into the field of its notation; without,
// ClassifyText finds the field and the part of the input that goes into it,
// the shape judged without surrounding blanks (a line 1 of an element set
// enters its epoch). The field receives the input as given, blanks included,
// as the window's field receives a pasted or typed text, so that the program
// and the window convert alike. The fractional field is the exception: it
// keeps only 12 characters, so it receives the input without its surrounding
// blanks, as the window's clipboard watcher pastes it, and no blank takes a
// digit's place.
//
// An input in mjd, unix or yday enters as the Julian or ISO text it denotes,
// an input in omm as the NORAD or Julian text its epoch names (ReadOmmEpoch):
// those notations read the input's bytes, which must therefore be kept
// (ReadsBytes).
//
//   NotationEntry entry(Field::JulianDate, Notation::kMjd);
//   std::u16string text16 = u"55933.56052083";
//   std::string reason;
//   entry.Enter("55933.56052083", text16, reason);
//   // ClassifiedText{Field::JulianDate, u"2455934.06052083"}, in text16
#ifndef ORBENTA_CLI_NOTATION_ENTRY_H_
#define ORBENTA_CLI_NOTATION_ENTRY_H_

#include <optional>
#include <string>
#include <string_view>

#include "cli/notations.h"
#include "conversions/conversion_chain.h"
#include "conversions/text_classifier.h"

namespace orbenta {

class NotationEntry {
 public:
  // The field and notation of --from, or none for inputs recognised by
  // their shape.
  NotationEntry(std::optional<Field> from, std::optional<Notation> notation)
      : from_(from), notation_(notation) {}

  // Whether Enter reads the input's bytes beside its UTF-16 text.
  //   NotationEntry(Field::JulianDate, Notation::kMjd).ReadsBytes();  // true
  bool ReadsBytes() const { return notation_.has_value(); }

  // The field an input enters by and the text it puts there: a view of
  // `text16`, the input's UTF-16 text, which a denoted text replaces.
  // `bytes` is the input's UTF-8 text. Nothing when the input has no shape
  // of a field or does not read in its notation; `reason` then names a
  // number read but for lying far outside the calendar (kOutOfRangeReason).
  //   std::u16string text16 = u" 20120107.560 ";
  //   NotationEntry(std::nullopt, std::nullopt)
  //       .Enter(" 20120107.560 ", text16, reason);
  //   // ClassifiedText{Field::DateTimeFract, u"20120107.560"}
  std::optional<ClassifiedText> Enter(std::string_view bytes,
                                      std::u16string& text16,
                                      std::string& reason) const;

 private:
  // Puts the text an input in mjd, unix, yday or omm (notation_, which is
  // set) denotes into `text16` and `chosen`; false when it does not read.
  bool EnterAsDenoted(std::string_view bytes, std::u16string& text16,
                      ClassifiedText& chosen, std::string& reason) const;

  std::optional<Field> from_;
  std::optional<Notation> notation_;
};

}  // namespace orbenta

#endif  // ORBENTA_CLI_NOTATION_ENTRY_H_
