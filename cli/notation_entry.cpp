#include "cli/notation_entry.h"

#include "conversions/epoch_years.h"
#include "conversions/extra_notations.h"
#include "omm/omm_epoch.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

// The UTC Julian text of an epoch year or GPS week `text`, or nothing, with
// why in `reason` when the reader says.
std::optional<std::string> EpochEntryText(
    NotationReading (*read)(std::string_view), std::string_view text,
    std::string& reason) {
  const NotationReading reading = read(text);
  if (reading.problem != NotationReadProblem::kNone) {
    reason = NotationReadProblemText(reading.problem);
    return std::nullopt;
  }
  return JulianText(reading.utc_jd);
}

// The text that an input in mjd, unix, yday, an epoch year or a GPS week
// puts into its entry field: the Julian or ISO text it denotes, or nothing
// when it does not read. The empty text for the other notations, whose
// inputs go in as they are.
std::optional<std::string> EntryText(Notation notation, std::string_view text,
                                     std::string& reason) {
  switch (notation) {
    case Notation::kJyear:
      return EpochEntryText(ReadJulianYear, text, reason);
    case Notation::kByear:
      return EpochEntryText(ReadBesselianYear, text, reason);
    case Notation::kDecimalyear:
      return EpochEntryText(ReadDecimalYear, text, reason);
    case Notation::kGpsweek:
      return EpochEntryText(ReadGpsWeek, text, reason);
    case Notation::kMjd:
      return JulianTextFromMjd(text);
    case Notation::kUnix:
      return JulianTextFromUnix(text);
    case Notation::kYday:
      return IsoTextFromYday(text);
    default:
      return std::string();
  }
}

}  // namespace

std::optional<ClassifiedText> NotationEntry::Enter(std::string_view bytes,
                                                   std::u16string& text16,
                                                   std::string& reason) const {
  // One object returned on every path: no copy of the classified text.
  std::optional<ClassifiedText> chosen =
      from_ ? ClassifiedText{*from_, text16} : ClassifyText(text16);
  if (chosen) {
    if (chosen->field == Field::DateTimeFract) {
      chosen->text = TrimmedText(chosen->text);
    }
    if (notation_ && !EnterAsDenoted(bytes, text16, *chosen, reason)) {
      chosen.reset();
    }
  }
  return chosen;
}

bool NotationEntry::EnterAsDenoted(std::string_view bytes,
                                   std::u16string& text16,
                                   ClassifiedText& chosen,
                                   std::string& reason) const {
  if (*notation_ == Notation::kOmm) {
    // Enters as an OMM file's record does: the field its epoch names.
    const std::optional<EpochEntry> epoch = ReadOmmEpoch(Trimmed(bytes));
    if (!epoch) return false;
    chosen.field = FieldOfEpoch(epoch->field);
    text16.assign(epoch->text.begin(), epoch->text.end());
    chosen.text = text16;
    return true;
  }
  const std::optional<std::string> entry = EntryText(*notation_, bytes, reason);
  if (!entry) {
    // A number these notations read but for its size lies far outside.
    if (reason.empty() && *notation_ != Notation::kYday &&
        IsDecimalNumberText(bytes)) {
      reason = kOutOfRangeReason;
    }
    return false;
  }
  if (!entry->empty()) {
    text16.assign(entry->begin(), entry->end());
    chosen.text = text16;
  }
  return true;
}

}  // namespace orbenta
