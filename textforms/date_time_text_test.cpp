#include "textforms/date_time_text.h"

#include <gtest/gtest.h>
