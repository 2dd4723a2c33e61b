#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// What the round-trip targets share: a broken promise ends the run where libFuzzer sees it,
// and every choice a target makes comes from its input, so a crash replays from its file.

// `what` was found broken in the round trip of `subject`.
[[noreturn]] inline void FuzzMismatch(const char* subject, const char* what)
{
    std::fprintf(stderr, "%s round trip broken: %s\n", subject, what);
    std::abort();
}

// FNV-1a of the input.
inline uint64_t FuzzDigest(std::string_view text)
{
    uint64_t digest = 14695981039346656037u;
    for (const char c : text) {
        digest = (digest ^ static_cast<uint8_t>(c)) * 1099511628211u;
    }
    return digest;
}
