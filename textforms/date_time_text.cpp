#include "textforms/date_time_text.h"
