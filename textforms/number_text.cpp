#include "textforms/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "calendar/errors.h"
#include "calendar/characters.h"
#include "textforms/text_pieces.h"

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

// The exponent digits stop being read once the exponent reaches this.
constexpr int kExponentStop = 500;
// A scale of 10^-kZeroScale or smaller gives 0.
constexpr std::int64_t kZeroScale = 5120;

// Powers of ten, each the correctly rounded extended value (nearest, ties to
// even). The significands were computed from the exact integers 10^n and are
// written as exact hexadecimal literals (64-bit significand, binary
// exponent), so no library rounding is involved; the tests compare every one
// with glibc's strtold, which rounds correctly. Up to 10^27 they are exact.
constexpr std::array<Extended, 32> kPowerOfTen = {
    0x8000000000000000P-63L,  // 1e0
    0xA000000000000000P-60L,  // 1e1
    0xC800000000000000P-57L,  // 1e2
    0xFA00000000000000P-54L,  // 1e3
    0x9C40000000000000P-50L,  // 1e4
    0xC350000000000000P-47L,  // 1e5
    0xF424000000000000P-44L,  // 1e6
    0x9896800000000000P-40L,  // 1e7
    0xBEBC200000000000P-37L,  // 1e8
    0xEE6B280000000000P-34L,  // 1e9
    0x9502F90000000000P-30L,  // 1e10
    0xBA43B74000000000P-27L,  // 1e11
    0xE8D4A51000000000P-24L,  // 1e12
    0x9184E72A00000000P-20L,  // 1e13
    0xB5E620F480000000P-17L,  // 1e14
    0xE35FA931A0000000P-14L,  // 1e15
    0x8E1BC9BF04000000P-10L,  // 1e16
    0xB1A2BC2EC5000000P-7L,   // 1e17
    0xDE0B6B3A76400000P-4L,   // 1e18
    0x8AC7230489E80000P+0L,   // 1e19
    0xAD78EBC5AC620000P+3L,   // 1e20
    0xD8D726B7177A8000P+6L,   // 1e21
    0x878678326EAC9000P+10L,  // 1e22
    0xA968163F0A57B400P+13L,  // 1e23
    0xD3C21BCECCEDA100P+16L,  // 1e24
    0x84595161401484A0P+20L,  // 1e25
    0xA56FA5B99019A5C8P+23L,  // 1e26
    0xCECB8F27F4200F3AP+26L,  // 1e27
    0x813F3978F8940984P+30L,  // 1e28
    0xA18F07D736B90BE5P+33L,  // 1e29
    0xC9F2C9CD04674EDFP+36L,  // 1e30
    0xFC6F7C4045812296P+39L,  // 1e31
};
// 10^(32 j), j = 0..15.
constexpr std::array<Extended, 16> kPowerOfTen32 = {
    0x8000000000000000P-63L,    // 1e0
    0x9DC5ADA82B70B59EP+43L,    // 1e32
    0xC2781F49FFCFA6D5P+149L,   // 1e64
    0xEFB3AB16C59B14A3P+255L,   // 1e96
    0x93BA47C980E98CE0P+362L,   // 1e128
    0xB616A12B7FE617AAP+468L,   // 1e160
    0xE070F78D3927556BP+574L,   // 1e192
    0x8A5296FFE33CC930P+681L,   // 1e224
    0xAA7EEBFB9DF9DE8EP+787L,   // 1e256
    0xD226FC195C6A2F8CP+893L,   // 1e288
    0x81842F29F2CCE376P+1000L,  // 1e320
    0x9FA42700DB900AD2P+1106L,  // 1e352
    0xC4C5E310AEF8AA17P+1212L,  // 1e384
    0xF28A9C07E9B09C59P+1318L,  // 1e416
    0x957A4AE1EBF7F3D4P+1425L,  // 1e448
    0xB83ED8DC0795A262P+1531L,  // 1e480
};
// 10^(512 j), j = 0..9.
constexpr std::array<Extended, 10> kPowerOfTen512 = {
    0x8000000000000000P-63L,     // 1e0
    0xE319A0AEA60E91C7P+1637L,   // 1e512
    0xC976758681750C17P+3338L,   // 1e1024
    0xB2B8353B3993A7E4P+5039L,   // 1e1536
    0x9E8B3B5DC53D5DE5P+6740L,   // 1e2048
    0x8CA554C020A1F0A6P+8441L,   // 1e2560
    0xF9895D25D88B5A8BP+10141L,  // 1e3072
    0xDD5DC8A2BF27F3F8P+11842L,  // 1e3584
    0xC46052028A20979BP+13543L,  // 1e4096
    0xAE3511626ED559F0P+15244L,  // 1e4608
};

// value * 10^k (or / 10^-k) in three steps, each rounded to 64 bits.
// Requires k < kZeroScale.
Extended ScaleByPowerOfTen(Extended value, std::int64_t k) {
  if (k == 0) return value;
  if (k <= -kZeroScale) return 0.0L;
  const auto m = static_cast<std::size_t>(k < 0 ? -k : k);  // 0 .. 5119
  const Extended small = kPowerOfTen[m % 32];
  const std::size_t medium = (m / 32) % 16;
  const std::size_t large = m / 512;  // 0..9
  if (k > 0) {
    value *= small;
    if (medium != 0) value *= kPowerOfTen32[medium];
    if (large != 0) value *= kPowerOfTen512[large];
  } else {
    value /= small;
    if (medium != 0) value /= kPowerOfTen32[medium];
    if (large != 0) value /= kPowerOfTen512[large];
  }
  return value;
}

// Decimal digits accumulated as value * 10 + digit, each step rounded to the
// extended format. While the value stays below 2^64 every step is exact, as
// the format holds every whole number up to 2^64: those steps are taken in
// 64-bit integers, which gives the same value without a floating-point
// operation per digit.
class DigitAccumulator {
 public:
  void Add(int digit) {
    if (!wide_) {
      if (small_ <= kSmallLimit) {
        small_ = small_ * 10 + static_cast<std::uint64_t>(digit);
        return;
      }
      wide_ = true;
      value_ = static_cast<Extended>(small_);  // exact: below 2^64
    }
    value_ = value_ * 10.0L;
    value_ = value_ + static_cast<Extended>(digit);
  }

  Extended Value() const {
    return wide_ ? value_ : static_cast<Extended>(small_);
  }

 private:
  // small * 10 + 9 stays below 2^64 up to this value.
  static constexpr std::uint64_t kSmallLimit =
      (std::numeric_limits<std::uint64_t>::max() - 9) / 10;

  std::uint64_t small_ = 0;
  Extended value_ = 0.0L;
  bool wide_ = false;
};

int HexDigitValue(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// ASCII characters appended as UTF-16.
void AppendAscii(std::u16string& out, std::string_view ascii) {
  for (char c : ascii) out += static_cast<char16_t>(c);
}

// Decimal digits of `magnitude` into `buffer`; the number of digits.
std::size_t DecimalDigits(std::uint64_t magnitude, char (&buffer)[24]) {
  const auto result =
      std::to_chars(std::begin(buffer), std::end(buffer), magnitude);
  return static_cast<std::size_t>(result.ptr - buffer);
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

// Up to kFormedDigits decimal digits, held without the heap.
struct DigitRun {
  std::array<char, kFormedDigits> digits;
  std::size_t size = 0;

  char operator[](std::size_t i) const { return digits[i]; }
  bool empty() const { return size == 0; }
};

// The significant digits of a magnitude, and where the decimal point goes:
// the value is 0.digits * 10^exponent.
struct FormedDigits {
  DigitRun digits;  // kFormedDigits digits, the first nonzero
  int exponent;     // the decimal exponent E
};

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

// The kFormedDigits significant digits of a magnitude as one whole number
// from 10^(kFormedDigits - 1) to below 10^kFormedDigits: the value is
// whole * 10^(exponent - kFormedDigits).
struct WholeDigits {
  std::uint64_t whole;
  int exponent;
};

// The kFormedDigits digits of a double from 1e-5 up to below 10^kFormedDigits
// in exact integer arithmetic: the double is M / 2^s, so the digits are
// M * 10^k / 2^s for the k that gives kFormedDigits of them, rounded to
// nearest with ties to even, as the double formatter rounds. nullopt outside
// that range, where the formatter is asked.
std::optional<WholeDigits> FormDoubleWholeDigits(double magnitude) {
  if (!(magnitude >= 1e-5 && magnitude < 1e18)) return std::nullopt;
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
  using Wide = WideWhole;
  const auto scaled = [&](int k, Wide& remainder, int& rest_bits) -> Wide {
    // significand * 10^k / 2^shift, k = kFormedDigits - before_point >= 0;
    // the product stays below 2^53 * 10^22 < 2^127.
    const Wide product = static_cast<Wide>(significand) *
                         kWholePowerOfTen[static_cast<std::size_t>(k)];
    if (shift <= 0) {
      remainder = 0;
      rest_bits = 0;
      return product << -shift;
    }
    rest_bits = shift;
    remainder = product & ((static_cast<Wide>(1) << shift) - 1);
    return product >> shift;
  };
  constexpr auto kLow =
      static_cast<std::uint64_t>(kWholePowerOfTen[kFormedDigits - 1]);
  constexpr auto kHigh =
      static_cast<std::uint64_t>(kWholePowerOfTen[kFormedDigits]);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = kFormedDigits - before_point;
    if (k < 0 || k > kFormedDigits + 4) return std::nullopt;
    Wide remainder;
    int rest_bits;
    const Wide whole = scaled(k, remainder, rest_bits);
    if (whole < kLow) {
      --before_point;
      continue;
    }
    if (whole >= kHigh) {
      ++before_point;
      continue;
    }
    auto digits = static_cast<std::uint64_t>(whole);
    if (rest_bits > 0) {
      const Wide half = static_cast<Wide>(1) << (rest_bits - 1);
      if (remainder > half || (remainder == half && digits % 2 != 0)) ++digits;
    }
    if (digits == kHigh) {  // rounded up to the next power of ten
      digits = kLow;
      ++before_point;
    }
    return WholeDigits{digits, before_point};
  }
  return std::nullopt;
}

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
      const std::uint32_t pair = part % 100;
      part /= 100;
      to[--i] = static_cast<char>('0' + pair % 10);
      to[--i] = static_cast<char>('0' + pair / 10);
      left -= 2;
    }
    if (left == 1) to[--i] = static_cast<char>('0' + part % 10);
  }
}

std::optional<FormedDigits> FormDoubleDigits(double magnitude) {
  const std::optional<WholeDigits> whole = FormDoubleWholeDigits(magnitude);
  if (!whole) return std::nullopt;
  FormedDigits result{};
  WriteDigits(whole->whole, kFormedDigits, result.digits.digits.data());
  result.digits.size = kFormedDigits;
  result.exponent = whole->exponent;
  return result;
}

// The kFormedDigits significant digits of `magnitude` (finite, positive,
// normal), correctly rounded to nearest; nullopt for an encoding that is no
// number (such as an unnormal).
std::optional<FormedDigits> FormDigitsByFormatter(Extended magnitude);

std::optional<FormedDigits> FormDigits(Extended magnitude) {
  const double narrow = static_cast<double>(magnitude);
  if (static_cast<Extended>(narrow) == magnitude) {
    if (std::optional<FormedDigits> exact = FormDoubleDigits(narrow)) {
      return exact;
    }
  }
  return FormDigitsByFormatter(magnitude);
}

// FormDigits through the library's formatter.
std::optional<FormedDigits> FormDigitsByFormatter(Extended magnitude) {
  // "d.ddddddddddddddddde+x", so magnitude ~ 0.dddd... * 10^(x + 1).
  // A value that is exactly a double (every caller's) takes the double
  // formatter: the same correctly rounded digits, many times faster than the
  // extended one.
  char formed[64];
  const double narrow = static_cast<double>(magnitude);
  const auto [end, error] =
      static_cast<Extended>(narrow) == magnitude
          ? std::to_chars(std::begin(formed), std::end(formed), narrow,
                          std::chars_format::scientific, kFormedDigits - 1)
          : std::to_chars(std::begin(formed), std::end(formed), magnitude,
                          std::chars_format::scientific, kFormedDigits - 1);
  if (error != std::errc() || !IsDigit(formed[0])) return std::nullopt;
  FormedDigits result{};
  result.digits.digits[result.digits.size++] = formed[0];
  const char* p = formed + 2;
  while (p < end && *p != 'e' && result.digits.size < kFormedDigits) {
    result.digits.digits[result.digits.size++] = *p++;
  }
  while (p < end && *p != 'e') ++p;
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
  result.exponent = exponent + 1;
  return result;
}

// The first `n` (0 <= n <= kFormedDigits) of the formed digits, rounded
// half-up at the last one kept, without trailing zeros; a carry out of the
// first digit gives "1" and raises `exponent`. Empty when all are zeros.
DigitRun RoundedDigits(const DigitRun& significant, int n, int& exponent) {
  DigitRun kept;
  kept.size = static_cast<std::size_t>(n);
  for (std::size_t i = 0; i < kept.size; ++i) kept.digits[i] = significant[i];
  if (n < kFormedDigits && significant[static_cast<std::size_t>(n)] >= '5') {
    int i = n - 1;
    while (i >= 0 && kept.digits[static_cast<std::size_t>(i)] == '9') {
      kept.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      kept.digits[0] = '1';
      kept.size = 1;
      ++exponent;
    } else {
      ++kept.digits[static_cast<std::size_t>(i)];
    }
  }
  while (!kept.empty() && kept.digits[kept.size - 1] == '0') --kept.size;
  return kept;
}

// The exponent form of 0.kept * 10^exponent after `text`: "1.2345E17".
void AppendExponentForm(const DigitRun& kept, int exponent, char16_t separator,
                        std::u16string& text) {
  text += static_cast<char16_t>(kept[0]);
  if (kept.size > 1) {
    if (separator != 0) text += separator;
    AppendAscii(text, std::string_view(kept.digits.data() + 1, kept.size - 1));
  }
  text += u'E';
  AppendIntText(text, exponent - 1);
}

// The fixed form of 0.kept * 10^exponent with `digits` decimals after
// `text`: the whole part ("0" when there is none), then the decimals, filled
// with zeros.
// Built in a buffer on the stack and appended at once: the whole part has
// at most kMaxPrecision digits here, the decimals at most kFormedDigits.
void AppendFixedForm(const DigitRun& kept, int exponent, int digits,
                     char16_t separator, std::u16string& text) {
  std::array<char16_t, kMaxPrecision + 1 + kFormedDigits + 1> buffer;
  std::size_t size = 0;
  const std::size_t whole = static_cast<std::size_t>(std::max(exponent, 0));
  if (whole == 0) {
    buffer[size++] = u'0';
  } else {
    for (std::size_t i = 0; i < whole; ++i) {
      buffer[size++] = i < kept.size ? static_cast<char16_t>(kept[i]) : u'0';
    }
  }
  if (digits > 0) {
    if (separator != 0) buffer[size++] = separator;
    const int leading_zeros = exponent < 0 ? std::min(-exponent, digits) : 0;
    std::size_t written = 0;
    for (; written < static_cast<std::size_t>(leading_zeros); ++written) {
      buffer[size++] = u'0';
    }
    for (std::size_t i = whole;
         i < kept.size && written < static_cast<std::size_t>(digits);
         ++i, ++written) {
      buffer[size++] = static_cast<char16_t>(kept[i]);
    }
    for (; written < static_cast<std::size_t>(digits); ++written) {
      buffer[size++] = u'0';
    }
  }
  text.append(buffer.data(), size);
}

// The fixed form of the formed digits 0.whole * 10^exponent, as the digit
// run steps below write it (RoundedDigits, then AppendFixedForm), in whole
// numbers: the digits kept are whole / 10^(kFormedDigits - kept), rounded
// half-up by the remainder. false, writing nothing, when the text would take
// the exponent form. The trailing zeros RoundedDigits drops come back as
// the zeros that fill the decimals, so they are not dropped here.
bool AppendFixedFormOfWhole(const WholeDigits& formed, bool negative,
                            int precision, int digits, char16_t separator,
                            std::u16string& out) {
  int exponent = formed.exponent;
  // Rounding carries the exponent up by one at most.
  if (exponent >= precision) return false;
  const int n = exponent + digits;
  if (n < 0) {
    AppendZeroText(out, digits, separator);
    return true;
  }
  auto kept_count = static_cast<std::size_t>(std::min(n, precision));
  std::uint64_t kept = formed.whole;
  if (kept_count < kFormedDigits) {
    const auto unit = static_cast<std::uint64_t>(
        kWholePowerOfTen[kFormedDigits - kept_count]);
    kept = formed.whole / unit;
    // The first digit dropped is 5 or more.
    if (formed.whole % unit >= unit / 2) ++kept;
    if (kept == static_cast<std::uint64_t>(kWholePowerOfTen[kept_count])) {
      // A carry out of the first digit: "1" one place higher.
      kept = 1;
      kept_count = 1;
      ++exponent;
    }
  }
  if (kept == 0) {
    AppendZeroText(out, digits, separator);
    return true;
  }
  std::array<char, kFormedDigits> kept_digits;
  WriteDigits(kept, kept_count, kept_digits.data());

  std::array<char16_t, 1 + kMaxPrecision + 1 + kFormedDigits> buffer;
  std::size_t size = 0;
  if (negative) buffer[size++] = u'-';
  const std::size_t whole = static_cast<std::size_t>(std::max(exponent, 0));
  if (whole == 0) {
    buffer[size++] = u'0';
  } else {
    for (std::size_t i = 0; i < whole; ++i) {
      buffer[size++] =
          i < kept_count ? static_cast<char16_t>(kept_digits[i]) : u'0';
    }
  }
  if (digits > 0) {
    if (separator != 0) buffer[size++] = separator;
    const auto decimals = static_cast<std::size_t>(digits);
    const std::size_t leading_zeros =
        exponent < 0 ? std::min(static_cast<std::size_t>(-exponent), decimals)
                     : 0;
    std::size_t written = 0;
    for (; written < leading_zeros; ++written) buffer[size++] = u'0';
    for (std::size_t i = whole; i < kept_count && written < decimals;
         ++i, ++written) {
      buffer[size++] = static_cast<char16_t>(kept_digits[i]);
    }
    for (; written < decimals; ++written) buffer[size++] = u'0';
  }
  out.append(buffer.data(), size);
  return true;
}

}  // namespace

SignificantDigits SignificantDigitsOf(double magnitude) {
  SignificantDigits result{};
  const std::optional<FormedDigits> formed = FormDigits(magnitude);
  if (formed) {
    std::copy(formed->digits.digits.begin(), formed->digits.digits.end(),
              result.digits.begin());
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
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? u"-INF" : u"INF";
    return;
  }
  if (value == 0 || std::fpclassify(value) == FP_SUBNORMAL) {
    AppendZeroText(out, digits, separator);
    return;
  }

  // A double in the range of the whole-number digits, the common case: the
  // digits are rounded and laid out without a digit run.
  const Extended magnitude = std::fabs(value);
  const double narrow = static_cast<double>(magnitude);
  if (static_cast<Extended>(narrow) == magnitude) {
    if (const std::optional<WholeDigits> whole = FormDoubleWholeDigits(narrow);
        whole && AppendFixedFormOfWhole(*whole, value < 0, precision, digits,
                                        separator, out)) {
      return;
    }
  }

  const std::optional<FormedDigits> formed = FormDigits(magnitude);
  if (!formed) {
    out += u"NAN";
    return;
  }
  int e = formed->exponent;

  // Half-up rounding at the last kept digit of the 18-digit expansion.
  const int n = e + digits;
  if (n < 0) {
    AppendZeroText(out, digits, separator);
    return;
  }
  const DigitRun kept =
      RoundedDigits(formed->digits, std::min(n, precision), e);
  if (kept.empty()) {
    AppendZeroText(out, digits, separator);
    return;
  }

  if (value < 0) out += u'-';
  if (e > precision) {
    AppendExponentForm(kept, e, separator, out);
  } else {
    AppendFixedForm(kept, e, digits, separator, out);
  }
}

void AppendFixedText(std::u16string& out, double value, int precision,
                     int digits, const TFormatSettings& settings) {
  // A double from 1e-5 to below 1e18 is finite, normal and not zero, so the
  // extended checks would all pass; its digits come from whole numbers.
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e-5 && magnitude < 1e18) {
    precision = std::clamp(precision, kMinPrecision, kMaxPrecision);
    digits = std::clamp(digits, kMinDigits, kFormedDigits);
    if (const std::optional<WholeDigits> whole =
            FormDoubleWholeDigits(magnitude);
        whole && AppendFixedFormOfWhole(*whole, value < 0, precision, digits,
                                        settings.DecimalSeparator, out)) {
      return;
    }
  }
  AppendFixedText(out, static_cast<Extended>(value), precision, digits,
                  settings);
}

Extended ParseFloatText(std::u16string_view text,
                        std::u16string_view decimal_separators) {
  const auto fail = [text] {
    throw EConvertError("'" + TextForMessage(text) +
                        "' is not a valid floating point value");
  };
  const std::size_t size = text.size();
  std::size_t i = 0;
  const auto skip_blanks = [&] {
    while (i < size && IsBlank(text[i])) ++i;
  };
  // Any of the caller's separators, also one outside ASCII (a locale's
  // separator may be U+066B): the text written with it must read back.
  const auto is_separator = [&](char16_t c) {
    return decimal_separators.find(c) != std::u16string_view::npos;
  };

  skip_blanks();
  bool negative = false;
  if (i < size && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }

  // All digits before and after the separator form one integer, accumulated
  // in extended precision with every step rounded to 64 bits.
  DigitAccumulator digits;
  std::int64_t fraction_digits = 0;
  bool taken = false;
  while (i < size && IsDigit(text[i])) {
    digits.Add(text[i] - u'0');
    ++i;
    taken = true;
  }
  if (i < size && is_separator(text[i])) {
    ++i;
    taken = true;
    while (i < size && IsDigit(text[i])) {
      digits.Add(text[i] - u'0');
      ++fraction_digits;
      ++i;
    }
  }
  if (!taken) fail();
  Extended value = digits.Value();

  // The exponent: digits stop being taken once it reaches kExponentStop, so
  // it stays below 5000 and a longer run of digits is left over (and fails).
  std::int64_t exponent = 0;
  if (i < size && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    bool negative_exponent = false;
    if (i < size && (text[i] == u'+' || text[i] == u'-')) {
      negative_exponent = text[i] == u'-';
      ++i;
    }
    while (i < size && IsDigit(text[i]) && exponent < kExponentStop) {
      exponent = exponent * 10 + (text[i] - u'0');
      ++i;
    }
    if (negative_exponent) exponent = -exponent;
  }
  skip_blanks();
  if (i != size) fail();

  // An overflow while accumulating stays infinite through the scaling, and
  // the scaling never brings a finite value to infinity and back.
  if (std::isinf(value)) fail();
  value = ScaleByPowerOfTen(value, exponent - fraction_digits);
  if (std::isinf(value) || std::isnan(value)) fail();
  return negative ? -value : value;
}

double StoreAsDouble(Extended value) {
  const double stored = static_cast<double>(value);
  if (std::isinf(stored) && !std::isinf(value)) throw EOverflow();
  return stored;
}

std::int32_t ParseIntText(std::u16string_view text) {
  const auto fail = [text] {
    throw EConvertError("''" + TextForMessage(text) +
                        "'' is not a valid integer value");
  };
  constexpr std::uint32_t kHexLimit = 0x0FFFFFFF;     // before each hex digit
  constexpr std::uint32_t kDecimalLimit = 214748364;  // before each digit
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < size && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }

  std::size_t hex_prefix = 0;
  if (i < size && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
    hex_prefix = 1;
  } else if (i + 1 < size && text[i] == u'0' &&
             (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    hex_prefix = 2;
  }

  std::uint32_t value = 0;
  if (hex_prefix != 0) {
    i += hex_prefix;
    if (i == size) fail();
    for (; i < size; ++i) {
      const int digit = HexDigitValue(text[i]);
      if (digit < 0 || value > kHexLimit) fail();
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    // The 32 bits are a signed number; the sign is applied modulo 2^32.
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
  }

  if (i == size) fail();
  for (; i < size; ++i) {
    if (!IsDigit(text[i]) || value > kDecimalLimit) fail();
    value = value * 10 + static_cast<std::uint32_t>(text[i] - u'0');
  }
  constexpr std::uint32_t kMaxMagnitude = 2147483647u;
  if (value > kMaxMagnitude + (negative ? 1u : 0u)) fail();
  return negative ? static_cast<std::int32_t>(0u - value)
                  : static_cast<std::int32_t>(value);
}

std::u16string IntText(std::int64_t n) {
  std::u16string text;
  AppendIntText(text, n);
  return text;
}

void AppendIntText(std::u16string& out, std::int64_t n) {
  AppendPaddedIntText(out, n, 0);
}

std::u16string PaddedIntText(std::int64_t n, int width) {
  std::u16string text;
  AppendPaddedIntText(text, n, width);
  return text;
}

void AppendPaddedIntText(std::u16string& out, std::int64_t n, int width) {
  // |n| as unsigned, so that the most negative value is no overflow.
  const std::uint64_t magnitude = n < 0 ? 0u - static_cast<std::uint64_t>(n)
                                        : static_cast<std::uint64_t>(n);
  char digits[24];
  const std::size_t count = DecimalDigits(magnitude, digits);
  if (n < 0) out += u'-';
  if (width > 0 && static_cast<std::size_t>(width) > count) {
    out.append(static_cast<std::size_t>(width) - count, u'0');
  }
  AppendAscii(out, std::string_view(digits, count));
}

}  // namespace orbenta
