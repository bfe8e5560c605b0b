// UTC offsets: a date-time text that ends in a numeric offset from UTC names
// the instant at that offset, and converts as the UTC instant.
//
// An offset is '+' or '-' and the hours in two digits, then optionally the
// minutes in two digits, with or without ':' between ('+05:00', '-0330',
// '+02'). It counts only after a time, as the date-time reader reads one
// from the first digit on: the text before the offset, from its first digit,
// holds a time separator (':', or the locale's) and ends, blanks aside, in a
// digit. So a date's '-07' is no offset, and what stands before the first
// digit plays no part: 'Date: 2012-01-07+05' is a date and the time 05:00,
// as '2012-01-07+05' is. Blanks may stand before and after the offset. An
// offset beyond ±14:00, or with minutes above 59, makes the text invalid.
// 'Z' and any other text after the time are no offset; the date-time reader
// reads around them as it always has.
//
//   SplitUtcOffset(u"2012-01-07 13:27:09+05:00");
//   // {.local = u"2012-01-07 13:27:09", .minutes = 300, .has_offset = true}
//   SplitUtcOffset(u"2012-01-07");         // {.local = u"2012-01-07"}
//   SplitUtcOffset(u"Date: 2012-01-07+05");
//   // {.local = u"Date: 2012-01-07+05"}: no time before the '+'
//   SplitUtcOffset(u"2012-01-07 13:27+15"); // std::nullopt
//   ParseUtcDateTimeText(u"2012-01-07 13:27:09 -0330", ProgramFormat, 2025);
//   // 2012-01-07 16:57:09
#ifndef ORBENTA_TEXTFORMS_UTC_OFFSET_H_
#define ORBENTA_TEXTFORMS_UTC_OFFSET_H_

#include <functional>
#include <optional>
#include <string_view>

#include "calendar/date_time.h"
#include "textforms/format_settings.h"

namespace orbenta {

// The largest offset from UTC, in minutes: ±14:00 (Kiribati's).
inline constexpr int kMaxUtcOffsetMinutes = 14 * 60;

// A date-time text and the UTC offset that ends it.
template <typename Char>
struct UtcOffsetSplit {
  std::basic_string_view<Char> local;  // the text before the offset, or all
  int minutes = 0;                     // east of UTC: '-03:30' is -210
  bool has_offset = false;
};

// `text` split at a UTC offset that ends it; the whole text without one;
// nothing for an offset out of range.
//   SplitUtcOffset(u"13:27:09 -0330");  // {u"13:27:09 ", -210, true}
//   SplitUtcOffset(u"13:27:09Z");       // {u"13:27:09Z", 0, false}
//   SplitUtcOffset(u"13:27+05:60");     // std::nullopt
std::optional<UtcOffsetSplit<char16_t>> SplitUtcOffset(
    std::u16string_view text, char16_t time_separator = u':');
std::optional<UtcOffsetSplit<char>> SplitUtcOffset(std::string_view text);

// The UTC instant of a date-time text, which may end in a UTC offset: the
// text before the offset read by ParseDateTimeText, moved by the offset in
// whole fields, so that '13:27:09.5+05:00' gives exactly what
// '08:27:09.5' gives. Fails with EConvertError as ParseDateTimeText does,
// also for an offset out of range, and with EOutOfRange when the UTC instant
// falls outside 0001-01-01 to 9999-12-31.
//   ParseUtcDateTimeText(u"2012-01-07 01:00+02", ProgramFormat, year);
//   // 2012-01-06 23:00:00
TDateTime ParseUtcDateTimeText(std::u16string_view text,
                               const TFormatSettings& settings,
                               const std::function<Word()>& current_year);

}  // namespace orbenta

#endif  // ORBENTA_TEXTFORMS_UTC_OFFSET_H_
