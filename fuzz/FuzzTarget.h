#pragma once

// Every fuzz target defines LLVMFuzzerTestOneInput (and may define
// extern "C" int LLVMFuzzerInitialize(int*, char***) for one-time set-up). Built with clang's libFuzzer it is a fuzzer;
// built with ReplayMain.cpp it replays a saved corpus as an ordinary test.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

/** A property every input must keep; a violation aborts, which both the fuzzer
    and the replay report as a finding. */
#define FUZZ_EXPECT(condition)                                                                                         \
    do                                                                                                                 \
    {                                                                                                                  \
        if (! (condition))                                                                                             \
        {                                                                                                              \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);                      \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
