/*
 * Turns the progress of an interval into the sprite frame to show. startWithTarget() finds the
 * sprite and, if the animation asks for it, keeps the frame it shows; update() maps progress to a
 * frame index and sets the sprite only when that index changes; stop() puts the kept frame back.
 * The duration is read once, at init, while frames and delay are read from the shared Animation at
 * each update.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"  // SpriteFrame.h needs it first
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    auto* action = new Animate;
    return finishCreate(action, action->initWithAnimation(animation));
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) {
        log("Animate: no animation to play (nullptr); the action is not made");
        return false;
    }
    _animation = animation;
    return ActionInterval::initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    // No index equals -1, so the first update that has a frame to show sets it.
    _currentFrame = -1;
    _originalFrame.reset();
    if (target && !_sprite) {
        log("Animate: the target node is not a sprite; its animation shows nothing");
        return;
    }
    if (_sprite && _animation->getRestoreOriginalFrame()) {
        _originalFrame = _sprite->getSpriteFrame();
    }
}

void Animate::update(float t) {
    const auto& frames = _animation->getFrames();
    if (!_sprite || !_target || frames.empty()) {
        return;
    }
    const int count = static_cast<int>(frames.size());
    int index = count - 1;
    // At t = 1 the modulo below would wrap round to frame 0, so the last frame is chosen directly.
    if (t < 1) {
        // Whole frames shown by now, counted over all loops.
        const double delay = _animation->getDelayPerUnit();
        // With 4 frames of 0.5 s and 2 loops the duration is 4 s: t = 0.625 gives 2.5 s, 5 whole
        // frames shown, and 5 mod 4 = index 1.
        const double time = std::max(0.0, static_cast<double>(t)) * _duration;
        double shown = delay > 0 ? std::floor(time / delay) : 0;
        // Rounding can leave time just short of a frame's start, where floor() alone would show
        // the previous frame.
        if (delay > 0 && hasReached(time, (shown + 1) * delay)) {
            shown += 1;
        }
        index = static_cast<int>(std::fmod(shown, count));
    }
    if (index != _currentFrame) {
        _currentFrame = index;
        _sprite->setSpriteFrame(frames[static_cast<size_t>(index)]);
    }
}

void Animate::stop() {
    // Without a kept frame the sprite stays on the one shown last.
    if (_sprite && _target && _originalFrame) {
        _sprite->setSpriteFrame(_originalFrame);
    }
    _sprite = nullptr;
    _originalFrame.reset();
    ActionInterval::stop();
}

// The animation is shared: it only describes the frames.
Animate* Animate::clone() const {
    return Animate::create(_animation);
}

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    for (auto it = _animation->getFrames().rbegin(); it != _animation->getFrames().rend(); ++it) {
        frames.push_back(it->get());
    }
    // A separate Animation, so unlike a clone the reversed action does not follow later changes to
    // this one.
    Animation* reversed = Animation::createWithSpriteFrames(frames, _animation->getDelayPerUnit(),
                                                            _animation->getLoops());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return Animate::create(reversed);
}

}  // namespace engine
