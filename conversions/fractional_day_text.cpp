#include "conversions/fractional_day_text.h"
