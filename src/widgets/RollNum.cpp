/*
 * Moves an offset along the digit strip in small timed steps and redraws the window after each
 * one. setNumber sets the target and direction and restarts the timer, step advances and wraps the
 * offset, and showOffset turns it into a texture rectangle. Arrival is tested at the start of a
 * tick, so the timer ends one tick after the digit is in place.
 */
#include "widgets/RollNum.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

constexpr const char* kStripFrame = "number.png";
constexpr float kDrawScale = 0.6f;
constexpr float kStepSeconds = 0.02f;
// Must divide the cell height of 30 and the strip end, because a scroll ends only when the offset
// equals the target exactly. At 5 units a neighbouring digit takes six ticks, 0.12 s.
constexpr int kStepUnits = 5;
constexpr int kStripEnd = 300;     // an offset past the last cell; wraps to 0 going up
constexpr int kLastCellTop = 270;  // the 9; offsets beyond it still show it

}  // namespace

RollNum* RollNum::create() {
    auto* digit = new RollNum;
    return engine::finishCreate(digit, digit->init());
}

bool RollNum::init() {
    engine::SpriteFrame* strip =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kStripFrame);
    engine::Texture2D* texture = strip ? strip->getTexture() : nullptr;
    if (strip) {
        _stripOrigin = strip->getRect().origin;
    }
    if (!initWithTexture(texture, engine::Rect::kZero, false)) {
        return false;
    }
    showOffset();
    setScale(kDrawScale);
    return true;
}

void RollNum::setNumber(int digit, bool up) {
    if (digit < 0 || digit > 9) {
        engine::log("RollNum::setNumber: %d is not a digit; clamped", digit);
        digit = std::clamp(digit, 0, 9);
    }
    // Only the timer is dropped; the offset stays, so a new request carries on from mid-digit.
    unschedule(kStepKey);
    _number = digit;
    _up = up;
    _targetOffset = kCellHeight * digit;
    schedule([this](float dt) { step(dt); }, kStepSeconds, kStepKey);
}

void RollNum::step(float) {
    // The _stepping test makes a fresh scroll move before it can end, so asking for the digit
    // already in place turns the strip once round.
    if (_stepping && _offset == _targetOffset) {
        unschedule(kStepKey);
        _stepping = false;
        return;
    }
    if (_up) {
        _offset += kStepUnits;
        if (_offset > kStripEnd - 1) {
            _offset = 0;
        }
    } else {
        _offset -= kStepUnits;
        // From digit 0 down to 9 the offset goes 0, 300, 295 and on to 270, seven ticks, with the
        // 9 showing from the first.
        if (_offset < 0) {
            _offset = kStripEnd;
        }
    }
    showOffset();
    _stepping = true;
}

void RollNum::showOffset() {
    float top = static_cast<float>(std::min(_offset, kLastCellTop));
    setTextureRect(engine::Rect(_stripOrigin.x, _stripOrigin.y + top, kCellWidth, kCellHeight));
}
