// Character classes and trimming: the one definition of each, shared by
// every reader of text in the program, for UTF-8 bytes (char) and UTF-16
// units (char16_t) alike.
//
//   IsDigit(u'7');                     // true; no other script's digits
//   IsBlank(u'\t');                    // false: only U+0020 is a blank
//   IsSpaceOrTab('\t');                // true: the blanks of a CSV or KVN line
//   IsSpaceOrControl('\r');            // true: at or below U+0020
//   TrimmedText(u"\t2455934.5\n");     // u"2455934.5"
//   TrimmedText(" 08264.51782528\r");  // "08264.51782528"
#ifndef ORBENTA_CALENDAR_CHARACTERS_H_
#define ORBENTA_CALENDAR_CHARACTERS_H_

#include <string_view>
#include <type_traits>

namespace orbenta {

// A decimal digit '0' to '9'.
//   IsDigit(u'\uFF17');  // false: a fullwidth 7
template <typename Char>
constexpr bool IsDigit(Char c) {
  return c >= Char{'0'} && c <= Char{'9'};
}

// The blank that the readers of numbers and dates skip: U+0020 only, not a
// tab or another space.
//   IsBlank(u'\u00A0');  // false: a no-break space
template <typename Char>
constexpr bool IsBlank(Char c) {
  return c == Char{' '};
}

// A space or a tab: the blanks around a value in a line of CSV or KVN.
//   IsSpaceOrTab('\r');  // false
template <typename Char>
constexpr bool IsSpaceOrTab(Char c) {
  return c == Char{' '} || c == Char{'\t'};
}

// A carriage return or a line feed: each ends a line, and CR LF ends one.
//   IsLineEnd('\n');  // true
template <typename Char>
constexpr bool IsLineEnd(Char c) {
  return c == Char{'\r'} || c == Char{'\n'};
}

// A space, a tab or a line end: the white space of JSON and of XML.
//   IsSpaceTabOrLineEnd('\f');  // false: not white space in either
template <typename Char>
constexpr bool IsSpaceTabOrLineEnd(Char c) {
  return IsSpaceOrTab(c) || IsLineEnd(c);
}

// A character at or below U+0020: the blank and every control character,
// as trimming removes them. A byte is compared unsigned, so the bytes of a
// UTF-8 sequence never count.
//   IsSpaceOrControl('\x7F');  // false: DEL is above U+0020
//   IsSpaceOrControl('\xA0');  // false: a byte of a UTF-8 sequence
template <typename Char>
constexpr bool IsSpaceOrControl(Char c) {
  return static_cast<std::make_unsigned_t<Char>>(c) <= 0x20;
}

// The text without IsSpaceOrControl characters at its end.
//   TrimmedEnd(std::u16string_view(u" 12.5\r\n"));  // u" 12.5"
template <typename Char>
constexpr std::basic_string_view<Char> TrimmedEnd(
    std::basic_string_view<Char> text) {
  while (!text.empty() && IsSpaceOrControl(text.back())) text.remove_suffix(1);
  return text;
}

// The text without the characters `drop` takes at either end.
//   TrimmedWhere(std::string_view(" 12\t"), IsSpaceOrTab<char>);  // "12"
template <typename Char, typename Drop>
constexpr std::basic_string_view<Char> TrimmedWhere(
    std::basic_string_view<Char> text, Drop drop) {
  while (!text.empty() && drop(text.front())) text.remove_prefix(1);
  while (!text.empty() && drop(text.back())) text.remove_suffix(1);
  return text;
}

// The text without IsSpaceOrControl characters at either end.
//   Trimmed(std::string_view("\t12.5 "));  // "12.5"
template <typename Char>
constexpr std::basic_string_view<Char> Trimmed(
    std::basic_string_view<Char> text) {
  return TrimmedWhere(text, IsSpaceOrControl<Char>);
}

// Trimmed for either kind of text; overloads, so that a string or a
// literal converts to its view.
//   TrimmedText(u"\u00A012\u00A0");  // unchanged: U+00A0 is above U+0020
constexpr std::string_view TrimmedText(std::string_view text) {
  return Trimmed(text);
}
constexpr std::u16string_view TrimmedText(std::u16string_view text) {
  return Trimmed(text);
}

}  // namespace orbenta

#endif  // ORBENTA_CALENDAR_CHARACTERS_H_
