#pragma once
// The strike-out line reader lives in the hub's data layer, where the
// developer's line generation reaches it.
#include "host/data/WmfLines.h"
