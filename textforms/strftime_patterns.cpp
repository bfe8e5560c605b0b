/*
 * Turns glibc strftime formats into the separators, date patterns, long date format and clock
 * items declared in the header. Each function first breaks its format into StrftimePiece values
 * with SplitStrftime, then inspects the pieces and their neighbours with the Is*Field predicates.
 * ExpandStrftime rewrites composite conversions recursively from the locale's own formats, so the
 * other functions can work on formats that hold only simple conversions. The only state kept
 * between calls is the C.UTF-8 locale that IsLetter opens once.
 */
#include "textforms/strftime_patterns.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <vector>

#include "calendar/characters.h"
#include "textforms/glibc_locale.h"

namespace orbenta {
namespace {

// Composite strftime conversions nest no deeper than this.
constexpr int kMaxStrftimeDepth = 4;

// One piece of a strftime format: a conversion such as "%-d", or a run of
// literal text (which takes in the conversions %n, %t and %% that stand for
// one literal character).
struct StrftimePiece {
  bool conversion = false;
  char16_t letter = 0;  // the conversion character: 'd' for "%-d"
  char16_t flag = 0;    // '-', '_', '0', '^' or '#'; 0 for none
  std::u16string text;  // the literal text, or the conversion as written
  std::u16string raw;   // the piece as written
};

// Consecutive literal text, including %n, %t and %%, is merged into one piece, so two literal
// pieces are never adjacent and a literal's neighbours are always conversions. For a conversion,
// flags, a width and one E or O modifier come before the letter: "%-10Od" gives letter 'd', flag
// '-' and raw "%-10Od".
std::vector<StrftimePiece> SplitStrftime(std::u16string_view format) {
  std::vector<StrftimePiece> pieces;
  // Extends the last piece when it is literal, else opens a new one; `text` gets what the run
  // means and `raw` what was written, so "%n" adds "\n" and "%n".
  auto literal = [&](std::u16string_view text, std::u16string_view raw) {
    if (pieces.empty() || pieces.back().conversion) pieces.emplace_back();
    pieces.back().text += text;
    pieces.back().raw += raw;
  };
  std::size_t i = 0;
  while (i < format.size()) {
    if (format[i] != u'%') {
      const std::size_t next = std::min(format.find(u'%', i), format.size());
      literal(format.substr(i, next - i), format.substr(i, next - i));
      i = next;
      continue;
    }
    std::size_t j = i + 1;
    StrftimePiece piece;
    piece.conversion = true;
    // Only the last of several flags is kept: "%_0d" has flag '0'.
    while (j < format.size() && std::u16string_view(u"-_0^#").find(format[j]) !=
                                    std::u16string_view::npos) {
      piece.flag = format[j++];
    }
    while (j < format.size() && IsDigit(format[j])) ++j;
    if (j < format.size() && (format[j] == u'E' || format[j] == u'O')) ++j;
    if (j >= format.size()) {  // a '%' that ends the format stands for itself
      literal(format.substr(i), format.substr(i));
      break;
    }
    const std::u16string_view raw = format.substr(i, j + 1 - i);
    if (format[j] == u'n') {
      literal(u"\n", raw);
    } else if (format[j] == u't') {
      literal(u"\t", raw);
    } else if (format[j] == u'%') {
      literal(u"%", raw);
    } else {
      // Any other character becomes a conversion, including letters that no function here maps.
      piece.letter = format[j];
      piece.text = raw;
      piece.raw = raw;
      pieces.push_back(std::move(piece));
    }
    i = j + 1;
  }
  return pieces;
}

// %a and %A are not date fields here, so the space in "%A %d" is never mapped to '/'.
bool IsDateField(const StrftimePiece& piece) {
  return piece.conversion &&
         std::u16string_view(u"demyYbBhCGg").find(piece.letter) !=
             std::u16string_view::npos;
}

bool IsHourField(const StrftimePiece& piece) {
  return piece.conversion && std::u16string_view(u"HkIl").find(piece.letter) !=
                                 std::u16string_view::npos;
}

// Conversions that belong to the time of day or the time zone.
bool IsTimeField(const StrftimePiece& piece) {
  // The composites %T, %R, %r and %X count as time even before expansion, while %x and %c count as
  // neither time nor date.
  return piece.conversion &&
         std::u16string_view(u"HkIlMSpPZzTRrXs").find(piece.letter) !=
             std::u16string_view::npos;
}

// A letter of any script, such as the unit "年" or "时" of a CJK format.
bool IsLetter(char16_t c) {
  if (c < 0x80) return (c | 0x20) >= u'a' && (c | 0x20) <= u'z';
  // Each half of a surrogate pair tests false, so no character outside the BMP counts as a letter.
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  // The locale is opened on first use; if it cannot be opened, no non-ASCII character counts as a
  // letter.
  static const locale_t unicode = NamedLocale("C.UTF-8");
  return unicode != nullptr && iswalpha_l(c, unicode) != 0;
}

bool HasLetter(std::u16string_view text) {
  for (char16_t c : text) {
    if (IsLetter(c)) return true;
  }
  return false;
}

// The literal text between pieces[from] and the next piece for which
// `is_end` holds; nullopt when a conversion stands between or none follows.
template <typename IsEnd>
std::optional<std::u16string> LiteralBefore(
    const std::vector<StrftimePiece>& pieces, std::size_t from, IsEnd is_end) {
  // Adjacent fields give an empty string rather than nullopt: "%H%M" yields u"", which
  // SeparatorItem then rejects.
  std::u16string between;
  for (std::size_t i = from + 1; i < pieces.size(); ++i) {
    if (is_end(pieces[i])) return between;
    if (pieces[i].conversion) return std::nullopt;
    between += pieces[i].text;
  }
  return std::nullopt;
}

// A separator derived from the text between two fields: supplied when that
// text is not empty and names no unit.
std::optional<std::u16string> SeparatorItem(
    const std::optional<std::u16string>& between) {
  // Length is not checked: ". " is returned whole, and the caller decides what to do with it.
  if (!between || between->empty() || HasLetter(*between)) return std::nullopt;
  return between;
}

// Appends to `out`, so all recursive calls share one buffer. Literal pieces go out as raw, so "%%"
// stays "%%". Simple conversions go out as written.
void ExpandInto(std::u16string_view format, const StrftimeFormats& formats,
                int depth, std::u16string& out) {
  for (const StrftimePiece& piece : SplitStrftime(format)) {
    if (!piece.conversion) {
      out += piece.raw;
      continue;
    }
    std::u16string_view sub;
    switch (piece.letter) {
      case u'D':
        sub = u"%m/%d/%y";
        break;
      case u'F':
        sub = u"%Y-%m-%d";
        break;
      case u'T':
        sub = u"%H:%M:%S";
        break;
      case u'R':
        sub = u"%H:%M";
        break;
      case u'r':
        sub = formats.time_am_pm.empty() ? std::u16string_view(u"%I:%M:%S %p")
                                         : formats.time_am_pm;
        break;
      case u'x':
        // An empty locale format expands to nothing, and a locale format may itself hold
        // composites, as D_T_FMT "%x %X" does.
        sub = formats.date;
        break;
      case u'X':
        sub = formats.time;
        break;
      case u'c':
        sub = formats.date_time;
        break;
      default:
        out += piece.text;
        continue;
    }
    // Past the depth limit the composite is dropped: with D_FMT "<%x>", "%x" becomes "<<<<>>>>".
    if (depth < kMaxStrftimeDepth) ExpandInto(sub, formats, depth + 1, out);
  }
}

// Appends literal text to a pattern, quoted when the pattern language would
// otherwise read some of it as an element.
void AppendPatternLiteral(std::u16string_view text, std::u16string& out) {
  // Only ASCII letters force quoting; "年", spaces, '.' and '%' are copied bare.
  bool needs_quotes = false;
  for (char16_t c : text) {
    if ((c < 0x80 && IsLetter(c)) || c == u'/' || c == u':' || c == u'"' ||
        c == u'\'') {
      needs_quotes = true;
    }
  }
  if (!needs_quotes) {
    out += text;
    return;
  }
  // The text goes into one double-quoted run. A double quote mark closes the run and is written as
  // '"', and the next character reopens the run: ` "x"` becomes `" "'"'"x"'"'`.
  bool open = false;
  for (char16_t c : text) {
    if (c == u'"') {
      if (open) out += u'"';
      open = false;
      out += u"'\"'";
      continue;
    }
    if (!open) out += u'"';
    open = true;
    out += c;
  }
  if (open) out += u'"';
}

// The pattern letters of one conversion, with or without a leading zero.
std::u16string_view PatternOfConversion(const StrftimePiece& piece) {
  // '^' and '#' change nothing here. %d, %m, %H, %I, %M and %S default to two digits; %e, %k and
  // %l default to one.
  const bool no_zero = piece.flag == u'-' || piece.flag == u'_';
  const bool zero = piece.flag == u'0';
  switch (piece.letter) {
    case u'd':
      return no_zero ? u"d" : u"dd";
    case u'e':
      return zero ? u"dd" : u"d";
    case u'm':
      return no_zero ? u"m" : u"mm";
    case u'y':
    case u'g':
      return u"yy";
    case u'Y':
    case u'G':
      return u"yyyy";
    case u'b':
    case u'h':
      return u"mmm";
    case u'B':
      return u"mmmm";
    case u'a':
      return u"ddd";
    case u'A':
      return u"dddd";
    case u'H':
    case u'I':
      return no_zero ? u"h" : u"hh";
    case u'k':
    case u'l':
      return zero ? u"hh" : u"h";
    case u'M':
      return no_zero ? u"n" : u"nn";
    case u'S':
      return no_zero ? u"s" : u"ss";
    case u'p':
    case u'P':
      return u"AMPM";
    // Conversions such as %C, %j or %Z add nothing and vanish from the pattern.
    default:
      return u"";
  }
}

}  // namespace

std::u16string ExpandStrftime(std::u16string_view format,
                              const StrftimeFormats& formats) {
  std::u16string out;
  ExpandInto(format, formats, 0, out);
  return out;
}

// Only the first date field and the next date field are compared; a conversion such as %A between
// them gives nullopt.
std::optional<std::u16string> DateSeparatorOf(std::u16string_view format) {
  const std::vector<StrftimePiece> pieces = SplitStrftime(format);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (IsDateField(pieces[i])) {
      return SeparatorItem(LiteralBefore(pieces, i, IsDateField));
    }
  }
  return std::nullopt;
}

// Only a one-character literal lying between two date fields becomes '/': in "%d.%m.%Y." the last
// dot has no field after it and stays. A `date_separator` of 0 maps nothing.
std::u16string DatePatternFromStrftime(std::u16string_view format,
                                       char16_t date_separator) {
  const std::vector<StrftimePiece> pieces = SplitStrftime(format);
  std::u16string pattern;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const StrftimePiece& piece = pieces[i];
    if (!piece.conversion) {
      const bool between_dates = i > 0 && i + 1 < pieces.size() &&
                                 IsDateField(pieces[i - 1]) &&
                                 IsDateField(pieces[i + 1]);
      if (date_separator != 0 && between_dates && piece.text.size() == 1 &&
          piece.text[0] == date_separator) {
        pattern += u'/';
      } else {
        AppendPatternLiteral(piece.text, pattern);
      }
      continue;
    }
    pattern += PatternOfConversion(piece);
  }
  return pattern;
}

// Runs of spaces give empty words that are skipped, so the kept words are joined with single
// spaces. %a and %A count as date here. With "%x %X" only "%x" is kept, but it is no date field,
// so D_FMT is returned.
std::u16string LongDateStrftime(std::u16string_view date_time_format,
                                std::u16string_view date_format) {
  std::u16string kept;
  bool has_date = false;
  std::size_t i = 0;
  while (i < date_time_format.size()) {
    const std::size_t end =
        std::min(date_time_format.find(u' ', i), date_time_format.size());
    const std::u16string_view word = date_time_format.substr(i, end - i);
    i = end + 1;
    if (word.empty()) continue;
    bool time = false, date = false;
    for (const StrftimePiece& piece : SplitStrftime(word)) {
      time = time || IsTimeField(piece);
      date =
          date || IsDateField(piece) ||
          (piece.conversion && (piece.letter == u'a' || piece.letter == u'A'));
    }
    if (time) continue;
    if (!kept.empty()) kept += u' ';
    kept += word;
    has_date = has_date || date;
  }
  return has_date ? kept : std::u16string(date_format);
}

// Only the first hour field is used, and the text must reach %M with no conversion between:
// "%H:%S" gives nullopt.
std::optional<std::u16string> TimeSeparatorOf(std::u16string_view format) {
  const std::vector<StrftimePiece> pieces = SplitStrftime(format);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (IsHourField(pieces[i])) {
      return SeparatorItem(
          LiteralBefore(pieces, i, [](const StrftimePiece& piece) {
            return piece.conversion && piece.letter == u'M';
          }));
    }
  }
  return std::nullopt;
}

// Stops at the first hour field, so only a %p or %P before it sets the marker position to "1". A
// format without an hour field leaves every item nullopt.
ClockItems ClockItemsOf(std::u16string_view format) {
  bool marker_first = false;
  for (const StrftimePiece& piece : SplitStrftime(format)) {
    if (piece.conversion && (piece.letter == u'p' || piece.letter == u'P')) {
      marker_first = true;
    }
    if (!IsHourField(piece)) continue;
    const bool twelve = piece.letter == u'I' || piece.letter == u'l';
    bool zero = piece.letter == u'H' || piece.letter == u'I';
    if (piece.flag == u'-' || piece.flag == u'_') zero = false;
    if (piece.flag == u'0') zero = true;
    return {twelve ? u"0" : u"1", zero ? u"1" : u"0",
            marker_first ? u"1" : u"0"};
  }
  return {};
}

}  // namespace orbenta
