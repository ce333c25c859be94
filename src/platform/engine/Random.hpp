#pragma once

#include <cstdint>

// Uniform random numbers for the game (main thread only). The generator is our
// own (xoshiro256**), so a seed gives the same sequence on every build and
// platform. Unseeded it starts from a random seed.
struct Random {
    static void seed(uint64_t seed);
    static float value();                                      // [0, 1], both ends included
    static float range(float minInclusive, float maxInclusive);  // uniform between the two
    static int range(int minInclusive, int maxExclusive);      // minInclusive when the range is empty
    static uint64_t next();                                    // 64 random bits
};
