// The years a NORAD epoch names.
//
// A NORAD TLE epoch writes its year with two digits: 57 to 99 are 1957 to
// 1999, 00 to 56 are 2000 to 2056, the hundred years from the first
// satellite's. An instant outside them has no NORAD epoch; the NORAD epoch
// text and the OMM epoch reader both keep to this one span.
//
//   NoradYear(8);   // 2008
//   NoradYear(57);  // 1957
#ifndef ORBENTA_CALENDAR_NORAD_YEARS_H_
#define ORBENTA_CALENDAR_NORAD_YEARS_H_

namespace orbenta {

// The first and the last year a NORAD epoch names.
inline constexpr int kFirstNoradYear = 1957;
inline constexpr int kLastNoradYear = 2056;
static_assert(kLastNoradYear - kFirstNoradYear == 99);

// The year the two digits `two_digits` name: up to kLastNoradYear's last
// two digits in the 2000s, any other number in the 1900s.
//   NoradYear(56);  // 2056
//   NoradYear(99);  // 1999
constexpr int NoradYear(int two_digits) {
  return two_digits >= 0 && two_digits <= kLastNoradYear % 100
             ? 2000 + two_digits
             : 1900 + two_digits;
}

}  // namespace orbenta

#endif  // ORBENTA_CALENDAR_NORAD_YEARS_H_
