#include "textforms/format_settings.h"

#include <gtest/gtest.h>
