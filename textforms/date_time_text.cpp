#include "textforms/date_time_text.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "calendar/characters.h"
#include "calendar/clock.h"
#include "textforms/glibc_locale.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

// --- writing -----------------------------------------------------------------

// The longest text DateTimeText writes.
constexpr std::size_t kMaxDateTimeText = 256;
// Elements that stand for a pattern of the settings (c, t, ddddd) expand
// within one another to this depth, so that a pattern naming itself ends.
constexpr int kMaxPatternDepth = 2;

char16_t AsciiUpper(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c;
}

bool IsAsciiLetter(char16_t c) {
  const char16_t up = AsciiUpper(c);
  return up >= u'A' && up <= u'Z';
}

// Whether `pattern` holds `word` at `at`, ignoring ASCII case.
bool HasWordAt(std::u16string_view pattern, std::size_t at,
               std::u16string_view word) {
  if (pattern.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (AsciiUpper(pattern[at + i]) != word[i]) return false;
  }
  return true;
}

// The length of the am/pm element at `at` ("AM/PM", "A/P" or "AMPM", any
// case); 0 when there is none.
std::size_t AmPmElementAt(std::u16string_view pattern, std::size_t at) {
  if (HasWordAt(pattern, at, u"AM/PM")) return 5;
  if (HasWordAt(pattern, at, u"A/P")) return 3;
  if (HasWordAt(pattern, at, u"AMPM")) return 4;
  return 0;
}

// A pattern of numbers, separators and other characters only, as most are
// ("yyyy-mm-dd", "hh:nn:ss", "yyyymmdd"), taken apart once into the steps
// that write it: no names, no am/pm, no quotes, no patterns within it. The
// steps write exactly what PatternWriter::Write writes for the pattern.
struct PatternStep {
  enum Kind : std::uint8_t {
    kNumber,         // a field with at least `count` digits
    kDateSeparator,  // '/' `count` times
    kTimeSeparator,  // ':' `count` times
    kText,           // `count` characters of the pattern from `at`
  };
  enum Value : std::uint8_t {
    kShortYear,
    kYear,
    kMonth,
    kDay,
    kHour,
    kMinute,
    kSecond,
    kMillisecond,
  };
  Kind kind;
  Value value;
  std::uint8_t count;
  std::uint8_t at;
};

// The longest pattern taken apart; longer ones are parsed as they are
// written.
constexpr std::size_t kMaxSimplePattern = 48;

struct SimplePattern {
  std::array<PatternStep, kMaxSimplePattern> steps;
  std::size_t size = 0;
};

// The steps of `pattern`, or nullopt when it is not that simple.
std::optional<SimplePattern> TakeApart(std::u16string_view pattern) {
  if (pattern.size() > kMaxSimplePattern) return std::nullopt;
  SimplePattern result;
  char16_t last_letter = 0;  // as in PatternWriter::Write
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char16_t c = pattern[i];
    const char16_t up = AsciiUpper(c);
    std::size_t count = 1;
    while (i + count < pattern.size() && pattern[i + count] == c) ++count;
    PatternStep step{PatternStep::kNumber, PatternStep::kYear,
                     static_cast<std::uint8_t>(count),
                     static_cast<std::uint8_t>(i)};
    const auto number = [&step](PatternStep::Value value, std::size_t digits) {
      step.value = value;
      step.count = static_cast<std::uint8_t>(digits);
    };
    switch (up) {
      case u'"':
      case u'\'':
      case u'A':  // am/pm, and the 12-hour clock of the hours before it
      case u'T':
      case u'C':
        return std::nullopt;
      case u'Y':
        if (count <= 2) {
          number(PatternStep::kShortYear, 2);
        } else {
          number(PatternStep::kYear, 4);
        }
        break;
      case u'M':
        if (count > 2) return std::nullopt;  // the month's name
        number(last_letter == u'H' ? PatternStep::kMinute : PatternStep::kMonth,
               count);
        break;
      case u'D':
        if (count > 2) return std::nullopt;  // names and date patterns
        number(PatternStep::kDay, count);
        break;
      case u'H':
        number(PatternStep::kHour, count == 1 ? 1 : 2);
        break;
      case u'N':
        number(PatternStep::kMinute, count == 1 ? 1 : 2);
        break;
      case u'S':
        number(PatternStep::kSecond, count == 1 ? 1 : 2);
        break;
      case u'Z':
        number(PatternStep::kMillisecond, count < 3 ? 1 : 3);
        break;
      case u'/':
        step.kind = PatternStep::kDateSeparator;
        break;
      case u':':
        step.kind = PatternStep::kTimeSeparator;
        break;
      default:
        step.kind = PatternStep::kText;
    }
    if (IsAsciiLetter(c)) {
      last_letter = up == u'M' && last_letter == u'H' && count <= 2 ? u'N' : up;
    }
    result.steps[result.size++] = step;
    i += count;
  }
  return result;
}

// The patterns of this thread taken apart lately, kept without the heap;
// nullptr for a pattern that is not simple.
const SimplePattern* SimplePatternOf(std::u16string_view pattern) {
  if (pattern.size() > kMaxSimplePattern) return nullptr;
  struct Entry {
    std::array<char16_t, kMaxSimplePattern> text;
    std::size_t size = kMaxSimplePattern + 1;  // holds no pattern yet
    std::optional<SimplePattern> simple;
  };
  constexpr std::size_t kEntries = 8;
  thread_local std::array<Entry, kEntries> entries;
  thread_local std::size_t next = 0;
  for (const Entry& entry : entries) {
    if (entry.size == pattern.size() &&
        std::equal(pattern.begin(), pattern.end(), entry.text.begin())) {
      return entry.simple ? &*entry.simple : nullptr;
    }
  }
  Entry& entry = entries[next];
  next = (next + 1) % kEntries;
  std::copy(pattern.begin(), pattern.end(), entry.text.begin());
  entry.size = pattern.size();
  entry.simple = TakeApart(pattern);
  return entry.simple ? &*entry.simple : nullptr;
}

// Writes the elements of patterns for one split value.
class PatternWriter {
 public:
  // Writes into its own buffer; Finish appends the text to `out`.
  PatternWriter(const CivilDateTime& split, const TFormatSettings& settings,
                std::u16string& out)
      : settings_(settings), date_(split.date), time_(split.time), out_(out) {}

  bool TimeIsMidnight() const {
    return time_.hour == 0 && time_.minute == 0 && time_.second == 0;
  }

  void Write(std::u16string_view pattern, int depth) {
    if (const SimplePattern* simple = SimplePatternOf(pattern)) {
      WriteSteps(*simple, pattern);
      return;
    }
    // The kind of the last letter element, upper case: 'H' after an hour.
    char16_t last_letter = 0;
    std::size_t i = 0;
    while (i < pattern.size() && !Full()) {
      const char16_t c = pattern[i];
      const char16_t up = AsciiUpper(c);
      if (c == u'"' || c == u'\'') {
        i = WriteQuoted(pattern, i);
        continue;
      }
      if (up == u'A') {
        i = WriteAmPmOrLetter(pattern, i);
        last_letter = u'A';
        continue;
      }
      std::size_t count = 1;
      while (i + count < pattern.size() && pattern[i + count] == c) ++count;
      switch (up) {
        case u'Y':
          WriteYear(count);
          break;
        case u'M':
          WriteMonthOrMinute(count, last_letter);
          break;
        case u'D':
          WriteDay(count, depth);
          break;
        case u'H':
          WriteHour(count, AmPmFollows(pattern, i + count));
          break;
        case u'N':
          Number(time_.minute, count == 1 ? 1 : 2);
          break;
        case u'S':
          Number(time_.second, count == 1 ? 1 : 2);
          break;
        case u'Z':
          Number(time_.millisecond, count < 3 ? 1 : 3);
          break;
        case u'T':
          WriteTime(count, depth);
          break;
        case u'C':
          WriteDateAndTime(depth);
          break;
        case u'/':
        case u':':
          WriteSeparator(
              c == u'/' ? settings_.DateSeparator : settings_.TimeSeparator,
              count);
          break;
        default:
          Append(pattern.substr(i, count));
      }
      if (IsAsciiLetter(c)) {
        last_letter =
            up == u'M' && last_letter == u'H' && count <= 2 ? u'N' : up;
      }
      i += count;
    }
  }

  // The steps of a simple pattern, as Write would write the pattern.
  void WriteSteps(const SimplePattern& simple, std::u16string_view pattern) {
    for (std::size_t k = 0; k < simple.size; ++k) {
      const PatternStep& step = simple.steps[k];
      switch (step.kind) {
        case PatternStep::kNumber:
          Number(FieldOf(step.value), step.count);
          break;
        case PatternStep::kDateSeparator:
          WriteSeparator(settings_.DateSeparator, step.count);
          break;
        case PatternStep::kTimeSeparator:
          WriteSeparator(settings_.TimeSeparator, step.count);
          break;
        case PatternStep::kText:
          Append(pattern.substr(step.at, step.count));
          break;
      }
    }
  }

  unsigned FieldOf(PatternStep::Value value) const {
    switch (value) {
      case PatternStep::kShortYear:
        return date_.year % 100u;
      case PatternStep::kYear:
        return date_.year;
      case PatternStep::kMonth:
        return date_.month;
      case PatternStep::kDay:
        return date_.day;
      case PatternStep::kHour:
        return time_.hour;
      case PatternStep::kMinute:
        return time_.minute;
      case PatternStep::kSecond:
        return time_.second;
      case PatternStep::kMillisecond:
        return time_.millisecond;
    }
    return 0;
  }

  // Appends what was written, at most kMaxDateTimeText characters.
  void Finish() { out_.append(text_.data(), written_); }

 private:
  bool Full() const { return written_ >= kMaxDateTimeText; }

  void Append(char16_t c) {
    if (!Full()) text_[written_++] = c;
  }
  void Append(std::u16string_view text) {
    const std::size_t n = std::min(text.size(), kMaxDateTimeText - written_);
    std::copy_n(text.data(), n, text_.data() + written_);
    written_ += n;
  }

  // Quoted text from the quote at `at` to the same quote (or the end),
  // written without its quotes; the position after it.
  std::size_t WriteQuoted(std::u16string_view pattern, std::size_t at) {
    std::size_t close = pattern.find(pattern[at], at + 1);
    if (close == std::u16string_view::npos) close = pattern.size();
    Append(pattern.substr(at + 1, close - at - 1));
    return close + 1;
  }

  // The am/pm element at `at`, or the letter 'a' alone when none stands
  // there; the position after it.
  std::size_t WriteAmPmOrLetter(std::u16string_view pattern, std::size_t at) {
    if (const std::size_t length = AmPmElementAt(pattern, at)) {
      WriteAmPm(pattern.substr(at, length));
      return at + length;
    }
    Append(pattern[at]);
    return at + 1;
  }

  // y, yy: the year modulo 100; yyy and longer: the whole year.
  void WriteYear(std::size_t count) {
    if (count <= 2) {
      Number(date_.year % 100, 2);
    } else {
      Number(date_.year, 4);
    }
  }

  // m, mm: the minute right after an hour, else the month; mmm, mmmm: the
  // month's name.
  void WriteMonthOrMinute(std::size_t count, char16_t last_letter) {
    if (last_letter == u'H' && count <= 2) {
      Number(time_.minute, count);
    } else if (count <= 2) {
      Number(date_.month, count);
    } else if (date_.month >= 1 && date_.month <= 12) {
      Append(count == 3 ? settings_.ShortMonthNames[date_.month - 1]
                        : settings_.LongMonthNames[date_.month - 1]);
    }
  }

  // d, dd: the day; ddd, dddd: the day's name; ddddd: ShortDateFormat;
  // longer: LongDateFormat.
  void WriteDay(std::size_t count, int depth) {
    if (count <= 2) {
      Number(date_.day, count);
    } else if (count <= 4) {
      if (date_.day_of_week >= 1 && date_.day_of_week <= 7) {
        Append(count == 3 ? settings_.ShortDayNames[date_.day_of_week - 1]
                          : settings_.LongDayNames[date_.day_of_week - 1]);
      }
    } else if (depth < kMaxPatternDepth) {
      Write(count == 5 ? settings_.ShortDateFormat : settings_.LongDateFormat,
            depth + 1);
    }
  }

  // h, hh: the hour, on the 12-hour clock when an am/pm element follows.
  void WriteHour(std::size_t count, bool twelve_hour_clock) {
    Word hour = time_.hour;
    if (twelve_hour_clock)
      hour = static_cast<Word>(hour % 12 == 0 ? 12 : hour % 12);
    Number(hour, count == 1 ? 1 : 2);
  }

  // t: ShortTimeFormat; tt and longer: LongTimeFormat.
  void WriteTime(std::size_t count, int depth) {
    if (depth >= kMaxPatternDepth) return;
    Write(count == 1 ? settings_.ShortTimeFormat : settings_.LongTimeFormat,
          depth + 1);
  }

  // c: ShortDateFormat, then LongTimeFormat unless the time is midnight.
  void WriteDateAndTime(int depth) {
    if (depth >= kMaxPatternDepth) return;
    Write(settings_.ShortDateFormat, depth + 1);
    if (!TimeIsMidnight()) {
      Append(u' ');
      Write(settings_.LongTimeFormat, depth + 1);
    }
  }

  // '/' or ':' repeated `count` times: the separator as often, or nothing
  // when the settings have none.
  void WriteSeparator(char16_t separator, std::size_t count) {
    if (separator == 0) return;
    for (std::size_t k = 0; k < count; ++k) Append(separator);
  }

  // `value` in decimal with at least `digits` digits.
  void Number(unsigned value, std::size_t digits) {
    // The usual fields, two digits and four, written straight in.
    if (value < 100 && digits <= 2 && written_ + 2 <= kMaxDateTimeText) {
      if (value >= 10 || digits == 2) {
        text_[written_++] = static_cast<char16_t>(u'0' + value / 10);
      }
      text_[written_++] = static_cast<char16_t>(u'0' + value % 10);
      return;
    }
    if (value >= 1000 && value < 10000 && digits <= 4 &&
        written_ + 4 <= kMaxDateTimeText) {
      text_[written_++] = static_cast<char16_t>(u'0' + value / 1000);
      text_[written_++] = static_cast<char16_t>(u'0' + value / 100 % 10);
      text_[written_++] = static_cast<char16_t>(u'0' + value / 10 % 10);
      text_[written_++] = static_cast<char16_t>(u'0' + value % 10);
      return;
    }
    // The digits from the last, zeros before them up to `digits`.
    char16_t buffer[16];
    char16_t* first = std::end(buffer);
    do {
      *--first = static_cast<char16_t>(u'0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (static_cast<std::size_t>(std::end(buffer) - first) < digits &&
           first != std::begin(buffer)) {
      *--first = u'0';
    }
    const std::size_t length =
        static_cast<std::size_t>(std::end(buffer) - first);
    for (std::size_t k = length; k < digits; ++k) Append(u'0');
    Append(std::u16string_view(first, length));
  }

  // Writes "AM/PM" and "A/P" as the half of the element the hour calls for,
  // in the case written; "AMPM" as the settings' marker.
  void WriteAmPm(std::u16string_view element) {
    const bool afternoon = time_.hour >= 12;
    if (element.size() == 4) {
      Append(afternoon ? settings_.TimePMString : settings_.TimeAMString);
    } else {
      const std::size_t half = element.size() / 2;  // 2 for AM/PM, 1 for A/P
      Append(afternoon ? element.substr(half + 1) : element.substr(0, half));
    }
  }

  // Whether an am/pm element follows before the next hour element, outside
  // quoted text: the hour is then written on the 12-hour clock. The scan
  // stops at the next hour, so the scans of one pattern never overlap.
  static bool AmPmFollows(std::u16string_view pattern, std::size_t from) {
    char16_t quote = 0;
    for (std::size_t i = from; i < pattern.size(); ++i) {
      const char16_t c = pattern[i];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == u'"' || c == u'\'') {
        quote = c;
      } else if (AsciiUpper(c) == u'H') {
        return false;
      } else if (AsciiUpper(c) == u'A' && AmPmElementAt(pattern, i) != 0) {
        return true;
      }
    }
    return false;
  }

  const TFormatSettings& settings_;
  const CivilDate date_;
  const CivilTime time_;
  std::u16string& out_;
  // The text written so far, on the stack: nothing on the heap per element.
  std::array<char16_t, kMaxDateTimeText> text_;
  std::size_t written_ = 0;
};

// --- reading -----------------------------------------------------------------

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
    if (rounding_digit > 5 ||
        (rounding_digit == 5 && (beyond_rounding || value % 2 != 0))) {
      ++value;  // 1 .. 1000
    }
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
  template <typename CurrentYear>
  DateTimeReader(const TFormatSettings& settings, CurrentYear current_year)
      : settings_(settings), current_year_(current_year) {}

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
template <typename CurrentYear>
TDateTime ReadDateTimeText(std::u16string_view text,
                           const TFormatSettings& settings,
                           CurrentYear current_year) {
  const DateTimeReader reader(settings, std::move(current_year));
  const std::optional<TDateTime> value = reader.Read(text);
  if (!value) FailDateTime(text);
  return *value;
}

}  // namespace

std::u16string DateTimeText(TDateTime value, std::u16string_view pattern,
                            const TFormatSettings& settings) {
  std::u16string text;
  AppendDateTimeText(text, value, pattern, settings);
  return text;
}

void AppendDateTimeText(std::u16string& out, TDateTime value,
                        std::u16string_view pattern,
                        const TFormatSettings& settings) {
  AppendDateTimeText(out, SplitDateTime(value), pattern, settings);
}

void AppendDateTimeText(std::u16string& out, const CivilDateTime& split,
                        std::u16string_view pattern,
                        const TFormatSettings& settings) {
  PatternWriter writer(split, settings, out);
  if (pattern.empty()) {
    writer.Write(settings.ShortDateFormat, 0);
    if (!writer.TimeIsMidnight()) {
      writer.Write(u" ", 0);
      writer.Write(settings.LongTimeFormat, 0);
    }
  } else {
    writer.Write(pattern, 0);
  }
  writer.Finish();
}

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
