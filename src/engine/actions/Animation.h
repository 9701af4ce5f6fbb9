#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class SpriteFrame;

// The frames of a sprite animation: a list of sprite frames each shown for the same delay,
// played `loops` times over. It only describes the animation; Animate plays it on a
// sprite, and one Animation may serve many Animates at once.
class Animation : public Ref {
public:
    static Animation* create();
    // delay: seconds each frame shows. A missing frame or a negative delay fails (nullptr
    // and a log line).
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned int loops = 1);
    bool initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                              unsigned int loops);

    // A missing frame is logged and left out.
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }
    // seconds each frame shows
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float delay);
    unsigned int getLoops() const { return _loops; }
    void setLoops(unsigned int loops) { _loops = loops; }
    // Whether the sprite gets back the frame it showed before, when the animation stops.
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    // seconds: frames × delay × loops
    float getDuration() const;

    Animation* clone() const;

protected:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delayPerUnit = 0;  // seconds
    unsigned int _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace engine
