#include "conversions/text_classifier.h"

#include <cstdint>
#include <span>

#include "conversions/element_set_line.h"
#include "conversions/norad_epoch_text.h"
#include "omm/omm_reader.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

// Positions count from 1; 0 means "does not occur".
std::int64_t PositionOfFrom(char16_t c, std::u16string_view text,
                            std::int64_t after) {
  const std::size_t index = text.find(c, static_cast<std::size_t>(after));
  return index == std::u16string_view::npos
             ? 0
             : static_cast<std::int64_t>(index) + 1;
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The UTF-16 characters narrowed to UTF-8 at once when an OMM record is
// looked for: the first block holds the start that tells the encoding (a
// CSV header line is far shorter), and a real record ends within a block or
// two.
constexpr std::size_t kOmmBlock = 64 * 1024;

// The next block of `text` from `at`, not cutting a surrogate pair.
std::u16string_view NextBlock(std::u16string_view text, std::size_t at) {
  std::u16string_view block = text.substr(at, kOmmBlock);
  if (block.size() == kOmmBlock && block.size() < text.size() - at &&
      block.back() >= 0xD800 && block.back() <= 0xDBFF) {
    block.remove_suffix(1);
  }
  return block;
}

// The epoch of the first record of an OMM text that checks out, as
// FirstOmmEpoch gives it, read from the UTF-16 text block by block: the text
// is narrowed to UTF-8 only as far as that record reaches.
std::optional<EpochEntry> FirstOmmEpochOf(std::u16string_view text) {
  FirstOmmEpochReader first;
  FeedAsUtf8(text, [&first](std::string_view block, bool last) {
    return first.Feed(block, last);
  });
  return first.Finish();
}

// The epoch columns of a line 1, normalised: a blank in the year is a 0.
ClassifiedText ClassifiedElementEpoch(std::u16string_view columns) {
  auto formed = std::make_shared<std::u16string>(columns);
  NormaliseElementEpoch(std::span(formed->data(), formed->size()));
  return ClassifiedText{Field::NoradDate, *formed, std::move(formed)};
}

// An OMM epoch as the field it enters through and the text it enters as.
ClassifiedText ClassifiedEpoch(const EpochEntry& epoch) {
  auto formed = std::make_shared<const std::u16string>(epoch.text.begin(),
                                                       epoch.text.end());
  return ClassifiedText{FieldOfEpoch(epoch.field), *formed, formed};
}

}  // namespace

void FeedAsUtf8(std::u16string_view text,
                const std::function<bool(std::string_view, bool)>& feed) {
  std::string block;
  for (std::size_t at = 0;;) {
    const std::u16string_view piece = NextBlock(text, at);
    at += piece.size();
    block.clear();
    AppendUtf8(block, piece);
    const bool last = at >= text.size();
    if (!feed(block, last) || last) break;
  }
}

std::optional<Field> FieldForText(std::u16string_view text) {
  const std::u16string_view t = TrimmedText(text);
  const std::int64_t first_hyphen = PositionOfFrom(u'-', t, 0);
  if (first_hyphen == 5 && PositionOfFrom(u'-', t, first_hyphen) == 8) {
    return Field::DateTime;
  }
  const std::int64_t first_point = PositionOfFrom(u'.', t, 0);
  if (StartsWith(t, u"24") && first_point == 8) return Field::JulianDate;
  if ((StartsWith(t, u"19") || StartsWith(t, u"20")) && first_point == 9) {
    return Field::DateTimeFract;
  }
  if (t.size() == kNoradEpochLength && first_point == 6) {
    return Field::NoradDate;
  }
  return std::nullopt;
}

std::optional<ClassifiedText> ClassifyText(std::u16string_view text) {
  if (const std::optional<Field> field = FieldForText(text)) {
    return ClassifiedText{*field, text};
  }
  if (const std::optional<std::u16string_view> epoch =
          FirstElementSetEpoch(text)) {
    return ClassifiedElementEpoch(*epoch);
  }
  if (const std::optional<EpochEntry> epoch = FirstOmmEpochOf(text)) {
    return ClassifiedEpoch(*epoch);
  }
  return std::nullopt;
}

}  // namespace orbenta
