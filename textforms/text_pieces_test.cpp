#include "textforms/text_pieces.h"

#include <gtest/gtest.h>
