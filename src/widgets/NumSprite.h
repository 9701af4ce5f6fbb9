#pragma once

#include <cstdint>

#include "engine/scene/Sprite.h"

// How a number sprite formats its value and which digit pictures it uses.
enum NumberType {
    NUM_TYPE_COIN = 1,         // coins won: "X.png" then the digits
    NUM_TYPE_CLOCK = 7,        // timed-level clock, minutes x 100 + seconds
    NUM_TYPE_COUNTDOWN = 8,    // coin-shortage countdown
    NUM_TYPE_PROP = 9,         // prop counts, red digits
    NUM_TYPE_LEVEL = 10,       // experience level
    NUM_TYPE_TASK_COUNT = 11,  // a catch task's two counters, caught x 100 + wanted
    NUM_TYPE_TASK_TIME = 12,   // a catch task's time left, minutes x 100 + seconds
    NUM_TYPE_AWARD = 13,       // award amounts
};

// A still number drawn with the game's digit pictures: one glyph sprite per character of the
// formatted value, laid out left to right from (0, 0), with the separator of its type. Its own
// picture is the blank "nub_X.png", which keeps it on the digit atlas; the glyphs are its
// children and its content size is the glyphs' total width by the last glyph's height. The
// caller places it, adds it and animates it.
class NumSprite : public engine::Sprite {
public:
    // A type outside the table is logged and drawn as plain "%d" digits.
    static NumSprite* create(int value, NumberType type);
    bool initWithNumber(int value, NumberType type);

    // Applies to every glyph; the blank picture of the number itself is left as it is.
    void setOpacity(uint8_t opacity) override;

    int getValue() const { return _value; }
    NumberType getNumberType() const { return _type; }

    // The value the clock types show for a number of seconds: minutes x 100 + seconds.
    static int clockValue(int seconds) { return seconds / 60 * 100 + seconds % 60; }

private:
    NumSprite() = default;

    // Adds one frame as a glyph at (x, y), anchor (0, 0); returns it.
    engine::Sprite* addGlyph(const char* frameName, float x, float y);

    int _value = 0;
    NumberType _type = NUM_TYPE_COIN;
};
