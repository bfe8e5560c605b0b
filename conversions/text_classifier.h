// Which field a text goes to, and which part of it: the one classifier that
// the window's clipboard watcher and orbenta-convert's detection of
// notations both ask.
//
// ClassifyText tries the four notations' shapes first (FieldForText); a text
// of none of them that holds a line 1 of an element set (a name line and two
// element lines, two lines, or a whole catalogue) gives the epoch of its
// first line 1, for the NORAD field. A text of neither that is an OMM record
// (a JSON object or array, an XML document, a KVN block, or a CSV header with
// rows; omm/omm_reader.h) gives the epoch of its first record that checks
// out, as its NORAD epoch text for the NORAD field when it lies within
// 1957-2056 and otherwise as its eight-decimal Julian text for the Julian
// field. The OMM text is read block by block up to the end of that record,
// never further: a copied archive of thousands of records costs no more than
// its first. A bare epoch text ("2008-09-20T12:25:40.104192") is no record:
// it has the ISO shape, and goes into the ISO field as it is.
//
//   ClassifyText(u"2455934.5\n");  // {Field::JulianDate, u"2455934.5\n"}
//   ClassifyText(u"ISS (ZARYA)\n1 25544U 98067A   08264.51782528 ...");
//   // {Field::NoradDate, u"08264.51782528"}
//   ClassifyText(u"1 25544U 98067A    8264.51782528 ...");
//   // {Field::NoradDate, u"08264.51782528"}: the year's blank is a 0
//   ClassifyText(u"[{\"EPOCH\":\"2008-09-20T12:25:40.104192\", ...}, ...]");
//   // {Field::NoradDate, u"08264.51782528"}
//   ClassifyText(u"{\"EPOCH\":\"2070-01-01T00:00:00\"}");
//   // {Field::JulianDate, u"2477112.50000000"}
//   ClassifyText(u"hello");        // std::nullopt
//
// FieldForText judges a text by its shape alone.
//
// The text is trimmed first (characters at or below U+0020 leave both ends);
// then the shapes are tested in order and the first match decides (positions
// from 1). Nothing else is looked at: digits, the rest of the text and, but
// for the NORAD epoch, its length are left to the conversion that follows.
//
//   1. ISO date-time: first "-" at 5, second "-" at 8       -> DateTime
//   2. Julian date: starts with "24", first "." at 8         -> JulianDate
//   3. fractional day: starts with "19" or "20", "." at 9    -> DateTimeFract
//   4. NORAD epoch: exactly 14 characters, first "." at 6    -> NoradDate
//
//   FieldForText(u"2012-01-07 12:00:00");  // Field::DateTime
//   FieldForText(u"2012-1-7");             // std::nullopt (second "-" at 7)
//   FieldForText(u"2455934.5\n");          // Field::JulianDate
//   FieldForText(u"20120107.5004");        // Field::DateTimeFract
//   FieldForText(u"24001.50000000");       // Field::NoradDate
//   FieldForText(u"12007.5000000");        // std::nullopt (13 characters)
#ifndef ORBENTA_CONVERSIONS_TEXT_CLASSIFIER_H_
#define ORBENTA_CONVERSIONS_TEXT_CLASSIFIER_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "conversions/chain_window.h"
#include "omm/omm_epoch.h"

namespace orbenta {

// The field whose notation the trimmed text has the shape of, or nothing.
// A pure function of the text; ClassifyText asks it first.
std::optional<Field> FieldForText(std::u16string_view text);

// A field and the text that goes into it: the whole text, as given (not
// trimmed), for one of the four shapes; for an element set the epoch's 14
// characters, normalised (NormaliseElementEpoch); the epoch text read from
// an OMM record. The last two are not in the text classified as they stand,
// so `formed` owns them. `text` views the text classified, or else *formed;
// copies share `formed`, so a copy's `text` stays valid as long as the copy
// or the text classified.
struct ClassifiedText {
  Field field;
  std::u16string_view text;
  std::shared_ptr<const std::u16string> formed = nullptr;
};

// The field of the chain an OMM epoch enters through: the place where the
// OMM room's EpochField and the chain's Field meet.
//   FieldOfEpoch(EpochField::kNorad);   // Field::NoradDate
//   FieldOfEpoch(EpochField::kJulian);  // Field::JulianDate
constexpr Field FieldOfEpoch(EpochField field) {
  return field == EpochField::kNorad ? Field::NoradDate : Field::JulianDate;
}

// Hands `text` to `feed` narrowed to UTF-8, block by block (64 KiB of
// UTF-16, never cutting a surrogate pair), `last` with the last block, until
// `feed` returns false: an OMM text is narrowed no further than its reader
// wants.
//   FeedAsUtf8(u"{\"EPOCH\":...}", [&](std::string_view block, bool last) {
//     reader.Feed(block, last);
//     return !sink.Done();
//   });
void FeedAsUtf8(std::u16string_view text,
                const std::function<bool(std::string_view, bool)>& feed);

// The field `text` goes to and what goes into it, or nothing when the text
// is of no notation.
std::optional<ClassifiedText> ClassifyText(std::u16string_view text);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_TEXT_CLASSIFIER_H_
