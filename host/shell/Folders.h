#pragma once
// The program's folders live with the hub's data layer, which the form
// libraries link as well; this name stays for the program's own code.
#include "host/data/Folders.h"
