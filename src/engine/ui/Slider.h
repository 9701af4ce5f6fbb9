#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class LoadingBar;

// A bar with a knob that a touch drags: the percent (0 to 100) follows the touch along the
// bar, the filled part of the bar and the knob show it. A touch may begin anywhere on the
// bar or the knob. The event handler hears every change a player makes (and the end of the
// drag); setPercent changes it quietly.
class Slider : public Widget {
public:
    enum class EventType { PERCENT_CHANGED, DRAG_ENDED };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static Slider* create(const std::string& bar, const std::string& progress,
                          const std::string& ball, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // Kept within 0..100; the handler is not told.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    // Moves the knob by `delta` as a player would (keys, a controller): the handler is told
    // when the percent changed.
    void changePercentBy(float delta);
    void addEventListener(const EventCallback& callback) { _eventCallback = callback; }

    bool hitTest(const Vec2& worldPoint) const override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    LoadingBar* getProgressBar() const { return _progress; }
    Sprite* getBall() const { return _ball; }

protected:
    Slider() = default;
    ~Slider() override;

    void onSizeChanged() override;
    Size getNaturalSize() const override;

private:
    bool loadTextures(const std::string& bar, const std::string& progress, const std::string& ball,
                      TextureResType type);
    // The percent at a world point's x along the bar.
    float percentAt(const Vec2& worldPoint) const;
    void changeTo(float percent);
    void layout();

    Sprite* _bar = nullptr;  // renderers, kept by the widget's renderer list
    LoadingBar* _progress = nullptr;
    Sprite* _ball = nullptr;
    float _percent = 0;
    EventCallback _eventCallback;
};

}  // namespace engine::ui
