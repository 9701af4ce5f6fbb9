#pragma once

#include "engine/scene/Sprite.h"

// One digit of the rolling coin counter: a window of 22 x 30 units onto the vertical digit
// strip "number.png" (digit d at 30 x d from the top), drawn at scale 0.6. Asked for a digit,
// it scrolls the strip 5 units every 0.02 s until the digit is in the window, wrapping round
// past 9 (up) or below 0 (down) like a mechanical counter.
class RollNum : public engine::Sprite {
public:
    static constexpr int kCellWidth = 22;
    static constexpr int kCellHeight = 30;

    static RollNum* create();
    bool init() override;

    // Scrolls to digit d (0..9; others are logged and clamped), up (towards larger offsets)
    // or down; a scroll still running is dropped first.
    void setNumber(int digit, bool up);
    // The digit asked for last.
    int getNumber() const { return _number; }
    bool getUpDirection() const { return _up; }
    void setUpDirection(bool up) { _up = up; }
    // Strip offset of the window, 0..300; 270 and above show the 9.
    int getOffset() const { return _offset; }
    bool isRolling() const { return isScheduled(kStepKey); }

private:
    static constexpr const char* kStepKey = "RollNum::step";

    RollNum() = default;
    void step(float dt);
    // Shows the cell at the current offset.
    void showOffset();

    int _number = 0;
    bool _up = true;
    int _offset = 0;            // strip units from the top, 0..300
    int _targetOffset = 0;      // 30 x the digit
    bool _stepping = false;     // the last tick moved the strip
    engine::Vec2 _stripOrigin;  // where the strip frame sits in its texture, in pixels
};
