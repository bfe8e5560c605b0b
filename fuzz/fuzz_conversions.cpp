// Fuzzes the readers of the two notations of the conversions and the whole
// chain: the input, read as UTF-16 code units and as UTF-8, is the text of
// each field in turn. No failure may leave the chain; the readers fail only
// with EConvertError (or EOverflow for a NORAD day beyond the double range).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "calendar/errors.h"
#include "conversions/conversion_chain.h"
#include "conversions/element_set_line.h"
#include "conversions/fractional_day_text.h"
#include "conversions/norad_epoch_text.h"
#include "conversions/text_classifier.h"
#include "conversions/text_fields.h"
#include "fuzz/fuzz_text.h"
#include "textforms/text_pieces.h"

namespace {

using orbenta::Field;

const orbenta::TFormatSettings& CommaLocale() {
  static const orbenta::TFormatSettings settings = [] {
    orbenta::TFormatSettings s;
    orbenta::LoadLocaleSettingsByName("C.UTF-8", s);
    s.DecimalSeparator = u',';
    return s;
  }();
  return settings;
}

void ReadNotations(std::u16string_view text) {
  try {
    orbenta::DateTimeFromFractionalDayText(text);
  } catch (const orbenta::EConvertError&) {
  }
  try {
    orbenta::JulianFromNoradEpoch(text, u".,");
  } catch (const orbenta::EConvertError&) {
  } catch (const orbenta::EOverflow&) {
  }
}

void RunChain(std::u16string_view text) {
  // The Julian field in UTC, and in two other time scales (TDB also reads
  // ERFA's series).
  for (const orbenta::TimeScale scale :
       {orbenta::TimeScale::kUtc, orbenta::TimeScale::kTt,
        orbenta::TimeScale::kTdb}) {
    for (const Field field : {Field::DateTime, Field::DateTimeFract,
                              Field::JulianDate, Field::NoradDate}) {
      orbenta::TextFields fields;
      orbenta::ConversionChain chain(
          fields, [](orbenta::TFormatSettings& s) { s = CommaLocale(); },
          [] { return 40915.560520833336; });
      chain.SetJulianScale(scale);
      fields.SetFieldText(field, text);
      chain.ConvertFrom(field);
      // Either the chain succeeded or it said so.
      if (!fields.Message().empty() &&
          fields.Message() != orbenta::kInvalidDateFormat) {
        std::abort();
      }
    }
  }
  orbenta::FieldForText(text);
  // An element set's epoch is 14 characters of the text itself, on a line
  // that passes the line-1 test.
  if (const auto epoch = orbenta::FirstElementSetEpoch(text)) {
    if (epoch->size() != orbenta::kElementEpochLength ||
        epoch->data() < text.data() ||
        epoch->data() + epoch->size() > text.data() + text.size()) {
      std::abort();
    }
    const std::size_t line_start =
        static_cast<std::size_t>(epoch->data() - text.data()) -
        (orbenta::kElementEpochColumn - 1);
    if (!orbenta::IsElementLine1(
            text.substr(line_start, orbenta::kElementLineLength))) {
      std::abort();
    }
  }
}

void Check(std::u16string_view text) {
  ReadNotations(text);
  RunChain(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static const bool initialised = [] {
    setenv("LC_ALL", "C.UTF-8", 1);
    orbenta::InitProgramFormat();
    return true;
  }();
  (void)initialised;
  CheckBothReadings(data, size, Check);
  return 0;
}
