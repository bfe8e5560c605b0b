// Which of the four fields a copied text belongs to, by its shape alone.
//
// The shapes are tested in order on the trimmed text (positions from 1):
//   1. ISO date-time: first "-" at 5, second "-" at 8       -> DateTime
//   2. Julian date: starts with "24", first "." at 8         -> JulianDate
//   3. fractional day: starts with "20", first "." at 9      -> DateTimeFract
//   4. NORAD epoch: exactly 14 characters, first "." at 6    -> NoradDate
//
//   FieldForText(u"2455934.5\n");        // Field::JulianDate
//   FieldForText(u"12007.5000000");      // std::nullopt (13 characters)
#ifndef ORBENTA_CONVERSIONS_CLIPBOARD_SHAPE_H_
#define ORBENTA_CONVERSIONS_CLIPBOARD_SHAPE_H_

#include <optional>
#include <string_view>

#include "conversions/conversion_chain.h"

namespace orbenta {

// The field whose notation the trimmed text has the shape of, or nothing.
std::optional<Field> FieldForText(std::u16string_view text);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_CLIPBOARD_SHAPE_H_
