#include "textforms/format_settings.h"
