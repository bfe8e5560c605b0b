#include "textforms/date_time_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>

#include "calendar/characters.h"
#include "textforms/date_pattern.h"
#include "textforms/decimal_digits.h"

namespace orbenta {
namespace {

// The longest text DateTimeText writes.
constexpr std::size_t kMaxDateTimeText = 256;
// Elements that stand for a pattern of the settings (c, t, ddddd) expand
// within one another to this depth, so that a pattern naming itself ends.
constexpr int kMaxPatternDepth = 2;

// Whether the writer keeps a pattern taken apart: when it names no pattern
// of the settings. Writing those writes other patterns, which may take the
// place of the pattern being written among those kept.
bool Keeps(const TakenApartPattern& parts) {
  return std::none_of(parts.elements.begin(),
                      parts.elements.begin() + parts.size,
                      StandsForSettingsPattern);
}

// The patterns of this thread taken apart lately, kept without the heap;
// nullptr for a pattern not kept (too long, or naming a pattern of the
// settings). Most patterns written are the few of the settings
// ("yyyy/mm/dd", "hh:nn:ss", " "), met again and again.
const TakenApartPattern* TakenApartPatternOf(std::u16string_view pattern) {
  if (pattern.size() > kMaxTakenApartPattern) return nullptr;
  struct Entry {
    std::array<char16_t, kMaxTakenApartPattern> text;
    std::size_t size = kMaxTakenApartPattern + 1;  // holds no pattern yet
    std::optional<TakenApartPattern> parts;        // nullopt: not kept
  };
  constexpr std::size_t kEntries = 8;
  thread_local std::array<Entry, kEntries> entries;
  thread_local std::size_t next = 0;
  for (const Entry& entry : entries) {
    if (entry.size == pattern.size() &&
        std::equal(pattern.begin(), pattern.end(), entry.text.begin())) {
      return entry.parts ? &*entry.parts : nullptr;
    }
  }
  Entry& entry = entries[next];
  next = (next + 1) % kEntries;
  std::copy(pattern.begin(), pattern.end(), entry.text.begin());
  entry.size = pattern.size();
  entry.parts = TakeApartPattern(pattern);
  if (!Keeps(*entry.parts)) entry.parts.reset();
  return entry.parts ? &*entry.parts : nullptr;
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

  // Writes `pattern`, a pattern of the settings `depth` levels down: from
  // the elements it was taken apart into when they are kept, else element
  // by element as it is read, until the text is full.
  void Write(std::u16string_view pattern, int depth) {
    if (const TakenApartPattern* parts = TakenApartPatternOf(pattern)) {
      for (std::size_t k = 0; k < parts->size; ++k) {
        WriteElement(parts->elements[k], pattern, depth);
      }
      return;
    }
    DatePatternElements elements(pattern);
    while (!elements.Done() && !Full()) {
      WriteElement(elements.Next(), pattern, depth);
    }
  }

  // Appends what was written, at most kMaxDateTimeText characters.
  void Finish() { out_.append(text_.data(), written_); }

 private:
  using Element = DatePatternElement;

  bool Full() const { return written_ >= kMaxDateTimeText; }

  void Append(char16_t c) {
    if (!Full()) text_[written_++] = c;
  }
  void Append(std::u16string_view text) {
    const std::size_t n = std::min(text.size(), kMaxDateTimeText - written_);
    std::copy_n(text.data(), n, text_.data() + written_);
    written_ += n;
  }

  void WriteElement(const Element& element, std::u16string_view pattern,
                    int depth) {
    switch (element.kind) {
      case Element::kNumber:
        Number(FieldOf(element.field), element.digits);
        break;
      case Element::kDateSeparator:
        WriteSeparator(settings_.DateSeparator, element.length);
        break;
      case Element::kTimeSeparator:
        WriteSeparator(settings_.TimeSeparator, element.length);
        break;
      case Element::kText:
      case Element::kQuotedText:
        Append(pattern.substr(element.at, element.length));
        break;
      case Element::kShortMonthName:
      case Element::kLongMonthName:
        WriteMonthName(element.kind == Element::kShortMonthName);
        break;
      case Element::kShortDayName:
      case Element::kLongDayName:
        WriteDayName(element.kind == Element::kShortDayName);
        break;
      case Element::kAmPmString:
        Append(time_.hour >= 12 ? settings_.TimePMString
                                : settings_.TimeAMString);
        break;
      case Element::kAmPmHalf:
        WriteAmPmHalf(pattern.substr(element.at, element.length));
        break;
      default:
        WriteSettingsPattern(element.kind, depth);
    }
  }

  unsigned FieldOf(DateField field) const {
    switch (field) {
      case DateField::kShortYear:
        return date_.year % 100u;
      case DateField::kYear:
        return date_.year;
      case DateField::kMonth:
        return date_.month;
      case DateField::kDay:
        return date_.day;
      case DateField::kHour:
        return time_.hour;
      case DateField::kHour12:
        return time_.hour % 12u == 0 ? 12u : time_.hour % 12u;
      case DateField::kMinute:
        return time_.minute;
      case DateField::kSecond:
        return time_.second;
      case DateField::kMillisecond:
        return time_.millisecond;
    }
    return 0;
  }

  void WriteMonthName(bool short_name) {
    if (date_.month < 1 || date_.month > 12) return;
    Append(short_name ? settings_.ShortMonthNames[date_.month - 1]
                      : settings_.LongMonthNames[date_.month - 1]);
  }

  void WriteDayName(bool short_name) {
    if (date_.day_of_week < 1 || date_.day_of_week > 7) return;
    Append(short_name ? settings_.ShortDayNames[date_.day_of_week - 1]
                      : settings_.LongDayNames[date_.day_of_week - 1]);
  }

  // "AM/PM" and "A/P" as the half of the element the hour calls for, in the
  // case written.
  void WriteAmPmHalf(std::u16string_view element) {
    const std::size_t half = element.size() / 2;  // 2 for AM/PM, 1 for A/P
    Append(time_.hour >= 12 ? element.substr(half + 1)
                            : element.substr(0, half));
  }

  // The elements that stand for patterns of the settings, to the depth of
  // kMaxPatternDepth; c writes LongTimeFormat unless the time is midnight.
  void WriteSettingsPattern(Element::Kind kind, int depth) {
    if (depth >= kMaxPatternDepth) return;
    switch (kind) {
      case Element::kShortDateFormat:
        Write(settings_.ShortDateFormat, depth + 1);
        break;
      case Element::kLongDateFormat:
        Write(settings_.LongDateFormat, depth + 1);
        break;
      case Element::kShortTimeFormat:
        Write(settings_.ShortTimeFormat, depth + 1);
        break;
      case Element::kLongTimeFormat:
        Write(settings_.LongTimeFormat, depth + 1);
        break;
      default:  // kDateAndTime
        Write(settings_.ShortDateFormat, depth + 1);
        if (!TimeIsMidnight()) {
          Append(u' ');
          Write(settings_.LongTimeFormat, depth + 1);
        }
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
        WriteTwoDigits(text_.data() + written_, value);
        written_ += 2;
      } else {
        text_[written_++] = static_cast<char16_t>(u'0' + value);
      }
      return;
    }
    if (value >= 1000 && value < 10000 && digits <= 4 &&
        written_ + 4 <= kMaxDateTimeText) {
      WriteTwoDigits(text_.data() + written_, value / 100);
      WriteTwoDigits(text_.data() + written_ + 2, value % 100);
      written_ += 4;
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

  const TFormatSettings& settings_;
  const CivilDate date_;
  const CivilTime time_;
  std::u16string& out_;
  // The text written so far, on the stack: nothing on the heap per element.
  std::array<char16_t, kMaxDateTimeText> text_;
  std::size_t written_ = 0;
};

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

}  // namespace orbenta
