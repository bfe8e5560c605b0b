// The EPOCH of an OMM record, read exactly, and the omm notation.
//
// CCSDS writes an epoch as yyyy-mm-ddThh:mm:ss, optionally followed by "."
// and one or more digits and by "Z"; or by day of year,
// yyyy-dddThh:mm:ss[.d...][Z]. Years run from 0001 to 9999, hours from 00
// to 23; every field has its fixed number of digits, "T" and "Z" are capitals,
// and nothing else is allowed (no blanks, no offset, no comma for the point).
// Second 60 is a leap second and is allowed at 23:59 only.
//
// The text is read in decimal, never through a double, onto the grid of
// 1e-8 day (exactly 864 microseconds): an epoch between two grid points goes
// to the nearer, a tie to the even one (a nonzero digit after the sixth
// decimal makes an exact half of a step more than half), carrying into the
// next day and year. Every epoch the publishers write for a two-line element
// set (six decimals, on the grid) thus gives back that set's eight-decimal
// NORAD epoch exactly. A leap second has no place on the grid's day of
// 86,400 seconds: all of 23:59:60.x is the next day's 00:00, which keeps the
// order of instants.
//
// The grid point enters the conversion chain as its NORAD epoch text
// (yyddd.dddddddd) when it lies within 1957-2056, the years the NORAD
// notation names, and otherwise as its eight-decimal Julian date text
// (ddddddd.dddddddd).
//
//   ReadOmmEpoch("2008-09-20T12:25:40.104192");
//   // EpochEntry{EpochField::kNorad, "08264.51782528"}
//   ReadOmmEpoch("2008-264T12:25:40.104192Z");  // the same
//   ReadOmmEpoch("2000-01-01T00:00:00.000432");  // "00001.00000000": a tie
//   ReadOmmEpoch("2000-01-01T00:00:00.001296");  // "00001.00000002": a tie
//   ReadOmmEpoch("2016-12-31T23:59:60.5Z");      // "17001.00000000"
//   ReadOmmEpoch("2056-12-31T23:59:59.9999Z");
//   // EpochEntry{EpochField::kJulian, "2472364.50000000"}: 2057-01-01 00:00
//   ReadOmmEpoch("1858-11-17T00:00:00");
//   // EpochEntry{EpochField::kJulian, "2400000.50000000"}
//   ReadOmmEpoch("2008-09-20 12:25");           // std::nullopt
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
// an epoch of the years 1 to 9999 in one of the two CCSDS forms (an epoch
// that rounds past 9999-12-31 is none). The text is taken as it is: blanks
// around it are the caller's to remove.
//   ReadOmmEpoch("0001-01-01T00:00:00");  // {kJulian, "1721425.50000000"}
//   ReadOmmEpoch("2008-09-20t12:25:40");  // std::nullopt
std::optional<EpochEntry> ReadOmmEpoch(std::string_view text);

// Why ReadOmmEpoch refuses `text`, for a message; "" when it does not. A
// message quotes at most 40 bytes of the text, control characters as '?'.
//   OmmEpochProblem("2008-02-30T00:00:00");  // "no such day: 2008-02-30"
//   OmmEpochProblem("2008-09-20T24:00:00");
//   // "hour 24: hours run from 00 to 23"
//   OmmEpochProblem("2008-09-20T12:59:60");
//   // "second 60 (a leap second) only at 23:59"
//   OmmEpochProblem("08-09-20T12:25:40");
//   // "EPOCH '08-09-20T12:25:40' is not yyyy-mm-ddThh:mm:ss[.f][Z] or
//   //  yyyy-dddThh:mm:ss[.f][Z]"
//   OmmEpochProblem("9999-12-31T23:59:59.9999");
//   // "EPOCH '9999-12-31T23:59:59.9999' rounds past 9999-12-31"
std::string OmmEpochProblem(std::string_view text);

// Appends the OMM text of the instant a Julian date text names: seven
// digits, then "." (or the "," of a locale's decimal comma) and up to eight
// decimals, or no point and no decimals; the instant within the years 1 to
// 9999. False, and nothing appended, for any other text.
//   AppendOmmEpochFromJulianText(out, u"2454730.5");  // true,
//   // out == "2008-09-21T00:00:00.000000"
//   AppendOmmEpochFromJulianText(out, u"2454730,01782528");  // as with "."
//   AppendOmmEpochFromJulianText(out, u"1721425.49999999");  // false: year 0
bool AppendOmmEpochFromJulianText(std::string& out,
                                  std::u16string_view julian_text);

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_EPOCH_H_
