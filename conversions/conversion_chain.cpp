#include "conversions/conversion_chain.h"

#include <memory>
#include <string>
#include <utility>

#include "calendar/errors.h"
#include "conversions/fractional_day_text.h"
#include "conversions/julian_text.h"
#include "conversions/norad_epoch_text.h"
#include "conversions/time_scale.h"
#include "textforms/date_time_reader.h"
#include "textforms/date_time_text.h"
#include "textforms/fixed_text.h"
#include "textforms/float_text.h"
#include "textforms/utc_offset.h"

namespace orbenta {
namespace {

constexpr std::u16string_view kFractionalDateFormat = u"yyyymmdd";

// The decimal separators the Julian text and the NORAD epoch are read with:
// "." and the separator of the given settings.
std::u16string ReadingSeparators(const TFormatSettings& settings) {
  std::u16string separators = u".";
  if (settings.DecimalSeparator != 0 && settings.DecimalSeparator != u'.') {
    separators += settings.DecimalSeparator;
  }
  return separators;
}

JulianDate ReadJulian(std::u16string_view text,
                      std::u16string_view separators) {
  return JulianDate(StoreAsDouble(ParseFloatText(text, separators)));
}

// The record a refill starts from when it starts from nothing.
const SettingsSnapshot& EmptySettings() {
  static const SettingsSnapshot empty =
      std::make_shared<const TFormatSettings>();
  return empty;
}

}  // namespace

ConversionChain::LocaleSource ConversionChain::SystemDefaultLocale() {
  return LocaleSource::FromSnapshots(
      [source = std::make_shared<SystemDefaultSettings>()] {
        return source->Current();
      });
}

ConversionChain::ConversionChain(ChainWindow& window,
                                 LocaleSource locale_source, Clock clock)
    : window_(window),
      locale_source_(std::move(locale_source)),
      clock_(std::move(clock)),
      Locale_Spec_(EmptySettings()) {}

void ConversionChain::ReportFailure(Field own) noexcept {
  // The report itself must not fail either: a window that throws here
  // loses the report, never the program.
  try {
    window_.FocusAndSelectAll(own);
  } catch (...) {
  }
  try {
    window_.SetMessage(kInvalidDateFormat);
  } catch (...) {
  }
}

template <typename Body>
void ConversionChain::Catching(Field own, Body&& body) {
  if (depth_ == 0) {
    current_year_.reset();
    run_look_.reset();
    iso_read_ = false;
    julian_read_ = false;
    failure_reason_.clear();
  }
  ++depth_;
  try {
    body();
  } catch (const EOutsideUtc& e) {
    failure_reason_ = e.what();
    ReportFailure(own);
  } catch (const EOutOfRange&) {
    failure_reason_ = kOutOfRangeReason;
    ReportFailure(own);
  } catch (...) {
    ReportFailure(own);
  }
  --depth_;
}

SettingsSnapshot ConversionChain::LookAtLocale(
    const SettingsSnapshot& current) {
  if (!locale_source_.GivesSnapshots()) return locale_source_.Refill(current);
  if (run_look_ == nullptr) run_look_ = locale_source_.Refill(current);
  return run_look_;
}

void ConversionChain::RefillLocaleSpec() {
  Locale_Spec_ = LookAtLocale(Locale_Spec_);
}

SettingsSnapshot ConversionChain::FractionalSettings(
    const SettingsSnapshot& base) {
  if (base->ShortDateFormat == kFractionalDateFormat) return base;
  if (base != fractional_base_) {
    auto settings = std::make_shared<TFormatSettings>(*base);
    settings->ShortDateFormat = kFractionalDateFormat;
    fractional_settings_ = std::move(settings);
    fractional_base_ = base;
  }
  return fractional_settings_;
}

template <typename Write>
void ConversionChain::WriteField(Field field, Write&& write) {
  // The buffer may be a field's old storage, handed back by the window: room
  // for every usual text, so that the storages going round stop growing.
  constexpr std::size_t kRoom = 32;
  text_.clear();
  text_.reserve(kRoom);
  write(text_);
  window_.TakeFieldText(field, text_);
}

TDateTime ConversionChain::ReadIsoField() {
  const std::u16string_view text = window_.FieldText(Field::DateTime);
  // Within one run the same text has the same value: the settings and the
  // current year stay the same.
  if (iso_read_ && text == iso_text_) return iso_value_;
  const std::function<Word()> current_year = [this] {
    if (!current_year_) current_year_ = SplitDate(clock_()).year;
    return *current_year_;
  };
  const TDateTime value =
      ParseUtcDateTimeText(text, ProgramFormat, current_year);
  iso_read_ = false;
  iso_text_.assign(text);
  iso_value_ = value;
  iso_read_ = true;
  return value;
}

JulianDate ConversionChain::ReadJulianField(std::u16string_view separators) {
  const std::u16string_view text = window_.FieldText(Field::JulianDate);
  if (julian_read_ && text == julian_text_ &&
      separators == julian_separators_) {
    return julian_value_;
  }
  JulianDate value;
  std::optional<TDateTime> time;
  julian_assumes_leap_seconds_ = false;
  if (julian_scale_ == TimeScale::kUtc) {
    value = ReadJulian(text, separators);
  } else {
    // Read in extended precision and split, as ERFA takes a Julian date:
    // the instant stays exact to well below a millisecond.
    time = UtcFromJulian(SplitJulian(ParseFloatText(text, separators)),
                         julian_scale_);
    value = JulianFromDateTime(*time);
    julian_assumes_leap_seconds_ = AssumesLeapSeconds(*time, julian_scale_);
  }
  julian_read_ = false;
  julian_text_.assign(text);
  julian_separators_.assign(separators);
  julian_value_ = value;
  julian_time_ = time;
  julian_read_ = true;
  return value;
}

void ConversionChain::WriteScaleJulian(TDateTime utc_exact, JulianDate utc_jd,
                                       std::u16string_view separators) {
  julian_assumes_leap_seconds_ = false;
  if (!(utc_exact >= kFirstUtc)) {
    // No Julian date of another instant stays beside the new one.
    window_.SetFieldText(Field::JulianDate, u"");
    throw EOutsideUtc();
  }
  const TwoPartJulian scaled = JulianInScale(utc_exact, julian_scale_);
  // The UTC Julian text the field would hold under UTC, and its value as
  // the chain reads it back there: the NORAD epoch and the ISO text formed
  // from the field are UTC's own.
  text_.clear();
  AppendJulianText(text_, utc_jd, *Locale_Spec_);
  const JulianDate utc_read = ReadJulian(text_, separators);
  WriteField(Field::JulianDate, [&](std::u16string& out) {
    AppendJulianUnitsText(out, scaled, *Locale_Spec_);
  });
  julian_read_ = false;
  julian_text_.assign(window_.FieldText(Field::JulianDate));
  julian_separators_.assign(separators);
  julian_value_ = utc_read;
  julian_time_.reset();
  julian_read_ = true;
  julian_assumes_leap_seconds_ = AssumesLeapSeconds(utc_exact, julian_scale_);
}

void ConversionChain::actDate2FractionalExecute() {
  Catching(Field::DateTime, [this] {
    // These steps do not fail; the window's own field and message go first.
    window_.SetFieldText(Field::DateTimeFract, u"");
    window_.SetMessage(u"");
    RefillLocaleSpec();
    Locale_Spec_ = FractionalSettings(Locale_Spec_);

    const TDateTime value = ReadIsoField();
    WriteField(Field::DateTimeFract, [&](std::u16string& out) {
      AppendFractionalDayText(out, value, *Locale_Spec_);
    });
    if (actJulian2DateTag_ == 0) Date2Julian();
    actJulian2DateTag_ = 0;
  });
}

void ConversionChain::Date2Julian() {
  RefillLocaleSpec();
  const TDateTime value = ReadIsoField();
  const JulianDate jd = JulianFromDateTime(value);
  if (julian_scale_ == TimeScale::kUtc) {
    WriteField(Field::JulianDate, [&](std::u16string& out) {
      AppendJulianText(out, jd, *Locale_Spec_);
    });
  } else {
    WriteScaleJulian(value, jd, ReadingSeparators(*Locale_Spec_));
  }
  Date2Norad();
}

void ConversionChain::Date2Norad() {
  // Locale_Spec as the action before left it: the Julian text was written
  // (or, from the Julian field, typed) under that locale.
  const JulianDate jd = ReadJulianField(ReadingSeparators(*Locale_Spec_));
  WriteField(Field::NoradDate, [jd](std::u16string& out) {
    AppendNoradEpochFromJulian(out, jd);
  });
}

void ConversionChain::actDate2JulianExecute() {
  Catching(Field::DateTime, [this] { Date2Julian(); });
}

void ConversionChain::actDate2NoradExecute() {
  Catching(Field::JulianDate, [this] { Date2Norad(); });
}

void ConversionChain::actFractional2DateExecute() {
  Catching(Field::DateTimeFract, [this] {
    // Emptied first, as actDate2Fractional does: a success no longer shows
    // the failure of an earlier conversion.
    window_.SetMessage(u"");
    const TDateTime value =
        DateTimeFromFractionalDayText(window_.FieldText(Field::DateTimeFract));
    WriteField(Field::DateTime, [value](std::u16string& out) {
      AppendDateTimeText(out, value, u"", ProgramFormat);
    });
    Date2Julian();
  });
}

void ConversionChain::actJulian2DateExecute() { Julian2Date(std::nullopt); }

void ConversionChain::Julian2Date(
    std::optional<std::u16string_view> separators) {
  Catching(Field::JulianDate, [this, separators] {
    actJulian2DateTag_ = 1;
    std::u16string system_separators;
    if (!separators) {
      system_separators = ReadingSeparators(*LookAtLocale(EmptySettings()));
    }
    const JulianDate jd =
        ReadJulianField(separators.value_or(system_separators));
    // In another scale than UTC the reading gave the instant itself.
    const TDateTime value =
        julian_time_ ? *julian_time_ : DateTimeFromJulian(jd);
    WriteField(Field::DateTime, [value](std::u16string& out) {
      AppendDateTimeText(out, value, u"", ProgramFormat);
    });
    actDate2FractionalExecute();  // leaves the Julian field as typed
    Date2Norad();
  });
  // Clear also when the chain failed before actDate2Fractional cleared it.
  actJulian2DateTag_ = 0;
}

void ConversionChain::actNorad2DateExecute() {
  Catching(Field::NoradDate, [this] {
    // One look at the system default locale serves the reading, the refill
    // after it, and the reading of the Julian text written here.
    SettingsSnapshot system = LookAtLocale(Locale_Spec_);
    const std::u16string separators = ReadingSeparators(*system);
    const JulianDate jd =
        JulianFromNoradEpoch(window_.FieldText(Field::NoradDate), separators);
    Locale_Spec_ = std::move(system);
    if (julian_scale_ == TimeScale::kUtc) {
      WriteField(Field::JulianDate, [&](std::u16string& out) {
        AppendJulianText(out, jd, *Locale_Spec_);
      });
    } else {
      WriteScaleJulian(DateTimeFromJulian(jd), jd, separators);
    }
    actJulian2DateTag_ = 1;
    Julian2Date(separators);
  });
}

void ConversionChain::ConvertFromUtcJulian(JulianDate utc_jd) {
  Catching(Field::JulianDate, [this, utc_jd] {
    window_.SetMessage(u"");
    SettingsSnapshot system = LookAtLocale(Locale_Spec_);
    const std::u16string separators = ReadingSeparators(*system);
    Locale_Spec_ = std::move(system);
    if (julian_scale_ == TimeScale::kUtc) {
      WriteField(Field::JulianDate, [&](std::u16string& out) {
        AppendJulianText(out, utc_jd, *Locale_Spec_);
      });
    } else {
      WriteScaleJulian(DateTimeFromJulian(utc_jd), utc_jd, separators);
    }
    actJulian2DateTag_ = 1;
    Julian2Date(separators);
  });
}

void ConversionChain::ChangeJulianScale(TimeScale scale) {
  const TimeScale old = julian_scale_;
  julian_scale_ = scale;
  if (old == scale || depth_ != 0) return;
  julian_assumes_leap_seconds_ = false;
  try {
    run_look_.reset();
    const SettingsSnapshot system = LookAtLocale(EmptySettings());
    const std::u16string_view text = window_.FieldText(Field::JulianDate);
    if (text.empty()) return;
    const TwoPartJulian jd = ConvertJulian(
        SplitJulian(ParseFloatText(text, ReadingSeparators(*system))), old,
        scale);
    WriteField(Field::JulianDate, [&](std::u16string& out) {
      AppendJulianUnitsText(out, jd, *system);
    });
    julian_assumes_leap_seconds_ =
        scale != TimeScale::kUtc &&
        AssumesLeapSeconds(UtcFromJulian(jd, scale), scale);
  } catch (...) {
    // The text stays as it is.
  }
}

void ConversionChain::ConvertCurrentTime() {
  Catching(Field::DateTime, [this] {
    const TDateTime now = clock_();
    WriteField(Field::DateTime, [now](std::u16string& out) {
      AppendDateTimeText(out, now, u"", ProgramFormat);
    });
    actDate2FractionalExecute();
  });
}

void ConversionChain::ConvertFrom(Field field) {
  switch (field) {
    case Field::DateTime:
      actDate2FractionalExecute();
      break;
    case Field::DateTimeFract:
      actFractional2DateExecute();
      break;
    case Field::JulianDate:
      actJulian2DateExecute();
      break;
    case Field::NoradDate:
      actNorad2DateExecute();
      break;
  }
}

}  // namespace orbenta
