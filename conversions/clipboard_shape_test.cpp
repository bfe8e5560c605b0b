#include "conversions/clipboard_shape.h"

#include <gtest/gtest.h>
