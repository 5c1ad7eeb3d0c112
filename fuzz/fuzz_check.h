#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer on a broken property with a message that says which one; libFuzzer then
// saves the input that broke it as crash-<hash>.
inline void Require(bool bHolds, const char* what) {
    if (bHolds)
        return;
    std::fprintf(stderr, "\n*** property broken: %s\n", what);
    std::abort();
}
