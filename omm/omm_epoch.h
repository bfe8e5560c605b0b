// The EPOCH of an OMM record, read exactly, and the omm notation.
//
// CCSDS writes an epoch as yyyy-mm-ddThh:mm:ss, optionally followed by "."
// and any number of digits and by "Z"; or by day of year,
// yyyy-dddThh:mm:ss[.d...][Z]. The text is read in decimal, never through a
// double, onto the grid of 1e-8 day (exactly 864 microseconds): an epoch
// between two grid points goes to the nearer, a tie to the even one,
// carrying into the next day and year. Every epoch the publishers write for
// a two-line element set (six decimals, on the grid) thus gives back that
// set's eight-decimal NORAD epoch exactly.
//
// The grid point enters the conversion chain as its NORAD epoch text
// (yyddd.dddddddd) when it lies within 1957-2056, the years the NORAD
// notation names, and otherwise as its eight-decimal Julian date text.
//
//   ReadOmmEpoch("2008-09-20T12:25:40.104192");
//   // EpochEntry{EpochField::kNorad, "08264.51782528"}
//   ReadOmmEpoch("2056-12-31T23:59:59.9999Z");
//   // EpochEntry{EpochField::kJulian, "2472364.50000000"}
//   ReadOmmEpoch("2008-264T12:25:40.104192");  // the same as the first
//   ReadOmmEpoch("2008-09-20 12:25");          // std::nullopt
//
// The omm notation writes an instant as OMM does, yyyy-mm-ddThh:mm:ss.ffffff,
// formed in decimal from an eight-decimal Julian date text (whose decimals
// are whole multiples of 864 microseconds, so exact).
//
//   std::string out;
//   AppendOmmEpochFromJulianText(out, u"2454730.01782528");  // true
//   // out == "2008-09-20T12:25:40.104192"
#ifndef ORBENTA_OMM_OMM_EPOCH_H_
#define ORBENTA_OMM_OMM_EPOCH_H_

#include <optional>
#include <string>
#include <string_view>

namespace orbenta {

// The field an epoch enters the conversion chain through.
enum class EpochField { kNorad, kJulian };

struct EpochEntry {
  EpochField field;
  std::string text;  // "08264.51782528" or "2472389.50000000"
  bool operator==(const EpochEntry&) const = default;
};

// The epoch `text` names, on the 1e-8 day grid, or nothing when it is not
// an epoch of the years 1 to 9999 in one of the two CCSDS forms.
std::optional<EpochEntry> ReadOmmEpoch(std::string_view text);

// Why ReadOmmEpoch refuses `text`, for a message; "" when it does not.
//   OmmEpochProblem("2008-02-30T00:00:00");  // "no such day: 2008-02-30"
std::string OmmEpochProblem(std::string_view text);

// Appends the OMM text of the instant an eight-decimal Julian date text
// names; false (and nothing appended) when the text is not one.
bool AppendOmmEpochFromJulianText(std::string& out,
                                  std::u16string_view julian_text);

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_EPOCH_H_
