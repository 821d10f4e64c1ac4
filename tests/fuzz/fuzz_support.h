#pragma once
#include "platform/ui/UiServices.h"

#include <cstdio>
#include <cstdlib>

// How many message boxes the fuzzed code has raised so far.
int fuzzBoxCount();

// A broken promise of the code under test: report and stop, so libFuzzer
// keeps the input.
#define FUZZ_CHECK(cond, what)                                                        \
    do {                                                                              \
        if (!(cond)) {                                                                \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                             \
        }                                                                             \
    } while (0)
