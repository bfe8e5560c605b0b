#include "textforms/fixed_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <system_error>

#include "calendar/characters.h"
#include "calendar/rounding.h"
#include "textforms/decimal_digits.h"
#include "textforms/integer_text.h"

namespace orbenta {
namespace {

// Significant decimal digits that FixedText forms before it rounds.
constexpr int kFormedDigits = 18;
constexpr int kMinPrecision = 2;
constexpr int kMaxPrecision = 18;
// A number of decimals below this writes nothing but "0" for every finite
// value (the largest extended value has 4933 digits before the point), so
// clamping there changes no text and keeps the sums below in range.
constexpr int kMinDigits = -5000;
// The doubles whose digits are formed in whole numbers: from kLowestWhole up
// to below kBeyondWhole.
constexpr double kLowestWhole = 1e-5;
constexpr double kBeyondWhole = 1e18;

// 10^n for n = 0..kFormedDigits + 4, beyond 64 bits from 10^20 on.
using WideWhole = unsigned __int128;
constexpr std::array<WideWhole, kFormedDigits + 5> kWholePowerOfTen = [] {
  std::array<WideWhole, kFormedDigits + 5> powers{};
  WideWhole power = 1;
  for (WideWhole& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();
// The kFormedDigits-digit whole numbers: from kLowestFormed to below
// kBeyondFormed.
constexpr auto kLowestFormed =
    static_cast<std::uint64_t>(kWholePowerOfTen[kFormedDigits - 1]);
constexpr auto kBeyondFormed =
    static_cast<std::uint64_t>(kWholePowerOfTen[kFormedDigits]);

// The kFormedDigits significant digits of a magnitude as one whole number,
// normally from kLowestFormed to below kBeyondFormed, and where the decimal
// point goes: the magnitude is 0.digits * 10^exponent, that is
// whole * 10^(exponent - kFormedDigits).
struct FormedDigits {
  std::uint64_t whole;
  int exponent;
};

// The last `count` decimal digits of `n` (zeros before them as needed) at
// `to`, written from the last; count is at most kFormedDigits.
void WriteDigits(std::uint64_t n, std::size_t count, char* to) {
  // Nine digits at a time in 32 bits, two digits per step.
  while (count > 0) {
    const std::size_t chunk = std::min<std::size_t>(count, 9);
    auto part = static_cast<std::uint32_t>(n % 1000000000);
    n /= 1000000000;
    count -= chunk;
    std::size_t i = count + chunk;
    std::size_t left = chunk;
    while (left >= 2) {
      i -= 2;
      WriteTwoDigits(to + i, part % 100);
      part /= 100;
      left -= 2;
    }
    if (left == 1) to[--i] = static_cast<char>('0' + part % 10);
  }
}

// significand * 10^k as a whole number; k <= kFormedDigits + 4 keeps it
// below 2^53 * 10^22 < 2^127.
WideWhole ScaledSignificand(std::uint64_t significand, int k) {
  return static_cast<WideWhole>(significand) *
         kWholePowerOfTen[static_cast<std::size_t>(k)];
}

// The digits of a double from kLowestWhole up to below kBeyondWhole in exact
// integer arithmetic: the double is M / 2^s, so the digits are
// M * 10^k / 2^s for the k that gives kFormedDigits of them, rounded to
// nearest with ties to even, as the library's formatter rounds. nullopt
// outside that range, where the formatter is asked.
std::optional<FormedDigits> FormDoubleDigits(double magnitude) {
  if (!(magnitude >= kLowestWhole && magnitude < kBeyondWhole)) {
    return std::nullopt;
  }
  // magnitude = significand * 2^(binary_exponent - 53), exactly: a normal
  // double's 52 stored bits with the hidden one, and its exponent.
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const std::uint64_t significand =
      (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int binary_exponent = static_cast<int>(bits >> 52) - 1022;
  const int shift = 53 - binary_exponent;  // 0 < magnitude < 2^60: -7 .. 70
  // The digits before the point, floor(log10(magnitude)) + 1, guessed from
  // 2^(binary_exponent - 1) <= magnitude: at most one too few, corrected
  // below. 78913 / 2^18 is log10(2) rounded down, exact enough here.
  int before_point = ((binary_exponent - 1) * 78913 >> 18) + 1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = kFormedDigits - before_point;
    if (k < 0 || k > kFormedDigits + 4) return std::nullopt;
    const WideWhole product = ScaledSignificand(significand, k);
    // product / 2^shift, truncated: it tells whether k gives kFormedDigits.
    const WideWhole truncated =
        shift > 0 ? product >> shift : product << -shift;
    if (truncated < kLowestFormed) {
      --before_point;
      continue;
    }
    if (truncated >= kBeyondFormed) {
      ++before_point;
      continue;
    }
    auto whole = static_cast<std::uint64_t>(
        shift > 0 ? ShiftedToEven(product, shift) : truncated);
    if (whole == kBeyondFormed) {  // rounded up to the next power of ten
      whole = kLowestFormed;
      ++before_point;
    }
    return FormedDigits{whole, before_point};
  }
  return std::nullopt;
}

// The digits of `magnitude` (finite, positive, normal) through the library's
// formatter, correctly rounded to nearest; nullopt for an encoding that is
// no number (such as an unnormal). A value that is exactly a double (one
// outside the range of FormDoubleDigits) takes the double formatter: the
// same correctly rounded digits, many times faster than the extended one.
std::optional<FormedDigits> FormDigitsByFormatter(Extended magnitude) {
  // "d.ddddddddddddddddde+x", so magnitude ~ 0.dddd... * 10^(x + 1).
  char formed[64];
  const double narrow = static_cast<double>(magnitude);
  const auto [end, error] =
      static_cast<Extended>(narrow) == magnitude
          ? std::to_chars(std::begin(formed), std::end(formed), narrow,
                          std::chars_format::scientific, kFormedDigits - 1)
          : std::to_chars(std::begin(formed), std::end(formed), magnitude,
                          std::chars_format::scientific, kFormedDigits - 1);
  if (error != std::errc() || !IsDigit(formed[0])) return std::nullopt;
  std::uint64_t whole = static_cast<std::uint64_t>(formed[0] - '0');
  int count = 1;
  const char* p = formed + 2;
  for (; p < end && *p != 'e' && count < kFormedDigits; ++p, ++count) {
    whole = whole * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  for (; count < kFormedDigits; ++count) whole *= 10;
  while (p < end && *p != 'e') ++p;
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
  return FormedDigits{whole, exponent + 1};
}

// The digits of a finite, positive, normal magnitude: in whole numbers when
// it is a double in their range, else by the formatter.
std::optional<FormedDigits> FormDigits(Extended magnitude) {
  const double narrow = static_cast<double>(magnitude);
  if (static_cast<Extended>(narrow) == magnitude) {
    if (std::optional<FormedDigits> exact = FormDoubleDigits(narrow)) {
      return exact;
    }
  }
  return FormDigitsByFormatter(magnitude);
}

// The text of a value that rounds to zero: "0" and `digits` zeros after the
// separator.
void AppendZeroText(std::u16string& out, int digits, char16_t separator) {
  out += u'0';
  if (digits > 0) {
    if (separator != 0) out += separator;
    out.append(static_cast<std::size_t>(digits), u'0');
  }
}

// The digits kept of the formed ones, rounded half-up at the last of them:
// the value is 0.digits[0..count) * 10^exponent.
struct KeptDigits {
  std::array<char, kFormedDigits> digits;
  std::size_t count;
  int exponent;
};

// The first `count` (at most kFormedDigits) of the formed digits, rounded
// half-up by the first digit dropped; a carry out of the first digit gives
// "1" one place higher. false, keeping nothing, when all of them are zeros.
bool KeepDigits(const FormedDigits& formed, std::size_t count,
                KeptDigits& kept) {
  std::uint64_t whole = formed.whole;
  kept.exponent = formed.exponent;
  if (count < kFormedDigits) {
    const auto unit =
        static_cast<std::uint64_t>(kWholePowerOfTen[kFormedDigits - count]);
    // The first digit dropped is 5 or more.
    const bool up = formed.whole % unit >= unit / 2;
    whole = formed.whole / unit + (up ? 1 : 0);
    if (whole == static_cast<std::uint64_t>(kWholePowerOfTen[count])) {
      whole = 1;
      count = 1;
      ++kept.exponent;
    }
  }
  if (whole == 0) return false;
  kept.count = count;
  WriteDigits(whole, count, kept.digits.data());
  return true;
}

// The fixed form of the kept digits with `decimals` decimals after `out`:
// the sign, the whole part ("0" when there is none), then the separator and
// the decimals, filled with zeros. The kept digits end at or before the
// last decimal. Built in a buffer on the stack and appended at once: the
// whole part has at most kMaxPrecision digits here.
void AppendFixedLayout(const KeptDigits& kept, bool negative, int decimals,
                       char16_t separator, std::u16string& out) {
  std::array<char16_t, 1 + kMaxPrecision + 1 + kFormedDigits> buffer;
  std::size_t size = 0;
  if (negative) buffer[size++] = u'-';
  const auto whole = static_cast<std::size_t>(std::max(kept.exponent, 0));
  if (whole == 0) buffer[size++] = u'0';
  for (std::size_t i = 0; i < whole; ++i) {
    buffer[size++] =
        i < kept.count ? static_cast<char16_t>(kept.digits[i]) : u'0';
  }
  if (decimals > 0) {
    if (separator != 0) buffer[size++] = separator;
    const auto wanted = static_cast<std::size_t>(decimals);
    const std::size_t leading_zeros =
        kept.exponent < 0
            ? std::min(static_cast<std::size_t>(-kept.exponent), wanted)
            : 0;
    std::size_t written = 0;
    for (; written < leading_zeros; ++written) buffer[size++] = u'0';
    for (std::size_t i = whole; i < kept.count && written < wanted;
         ++i, ++written) {
      buffer[size++] = static_cast<char16_t>(kept.digits[i]);
    }
    for (; written < wanted; ++written) buffer[size++] = u'0';
  }
  out.append(buffer.data(), size);
}

// The exponent form of the kept digits after `out`, without their trailing
// zeros: "1.2345E17", "-1E16".
void AppendExponentLayout(const KeptDigits& kept, bool negative,
                          char16_t separator, std::u16string& out) {
  std::size_t count = kept.count;
  while (count > 1 && kept.digits[count - 1] == '0') --count;
  std::array<char16_t, 1 + 1 + kFormedDigits + 1> buffer;
  std::size_t size = 0;
  if (negative) buffer[size++] = u'-';
  buffer[size++] = static_cast<char16_t>(kept.digits[0]);
  if (count > 1 && separator != 0) buffer[size++] = separator;
  for (std::size_t i = 1; i < count; ++i) {
    buffer[size++] = static_cast<char16_t>(kept.digits[i]);
  }
  buffer[size++] = u'E';
  out.append(buffer.data(), size);
  AppendIntText(out, kept.exponent - 1);
}

// The text of a value from its formed digits: precision and digits clamped
// already. One rounding and one layout for every source of the digits.
void AppendFormedText(const FormedDigits& formed, bool negative, int precision,
                      int digits, char16_t separator, std::u16string& out) {
  // The significant digits from the first one to the last decimal.
  const int places = formed.exponent + digits;
  KeptDigits kept;
  if (places < 0 ||
      !KeepDigits(formed, static_cast<std::size_t>(std::min(places, precision)),
                  kept)) {
    AppendZeroText(out, digits, separator);
  } else if (kept.exponent > precision) {
    AppendExponentLayout(kept, negative, separator, out);
  } else {
    AppendFixedLayout(kept, negative, digits, separator, out);
  }
}

}  // namespace

SignificantDigits SignificantDigitsOf(double magnitude) {
  SignificantDigits result{};
  if (const std::optional<FormedDigits> formed = FormDigits(magnitude)) {
    WriteDigits(formed->whole, kFormedDigits, result.digits.data());
    result.exponent = formed->exponent;
  }
  return result;
}

std::u16string FixedText(Extended value, int precision, int digits,
                         const TFormatSettings& settings) {
  std::u16string text;
  AppendFixedText(text, value, precision, digits, settings);
  return text;
}

void AppendFixedText(std::u16string& out, Extended value, int precision,
                     int digits, const TFormatSettings& settings) {
  precision = std::clamp(precision, kMinPrecision, kMaxPrecision);
  digits = std::clamp(digits, kMinDigits, kFormedDigits);
  const char16_t separator = settings.DecimalSeparator;
  if (std::isnan(value)) {
    out += u"NAN";
  } else if (std::isinf(value)) {
    out += value < 0 ? u"-INF" : u"INF";
  } else if (value == 0 || std::fpclassify(value) == FP_SUBNORMAL) {
    AppendZeroText(out, digits, separator);
  } else if (const std::optional<FormedDigits> formed =
                 FormDigits(std::fabs(value))) {
    AppendFormedText(*formed, value < 0, precision, digits, separator, out);
  } else {
    out += u"NAN";
  }
}

void AppendFixedText(std::u16string& out, double value, int precision,
                     int digits, const TFormatSettings& settings) {
  // A double in the range of the whole-number digits is finite, normal and
  // not zero, so the extended checks would all pass, and FormDigits would
  // take the same whole-number digits.
  if (const std::optional<FormedDigits> formed =
          FormDoubleDigits(std::fabs(value))) {
    AppendFormedText(*formed, value < 0,
                     std::clamp(precision, kMinPrecision, kMaxPrecision),
                     std::clamp(digits, kMinDigits, kFormedDigits),
                     settings.DecimalSeparator, out);
    return;
  }
  AppendFixedText(out, static_cast<Extended>(value), precision, digits,
                  settings);
}

}  // namespace orbenta
