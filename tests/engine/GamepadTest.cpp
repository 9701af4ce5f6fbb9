/*
 * Drives the Gamepad singleton by hand and checks both sides of it: the key events that reach a
 * keyboard listener, and what the pad itself reports about buttons, stick and use. The fixture's
 * listener appends presses and releases to two vectors, so a test can compare whole event
 * sequences. Pad and director are singletons, so both are destroyed after each test and no held
 * button or listener carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Gamepad.h"
#include "engine/core/KeyCode.h"

using namespace engine;

namespace {

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k) { pressed.push_back(k); };
        keys->onKeyReleased = [this](KeyCode k) { released.push_back(k); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
        pad = Gamepad::getInstance();
    }
    void TearDown() override {
        // The pad goes before the director, whose dispatcher carries its key events.
        Gamepad::destroyInstance();
        Director::destroyInstance();
    }
    Gamepad* pad = nullptr;
    std::vector<KeyCode> pressed;
    std::vector<KeyCode> released;
};

TEST_F(GamepadTest, ButtonsReachTheKeyListenersOncePerPressAndRelease) {
    pad->connect(7);
    pad->press(Gamepad::Button::A);
    pad->press(Gamepad::Button::A);  // held: no repeat
    pad->press(Gamepad::Button::Back);
    pad->release(Gamepad::Button::A);
    pad->release(Gamepad::Button::A);
    pad->release(Gamepad::Button::Y);  // never pressed
    // The second press of A, its second release and the release of Y change no state, so they send
    // nothing. Back arrives as KeyCode::BACK, not as a PAD_ code.
    EXPECT_EQ(pressed, (std::vector<KeyCode>{KeyCode::PAD_A, KeyCode::BACK}));
    EXPECT_EQ(released, (std::vector<KeyCode>{KeyCode::PAD_A}));
    EXPECT_TRUE(pad->isDown(Gamepad::Button::Back));
}

// press and setLeftStick take no controller id, so the connected controllers share one state. It
// outlives controller 1 and is cleared, with a release event for the held trigger, when the last
// one goes.
TEST_F(GamepadTest, TheLastControllerGoingLetsGoOfItsButtonsAndItsStick) {
    pad->connect(1);
    pad->connect(2);
    pad->press(Gamepad::Button::RightTrigger);
    pad->setLeftStick(1, 0);
    pad->disconnect(1);
    EXPECT_TRUE(pad->isDown(Gamepad::Button::RightTrigger));  // the other is still there
    pad->disconnect(2);
    EXPECT_FALSE(pad->isDown(Gamepad::Button::RightTrigger));
    EXPECT_EQ(released, (std::vector<KeyCode>{KeyCode::PAD_RIGHT_TRIGGER}));
    EXPECT_FLOAT_EQ(pad->getLeftStick().x, 0);
    EXPECT_FALSE(pad->isInUse());
}

TEST_F(GamepadTest, TheStickRestsInsideTheDeadZoneAndGrowsFromItsEdge) {
    struct Case {
        float x, y;
        float length;  // of the stick the game reads
        bool inUse;
    } cases[] = {
        {0, 0, 0, false},      {0.15f, 0.1f, 0, false},  // inside the dead zone
        {0.6f, 0, 0.5f, true},                           // half-way from the zone's edge to the rim
        {0, -1, 1, true},                                // the rim
        {0.9f, 0.9f, 1, true},  // a square pad's corner stays at full length
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // A fresh pad for each case, or use noted in one case could show up in the next.
        Gamepad::destroyInstance();
        pad = Gamepad::getInstance();
        pad->connect(1);
        pad->setLeftStick(c.x, c.y);
        EXPECT_NEAR(pad->getLeftStick().length(), c.length, 1e-4);
        EXPECT_EQ(pad->isInUse(), c.inUse);
    }
    // the direction is kept
    pad->setLeftStick(-0.8f, 0);
    EXPECT_LT(pad->getLeftStick().x, 0);
    EXPECT_FLOAT_EQ(pad->getLeftStick().y, 0);
}

TEST_F(GamepadTest, TheMouseOrAFingerEndsItsUseUntilItIsUsedAgain) {
    pad->press(Gamepad::Button::A);
    EXPECT_FALSE(pad->isInUse());  // no controller: nothing is in use
    pad->connect(3);
    // In use as soon as a controller connects after that press; a connected pad whose stick only
    // rests is not, as the dead zone cases show.
    EXPECT_TRUE(pad->isInUse());
    pad->noteOtherInput();
    EXPECT_FALSE(pad->isInUse());
    pad->press(Gamepad::Button::X);
    EXPECT_TRUE(pad->isInUse());
}

TEST_F(GamepadTest, EveryButtonHasAScriptName) {
    for (int i = 0; i < Gamepad::kButtonCount; ++i) {
        auto button = static_cast<Gamepad::Button>(i);
        Gamepad::Button back;
        // The round trip also rules out two buttons sharing a name. The assertion stops the test
        // before `back` could be read unset.
        ASSERT_TRUE(Gamepad::buttonNamed(Gamepad::nameOf(button), back)) << i;
        EXPECT_EQ(back, button);
    }
    Gamepad::Button unused;
    EXPECT_FALSE(Gamepad::buttonNamed("select", unused));
}

}  // namespace
