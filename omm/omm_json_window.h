// The JSON splitter's window: 64 bytes of the content looked at at once with
// SSE2, one bit a byte for each kind of byte the splitter stops at. Where
// SSE2 is missing (kHaveJsonWindow false) the splitter reads byte by byte.
//
//   const JsonWindowMasks masks = JsonWindowMasksOf(bytes);  // 64 bytes
//   masks.quote;                  // bit k set: bytes[k] is '"'
//   InsideStrings(masks.quote);   // bit k set: bytes[k] is inside a string,
//                                 // when the window has no backslash
#ifndef ORBENTA_OMM_OMM_JSON_WINDOW_H_
#define ORBENTA_OMM_OMM_JSON_WINDOW_H_

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstddef>
#include <cstdint>

namespace orbenta {

inline constexpr std::size_t kJsonWindowBytes = 64;

#ifdef __SSE2__
inline constexpr bool kHaveJsonWindow = true;

// The bytes of a window the splitter looks at, one bit a byte.
struct JsonWindowMasks {
  std::uint64_t quote, backslash, bracket, newline, nul;
};

// The bits of the bytes of `bytes` equal to `c`.
inline std::uint64_t JsonWindowMaskOf(const __m128i (&bytes)[4], char c) {
  const __m128i wanted = _mm_set1_epi8(c);
  std::uint64_t mask = 0;
  for (int k = 0; k < 4; ++k) {
    const auto bits = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(bytes[k], wanted)));
    mask |= static_cast<std::uint64_t>(bits) << (16 * k);
  }
  return mask;
}

// The masks of the kJsonWindowBytes bytes at `window`.
inline JsonWindowMasks JsonWindowMasksOf(const char* window) {
  __m128i bytes[4];
  for (int k = 0; k < 4; ++k) {
    bytes[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window) + k);
  }
  return {JsonWindowMaskOf(bytes, '"'), JsonWindowMaskOf(bytes, '\\'),
          JsonWindowMaskOf(bytes, '{') | JsonWindowMaskOf(bytes, '}') |
              JsonWindowMaskOf(bytes, '[') | JsonWindowMaskOf(bytes, ']'),
          JsonWindowMaskOf(bytes, '\n'), JsonWindowMaskOf(bytes, '\0')};
}
#else
inline constexpr bool kHaveJsonWindow = false;
#endif

// Bit k of the result is the parity of bits 0..k of `quotes`: over the
// quotes of a window without backslashes, the bytes inside a string that
// began in the window (its opening quote included, its closing one not).
inline std::uint64_t InsideStrings(std::uint64_t quotes) {
  for (int shift = 1; shift < 64; shift *= 2) quotes ^= quotes << shift;
  return quotes;
}

// The bits of `mask` up to and including bit `at`.
inline std::uint64_t BitsThrough(std::uint64_t mask, int at) {
  return at == 63 ? mask : mask & ((std::uint64_t{2} << at) - 1);
}

}  // namespace orbenta

#endif  // ORBENTA_OMM_OMM_JSON_WINDOW_H_
