/*
 * Keeps a percent and shows it through a stretched bar, a fill and a knob. Touches and
 * changePercentBy go through changeTo, which stores the value by setPercent and tells the handler
 * if it differs; a direct setPercent call skips the handler. Each stored value and each size
 * change ends in layout, the one place that positions the parts.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"

namespace engine::ui {

Slider* Slider::create(const std::string& bar, const std::string& progress, const std::string& ball,
                       TextureResType type) {
    auto* slider = new Slider;
    bool ok = slider->init() && slider->loadTextures(bar, progress, ball, type);
    return finishCreate(slider, ok);
}

Slider::~Slider() = default;

bool Slider::init() {
    return Widget::init();
}

bool Slider::loadTextures(const std::string& bar, const std::string& progress,
                          const std::string& ball, TextureResType type) {
    SpriteFrame* barFrame = pictureFrame(bar, type);
    SpriteFrame* ballFrame = pictureFrame(ball, type);
    // Checked before any renderer is made, so a failure adds nothing to the widget. The progress
    // picture is not checked: without it the slider still works, with no visible fill.
    if (!barFrame || !ballFrame) {
        return false;  // the missing picture was logged by name
    }
    _bar = Sprite::createWithSpriteFrame(barFrame);
    // Anchored at the corner so that the scale set in layout stretches the bar from the node's
    // origin.
    _bar->setAnchorPoint(Vec2::kAnchorBottomLeft);
    addRenderer(_bar);
    _progress = LoadingBar::create(progress, 0, type);
    if (_progress) {
        _progress->setAnchorPoint(Vec2::kAnchorBottomLeft);
        addRenderer(_progress);
    }
    _ball = Sprite::createWithSpriteFrame(ballFrame);
    addRenderer(_ball);
    // The bar must exist by now, since its size is the natural size. The direct layout call places
    // the parts even if the size did not change.
    updateSizeFromContent();
    layout();
    return true;
}

Size Slider::getNaturalSize() const {
    return _bar ? _bar->getContentSize() : Size::kZero;
}

void Slider::onSizeChanged() {
    layout();
}

void Slider::layout() {
    // Without the bar there is nothing to place; by the time loadTextures asks for a layout, the
    // knob exists too.
    if (!_bar) {
        return;
    }
    Size size = _contentSize;
    Size picture = _bar->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        _bar->setScale(size.width / picture.width, size.height / picture.height);
    }
    if (_progress) {
        // The fill is drawn inside the bar, centred on it.
        Size fill = _progress->getContentSize();
        // The fill keeps its own size while the bar stretches: 180 wide in a slider 200 wide, it
        // starts at x 10.
        _progress->setPosition((size.width - fill.width) / 2, (size.height - fill.height) / 2);
        _progress->setPercent(_percent);
    }
    _ball->setPosition(size.width * _percent / 100, size.height / 2);
}

void Slider::setPercent(float percent) {
    // NaN would pass through clamp unchanged, so it becomes 0 first; infinities also become 0, not
    // 100.
    _percent = std::clamp(std::isfinite(percent) ? percent : 0.0f, 0.0f, 100.0f);
    layout();
}

void Slider::changeTo(float percent) {
    float before = _percent;
    setPercent(percent);
    // Compared after clamping: dragging on past the right end stays at 100 and sends no further
    // events.
    if (_percent != before && _eventCallback) {
        // The handler may release the slider or replace the handler, so both are held until the
        // call returns.
        RefPtr<Slider> keep(this);
        EventCallback callback = _eventCallback;
        callback(this, EventType::PERCENT_CHANGED);
    }
}

void Slider::changePercentBy(float delta) {
    changeTo(_percent + delta);
}

float Slider::percentAt(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    // Not clamped here: a point left of the bar gives a negative percent, which setPercent turns
    // into 0.
    return _contentSize.width > 0 ? local.x / _contentSize.width * 100 : 0;
}

bool Slider::hitTest(const Vec2& worldPoint) const {
    // The knob reaches past the bar's ends and above and below it.
    Vec2 local = convertToNodeSpace(worldPoint);
    Size ball = _ball ? _ball->getContentSize() : Size::kZero;
    float height = std::max(_contentSize.height, ball.height);
    // A 200x10 bar with a 30x30 knob accepts x from -15 to 215 and y from -10 to 20.
    Rect area(-ball.width / 2, (_contentSize.height - height) / 2, _contentSize.width + ball.width,
              height);
    return area.containsPoint(local);
}

bool Slider::onTouchBegan(Touch* touch) {
    if (!Widget::onTouchBegan(touch)) {
        return false;
    }
    // The knob jumps to the touch at once, without waiting for a move.
    changeTo(percentAt(touch->getLocation()));
    return true;
}

void Slider::onTouchMoved(Touch* touch) {
    Widget::onTouchMoved(touch);
    changeTo(percentAt(touch->getLocation()));
}

void Slider::onTouchEnded(Touch* touch) {
    Widget::onTouchEnded(touch);
    // Sent even if the percent never changed during the touch.
    if (_eventCallback) {
        RefPtr<Slider> keep(this);
        EventCallback callback = _eventCallback;
        callback(this, EventType::DRAG_ENDED);
    }
}

void Slider::onTouchCancelled(Touch* touch) {
    // A cancelled touch keeps the percent reached and still reports DRAG_ENDED.
    onTouchEnded(touch);
}

}  // namespace engine::ui
