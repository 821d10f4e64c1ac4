#include "statement/calc/clsPayee.h"

#include "moc_clsPayee.cpp"
