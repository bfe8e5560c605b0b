#include "calendar/julian.h"

#include <gtest/gtest.h>

namespace orbenta {
namespace {

TEST(JulianTest, Smoke) { EXPECT_EQ(JulianFromDateTime(40915.5), 2455934.0); }

}  // namespace
}  // namespace orbenta
