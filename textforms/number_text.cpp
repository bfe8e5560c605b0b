#include "textforms/number_text.h"
