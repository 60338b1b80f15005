// This program's operator new, which starve_ holds to a budget (a program has one operator new,
// so the replacement is compiled into the programs that starve themselves and no others).
#include "fixtures/starve.cpp"  // NOLINT(bugprone-suspicious-include)
