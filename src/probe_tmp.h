/*
 * Prints a label with the seconds since the first call in the program.
 */
#pragma once
#include <chrono>
#include <cstdio>
inline void probe(const char* what) {
    static const auto t0 = std::chrono::steady_clock::now();
    std::fprintf(stdout, "PROBE %.4f %s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), what);
}
