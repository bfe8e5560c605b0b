#include "conversions/norad_epoch_text.h"
