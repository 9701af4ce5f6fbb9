/*
 * Implements the touch, state, size and drawing logic shared by the UI widgets. The listener made
 * in setTouchEnabled() calls the onTouch handlers, which test the point, update the highlight and
 * pass a phase to dispatchTouchEvent(), which calls the user's handlers. Changes of state reach
 * derived classes through onPressStateChanged(), changes of size through onSizeChanged().
 * Renderers are kept apart from the children, so draw() hands them the widget's transform, opacity
 * and colour itself.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"
#include "engine/io/TextureCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine::ui {

Widget* Widget::create() {
    auto* widget = new Widget;
    return finishCreate(widget, widget->init());
}

Widget::~Widget() {
    // The dispatcher drops the listener with the node (Node's destructor).
    _touchListener = nullptr;
}

bool Widget::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::kAnchorMiddle);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// --- touches ---

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) {
        return;
    }
    // A repeated call with the same value has returned above, so the widget never registers a
    // second listener over the first.
    _touchEnabled = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(_touchListener);
        _touchListener = nullptr;
        return;
    }
    _touchListener = EventListenerTouchOneByOne::create();
    // The stored flag is applied here, so setSwallowTouches() also works before touches are
    // enabled.
    _touchListener->setSwallowTouches(_swallowTouches);
    _touchListener->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    _touchListener->onTouchMoved = [this](Touch* touch) { onTouchMoved(touch); };
    _touchListener->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
    _touchListener->onTouchCancelled = [this](Touch* touch) { onTouchCancelled(touch); };
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_touchListener) {
        _touchListener->setSwallowTouches(swallow);
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(local);
}

bool Widget::isAncestorsEnabled() const {
    for (const Node* n = getParent(); n; n = n->getParent()) {
        // Plain nodes between widgets are passed over; one disabled widget anywhere up the chain
        // is enough to refuse the touch.
        if (auto* widget = dynamic_cast<const Widget*>(n); widget && !widget->isEnabled()) {
            return false;
        }
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch) {
    if (touch->isSecondary()) {
        return false;  // a right-click presses nothing
    }
    _touchBeganPosition = touch->getLocation();
    // The began position is already stored at this point, even for a touch that is refused here.
    if (!_enabled || !isVisible() || !isAncestorsEnabled() || !hitTest(_touchBeganPosition)) {
        return false;
    }
    setHighlighted(true);
    dispatchTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    _touchMovePosition = touch->getLocation();
    setHighlighted(hitTest(_touchMovePosition));
    dispatchTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch) {
    _touchEndPosition = touch->getLocation();
    // This must be read before the highlight is cleared on the next line, or every touch would end
    // as CANCELED.
    bool inside = _highlighted && hitTest(_touchEndPosition);
    setHighlighted(false);
    if (inside) {
        dispatchTouchEvent(TouchEventType::ENDED);
    } else {
        dispatchTouchEvent(TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch* touch) {
    _touchEndPosition = touch->getLocation();
    setHighlighted(false);
    dispatchTouchEvent(TouchEventType::CANCELED);
}

void Widget::dispatchTouchEvent(TouchEventType type) {
    // The handler may remove the widget (a dialog closing itself): keep it for the call.
    RefPtr<Widget> keep(this);
    if (_touchCallback) {
        // A copy is called, so a handler that replaces or clears the callback does not destroy the
        // function while it runs.
        TouchCallback callback = _touchCallback;
        callback(this, type);
    }
    // On ENDED the touch handler runs first and the click handler second; the click callback is
    // looked up only now, so a change made by the touch handler counts.
    if (type == TouchEventType::ENDED && _clickCallback) {
        ClickCallback callback = _clickCallback;
        callback(this);
    }
}

// --- states ---

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) {
        // Set directly rather than through setHighlighted(), because setBright() below calls
        // onPressStateChanged() anyway and the hook then runs once, with both flags up to date.
        _highlighted = false;
    }
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    _bright = bright;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted != _highlighted) {
        _highlighted = highlighted;
        onPressStateChanged();
    }
}

Color3B Widget::rendererColor() const {
    Color3B color = _displayedColor;
    // Each channel is scaled by the grey's share of 255, so a white widget is drawn in exactly
    // kGray and a black one stays black.
    if (!_bright && !hasDisabledPictures()) {
        // Dimmed: the picture in grey, as a disabled control looks.
        color = {static_cast<uint8_t>(color.r * Color3B::kGray.r / 255),
                 static_cast<uint8_t>(color.g * Color3B::kGray.g / 255),
                 static_cast<uint8_t>(color.b * Color3B::kGray.b / 255)};
    }
    return color;
}

// --- size ---

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
    updateSizeFromContent();
}

void Widget::setContentSize(const Size& size) {
    _ignoreSize = false;
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::updateSizeFromContent() {
    if (_ignoreSize) {
        // Node's version is called on purpose: the widget's own setContentSize() would switch
        // _ignoreSize off.
        Node::setContentSize(getNaturalSize());
    }
    onSizeChanged();
}

// --- drawing ---

void Widget::addRenderer(Node* renderer, bool belowOthers) {
    if (renderer) {
        // Renderers are drawn in list order, so one put at the front lies below the rest. A null
        // renderer is ignored.
        _renderers.emplace(belowOthers ? _renderers.begin() : _renderers.end(), renderer);
    }
}

void Widget::removeRenderer(Node* renderer) {
    _renderers.erase(std::remove_if(_renderers.begin(), _renderers.end(),
                                    [&](const RefPtr<Node>& r) { return r.get() == renderer; }),
                     _renderers.end());
}

void Widget::draw(Renderer* renderer, const AffineTransform& transform) {
    VisitState state;
    state.transform = transform;
    for (auto& r : _renderers) {
        // Renderers are not children, so the cascade does not reach them; both values are set
        // again at every draw.
        r->setOpacity(_displayedOpacity);
        r->setColor(rendererColor());
        r->visit(renderer, state);
    }
}

SpriteFrame* Widget::pictureFrame(const std::string& name, TextureResType type) {
    if (name.empty()) {
        return nullptr;
    }
    if (type == TextureResType::PLIST) {
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    if (!texture) {
        return nullptr;
    }
    // The frame covers the whole image, from its origin to its full size.
    return SpriteFrame::createWithTexture(texture, Rect(Vec2::kZero, texture->getContentSize()));
}

}  // namespace engine::ui
