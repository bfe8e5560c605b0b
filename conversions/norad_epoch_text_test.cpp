#include "conversions/norad_epoch_text.h"

#include <gtest/gtest.h>
