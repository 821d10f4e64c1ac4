#pragma once
// The edition facts live with the hub's data layer, which the form libraries
// link as well; this name stays for the program's own code.
#include "host/data/Edition.h"
