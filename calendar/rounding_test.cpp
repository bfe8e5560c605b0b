#include "calendar/rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace orbenta {
namespace {

using U128 = unsigned __int128;

constexpr U128 kU128Max = ~U128{0};
constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();
constexpr std::int64_t kI64Max = std::numeric_limits<std::int64_t>::max();

std::string Decimal(U128 x) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + x % 10));
    x /= 10;
  } while (x != 0);
  return digits;
}

// The reference: the quotient in extended precision, rounded to a whole
// number by the x87 unit in its default mode, to nearest with ties to even.
// For numerators and denominators below 2^20 the quotient's rounding error
// (below 2^-44) is far less than its distance from a halfway point other
// than an exact one (at least 2^-21), so this is the exact rounding.
long double ReferenceQuotient(std::uint32_t numerator,
                              std::uint32_t denominator) {
  return std::nearbyint(static_cast<long double>(numerator) /
                        static_cast<long double>(denominator));
}

TEST(RoundsUpToEvenTest, TruthTable) {
  // clang-format off
  const struct {
    std::strong_ordering rest_against_half;
    bool quotient_is_odd, digits_beyond, rounds_up;
  } rows[] = {
      {std::strong_ordering::less,    false, false, false},
      {std::strong_ordering::less,    true,  false, false},
      {std::strong_ordering::equal,   false, false, false},  // 12.5 stays 12
      {std::strong_ordering::equal,   true,  false, true},   // 37.5 becomes 38
      {std::strong_ordering::greater, false, false, true},
      {std::strong_ordering::greater, true,  false, true},
      // Digits beyond the compared rest: only an exact half changes.
      {std::strong_ordering::less,    false, true,  false},  // 12.4999
      {std::strong_ordering::equal,   false, true,  true},   // 12.5001 is 13
      {std::strong_ordering::equal,   true,  true,  true},
      {std::strong_ordering::greater, false, true,  true},
  };
  // clang-format on
  for (const auto& row : rows) {
    EXPECT_EQ(RoundsUpToEven(row.rest_against_half, row.quotient_is_odd,
                             row.digits_beyond),
              row.rounds_up)
        << "odd: " << row.quotient_is_odd
        << ", digits beyond: " << row.digits_beyond;
    if (!row.digits_beyond) {
      EXPECT_EQ(RoundsUpToEven(row.rest_against_half, row.quotient_is_odd),
                row.rounds_up)
          << "odd: " << row.quotient_is_odd;
    }
  }
}

// Every numerator 0 .. 4095 over every denominator 1 .. 257, in each whole
// type, against the reference.
TEST(DividedToEvenTest, EverySmallQuotient) {
  ASSERT_EQ(std::fegetround(), FE_TONEAREST);
  for (std::uint32_t d = 1; d <= 257; ++d) {
    for (std::uint32_t n = 0; n < 4096; ++n) {
      const auto expected = static_cast<std::int64_t>(ReferenceQuotient(n, d));
      ASSERT_EQ(DividedToEven(static_cast<int>(n), static_cast<int>(d)),
                expected)
          << n << " / " << d;
      ASSERT_EQ(DividedToEven(n, d), expected) << n << " / " << d;
      ASSERT_EQ(DividedToEven(std::int64_t{n}, std::int64_t{d}), expected)
          << n << " / " << d;
      ASSERT_EQ(DividedToEven(std::uint64_t{n}, std::uint64_t{d}),
                static_cast<std::uint64_t>(expected))
          << n << " / " << d;
      ASSERT_EQ(DividedToEven(U128{n}, U128{d}), static_cast<U128>(expected))
          << n << " / " << d;
    }
  }
}

// Random quotients of numerators and denominators below 2^20.
TEST(DividedToEvenTest, RandomQuotients) {
  std::mt19937 random(86'400);
  std::uniform_int_distribution<std::uint32_t> whole(0, (1u << 20) - 1);
  for (int i = 0; i < 1'000'000; ++i) {
    const std::uint32_t n = whole(random), d = whole(random) | 1;
    ASSERT_EQ(DividedToEven(std::uint64_t{n}, std::uint64_t{d}),
              static_cast<std::uint64_t>(ReferenceQuotient(n, d)))
        << n << " / " << d;
  }
}

// Near the ends of the types, where twice the rest would overflow. The
// expected quotients follow from the exact fractions.
TEST(DividedToEvenTest, EndsOfTheTypes) {
  // clang-format off
  const struct {
    U128 numerator, denominator, quotient;
  } u128_rows[] = {
      {kU128Max, 1, kU128Max},
      {kU128Max, 2, U128{1} << 127},           // 2^127 - 1/2: to even
      {kU128Max - 1, 2, (U128{1} << 127) - 1},  // exact
      {kU128Max, kU128Max, 1},
      {kU128Max - 1, kU128Max, 1},             // 1 - 1/max
      {kU128Max / 2, kU128Max, 0},             // (max - 1) / 2 / max < 1/2
      {kU128Max / 2 + 1, kU128Max, 1},         // (max + 1) / 2 / max > 1/2
      {kU128Max, (U128{1} << 127) + 1, 2},     // 2 - 3 / (2^127 + 1)
      {kU128Max, U128{1} << 127, 2},           // 2 - 2^-127
      {U128{3} << 125, U128{1} << 126, 2},     // 1.5: to even
      {U128{5} << 124, U128{1} << 126, 1},     // 1.25
      {U128{5} << 125, U128{1} << 126, 2},     // 2.5: to even
      {0, kU128Max, 0},
  };
  // clang-format on
  for (const auto& row : u128_rows) {
    EXPECT_EQ(Decimal(DividedToEven(row.numerator, row.denominator)),
              Decimal(row.quotient))
        << Decimal(row.numerator) << " / " << Decimal(row.denominator);
  }
  // clang-format off
  const struct {
    std::uint64_t numerator, denominator, quotient;
  } u64_rows[] = {
      {kU64Max, 2, std::uint64_t{1} << 63},
      {kU64Max - 1, kU64Max, 1},
      {kU64Max / 2, kU64Max, 0},
      {kU64Max / 2 + 1, kU64Max, 1},
      {kU64Max, (std::uint64_t{1} << 63) + 1, 2},
  };
  // clang-format on
  for (const auto& row : u64_rows) {
    EXPECT_EQ(DividedToEven(row.numerator, row.denominator), row.quotient)
        << row.numerator << " / " << row.denominator;
  }
  // clang-format off
  const struct {
    std::int64_t numerator, denominator, quotient;
  } i64_rows[] = {
      {kI64Max, 1, kI64Max},
      {kI64Max, 2, std::int64_t{1} << 62},  // 2^62 - 1/2: to even
      {kI64Max - 1, kI64Max, 1},
      {kI64Max / 2, kI64Max, 0},
      {kI64Max / 2 + 1, kI64Max, 1},
      {kI64Max, kI64Max / 2 + 1, 2},  // 2 - 1 / 2^62
  };
  // clang-format on
  for (const auto& row : i64_rows) {
    EXPECT_EQ(DividedToEven(row.numerator, row.denominator), row.quotient)
        << row.numerator << " / " << row.denominator;
  }
}

// Every numerator 0 .. 2^16 over every shift 1 .. 17, against the reference:
// n x 2^-shift is exact in extended precision, and nearbyint rounds it.
TEST(ShiftedToEvenTest, EverySmallNumerator) {
  ASSERT_EQ(std::fegetround(), FE_TONEAREST);
  for (int shift = 1; shift <= 17; ++shift) {
    for (std::uint32_t n = 0; n <= (1u << 16); ++n) {
      const long double expected =
          std::nearbyint(std::ldexp(static_cast<long double>(n), -shift));
      ASSERT_EQ(ShiftedToEven(n, shift), static_cast<std::uint32_t>(expected))
          << n << " >> " << shift;
      ASSERT_EQ(ShiftedToEven(std::uint64_t{n}, shift),
                static_cast<std::uint64_t>(expected))
          << n << " >> " << shift;
      ASSERT_EQ(ShiftedToEven(U128{n}, shift), static_cast<U128>(expected))
          << n << " >> " << shift;
    }
  }
}

// Random 128-bit numerators at every shift agree with DividedToEven by the
// power of two; 64-bit ones with the reference, exact for 64-bit
// significands.
TEST(ShiftedToEvenTest, WideNumeratorsAtEveryShift) {
  std::mt19937_64 random(1 << 20);
  for (int i = 0; i < 20'000; ++i) {
    const U128 n = ((U128{random()} << 64) | random()) >> (random() % 128);
    for (int shift = 1; shift <= 127; ++shift) {
      ASSERT_TRUE(ShiftedToEven(n, shift) == DividedToEven(n, U128{1} << shift))
          << Decimal(n) << " >> " << shift;
    }
    const std::uint64_t n64 = random() >> (random() % 64);
    for (int shift = 1; shift <= 63; ++shift) {
      const long double expected =
          std::nearbyint(std::ldexp(static_cast<long double>(n64), -shift));
      ASSERT_EQ(ShiftedToEven(n64, shift), static_cast<std::uint64_t>(expected))
          << n64 << " >> " << shift;
    }
  }
}

TEST(ShiftedToEvenTest, EndsOfTheTypes) {
  // clang-format off
  const struct {
    U128 numerator;
    int shift;
    U128 quotient;
  } rows[] = {
      {kU128Max, 1, U128{1} << 127},     // 2^127 - 1/2: to even
      {kU128Max - 1, 1, (U128{1} << 127) - 1},
      {kU128Max, 127, 2},                // 2 - 2^-127
      {U128{1} << 126, 127, 0},          // 1/2: to even
      {(U128{1} << 126) + 1, 127, 1},
      {U128{3} << 126, 127, 2},          // 1.5: to even
      {(U128{1} << 127) - 1, 127, 1},
      {kU128Max >> 1, 126, 2},           // 2 - 2^-126
      {U128{5} << 124, 126, 1},          // 1.25
      {U128{5} << 125, 126, 2},          // 2.5: to even
      {U128{7} << 125, 126, 4},          // 3.5: to even
  };
  // clang-format on
  for (const auto& row : rows) {
    EXPECT_EQ(Decimal(ShiftedToEven(row.numerator, row.shift)),
              Decimal(row.quotient))
        << Decimal(row.numerator) << " >> " << row.shift;
  }
  EXPECT_EQ(ShiftedToEven(kU64Max, 1), std::uint64_t{1} << 63);
  EXPECT_EQ(ShiftedToEven(kU64Max, 63), 2u);
  EXPECT_EQ(ShiftedToEven(std::uint64_t{1} << 62, 63), 0u);
  EXPECT_EQ(ShiftedToEven(std::uint64_t{3} << 62, 63), 2u);
  static_assert(ShiftedToEven(0x2'8000u, 16) == 2);
  static_assert(DividedToEven(3500, 1000) == 4);
}

}  // namespace
}  // namespace orbenta
