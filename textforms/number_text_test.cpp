#include "textforms/number_text.h"

#include <gtest/gtest.h>
