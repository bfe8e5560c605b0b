// SHA-1, for the one use that asks for it: the integrity line of
// tzdata's leap-second list, which IERS hashes with SHA-1. It is a check
// against a damaged or hand-edited file, not a defence against a forger.
//
//   Sha1Words("abc");
//   // {0xa9993e36, 0x4706816a, 0xba3e2571, 0x7850c26c, 0x9cd0d89d}
#ifndef ORBENTA_CONVERSIONS_SHA1_H_
#define ORBENTA_CONVERSIONS_SHA1_H_

#include <array>
#include <cstdint>
#include <string_view>

namespace orbenta {

// The digest as its five 32-bit words, the first word the first four bytes.
using Sha1Digest = std::array<std::uint32_t, 5>;

// The SHA-1 digest of the bytes of `data`.
//   Sha1Words("");  // {0xda39a3ee, 0x5e6b4b0d, 0x3255bfef, 0x95601890,
//                   //  0xafd80709}
Sha1Digest Sha1Words(std::string_view data);

}  // namespace orbenta

#endif  // ORBENTA_CONVERSIONS_SHA1_H_
