// The conversion chain: the behaviour of Orbenta's four fields.
//
// Four fields hold one instant in four notations: ISO date-time, fractional
// day, Julian date and NORAD TLE epoch. Six actions each convert from one
// field into another and run each other, so that converting from any field
// rewrites the other three; ConvertCurrentTime puts the clock's time now
// into the ISO field and starts the chain there. The actions pass nothing to
// each other but the texts of the fields: the Julian date of an ISO conversion
// is computed from the whole-second ISO text, the NORAD epoch from the
// eight-decimal Julian text.
//
// The actions run one another in these chains:
//   ISO field:         actDate2Fractional, actDate2Julian, actDate2Norad
//   fractional field:  actFractional2Date, actDate2Julian, actDate2Norad
//   Julian field:      actJulian2Date, actDate2Fractional, actDate2Norad
//   NORAD field:       actNorad2Date, then the Julian field's chain
//
// An ISO text may end in a numeric UTC offset ('2012-01-07 13:27:09+05:00',
// textforms/utc_offset.h): the other fields get the UTC instant, and the
// ISO field keeps its text.
//
// Four actions catch every failure (actDate2Fractional, actFractional2Date,
// actJulian2Date, actNorad2Date): the nearest of them on the way back up
// focuses its own field, selects its text and shows "Invalid date format!";
// the action that ran it then goes on. Nothing is undone on failure. No
// exception ever leaves one of the seven operations.
//
// Numbers are written under Locale_Spec, the system default locale's
// settings, refilled just before the conversions write: the Julian date may
// be written '2455934,06052083'. The NORAD epoch is a fixed format and always
// has a ".". The Julian text and the epoch are read with "." or the system
// default locale's separator, so the chain reads back what it writes.
//
// The chain guard (actJulian2DateTag) keeps a chain started from the Julian
// field from rewriting the Julian field: it stays as typed, and the NORAD
// epoch is computed from it.
//
// The Julian field may hold a Julian date in another time scale than UTC
// (SetJulianScale, time_scale.h); the other three fields stay UTC. The chain
// then converts the Julian date into and out of its scale where it writes and
// reads the Julian field; the ISO, fractional and NORAD texts of a conversion
// from any field but the Julian one are those of UTC, byte for byte: the
// NORAD epoch and the ISO text written from the NORAD field come from the
// UTC Julian text the field would hold, not from the scale's. A conversion
// that needs UTC before 1960 fails as any other, and FailureReason tells why.
//
// The chain knows the window only through ChainWindow (chain_window.h); the
// window implements it with its line edits, tests and the command-line tool
// with TextFields (text_fields.h). Its settings come from a LocaleSource
// (locale_source.h).
//
//   TextFields fields;
//   ConversionChain chain(fields);
//   fields.SetFieldText(Field::DateTime, u"2012-01-07 12:00:00");
//   chain.actDate2FractionalExecute();
//   fields.FieldText(Field::DateTimeFract);  // u"20120107.500"
//   fields.FieldText(Field::JulianDate);     // u"2455934.00000000"
//   fields.FieldText(Field::NoradDate);      // u"12007.50000000"
#ifndef ORBENTA_CONVERSIONS_CONVERSION_CHAIN_H_
#define ORBENTA_CONVERSIONS_CONVERSION_CHAIN_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/clock.h"
#include "calendar/date_time.h"
#include "calendar/julian.h"
#include "conversions/chain_window.h"
#include "conversions/locale_source.h"
#include "conversions/time_scale.h"
#include "textforms/format_settings.h"

namespace orbenta {

// The message of every failed conversion.
inline constexpr std::u16string_view kInvalidDateFormat =
    u"Invalid date format!";

// Why a run fails whose instant lies outside the calendar (EOutOfRange).
inline constexpr std::string_view kOutOfRangeReason =
    "the instant lies outside the supported range, 0001-01-01 00:00:00 up to "
    "9999-12-31 12:00:00, Julian dates 1721425.5 up to 5373484";

class ConversionChain {
 public:
  using LocaleSource = orbenta::LocaleSource;
  // The local time now: "Current time", and the current year that two-digit
  // years of ISO text are read against.
  using Clock = std::function<TDateTime()>;

  // The settings of LoadLocaleSettings with LOCALE_SYSTEM_DEFAULT, as the
  // window uses, through SystemDefaultSettings.
  static LocaleSource SystemDefaultLocale();

  explicit ConversionChain(ChainWindow& window,
                           LocaleSource locale_source = SystemDefaultLocale(),
                           Clock clock = CurrentDateTime);

  // Empties the fractional field and the message, refills Locale_Spec with
  // ShortDateFormat "yyyymmdd", reads the ISO field, writes the fractional
  // field; runs actDate2Julian unless the guard is set, then clears the
  // guard. Catches, for the ISO field.
  //   ISO '2012-01-07 13:27:09' -> '20120107.560', '2455934.06052083',
  //                                '12007.56052083'
  void actDate2FractionalExecute();
  // Reads the ISO field, refills Locale_Spec, writes the Julian field; runs
  // actDate2Norad. Run on its own, it catches for the ISO field.
  void actDate2JulianExecute();
  // Reads the Julian field, writes the NORAD field. Run on its own, it
  // catches for the Julian field.
  void actDate2NoradExecute();
  // Empties the message, reads the fractional field, writes the ISO field;
  // runs actDate2Julian. Catches, for the fractional field.
  //   '20120107.560' -> '2012-01-07 13:26:00', '2455934.05972222', ...
  void actFractional2DateExecute();
  // Sets the guard, reads the Julian field, writes the ISO field; runs
  // actDate2Fractional (which leaves the Julian field alone) and
  // actDate2Norad. Catches, for the Julian field. The guard is clear again
  // when it ends.
  //   '2455934.300001' -> '2012-01-07 19:12:00', ..., '12007.80000100'
  void actJulian2DateExecute();
  // Reads the NORAD field, refills Locale_Spec, writes the Julian field; sets
  // the guard and runs actJulian2Date. Catches, for the NORAD field.
  //   '12007.5' -> ..., '2455934.00000000', and the NORAD field becomes
  //                '12007.50000000'
  void actNorad2DateExecute();
  // Writes the time now (the clock's) to the ISO field in whole seconds and
  // runs actDate2Fractional: the window's "Current time" and
  // orbenta-convert --now.
  void ConvertCurrentTime();

  // Runs the action that converts from `field`, as its ">" button does.
  void ConvertFrom(Field field);
  // Writes the Julian field for the UTC Julian date `utc_jd` (in the Julian
  // scale) and runs the Julian field's chain, the way the NORAD field's
  // conversion does: orbenta-convert's entry for Unix time.
  void ConvertFromUtcJulian(JulianDate utc_jd);

  // The time scale of the Julian field, UTC until set.
  //   chain.SetJulianScale(TimeScale::kTt);
  //   ISO '2017-01-01 00:00:00' -> Julian '2457754.50080074'
  void SetJulianScale(TimeScale scale) { julian_scale_ = scale; }
  TimeScale JulianScale() const { return julian_scale_; }
  // SetJulianScale, and the Julian field's text, when it reads as a Julian
  // date of the old scale, rewritten as the same instant in the new one
  // (eight decimals, the system default locale's separator); the other
  // fields and the message stay as they are. A text that does not read, or
  // an instant that needs UTC where there is none, stays as it is: the
  // window's choice of scale changes how the instant is written, not which
  // instant is shown.
  //   Julian '2457754.5' in UTC, ChangeJulianScale(TimeScale::kTt)
  //   -> '2457754.50080074'
  void ChangeJulianScale(TimeScale scale);
  // After a successful run: the UTC Julian date of the instant the fields
  // show, as the NORAD epoch was formed from it. With UTC the value of the
  // Julian text.
  JulianDate UtcJulian() const { return julian_value_; }
  // After a failed run: why, where the chain's message cannot tell (the
  // instant needs UTC before 1960; it lies outside the calendar, in
  // whichever scale the Julian field holds: kOutOfRangeReason); otherwise
  // empty.
  const std::string& FailureReason() const { return failure_reason_; }

  // The settings the conversions wrote with last, refilled before they
  // write.
  const TFormatSettings& Locale_Spec() const { return *Locale_Spec_; }
  // The chain guard: the Tag of actJulian2Date, 0 (clear) or 1 (set). Clear
  // whenever none of the operations above is running.
  int actJulian2DateTag() const { return actJulian2DateTag_; }
  // Whether a failure of the last run was an instant outside the calendar
  // (EOutOfRange: before 0001-01-01 00:00, from 9999-12-31 12:00 on). The
  // message stays "Invalid date format!"; a program may say more.
  //   fields.SetFieldText(Field::JulianDate, u"5373484.5");
  //   chain.actJulian2DateExecute();  // "Invalid date format!"
  //   chain.FailedOutOfRange();       // true
  bool FailedOutOfRange() const { return failure_reason_ == kOutOfRangeReason; }

 private:
  // Runs `body`; on any failure focuses `own`, selects its text and shows
  // the message.
  template <typename Body>
  void Catching(Field own, Body&& body);
  // Focuses `own`, selects its text and shows the message.
  void ReportFailure(Field own) noexcept;
  // The bodies of the two actions without a handler, failures passed on.
  void Date2Julian();
  void Date2Norad();
  // actJulian2Date reading the Julian text with `separators` when given,
  // else with those of the system default locale now.
  void Julian2Date(std::optional<std::u16string_view> separators);
  void RefillLocaleSpec();
  // The system default locale's settings now (a refill of `current`). A
  // source of snapshots is looked at once per run of the chain: the refills
  // of one press of a button share that look.
  SettingsSnapshot LookAtLocale(const SettingsSnapshot& current);
  // `base` with ShortDateFormat "yyyymmdd", made once for each base.
  SettingsSnapshot FractionalSettings(const SettingsSnapshot& base);
  // The ISO field's value; the clock is read for the current year only when
  // the text needs it, and at most once per run of the chain.
  TDateTime ReadIsoField();
  // The Julian field's value read with `separators`; the same text read with
  // the same separators again in one run is not read twice.
  JulianDate ReadJulianField(std::u16string_view separators);
  // Writes the Julian field in the Julian scale for the UTC instant
  // `utc_exact`, whose UTC Julian date is `utc_jd`; the field then reads,
  // with `separators` (those of Locale_Spec), as the UTC Julian text of
  // utc_jd would under UTC.
  void WriteScaleJulian(TDateTime utc_exact, JulianDate utc_jd,
                        std::u16string_view separators);
  // Writes a field through the chain's own buffer: `write` appends the text.
  template <typename Write>
  void WriteField(Field field, Write&& write);

  ChainWindow& window_;
  LocaleSource locale_source_;
  Clock clock_;
  SettingsSnapshot Locale_Spec_;
  SettingsSnapshot fractional_base_;
  SettingsSnapshot fractional_settings_;
  std::u16string text_;
  // The operations running, one inside the other; the outermost one starts
  // a run of the chain.
  int depth_ = 0;
  // The current year, once read in this run.
  std::optional<Word> current_year_;
  // The snapshot of this run's look at a source of snapshots.
  SettingsSnapshot run_look_;
  // The ISO text last read in this run and its value: the chain reads the
  // ISO field twice, and mostly finds it as it was.
  std::u16string iso_text_;
  TDateTime iso_value_ = 0;
  bool iso_read_ = false;
  // Likewise the Julian text last read in this run, its separators and value.
  std::u16string julian_text_;
  std::u16string julian_separators_;
  JulianDate julian_value_;
  bool julian_read_ = false;
  // With a Julian scale other than UTC, the UTC instant of the Julian text
  // last read, when it was read in the scale (not written from UTC).
  std::optional<TDateTime> julian_time_;
  TimeScale julian_scale_ = TimeScale::kUtc;
  std::string failure_reason_;
  int actJulian2DateTag_ = 0;
};

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_CONVERSION_CHAIN_H_
