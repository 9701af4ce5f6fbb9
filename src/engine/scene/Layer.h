#pragma once

#include "engine/base/RefPtr.h"
#include "engine/core/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {

class Touch;
enum class KeyCode;

// A full-screen node that can take touches (one at a time) and keys. Subclasses override
// the onTouch* and onKey* handlers and switch input on with setTouchEnabled/setKeyboardEnabled.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // Registers (or removes) a single-touch listener for this layer; it swallows the
    // touches it claims in onTouchBegan.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return static_cast<bool>(_touchListener); }
    void setSwallowsTouches(bool swallows);
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return static_cast<bool>(_keyboardListener); }
    // A layer that swallows keys takes every key while it runs: the layers below get none.
    void setSwallowsKeys(bool swallows);

    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    virtual void onKeyPressed(KeyCode key);
    virtual void onKeyReleased(KeyCode key);

protected:
    Layer() = default;
    ~Layer() override;

private:
    // Kept here as well as by the dispatcher, so that a layer that outlives its Director
    // (tests, shut-down) never touches a freed listener.
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    RefPtr<EventListenerKeyboard> _keyboardListener;
    bool _swallowsTouches = true;
    bool _swallowsKeys = false;
};

}  // namespace engine
