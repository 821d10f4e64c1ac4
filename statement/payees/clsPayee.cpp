#include "statement/payees/clsPayee.h"

#include "moc_clsPayee.cpp"
