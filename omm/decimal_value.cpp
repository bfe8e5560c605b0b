// Decimal values read, rounded and written on their digits: whole-number
// arithmetic on at most 19 digits and a power of ten.
#include "omm/decimal_value.h"

#include <array>
#include <charconv>
#include <cstddef>

#include "calendar/characters.h"
#include "calendar/rounding.h"

namespace orbenta {
namespace {

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;  // wraps once, past the last entry, unread
  }
  return powers;
}();

// 10^power for a power from 0 to 19.
std::uint64_t PowerOfTen(std::int64_t power) {
  return kPowersOfTen[static_cast<std::size_t>(power)];
}

int CountDigits(std::uint64_t whole) {
  int count = 1;
  while (count < 20 && whole >= kPowersOfTen[static_cast<std::size_t>(count)]) {
    ++count;
  }
  return count;
}

// The normal form: no trailing zeros, zero without a sign and exponent.
DecimalValue Normalised(std::uint64_t digits, std::int64_t exponent,
                        bool negative) {
  if (digits == 0) return DecimalValue{};
  while (digits % 10 == 0) {
    digits /= 10;
    ++exponent;
  }
  return {digits, static_cast<std::int32_t>(exponent), negative};
}

// The most digits of a text the one-pass reading takes: their whole fits a
// uint64 (below 1.8e19).
constexpr std::size_t kMaxPlainDigits = 18;

// The digits of a whole number as text.
struct DigitText {
  std::array<char, 20> chars{};
  int count = 0;
  explicit DigitText(std::uint64_t whole) {
    const char* end =
        std::to_chars(chars.data(), chars.data() + chars.size(), whole).ptr;
    count = static_cast<int>(end - chars.data());
  }
  std::string_view View() const {
    return {chars.data(), static_cast<std::size_t>(count)};
  }
};

// Reads "e-05" and the like at `at`; false when no digit follows.
bool ReadExponentPart(std::string_view text, std::size_t& at,
                      std::int64_t& exponent) {
  if (at >= text.size() || (text[at] != 'e' && text[at] != 'E')) return true;
  ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  const std::size_t first = at;
  std::int64_t value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    // Past the limit the value only needs to stay past it.
    if (value <= 10 * std::int64_t{kMaxDecimalExponent}) {
      value = value * 10 + (text[at] - '0');
    }
  }
  exponent += negative ? -value : value;
  return at > first;
}

// Appends the integer part and `decimals` decimals of digits × 10^exponent
// (exponent >= -decimals, or a zero value).
void AppendParts(std::string& out, const DecimalValue& value, int decimals,
                 ZeroBeforePoint zero) {
  if (value.negative) out += '-';
  const DigitText text(value.digits);
  const std::string_view digits = value.digits == 0 ? "" : text.View();
  const int count = static_cast<int>(digits.size());
  const int whole_count = count + value.exponent;  // digits before the point
  if (whole_count <= 0) {
    if (zero == ZeroBeforePoint::kYes || decimals <= 0) out += '0';
  } else if (value.exponent >= 0) {
    out += digits;
    out.append(static_cast<std::size_t>(value.exponent), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(whole_count));
  }
  if (decimals <= 0) return;
  out += '.';
  int written = 0;
  if (value.exponent < 0) {
    const int fraction_count = -value.exponent;
    const int lead = fraction_count - count;  // zeros after the point
    if (lead > 0) out.append(static_cast<std::size_t>(lead), '0');
    out += digits.substr(
        static_cast<std::size_t>(lead > 0 ? 0 : count - fraction_count));
    written = fraction_count;
  }
  out.append(static_cast<std::size_t>(decimals - written), '0');
}

// The value of the common number text, a sign (or none), digits, a point
// and digits, at most 18 digits in all (their whole fits a uint64), read in
// one pass; nothing for any other text, which the general reading takes.
//   ParsePlainPoint("-.00002182");  // {2182, -8, negative}
//   ParsePlainPoint("1e-5");        // std::nullopt
std::optional<DecimalValue> ParsePlainPoint(std::string_view text) {
  const std::size_t at =
      !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (text.size() - at < 2 || text.size() - at > kMaxPlainDigits + 1) {
    return std::nullopt;
  }
  std::uint64_t digits = 0;
  std::int32_t decimals = 0;
  bool point = false;
  for (std::size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (IsDigit(c)) {
      digits = digits * 10 + static_cast<unsigned>(c - '0');
      decimals += point ? 1 : 0;
    } else {
      return std::nullopt;
    }
  }
  if (!point) return std::nullopt;
  return Normalised(digits, -decimals, text[0] == '-');
}

}  // namespace

std::optional<DecimalValue> ParseDecimal(std::string_view text) {
  if (const std::optional<DecimalValue> plain = ParsePlainPoint(text)) {
    return plain;
  }
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  std::uint64_t digits = 0;
  int kept = 0;            // significant digits in `digits`
  std::int64_t zeros = 0;  // zeros read after them, not yet significant
  std::int64_t exponent = 0;
  bool any_digit = false;
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigit(c)) break;
    any_digit = true;
    if (point) --exponent;
    if (c == '0') {
      if (kept > 0) ++zeros;
      continue;
    }
    // A digit that is not zero makes the zeros before it significant.
    if (kept + zeros + 1 > kMaxSignificantDigits) return std::nullopt;
    digits = digits * PowerOfTen(zeros + 1) + static_cast<unsigned>(c - '0');
    kept += static_cast<int>(zeros) + 1;
    zeros = 0;
  }
  exponent += zeros;
  if (!any_digit || !ReadExponentPart(text, at, exponent) ||
      at != text.size()) {
    return std::nullopt;
  }
  if (digits == 0) return DecimalValue{};
  if (exponent < -kMaxDecimalExponent || exponent > kMaxDecimalExponent) {
    return std::nullopt;
  }
  return Normalised(digits, exponent, negative);
}

DecimalValue MakeDecimal(std::uint64_t digits, std::int32_t exponent,
                         bool negative) {
  return Normalised(digits, exponent, negative);
}

DecimalValue DecimalFromWhole(std::int64_t whole) {
  const bool negative = whole < 0;
  // The magnitude of the most negative value too.
  const std::uint64_t magnitude = negative
                                      ? ~static_cast<std::uint64_t>(whole) + 1
                                      : static_cast<std::uint64_t>(whole);
  return Normalised(magnitude, 0, negative);
}

RoundedDecimal RoundToDecimals(DecimalValue value, int decimals) {
  const std::int64_t last = -std::int64_t{decimals};  // the kept position
  if (value.digits == 0 || value.exponent >= last) return {value, false};
  const std::int64_t dropped = last - value.exponent;
  // Fewer than 20 digits all below the kept position are less than half
  // of it.
  if (dropped > kMaxSignificantDigits) return {DecimalValue{}, true};
  const std::uint64_t unit = PowerOfTen(dropped);
  const std::uint64_t quotient = DividedToEven(value.digits, unit);
  return {Normalised(quotient, last, value.negative), value.digits % unit != 0};
}

RoundedDecimal RoundToSignificant(DecimalValue value, int count) {
  const int digit_count = CountDigits(value.digits);
  if (value.digits == 0 || digit_count <= count) return {value, false};
  return RoundToDecimals(value, -(value.exponent + digit_count - count));
}

int NormalExponent(DecimalValue value) {
  if (value.digits == 0) return 0;
  return CountDigits(value.digits) + value.exponent;
}

bool IsBelowPowerOfTen(DecimalValue value, int power) {
  return value.digits == 0 || NormalExponent(value) <= power;
}

std::optional<std::uint64_t> ScaledWhole(DecimalValue value, int decimals) {
  if (value.digits == 0) return 0;
  const std::int64_t shift = std::int64_t{value.exponent} + decimals;
  if (shift < 0 || shift + CountDigits(value.digits) > kMaxSignificantDigits) {
    return std::nullopt;
  }
  return value.digits * PowerOfTen(shift);
}

bool AppendFixedDecimal(std::string& out, DecimalValue value, int decimals,
                        ZeroBeforePoint zero) {
  const RoundedDecimal rounded = RoundToDecimals(value, decimals);
  AppendParts(out, rounded.value, decimals, zero);
  return rounded.changed;
}

void AppendPlainDecimal(std::string& out, DecimalValue value,
                        ZeroBeforePoint zero) {
  if (value.digits == 0) {
    out += '0';
    return;
  }
  AppendParts(out, value, value.exponent < 0 ? -value.exponent : 0, zero);
}

void AppendShortestDecimal(std::string& out, DecimalValue value) {
  const int point = NormalExponent(value);
  // PHP's rule: plain from 0.0001 up to below 10^17.
  if (value.digits == 0 || (point >= -3 && point <= 17)) {
    AppendPlainDecimal(out, value, ZeroBeforePoint::kYes);
    return;
  }
  if (value.negative) out += '-';
  const DigitText text(value.digits);
  const std::string_view digits = text.View();
  out += digits[0];
  out += '.';
  if (digits.size() > 1) {
    out += digits.substr(1);
  } else {
    out += '0';
  }
  const int exponent = point - 1;
  out += exponent < 0 ? "e-" : "e+";
  out +=
      DigitText(static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent))
          .View();
}

void AppendPointExponentDecimal(std::string& out, DecimalValue value) {
  if (value.digits == 0) {
    out += '0';
    return;
  }
  if (value.negative) out += '-';
  out += '.';
  out += DigitText(value.digits).View();
  const int exponent = NormalExponent(value);
  out += 'E';
  if (exponent < 0) out += '-';
  out +=
      DigitText(static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent))
          .View();
}

DecimalFit AppendTleExponentField(std::string& out, DecimalValue value,
                                  char zero_sign) {
  if (value.digits == 0) {
    out += " 00000";
    out += zero_sign;
    out += '0';
    return DecimalFit::kExact;
  }
  const RoundedDecimal rounded = RoundToSignificant(value, kTleMantissaDigits);
  const int exponent = NormalExponent(rounded.value);
  if (exponent < -9 || exponent > 9) return DecimalFit::kOutside;
  const std::uint64_t mantissa =
      rounded.value.digits *
      PowerOfTen(kTleMantissaDigits - CountDigits(rounded.value.digits));
  out += rounded.value.negative ? '-' : ' ';
  out += DigitText(mantissa).View();  // five digits: the first is not zero
  out += exponent < 0 ? '-' : exponent > 0 ? '+' : zero_sign;
  out += static_cast<char>('0' + (exponent < 0 ? -exponent : exponent));
  return rounded.changed ? DecimalFit::kRounded : DecimalFit::kExact;
}

std::optional<DecimalValue> ReadTleExponentField(std::string_view field) {
  if (field.size() != kTleExponentFieldLength) return std::nullopt;
  const char sign = field[0];
  const char exponent_sign = field[6];
  if ((sign != ' ' && sign != '+' && sign != '-') ||
      (exponent_sign != '+' && exponent_sign != '-') || !IsDigit(field[7])) {
    return std::nullopt;
  }
  std::uint64_t mantissa = 0;
  for (std::size_t i = 1; i <= std::size_t{kTleMantissaDigits}; ++i) {
    if (!IsDigit(field[i])) return std::nullopt;
    mantissa = mantissa * 10 + static_cast<unsigned>(field[i] - '0');
  }
  const int exponent = field[7] - '0';
  return Normalised(
      mantissa,
      (exponent_sign == '-' ? -exponent : exponent) - kTleMantissaDigits,
      sign == '-');
}

}  // namespace orbenta
