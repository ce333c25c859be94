/*
 * Keeps one generator for the whole program, created on first use, and derives the float and
 * integer draws from its 64-bit output. Draws share that state, so after seeding, an added or
 * reordered call changes the values later callers get.
 */
#include "platform/engine/Random.hpp"

#include <random>

namespace {
struct Generator {
    uint64_t s[4];

    explicit Generator(uint64_t seed) { reseed(seed); }

    void reseed(uint64_t seed) {
        // splitmix64 spreads any seed (also 0) over the whole state.
        for (auto& word : s) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    // k must stay within 1 to 63, since a shift by 64 is undefined.
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    uint64_t next() {
        uint64_t result = rotl(s[1] * 5, 7) * 9;
        // t has to be taken before s[1] changes, and the lines below build on words already
        // updated, so their order is part of the sequence.
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

Generator& generator() {
    static Generator g{(static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}()};
    return g;
}
}  // namespace

void Random::seed(uint64_t seed) { generator().reseed(seed); }

uint64_t Random::next() { return generator().next(); }

float Random::value() {
    // 24 bits fill a float's mantissa exactly: 0 and 1 are both reachable.
    return static_cast<float>(next() >> 40) / 16777215.0f;
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, leaving the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift maps 32 random bits onto the span without modulo's skew toward small values.
    uint64_t pick = ((next() >> 32) * span) >> 32;
    // pick stays below span, so maxExclusive is not returned: for range(1, 7), top bits of
    // 0x80000000 give pick 3 and result 4.
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(pick));
}
