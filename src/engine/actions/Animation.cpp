/*
 * Holds the frames and timing that an Animate reads. Values are checked where they enter:
 * initWithSpriteFrames() and addSpriteFrame() refuse null frames, and a delay that is negative,
 * infinite or NaN is refused both at init and in setDelayPerUnit(). Playing code can therefore use
 * the frames and the delay without checking them again.
 */
#include "engine/actions/Animation.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"  // SpriteFrame.h needs it first
#include "engine/scene/SpriteFrame.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation;
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned int loops) {
    auto* animation = new Animation;
    return finishCreate(animation, animation->initWithSpriteFrames(frames, delay, loops));
}

bool Animation::initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                     unsigned int loops) {
    // NaN compares false with everything, so delay < 0 alone would let it through. Zero is
    // accepted.
    if (!std::isfinite(delay) || delay < 0) {
        log("Animation: a frame delay of %g s is not a time; the animation is not made",
            static_cast<double>(delay));
        return false;
    }
    // The whole list is checked before any member is assigned, so a failed init changes nothing.
    // The log counts frames from 1.
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!frames[i]) {
            log("Animation: frame %zu of %zu is missing; the animation is not made", i + 1,
                frames.size());
            return false;
        }
    }
    _frames.assign(frames.begin(), frames.end());
    _delayPerUnit = delay;
    _loops = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Animation: a missing sprite frame (nullptr) is left out of the animation");
        return;
    }
    _frames.emplace_back(frame);
}

void Animation::setDelayPerUnit(float delay) {
    if (!std::isfinite(delay) || delay < 0) {
        log("Animation: a frame delay of %g s is not a time; the delay stays %g s",
            static_cast<double>(delay), static_cast<double>(_delayPerUnit));
        return;
    }
    _delayPerUnit = delay;
}

// 4 frames × 0.5 s × 2 loops = 4 s; with no frames, no delay or no loops it is 0.
float Animation::getDuration() const {
    return static_cast<float>(_frames.size()) * _delayPerUnit * static_cast<float>(_loops);
}

Animation* Animation::clone() const {
    auto* copy = create();
    // Copies the list but not the sprite frames, which both animations then share.
    copy->_frames = _frames;
    copy->_delayPerUnit = _delayPerUnit;
    copy->_loops = _loops;
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

}  // namespace engine
