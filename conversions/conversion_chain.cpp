#include "conversions/conversion_chain.h"
