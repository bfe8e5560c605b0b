#include "conversions/clipboard_shape.h"
