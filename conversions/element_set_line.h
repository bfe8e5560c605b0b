// The lines of a two-line element set: the one checksum of every element
// line, and line 1 found in a copied text.
//
// An element line is 69 ASCII characters: the line number and a blank in
// columns 1-2, the catalogue number in columns 3-7 (five digits, or a letter
// and four digits in the Alpha-5 numbering), and a modulo-10 checksum in
// column 69: the sum of the digits of columns 1-68, each '-' counting 1 and
// everything else 0. The epoch of the set is in columns 19-32 of line 1.
// Trailing blanks and a carriage return (Windows line ends) are no part of a
// line.
//
//   1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927
//                     ^ epoch "08264.51782528"                          ^ 7
//
// A text copied out of a catalogue (a name line and two element lines, two
// lines, or a whole catalogue) has none of the four notations' shapes; its
// first line 1 gives the epoch that goes into the NORAD field. The window's
// clipboard watcher and orbenta-convert's detection of notations both use
// FirstElementSetEpoch, orbenta-convert's catalogue reader IsSoundElementLine
// and ScanElementLine.
//
//   FirstElementSetEpoch(u"ISS (ZARYA)\n1 25544U 98067A   08264.51782528 "
//                        u"-.00002182  00000-0 -11606-4 0  2927\n2 25544 ...");
//   // u"08264.51782528"
//   FirstElementSetEpoch(u"2 25544  51.6416 ...");  // std::nullopt
#ifndef ORBENTA_CONVERSIONS_ELEMENT_SET_LINE_H_
#define ORBENTA_CONVERSIONS_ELEMENT_SET_LINE_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace orbenta {

inline constexpr std::size_t kElementLineLength = 69;
// Columns 19-32 of line 1, counted from 1.
inline constexpr std::size_t kElementEpochColumn = 19;
inline constexpr std::size_t kElementEpochLength = 14;

// The checksum of an element line and whether it holds anything outside
// ASCII, in one pass over the line.
struct ElementLineScan {
  int checksum;  // of the first 68 characters
  bool outside_ascii;
};
ElementLineScan ScanElementLine(std::string_view line);
ElementLineScan ScanElementLine(std::u16string_view line);

// The name of a set's name line: without blanks around it and without the
// "0 " that some catalogues (three-line sets) put before the name.
//   ElementSetName("0 ISS (ZARYA)  ");  // "ISS (ZARYA)"
//   ElementSetName("0");                // "0"
std::string_view ElementSetName(std::string_view name_line);

// The checksum of an element line: the sum of the digits in its first 68
// characters, each '-' counting 1 and everything else 0, modulo 10.
//   ElementLineChecksum("1 25544U 98067A   08264.51782528 -.00002182  "
//                       "00000-0 -11606-4 0  2927");  // 7
int ElementLineChecksum(std::string_view line);

// Whether `line` is 69 ASCII characters whose column 69 holds the checksum of
// the others, whatever they are: the test of every element line of a
// catalogue. One pass without branches on the characters.
//   IsSoundElementLine("2 25544  51.6416 247.4627 0006703 130.5360 "
//                      "325.0288 15.72125391563537");  // true
//   IsSoundElementLine("1 25544U");                     // false
bool IsSoundElementLine(std::string_view line);

// Whether `line`, without its trailing blanks and carriage return, is a line
// 1 of an element set: 69 ASCII characters, "1 " first, the checksum in
// column 69.
//   IsElementLine1("1 25544U 98067A   08264.51782528 -.00002182  00000-0 "
//                  "-11606-4 0  2927\r");  // true
//   IsElementLine1("1 25544U 98067A   08264.51782528 -.00002182  00000-0 "
//                  "-11606-4 0  2928");    // false: the sum is 7
bool IsElementLine1(std::string_view line);
bool IsElementLine1(std::u16string_view line);

// Rewrites the epoch columns (19-32) of a line 1 as they are meant: the
// two-digit year in columns 19-20 and the day of the year with its fraction
// in columns 21-32 are each a number aligned to the right, so that blanks
// before the digits of either are zeros. Some generators write the year 2008
// as ' 8'; read as a text, ' 8264.51782528' would lose its blank and name
// 1982. Anything else is left as it is, for the NORAD reading to judge.
// Both readers of element sets normalise the epoch so before converting it.
//   char16_t epoch[] = u" 8264.51782528";
//   NormaliseElementEpoch(epoch);  // u"08264.51782528"
//   // u"08  4.51782528" -> u"08004.51782528", u"  264.51782528" ->
//   // u"00264.51782528" (2000), u"08264.51782528" unchanged
void NormaliseElementEpoch(std::span<char> epoch);
void NormaliseElementEpoch(std::span<char16_t> epoch);

// The epoch (columns 19-32) of the first line of `text` (lines end at a
// line feed) that is a line 1 of an element set, or nothing. The result
// views `text`, as it stands (NormaliseElementEpoch has not been applied).
std::optional<std::string_view> FirstElementSetEpoch(std::string_view text);
std::optional<std::u16string_view> FirstElementSetEpoch(
    std::u16string_view text);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_ELEMENT_SET_LINE_H_
