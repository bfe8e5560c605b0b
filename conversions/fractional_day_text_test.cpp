#include "conversions/fractional_day_text.h"

#include <gtest/gtest.h>
