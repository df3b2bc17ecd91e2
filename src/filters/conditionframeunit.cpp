// SPDX-License-Identifier: MIT
// The abstract editor frame has no code of its own; this unit carries its meta-object.
#include "filters/conditionframeunit.h"
