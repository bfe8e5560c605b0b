// Which of the four fields a copied text belongs to, by its shape alone.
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
#ifndef ORBENTA_CONVERSIONS_CLIPBOARD_SHAPE_H_
#define ORBENTA_CONVERSIONS_CLIPBOARD_SHAPE_H_

#include <optional>
#include <string_view>

#include "conversions/conversion_chain.h"

namespace orbenta {

// The field whose notation the trimmed text has the shape of, or nothing.
// A pure function of the text: the window's clipboard watcher and the
// command-line tool both use it.
std::optional<Field> FieldForText(std::u16string_view text);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_CLIPBOARD_SHAPE_H_
