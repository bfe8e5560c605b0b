#include "cli/line_format.h"

#include "cli/output_text.h"
#include "conversions/epoch_years.h"
#include "conversions/extra_notations.h"
#include "conversions/julian_text.h"
#include "omm/omm_epoch.h"
#include "textforms/fixed_text.h"
#include "textforms/float_text.h"
#include "textforms/text_pieces.h"

namespace orbenta {

namespace {

// The Julian field in hundred-millionths of a day: its decimal text exactly,
// or a number written otherwise ('2.4559345e6', as typed) as the chain reads
// it and writes it with eight decimals.
std::optional<JulianUnits> JulianOfField(std::u16string_view text) {
  if (std::optional<JulianUnits> units = JulianUnitsFromText(text)) {
    return units;
  }
  try {
    const JulianDate jd(StoreAsDouble(ParseFloatText(text, u".")));
    std::u16string written;
    AppendJulianText(written, jd, PointSettings());
    return JulianUnitsFromText(written);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

std::string HeaderLine(bool catalogue, const std::vector<Notation>& columns) {
  std::string line = catalogue ? "catalogue\tname" : "input";
  for (const Notation notation : columns) {
    line.append("\t").append(NotationName(notation));
  }
  line.append("\n");
  return line;
}

void LineFormat::AddKey(std::string& out, std::string_view key) {
  if (json_) {
    out.append(first_ ? "{" : ", ");
    AppendJsonString(out, key);
    out.append(": ");
  } else if (!first_) {
    out.push_back('\t');
  }
  first_ = false;
}

void LineFormat::Add(std::string& out, std::string_view key,
                     std::string_view utf8) {
  AddKey(out, key);
  if (json_) {
    AppendJsonString(out, utf8);
  } else {
    AppendTsvField(out, utf8);
  }
}

void LineFormat::Add(std::string& out, std::string_view key,
                     std::u16string_view text) {
  // The common case, digits and separators: no escapes, no UTF-8. The text
  // is narrowed and checked in one pass; when it turns out not to be plain,
  // what was appended is taken back and the text goes through UTF-8.
  const std::size_t before = out.size();
  const bool was_first = first_;
  AddKey(out, key);
  if (json_) out.push_back('"');
  const std::size_t at = out.size();
  out.resize(at + text.size());
  if (NarrowedIfPlain(text, out.data() + at)) {
    if (json_) out.push_back('"');
    return;
  }
  out.resize(before);
  first_ = was_first;
  scratch_.clear();
  AppendUtf8(scratch_, text);
  Add(out, key, std::string_view(scratch_));
}

void LineFormat::AddInPieces(Output& output, std::string_view key,
                             std::string_view utf8) {
  std::string& out = output.Buffer();
  AddKey(out, key);
  if (json_) out.push_back('"');
  for (;;) {
    // Every escape stands for one byte, so a cut between any two bytes
    // escapes alike.
    const std::string_view piece = utf8.substr(0, kOutputBlock);
    utf8.remove_prefix(piece.size());
    if (json_) {
      AppendJsonText(out, piece);
    } else {
      AppendTsvField(out, piece);
    }
    if (utf8.empty()) break;
    output.FlushIfFull();
  }
  if (json_) out.push_back('"');
}

namespace {

// The omm text of the Julian date `jd`: OMM's epoch, formed from its
// eight-decimal Julian text; empty for a date OMM cannot write.
std::string OmmText(JulianUnits jd) {
  const std::string julian = JulianText(jd);
  const std::u16string julian16(julian.begin(), julian.end());
  std::string out;
  AppendOmmEpochFromJulianText(out, julian16);
  return out;
}

// The text `append` forms from the UTC Julian date `jd` (epoch_years.h), or
// "" for an instant it has none for.
std::string EpochText(bool (*append)(std::string&, JulianUnits),
                      JulianUnits jd) {
  std::string out;
  append(out, jd);
  return out;
}

// A notation formed from the Julian date `jd`: mjd, yday, unix, omm, the
// epoch years and GPS weeks, or age at `now_unix_ms`.
std::string FormedText(Notation notation, JulianUnits jd,
                       std::int64_t now_unix_ms) {
  switch (notation) {
    case Notation::kOmm:
      return OmmText(jd);
    case Notation::kMjd:
      return MjdText(jd);
    case Notation::kYday:
      return YdayText(jd);
    case Notation::kUnix:
      return UnixText(jd);
    case Notation::kJyear:
      return EpochText(AppendJulianYear, jd);
    case Notation::kByear:
      return EpochText(AppendBesselianYear, jd);
    case Notation::kDecimalyear:
      return EpochText(AppendDecimalYear, jd);
    case Notation::kGpsweek:
      return EpochText(AppendGpsWeek, jd);
    default:
      return AgeText(jd, now_unix_ms);
  }
}

}  // namespace

void LineFormat::AddNotations(std::string& out,
                              const HeadlessConverter* converter) {
  std::optional<JulianUnits> jd, utc_jd;
  bool jd_read = false;
  for (const Notation notation : columns_.columns) {
    const std::string_view key = NotationName(notation);
    if (converter == nullptr) {
      Add(out, key, std::string_view());
    } else if (const std::optional<Field> field = FieldOf(notation)) {
      Add(out, key, converter->Text(*field));
    } else {
      if (!jd_read) {
        jd = JulianOfField(converter->Text(Field::JulianDate));
        utc_jd = jd;
        // In another time scale only mjd is formed from the Julian text;
        // yday, unix and age from the instant's UTC Julian date.
        if (converter->JulianScale() != TimeScale::kUtc) {
          AppendJulianText(scratch16_, converter->UtcJulian(), PointSettings());
          utc_jd = JulianUnitsFromText(scratch16_);
          scratch16_.clear();
        }
        jd_read = true;
      }
      if (notation != Notation::kMjd) {
        Add(out, key,
            std::string_view(
                utc_jd ? FormedText(notation, *utc_jd, columns_.now_unix_ms)
                       : std::string()));
        continue;
      }
      Add(out, key,
          std::string_view(jd ? FormedText(notation, *jd, columns_.now_unix_ms)
                              : std::string()));
    }
  }
}

void LineFormat::End(std::string& out, std::string_view error) {
  if (json_) {
    if (!error.empty()) {
      out.append(", ");
      AppendJsonString(out, "error");
      out.append(": ");
      AppendJsonString(out, error);
    }
    out.push_back('}');
  }
  out.push_back('\n');
}

bool NarrowedIfPlain(std::u16string_view text, char* to) {
  // Distinct buffers, so that the loop may run on whole vectors.
  const char16_t* __restrict from = text.data();
  char* __restrict narrow = to;
  unsigned escaped = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = from[i];
    escaped |= static_cast<unsigned>(c < 0x20) | (c >= 0x7F) | (c == u'"') |
               (c == u'\\');
    narrow[i] = static_cast<char>(c);
  }
  return escaped == 0;
}

}  // namespace orbenta
