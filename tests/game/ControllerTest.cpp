#include <gtest/gtest.h>

#include <SDL.h>

#include "ControlsFixture.h"
#include "engine/core/EventListener.h"
#include "engine/platform/GameControllers.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Sprite.h"
#include "weapons/Cannon.h"

namespace {

using engine::KeyCode;
using engine::Vec2;

// A game controller made in SDL itself (a virtual joystick of the game-controller kind):
// its buttons and axes travel SDL's own way, as events, to the game.
class ControllerTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        ASSERT_TRUE(controllers()->start());
    }
    void TearDown() override {
        if (joystick) {
            SDL_JoystickClose(joystick);
        }
        controllers()->closeAll();
        SDL_Quit();
        ControlsFixture::TearDown();
    }
    static engine::GameControllers* controllers() { return engine::GameControllers::getInstance(); }
    static int rumbleCount;
    static int rumble(void*, Uint16, Uint16) {
        ++rumbleCount;
        return 0;
    }
    // Plugs the controller in.
    void attach() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Tidecatch test pad";
        desc.Rumble = &ControllerTest::rumble;
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(deviceIndex);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        pump();
    }
    void detach() {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(deviceIndex);
        pump();
    }
    // What the platform's event loop does each frame.
    static void pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            controllers()->handleEvent(event);
        }
    }
    void button(SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(joystick, b, 1);
        pump();
        SDL_JoystickSetVirtualButton(joystick, b, 0);
        pump();
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, a, value);
        pump();
    }
    GameData* data() const { return GameData::getInstance(); }

    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;
};
int ControllerTest::rumbleCount = 0;

TEST_F(ControllerTest, AControllerPluggedInIsUsedAndOneTakenOutIsLetGo) {
    start();
    engine::Sprite* crosshair = controls()->getCrosshair();
    ASSERT_NE(crosshair, nullptr);
    attach();
    EXPECT_EQ(controllers()->getOpenCount(), 1);
    EXPECT_TRUE(engine::Gamepad::getInstance()->isConnected());
    app.step();
    EXPECT_FALSE(crosshair->isVisible());  // connected, not yet used

    Vec2 start = controls()->getCrosshairPosition();
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // up
    app.advance(0.25);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Vec2 moved = controls()->getCrosshairPosition();
    EXPECT_GT(moved.x, start.x + 100);
    EXPECT_GT(moved.y, start.y + 100);
    EXPECT_TRUE(crosshair->isVisible());
    EXPECT_EQ(crosshair->getPosition(), moved);

    // the mouse takes over: the crosshair goes until the controller is used again
    click(Vec2(480, 500));
    app.step();
    EXPECT_FALSE(crosshair->isVisible());
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    app.step();
    EXPECT_TRUE(crosshair->isVisible());

    detach();
    app.step();
    EXPECT_EQ(controllers()->getOpenCount(), 0);
    EXPECT_FALSE(engine::Gamepad::getInstance()->isConnected());
    EXPECT_FALSE(crosshair->isVisible());
    // and back again
    attach();
    EXPECT_EQ(controllers()->getOpenCount(), 1);
}

// Each button of the controller does what its action says in the play scene.
TEST_F(ControllerTest, ButtonsAndTriggersPlayTheirActions) {
    engine::UserDefault::getInstance()->setIntegerForKey("m_cur_level", 9);
    engine::UserDefault::getInstance()->setIntegerForKey("cannon_type", 3);
    start();
    attach();
    Cannon* cannon = layer->getCannon();
    int backs = 0;
    auto* below = engine::EventListenerKeyboard::create();
    below->onKeyReleased = [&backs](KeyCode k) { backs += k == KeyCode::BACK; };
    dispatcher()->addEventListenerWithFixedPriority(below, 1);

    button(SDL_CONTROLLER_BUTTON_A);  // a shot at the crosshair
    EXPECT_EQ(layer->getPlayTally().shots, 1);
    EXPECT_EQ(cannon->getLastTarget(), controls()->getCrosshairPosition());
    app.advance(0.5);
    button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(cannon->getCannonType(), 2);
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(cannon->getCannonType(), 4);

    button(SDL_CONTROLLER_BUTTON_X);  // the bait, dropped with the next shot
    EXPECT_TRUE(layer->isBaitPending());
    EXPECT_EQ(data()->getFoodCount(), 1);
    button(SDL_CONTROLLER_BUTTON_Y);  // the bombs
    EXPECT_EQ(data()->getBombCount(), 0);
    button(SDL_CONTROLLER_BUTTON_B);  // the energy ball
    EXPECT_EQ(data()->getEnergyBallCount(), 0);
    EXPECT_TRUE(cannon->isEnergyBall());
    app.advance(2);
    button(SDL_CONTROLLER_BUTTON_A);  // its one shot drops the bait, the next fires it
    button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(layer->isBaitPending());
    app.advance(3);
    ASSERT_FALSE(cannon->isSpecailType());
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);  // the laser, the trigger pulled...
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000);  // ... not let go far enough to count
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    EXPECT_EQ(data()->getLaserCount(), 0);

    button(SDL_CONTROLLER_BUTTON_BACK);  // the back key
    EXPECT_EQ(backs, 1);
    button(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(layer->isGamePaused());
    button(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(layer->isGamePaused());
}

TEST_F(ControllerTest, TheLeftTriggerLocksAndTheRumbleReachesTheController) {
    start();
    attach();
    app.advance(3);
    ASSERT_GT(layer->getFishes()->size(), 0u);
    // the crosshair on a fish of the sea
    Fish* fish = *layer->getFishes()->begin();
    app.step();
    ASSERT_TRUE(controls()->lockOn(fish));
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);  // a lock trigger while locked releases
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    EXPECT_EQ(controls()->getLockedFish(), nullptr);

    rumbleCount = 0;
    EXPECT_TRUE(engine::Haptics::getInstance()->rumble(200));
    EXPECT_EQ(rumbleCount, 1);
}

}  // namespace
