#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class SpriteFrame;
}  // namespace engine

namespace engine::ui {

// The phases of a touch on a widget, as its touch handler receives them. ENDED means the
// touch was lifted on the widget; a touch lifted elsewhere ends as CANCELED.
enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

// The base of the UI widgets: a node that takes touches one at a time and tells a handler
// about them, with an enabled state (a disabled widget lets touches through), a bright
// state (dimmed when not bright) and a highlighted state while a touch holds it.
//
// A widget draws its pictures and labels itself ("renderers" it owns), so getChildren()
// and getChildByName() see only the children that were added to it. Widgets cascade their
// opacity and colour to their children.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;
    // Where a picture comes from: an image file, or a sprite frame of the frame cache.
    enum class TextureResType { LOCAL, PLIST };

    static Widget* create();
    bool init() override;

    // --- touches ---
    // Registers (or drops) the widget's touch listener.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // A widget that claims a touch keeps it from what lies below (on by default).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    void addTouchEventListener(const TouchCallback& callback) { _touchCallback = callback; }
    // Called on ENDED only.
    void addClickEventListener(const ClickCallback& callback) { _clickCallback = callback; }
    // A point in world space over the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // The listener's handlers; a widget can also be driven directly.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

    // --- states ---
    // A disabled widget takes no touches; disabling also dims it (bright off).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    virtual void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }

    // --- size ---
    // True (the default): the content size follows the picture or text. False: the size
    // set last stays, and pictures are stretched to it. setContentSize() switches it off.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    void setContentSize(const Size& size) override;

    void draw(Renderer* renderer, const AffineTransform& transform) override;

    // The frame of a picture: a sprite frame by name (logged once when missing) or a whole
    // image file (logged once by the texture cache). nullptr when there is none.
    static SpriteFrame* pictureFrame(const std::string& name, TextureResType type);

protected:
    Widget() = default;
    ~Widget() override;

    // Called when the look must change: pressed, normal again, or dimmed.
    virtual void onPressStateChanged() {}
    // The widget's own content size changed; renderers follow it.
    virtual void onSizeChanged() {}
    // The size the content has of itself (the picture's, the text's).
    virtual Size getNaturalSize() const { return _contentSize; }
    // Sets the content size from getNaturalSize() when the size follows the content.
    void updateSizeFromContent();
    // A renderer the widget draws itself, below its children of z 0 and above; on top of
    // the renderers before it, or below them all.
    void addRenderer(Node* renderer, bool belowOthers = false);
    void removeRenderer(Node* renderer);
    // The colour renderers are drawn with: the displayed colour, greyed when not bright
    // unless the widget has pictures of its own for that.
    Color3B rendererColor() const;
    virtual bool hasDisabledPictures() const { return false; }
    bool isAncestorsEnabled() const;

    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _ignoreSize = true;

private:
    void dispatchTouchEvent(TouchEventType type);

    EventListenerTouchOneByOne* _touchListener = nullptr;  // owned by the dispatcher
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    std::vector<RefPtr<Node>> _renderers;
};

}  // namespace engine::ui
