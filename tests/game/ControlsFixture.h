#pragma once

#include "PlaySceneFixture.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Gamepad.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Touch.h"
#include "engine/platform/WindowControl.h"
#include "play/PausePanel.h"
#include "play/PlayControls.h"

// The play scene settled in, with its controls at hand: keys, clicks and the controller go
// through the engine's dispatcher as the platform would send them.
class ControlsFixture : public PlaySceneFixture {
public:
    PlayControls* controls() const { return layer->getPlayControls(); }

protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        engine::WindowControl::resetStandIn();
    }
    void TearDown() override {
        engine::Gamepad::destroyInstance();
        engine::WindowControl::resetStandIn();
        PlaySceneFixture::TearDown();
    }

    void start() {
        ASSERT_NE(startPlayScene(), nullptr);
        app.advance(0.5);
        ASSERT_NE(controls(), nullptr);
    }
    static engine::EventDispatcher* dispatcher() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    static void key(engine::KeyCode code) {
        dispatcher()->dispatchKey(code, true);
        dispatcher()->dispatchKey(code, false);
    }
    static void click(const engine::Vec2& at) {
        dispatcher()->dispatchTouch(engine::TouchPhase::Began, 0, at);
        dispatcher()->dispatchTouch(engine::TouchPhase::Ended, 0, at);
    }
    // A controller plugged in and one of its buttons pressed and let go.
    static void pad(engine::Gamepad::Button button) {
        engine::Gamepad* gamepad = engine::Gamepad::getInstance();
        gamepad->connect(1);
        gamepad->press(button);
        gamepad->release(button);
    }
    // The middle of a node, in world space.
    static engine::Vec2 middleOf(engine::Node* node) {
        engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    int coins() const { return GameData::getInstance()->getGameScore(); }
};
