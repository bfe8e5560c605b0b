// What the date-time text tests share: the settings they write and read
// under (U8, for readable failure output, comes from the textforms' test
// support).
#ifndef ORBENTA_TEXTFORMS_DATE_TIME_TEST_SUPPORT_H_
#define ORBENTA_TEXTFORMS_DATE_TIME_TEST_SUPPORT_H_

#include <string>
#include <string_view>

#include "textforms/format_settings.h"
#include "textforms/locale_items.h"
#include "textforms/text_pieces.h"
#include "textforms/textforms_test_support.h"

namespace orbenta::test {

// ProgramFormat as InitProgramFormat fixes it, over a locale with the
// markers "AM" and "PM" and the time separator ":".
inline TFormatSettings IsoSettings() {
  TFormatSettings s;
  ApplyLocaleItems(LocaleItems{}, s);
  s.DecimalSeparator = u'.';
  s.DateSeparator = u'-';
  s.TimeSeparator = u':';
  s.ShortDateFormat = u"yyyy/mm/dd";
  s.LongTimeFormat = u"hh:nn:ss";
  s.TimeAMString = u"AM";
  s.TimePMString = u"PM";
  s.TwoDigitYearCenturyWindow = 50;
  return s;
}

// The same with a user locale whose time separator is ".".
inline TFormatSettings FinnishIsoSettings() {
  TFormatSettings s = IsoSettings();
  s.TimeSeparator = u'.';
  s.TimeAMString = u"";
  s.TimePMString = u"";
  return s;
}

}  // namespace orbenta::test

#endif  // ORBENTA_TEXTFORMS_DATE_TIME_TEST_SUPPORT_H_
