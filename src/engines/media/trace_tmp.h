/*
 * Prints labelled monotonic times in seconds to stderr once OTRACE is set, even to nothing; the
 * environment is read only once.
 */
#pragma once
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <atomic>
inline void TRACE(const char* what) {
    static const bool on = std::getenv("OTRACE");
    if (!on) return;
    timespec t; clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(stderr, "T %.4f %s\n", t.tv_sec + t.tv_nsec / 1e9, what);
}
inline void TRACE_ONCE(std::atomic<bool>& f, const char* what) { if (!f.exchange(true)) TRACE(what); }
