#include "textforms/float_text.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "calendar/characters.h"
#include "calendar/errors.h"
#include "textforms/text_pieces.h"

namespace orbenta {
namespace {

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
[[noreturn]] void FailFloatText(std::u16string_view text) {
  throw EConvertError("'" + TextForMessage(text) +
                      "' is not a valid floating point value");
}

void SkipBlanks(std::u16string_view text, std::size_t& i) {
  while (i < text.size() && IsBlank(text[i])) ++i;
}

// An optional "+" or "-" at `i`, taken; whether it was "-".
bool ReadSign(std::u16string_view text, std::size_t& i) {
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    return text[i++] == u'-';
  }
  return false;
}

// The digits of a number: digits, then at most one separator (any one
// character of `separators`, also one outside ASCII: a locale's separator
// may be U+066B, and the text written with it must read back) and the digits
// after it. All of them go into `digits` as one whole number; those after
// the separator are counted in `fraction_digits`. Whether a digit or the
// separator was read.
bool ReadMantissa(std::u16string_view text, std::size_t& i,
                  std::u16string_view separators, DigitAccumulator& digits,
                  std::int64_t& fraction_digits) {
  const std::size_t size = text.size();
  bool taken = false;
  while (i < size && IsDigit(text[i])) {
    digits.Add(text[i++] - u'0');
    taken = true;
  }
  if (i < size && separators.find(text[i]) != std::u16string_view::npos) {
    ++i;
    taken = true;
    while (i < size && IsDigit(text[i])) {
      digits.Add(text[i++] - u'0');
      ++fraction_digits;
    }
  }
  return taken;
}

// An optional exponent: "e" or "E", a sign, digits. The digits stop being
// taken once it reaches kExponentStop, so it stays below 5000 and a longer
// run of digits is left over (and fails).
std::int64_t ReadExponent(std::u16string_view text, std::size_t& i) {
  const std::size_t size = text.size();
  if (i >= size || (text[i] != u'E' && text[i] != u'e')) return 0;
  ++i;
  const bool negative = ReadSign(text, i);
  std::int64_t exponent = 0;
  while (i < size && IsDigit(text[i]) && exponent < kExponentStop) {
    exponent = exponent * 10 + (text[i++] - u'0');
  }
  return negative ? -exponent : exponent;
}

}  // namespace

Extended ParseFloatText(std::u16string_view text,
                        std::u16string_view decimal_separators) {
  std::size_t i = 0;
  SkipBlanks(text, i);
  const bool negative = ReadSign(text, i);
  DigitAccumulator digits;
  std::int64_t fraction_digits = 0;
  if (!ReadMantissa(text, i, decimal_separators, digits, fraction_digits)) {
    FailFloatText(text);
  }
  const std::int64_t exponent = ReadExponent(text, i);
  SkipBlanks(text, i);
  if (i != text.size()) FailFloatText(text);

  // An overflow while accumulating stays infinite through the scaling, and
  // the scaling never brings a finite value to infinity and back.
  Extended value = digits.Value();
  if (std::isinf(value)) FailFloatText(text);
  value = ScaleByPowerOfTen(value, exponent - fraction_digits);
  if (std::isinf(value) || std::isnan(value)) FailFloatText(text);
  return negative ? -value : value;
}

double StoreAsDouble(Extended value) {
  const double stored = static_cast<double>(value);
  if (std::isinf(stored) && !std::isinf(value)) throw EOverflow();
  return stored;
}

}  // namespace orbenta
