#include "calendar/date_time.h"

#include <gtest/gtest.h>

namespace orbenta {
namespace {

TEST(MakeDateTimeTest, Smoke) {
  EXPECT_EQ(MakeDateTime(2012, 1, 7, 13, 27, 9, 0), 40915.560520833336);
}

}  // namespace
}  // namespace orbenta
