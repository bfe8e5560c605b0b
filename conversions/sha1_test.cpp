#include "conversions/sha1.h"

#include <gtest/gtest.h>

#include <string>

namespace orbenta {
namespace {

// The published examples ('abc', the empty and the two-block message), and
// the lengths where the padding moves to a second block (55, 56 bytes) and
// where a message fills a block (63 to 65 bytes); digests from Python's
// hashlib.
TEST(Sha1Test, KnownDigests) {
  struct Case {
    std::string data;
    Sha1Digest digest;
  };
  // clang-format off
  const Case cases[] = {
      {"", {0xda39a3ee, 0x5e6b4b0d, 0x3255bfef, 0x95601890, 0xafd80709}},
      {"abc", {0xa9993e36, 0x4706816a, 0xba3e2571, 0x7850c26c, 0x9cd0d89d}},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       {0x84983e44, 0x1c3bd26e, 0xbaae4aa1, 0xf95129e5, 0xe54670f1}},
      {std::string(55, 'a'),
       {0xc1c8bbdc, 0x22796e28, 0xc0e15163, 0xd20899b6, 0x5621d65a}},
      {std::string(56, 'a'),
       {0xc2db330f, 0x6083854c, 0x99d4b5bf, 0xb6e8f29f, 0x201be699}},
      {std::string(63, 'a'),
       {0x03f09f5b, 0x158a7a8c, 0xdad920bd, 0xdc29b81c, 0x18a551f5}},
      {std::string(64, 'a'),
       {0x0098ba82, 0x4b5c1642, 0x7bd7a112, 0x2a5a442a, 0x25ec644d}},
      {std::string(65, 'a'),
       {0x11655326, 0xc708d703, 0x19be2610, 0xe8a57d9a, 0x5b959d3b}},
      {std::string(1'000'000, 'a'),
       {0x34aa973c, 0xd4c4daa4, 0xf61eeb2b, 0xdbad2731, 0x6534016f}},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(Sha1Words(c.data), c.digest)
        << "data: " << c.data.substr(0, 60) << " (" << c.data.size() << ")";
  }
}

// Bytes above 0x7F count as themselves (no sign extension).
TEST(Sha1Test, HighBytes) {
  // hashlib.sha1(bytes([0xff, 0x80, 0x00])).hexdigest()
  EXPECT_EQ(
      Sha1Words(std::string("\xff\x80\x00", 3)),
      (Sha1Digest{0x2323f476, 0x23403ba4, 0xdf16b173, 0x2c4a6d72, 0x2e33442e}));
}

}  // namespace
}  // namespace orbenta
