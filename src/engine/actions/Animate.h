#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

// Plays an Animation on a sprite: frame k of n shows from k × delay until (k + 1) × delay
// into each loop, and the last frame at the end. Its duration is the animation's. A target
// that is not a sprite is logged and left as it is.
class Animate : public ActionInterval {
public:
    // nullptr (and a log line) for a missing animation.
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    // The frames in the opposite order.
    Animate* reverse() const override;

    Animation* getAnimation() const { return _animation.get(); }
    // The index of the frame shown last (-1 before the first update).
    int getCurrentFrameIndex() const { return _currentFrame; }

protected:
    RefPtr<Animation> _animation;
    Sprite* _sprite = nullptr;           // the target as a sprite, while running
    RefPtr<SpriteFrame> _originalFrame;  // for an animation that restores it
    int _currentFrame = -1;
};

}  // namespace engine
