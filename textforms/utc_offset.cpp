/*
 * Splits a trailing numeric UTC offset off a date-time text and turns the local reading into the
 * UTC instant. Split takes the last '+' or '-' of the end-trimmed text, accepts it only after a
 * time, and parses the digits after it with OffsetMinutes. ParseUtcDateTimeText reads the part
 * before the sign with ParseDateTimeText, then MovedByMinutes subtracts the offset through
 * calendar fields counted in milliseconds. The narrow overload of SplitUtcOffset knows only ':' as
 * time separator.
 */
#include "textforms/utc_offset.h"

#include <chrono>
#include <cstdint>
#include <string>

#include "calendar/characters.h"
#include "calendar/civil_split.h"
#include "calendar/errors.h"
#include "textforms/date_time_reader.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

// `text` from its first digit on; empty without one.
template <typename Char>
std::basic_string_view<Char> FromFirstDigit(std::basic_string_view<Char> text) {
  // Without any digit the loop stops at the end, so the substring is empty.
  std::size_t at = 0;
  while (at < text.size() && !IsDigit(text[at])) ++at;
  return text.substr(at);
}

template <typename Char>
int TwoDigits(std::basic_string_view<Char> text, std::size_t at) {
  // Both positions must already be known to hold digits; nothing is checked here.
  return (text[at] - Char('0')) * 10 + (text[at + 1] - Char('0'));
}

// The minutes of an offset's digits 'hh', 'hhmm' or 'hh:mm'; -1 for another
// shape, a value above kMaxUtcOffsetMinutes + 1 for one out of range.
template <typename Char>
int OffsetMinutes(std::basic_string_view<Char> digits) {
  // The lambda indexes without bounds checks, so each branch below tests the size first and `&&`
  // keeps it from running on a shorter text.
  const auto all_digits = [&digits](std::initializer_list<std::size_t> at) {
    for (const std::size_t i : at) {
      if (!IsDigit(digits[i])) return false;
    }
    return true;
  };
  int hours = 0, minutes = 0;
  if (digits.size() == 2 && all_digits({0, 1})) {
    hours = TwoDigits(digits, 0);
  } else if (digits.size() == 4 && all_digits({0, 1, 2, 3})) {
    hours = TwoDigits(digits, 0);
    minutes = TwoDigits(digits, 2);
  } else if (digits.size() == 5 && digits[2] == Char(':') &&
             all_digits({0, 1, 3, 4})) {
    hours = TwoDigits(digits, 0);
    minutes = TwoDigits(digits, 3);
  } else {
    return -1;
  }
  // Minutes above 59 give a value past the limit so that Split rejects the text; hours are not
  // capped here, so '15' gives 900, also past 840. For '-0330' this yields 3 * 60 + 30 = 210.
  if (minutes > 59) return kMaxUtcOffsetMinutes + 1;
  return hours * 60 + minutes;
}

template <typename Char>
std::optional<UtcOffsetSplit<Char>> Split(std::basic_string_view<Char> text,
                                          Char time_separator) {
  UtcOffsetSplit<Char> split{.local = text};
  const std::basic_string_view<Char> trimmed = TrimmedEnd(text);
  // The last sign is taken, so a date's '-' earlier in the text never competes with the offset.
  const std::size_t sign = trimmed.find_last_of(std::basic_string_view<Char>(
      std::basic_string<Char>{Char('+'), Char('-')}));
  if (sign == std::basic_string_view<Char>::npos) return split;
  const std::basic_string_view<Char> before =
      TrimmedEnd(trimmed.substr(0, sign));
  // Only after a time, which the date-time reader reads from the first digit
  // on: what stands before it is none ('Date:'), nor is a date's '-07'.
  const std::basic_string_view<Char> read = FromFirstDigit(before);
  // For '2012-01-07+05' the part before the sign holds no ':' or time separator, so the text stays
  // whole and '+05' is left to the date-time reader.
  if (read.empty() || !IsDigit(read.back()) ||
      (read.find(Char(':')) == std::basic_string_view<Char>::npos &&
       read.find(time_separator) == std::basic_string_view<Char>::npos)) {
    return split;
  }
  const int minutes = OffsetMinutes(trimmed.substr(sign + 1));
  // A shape other than hh, hhmm or hh:mm means no offset rather than a failure.
  if (minutes < 0) return split;
  // A well-shaped but out-of-range offset fails; ParseUtcDateTimeText turns this into
  // EConvertError.
  if (minutes > kMaxUtcOffsetMinutes) return std::nullopt;
  // Blanks before the sign stay in the local part, as in '13:27:09 ' for '13:27:09 -0330'.
  split.local = text.substr(0, sign);
  split.minutes = trimmed[sign] == Char('-') ? -minutes : minutes;
  split.has_offset = true;
  return split;
}

constexpr std::int64_t kMillisecondsPerMinute = 60'000;

// The value `minutes` earlier than `local`, moved in whole fields.
TDateTime MovedByMinutes(TDateTime local, int minutes) {
  namespace chr = std::chrono;
  const CivilDateTime fields = SplitDateTime(local);
  const chr::sys_days day{chr::year{fields.date.year} /
                          chr::month{fields.date.month} /
                          chr::day{fields.date.day}};
  const std::int64_t of_day =
      ((fields.time.hour * 60 + fields.time.minute) * 60 + fields.time.second) *
          std::int64_t{1000} +
      fields.time.millisecond;
  const std::int64_t ms = day.time_since_epoch().count() * kMillisecondsPerDay +
                          of_day - minutes * kMillisecondsPerMinute;
  // Flooring keeps utc_of_day within 0 to 86399999 even when ms is negative, before 1970;
  // '2012-01-07 01:00+02' moves back 120 minutes to the previous day at 23:00.
  const chr::sys_days utc_day{chr::floor<chr::days>(chr::milliseconds{ms})};
  const std::int64_t utc_of_day =
      ms - utc_day.time_since_epoch().count() * kMillisecondsPerDay;
  const chr::year_month_day date{utc_day};
  const int year = static_cast<int>(date.year());
  if (year < 1 || year > 9999) {
    throw EOutOfRange("the instant in UTC lies outside the calendar");
  }
  // For 16:57:09, utc_of_day 61029000 splits as 61029000 / 3600000 = 16, 1017 % 60 = 57, 61029 %
  // 60 = 9 and 0 milliseconds.
  return MakeDateTime(static_cast<Word>(year),
                      static_cast<Word>(static_cast<unsigned>(date.month())),
                      static_cast<Word>(static_cast<unsigned>(date.day())),
                      static_cast<Word>(utc_of_day / 3'600'000),
                      static_cast<Word>(utc_of_day / 60'000 % 60),
                      static_cast<Word>(utc_of_day / 1000 % 60),
                      static_cast<Word>(utc_of_day % 1000));
}

}  // namespace

std::optional<UtcOffsetSplit<char16_t>> SplitUtcOffset(
    std::u16string_view text, char16_t time_separator) {
  return Split(text, time_separator);
}

std::optional<UtcOffsetSplit<char>> SplitUtcOffset(std::string_view text) {
  return Split(text, ':');
}

TDateTime ParseUtcDateTimeText(std::u16string_view text,
                               const TFormatSettings& settings,
                               const std::function<Word()>& current_year) {
  const std::optional<UtcOffsetSplit<char16_t>> split =
      SplitUtcOffset(text, settings.TimeSeparator);
  if (!split) {
    throw EConvertError("''" + TextForMessage(text) +
                        "'' is not a valid date and time");
  }
  const TDateTime local =
      ParseDateTimeText(split->local, settings, current_year);
  // Without an offset the local reading is returned unchanged.
  return split->has_offset ? MovedByMinutes(local, split->minutes) : local;
}

}  // namespace orbenta
