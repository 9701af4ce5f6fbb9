#pragma once

#include <cstddef>
#include <initializer_list>

// The game's random draws: the platform's 48-bit generator (lrand48), which the play scene
// seeds when it is entered. A test may queue the values the next draws return, so that a
// path or a formation can be built from known draws; with nothing queued every draw is a
// fresh lrand48() value.
class GameRandom {
public:
    // A whole number from 0 to 2^31 - 1.
    static long next();
    // next() modulo range; a range below 1 (a screen too small for the band a draw places a
    // fish in) is taken as 1, so the draw is still used and gives 0.
    static long below(long range);

    // The values the next draws return, in order, before the generator is used again.
    static void queue(std::initializer_list<long> values);
    static size_t queued();
    static void clearQueue();
};
