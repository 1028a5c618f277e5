#pragma once

// What every measuring program of bench/ prints: one JSON line per measured
// quantity with each repetition's value, for bench/run_benchmarks.py to pair
// and compare.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench
{
inline void printSamples(const std::string& name, const std::string& unit, const std::vector<double>& samples)
{
    std::string line = "{\"name\": \"" + name + "\", \"unit\": \"" + unit + "\", \"samples\": [";
    for (size_t i = 0; i < samples.size(); ++i)
    {
        char number[32];
        std::snprintf(number, sizeof(number), "%s%.6g", i == 0 ? "" : ", ", samples[i]);
        line += number;
    }
    line += "]}\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

/** Milliseconds of each of `repeat` runs of `work`. */
template <typename Work>
std::vector<double> millisecondsOf(int repeat, Work&& work)
{
    std::vector<double> samples;
    for (int i = 0; i < repeat; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return samples;
}
} // namespace bench
