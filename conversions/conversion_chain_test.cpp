#include "conversions/conversion_chain.h"

#include <gtest/gtest.h>
