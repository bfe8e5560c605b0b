#include "textforms/date_time_reader.h"

#include <locale.h>
#include <wctype.h>

#include <compare>
#include <functional>
#include <optional>
#include <utility>

#include "calendar/characters.h"
#include "calendar/civil_split.h"
#include "calendar/clock.h"
#include "calendar/errors.h"
#include "calendar/rounding.h"
#include "textforms/glibc_locale.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

// The locale whose case mapping compares am/pm words: the user's, or C.UTF-8
// when the user's maps no letters beyond ASCII (the C locale).
locale_t CaseLocale() {
  static const locale_t locale = [] {
    const locale_t user = UserLocale();
    if (user != nullptr && towlower_l(0xC4, user) == 0xE4) return user;
    const locale_t unicode = NamedLocale("C.UTF-8");
    return unicode != nullptr ? unicode : NamedLocale("C");
  }();
  return locale;
}

wint_t FoldCase(char16_t c) {
  const locale_t locale = CaseLocale();
  return locale != nullptr ? towlower_l(c, locale) : towlower(c);
}

// The scanning steps of the reader, each moving `position` forward.
class Scanner {
 public:
  explicit Scanner(std::u16string_view text, std::size_t position = 0)
      : text_(text), position_(position) {}

  std::size_t position() const { return position_; }
  bool AtEnd() const { return position_ >= text_.size(); }

  void SkipBlanks() {
    while (position_ < text_.size() && IsBlank(text_[position_])) ++position_;
  }

  void SkipToDigit() {
    while (position_ < text_.size() && !IsDigit(text_[position_])) ++position_;
  }

  // Digits while the value so far is below 1000: at most four significant
  // digits; leading zeros count only towards the width.
  bool ReadNumber(int& value, std::size_t* width = nullptr) {
    SkipBlanks();
    const std::size_t start = position_;
    value = 0;
    while (position_ < text_.size() && IsDigit(text_[position_]) &&
           value < 1000) {
      value = value * 10 + (text_[position_] - u'0');  // 0 .. 9999
      ++position_;
    }
    if (width != nullptr) *width = position_ - start;
    return position_ > start;
  }

  // A decimal fraction of a second, any number of digits, rounded to the
  // nearest millisecond with ties to even: ".5" is 500, ".0015" is 2, and
  // ".9996" is 1000 (a carry into the next second).
  bool ReadMilliseconds(int& value) {
    SkipBlanks();
    const std::size_t start = position_;
    value = 0;
    int rounding_digit = 0;        // the fourth digit
    bool beyond_rounding = false;  // any digit past it is not zero
    for (; position_ < text_.size() && IsDigit(text_[position_]); ++position_) {
      const int digit = text_[position_] - u'0';
      const std::size_t index = position_ - start;
      if (index < 3) {
        value = value * 10 + digit;  // 0 .. 999
      } else if (index == 3) {
        rounding_digit = digit;
      } else if (digit != 0) {
        beyond_rounding = true;
      }
    }
    const std::size_t digits = position_ - start;
    for (std::size_t i = digits; i < 3; ++i) value *= 10;
    // The rest against half a millisecond: the fourth digit against 5, and
    // a half with any digit beyond it is more than half.
    const std::strong_ordering rest = rounding_digit == 5 && beyond_rounding
                                          ? std::strong_ordering::greater
                                          : rounding_digit <=> 5;
    if (RoundsUpToEven(rest, value % 2 != 0)) ++value;  // 1 .. 1000
    return digits > 0;
  }

  bool ReadChar(char16_t c) {
    SkipBlanks();
    if (position_ < text_.size() && text_[position_] == c) {
      ++position_;
      return true;
    }
    return false;
  }

  bool ReadWord(std::u16string_view word) {
    if (word.empty()) return false;
    SkipBlanks();
    if (text_.size() - position_ < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      const char16_t c = text_[position_ + i];
      // An ASCII character that is no letter folds to itself in every
      // locale, and no other character folds to it: texts of digits and
      // separators need no case mapping.
      if (c < 0x80 && static_cast<unsigned>((c | 0x20) - u'a') >= 26u) {
        if (word[i] != c) return false;
      } else if (FoldCase(c) != FoldCase(word[i])) {
        return false;
      }
    }
    position_ += word.size();
    return true;
  }

 private:
  std::u16string_view text_;
  std::size_t position_;
};

class DateTimeReader {
 public:
  // `current_year` is asked only when a date leaves the year out or writes
  // it with one or two digits.
  DateTimeReader(const TFormatSettings& settings,
                 std::function<int()> current_year)
      : settings_(settings), current_year_(std::move(current_year)) {}

  std::optional<TDateTime> Read(std::u16string_view text) const {
    Scanner scanner(text);
    scanner.SkipToDigit();
    TDateTime date;
    if (!ReadDate(scanner, date)) {
      // No date at the first digit: the whole text must be a time.
      Scanner whole(text);
      double time;
      bool next_day = false;
      if (!ReadTime(whole, time, &next_day) || !whole.AtEnd()) {
        return std::nullopt;
      }
      return next_day ? 1.0 : time;
    }
    const std::size_t after_date = scanner.position();
    Scanner to_digit = scanner;
    to_digit.SkipToDigit();
    if (to_digit.AtEnd()) return date;
    // The time starts at the first digit, or earlier at an am/pm word that
    // begins right after the date or after a blank before that digit. Only
    // the first character after each run of blanks is tried, so each
    // character is looked at a bounded number of times.
    std::size_t start = to_digit.position();
    for (std::size_t at = after_date; at < to_digit.position(); ++at) {
      if (at != after_date && (!IsBlank(text[at - 1]) || IsBlank(text[at]))) {
        continue;
      }
      Scanner marker(text, at);
      if (ReadMarker(marker) >= 0) {
        start = at;
        break;
      }
    }
    Scanner time_scanner(text, start);
    double time;
    bool next_day = false;
    if (!ReadTime(time_scanner, time, &next_day)) return std::nullopt;
    if (next_day) {
      // A fraction of a second carried through midnight: the next day at
      // 00:00, and dates are whole numbers on a straight line.
      TDateTime last_day = 0;
      TryMakeDate(9999, 12, 31, last_day);
      if (date >= last_day) return std::nullopt;
      return date + 1;
    }
    return JoinDateAndTime(date, time);
  }

 private:
  // The base hour of an am/pm word at the position: 0 for the morning, 12
  // for the afternoon, -1 for none.
  int ReadMarker(Scanner& scanner) const {
    // Each word is read after blanks; at the end of the text none can be.
    scanner.SkipBlanks();
    if (scanner.AtEnd()) return -1;
    if (scanner.ReadWord(settings_.TimeAMString) || scanner.ReadWord(u"AM")) {
      return 0;
    }
    if (scanner.ReadWord(settings_.TimePMString) || scanner.ReadWord(u"PM")) {
      return 12;
    }
    return -1;
  }

  bool ReadDate(Scanner& scanner, TDateTime& date) const {
    int first, second, third;
    std::size_t first_width, third_width;
    if (!scanner.ReadNumber(first, &first_width)) return false;
    if (!scanner.ReadChar(settings_.DateSeparator)) return false;
    if (!scanner.ReadNumber(second)) return false;
    const char order = DateOrder();
    int year, month, day;
    if (scanner.ReadChar(settings_.DateSeparator)) {
      if (!scanner.ReadNumber(third, &third_width)) return false;
      std::size_t year_width;
      if (order == 'd') {
        day = first, month = second, year = third, year_width = third_width;
      } else if (order == 'y') {
        year = first, month = second, day = third, year_width = first_width;
      } else {
        month = first, day = second, year = third, year_width = third_width;
      }
      if (year_width <= 2) year = InCenturyWindow(year);
    } else {
      year = current_year_();
      if (order == 'd') {
        day = first, month = second;
      } else {
        month = first, day = second;
      }
    }
    scanner.ReadChar(settings_.DateSeparator);  // one after the date is allowed
    scanner.SkipBlanks();
    if (year < 1 || year > 9999) return false;
    return TryMakeDate(static_cast<Word>(year), static_cast<Word>(month),
                       static_cast<Word>(day), date);
  }

  // The first of the letters d, m and y in ShortDateFormat; 'm' for none.
  char DateOrder() const {
    for (char16_t c : settings_.ShortDateFormat) {
      const char16_t lower = c | 0x20;
      if (c < 0x80 && (lower == u'd' || lower == u'm' || lower == u'y')) {
        return static_cast<char>(lower);
      }
    }
    return 'm';
  }

  // A year written with one or two digits, moved into the hundred years
  // that end `window` years after the current year.
  int InCenturyWindow(int year) const {
    const int window = settings_.TwoDigitYearCenturyWindow;
    const int current = current_year_();  // 0 .. 65535
    year += (current - window) / 100 * 100;
    if (window != 0 && year < current - window) year += 100;
    return year;
  }

  // The time of day; `next_day` is set instead when a fraction of a second
  // carries it to 24:00.
  bool ReadTime(Scanner& scanner, double& time, bool* next_day) const {
    int base = ReadMarker(scanner);
    if (base >= 0) scanner.SkipBlanks();
    int hour, minute = 0, second = 0, millisecond = 0;
    if (!scanner.ReadNumber(hour)) return false;
    if (scanner.ReadChar(settings_.TimeSeparator)) {
      if (!scanner.ReadNumber(minute)) return false;
      if (scanner.ReadChar(settings_.TimeSeparator)) {
        if (!scanner.ReadNumber(second)) return false;
        if (scanner.ReadChar(settings_.DecimalSeparator) &&
            !scanner.ReadMilliseconds(millisecond)) {
          return false;
        }
      }
    }
    if (base < 0) base = ReadMarker(scanner);
    if (base >= 0) {
      if (hour < 1 || hour > 12) return false;
      hour = hour % 12 + base;
    }
    scanner.SkipBlanks();
    if (millisecond == 1000) {
      // Carried into the next second: the time of the fields one second on.
      double checked;
      if (!TryMakeTime(static_cast<Word>(hour), static_cast<Word>(minute),
                       static_cast<Word>(second), 0, checked)) {
        return false;
      }
      const int seconds = (hour * 60 + minute) * 60 + second + 1;
      if (seconds == 24 * 60 * 60) {
        *next_day = true;
        time = 0;
        return true;
      }
      hour = seconds / 3600, minute = seconds / 60 % 60, second = seconds % 60;
      millisecond = 0;
    }
    return TryMakeTime(static_cast<Word>(hour), static_cast<Word>(minute),
                       static_cast<Word>(second),
                       static_cast<Word>(millisecond), time);
  }

  const TFormatSettings& settings_;
  std::function<int()> current_year_;
};

[[noreturn]] void FailDateTime(std::u16string_view text) {
  throw EConvertError("''" + TextForMessage(text) +
                      "'' is not a valid date and time");
}

// The value of `text` under `settings`; fails as ParseDateTimeText does.
TDateTime ReadDateTimeText(std::u16string_view text,
                           const TFormatSettings& settings,
                           std::function<int()> current_year) {
  const DateTimeReader reader(settings, std::move(current_year));
  const std::optional<TDateTime> value = reader.Read(text);
  if (!value) FailDateTime(text);
  return *value;
}

}  // namespace

TDateTime ParseDateTimeText(std::u16string_view text) {
  return ReadDateTimeText(text, ProgramFormat, [] {
    return static_cast<int>(SplitDate(CurrentDateTime()).year);
  });
}

TDateTime ParseDateTimeText(std::u16string_view text,
                            const TFormatSettings& settings,
                            Word current_year) {
  return ReadDateTimeText(text, settings, [current_year] {
    return static_cast<int>(current_year);
  });
}

TDateTime ParseDateTimeText(std::u16string_view text,
                            const TFormatSettings& settings,
                            const std::function<Word()>& current_year) {
  return ReadDateTimeText(text, settings, [&current_year] {
    return static_cast<int>(current_year());
  });
}

}  // namespace orbenta
