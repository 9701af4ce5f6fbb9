/*
 * Checks touch handling and looks of Button, and the toggling of CheckBox. The fixture puts a
 * button over a layer that counts touches, so a case can tell a swallowed touch from one that
 * passed through. Touches are sent at fixed points, and the button's listeners record events and
 * clicks for comparison. Looks are checked by running a frame and reading the drawn vertices,
 * since a scale or picture set on a renderer shows there after drawing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "engine/core/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Scale9Sprite.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::CheckBox;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr Vec2 kCentre{100, 100};  // the button covers 90..110 x 95..105
constexpr Vec2 kOutside{300, 300};

// A layer under the button that records the touches that reach it.
class TouchRecorder : public Layer {
public:
    // Handed to the autorelease pool, so the layer has to be added to the scene before the pool
    // next drains.
    static TouchRecorder* create() {
        auto* layer = new TouchRecorder;
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Counts just the touches that get this far, and claims them by returning true.
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class ButtonTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The button below takes its picture by frame name, so the atlas has to be in the cache
        // first.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas/small.plist"));
        below = TouchRecorder::create();
        below->setTouchEnabled(true);
        scene->addChild(below);
        button = Button::create("plain.png", "", "", Widget::TextureResType::PLIST);
        button->setPosition(kCentre);
        button->addTouchEventListener([this](Ref* sender, TouchEventType type) {
            EXPECT_EQ(sender, button);
            events.push_back(type);
        });
        button->addClickEventListener([this](Ref*) { ++clicks; });
        // Order 1 puts the button above the recorder, so it is offered each touch first.
        scene->addChild(button, 1);
    }

    // The width of the first quad drawn in the next frame.
    float drawnWidth() {
        // A frame has to run first, or the vertices would still show the state before the last
        // touch.
        advance(1.0f / 60);
        std::vector<Vertex> v = drawnVertices();
        // The first two vertices of a quad are the ends of a horizontal edge, so their distance is
        // the drawn width, zoom included. With nothing drawn the width is 0.
        return v.size() >= 4 ? v[1].position.x - v[0].position.x : 0;
    }

    TouchRecorder* below = nullptr;
    Button* button = nullptr;
    std::vector<TouchEventType> events;
    int clicks = 0;
};

}  // namespace

TEST_F(ButtonTest, OnlyATouchEndedOnTheButtonActs) {
    struct Step {
        TouchPhase phase;
        Vec2 where;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<TouchEventType> events;
        int clicks;
    };
    using T = TouchEventType;
    // What counts is where the finger lifts: inside gives ENDED and a click, outside gives
    // CANCELED and none. Moves go on being reported outside the button, so sliding back makes it a
    // tap again. A touch that began elsewhere never belongs to the button, even if it ends on it.
    const Case cases[] = {
        {"tap",
         {{TouchPhase::Began, kCentre}, {TouchPhase::Ended, kCentre}},
         {T::BEGAN, T::ENDED},
         1},
        {"slide within",
         {{TouchPhase::Began, kCentre},
          {TouchPhase::Moved, {105, 101}},
          {TouchPhase::Ended, {105, 101}}},
         {T::BEGAN, T::MOVED, T::ENDED},
         1},
        {"slide off",
         {{TouchPhase::Began, kCentre},
          {TouchPhase::Moved, kOutside},
          {TouchPhase::Ended, kOutside}},
         {T::BEGAN, T::MOVED, T::CANCELED},
         0},
        {"off and back",
         {{TouchPhase::Began, kCentre},
          {TouchPhase::Moved, kOutside},
          {TouchPhase::Moved, kCentre},
          {TouchPhase::Ended, kCentre}},
         {T::BEGAN, T::MOVED, T::MOVED, T::ENDED},
         1},
        {"cancelled",
         {{TouchPhase::Began, kCentre}, {TouchPhase::Cancelled, kCentre}},
         {T::BEGAN, T::CANCELED},
         0},
        {"elsewhere", {{TouchPhase::Began, kOutside}, {TouchPhase::Ended, kCentre}}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's records last for the whole test, so they are emptied for each case.
        events.clear();
        clicks = 0;
        for (const Step& step : c.steps) {
            touch(step.phase, step.where);
        }
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(clicks, c.clicks);
        // However the touch ended, the pressed look must be gone.
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ButtonTest, SwallowsItsTouchesAndADisabledButtonLetsThemThrough) {
    tap(kCentre);
    EXPECT_EQ(below->began, 0);
    tap(kOutside);
    EXPECT_EQ(below->began, 1);

    // Disabling also takes away the bright look, and the next tap falls through to the layer.
    button->setEnabled(false);
    EXPECT_FALSE(button->isBright());
    tap(kCentre);
    EXPECT_TRUE(events.size() == 2);  // only the first tap's
    EXPECT_EQ(below->began, 2);

    button->setEnabled(true);
    button->setSwallowTouches(false);
    tap(kCentre);
    // The first tap and this one; the tap while disabled gave no click.
    EXPECT_EQ(clicks, 2);
    // With swallowing off, the button acts on the touch and the layer gets it as well: one
    // outside, one while disabled, and this one.
    EXPECT_EQ(below->began, 3);
}

TEST_F(ButtonTest, PressedZoomGrowsThePictureWhileHeld) {
    EXPECT_FLOAT_EQ(drawnWidth(), 20);
    // Without a pressed picture, the normal one zooms as the feedback of a press.
    touch(TouchPhase::Began, kCentre);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1.1f);
    // 20 units * 1.1 = 22.
    EXPECT_FLOAT_EQ(drawnWidth(), 22);
    touch(TouchPhase::Ended, kCentre);
    EXPECT_FLOAT_EQ(drawnWidth(), 20);

    // With a pressed picture: shown as it is, or zoomed with the pressed action on. The
    // pressed frame is trimmed to 16 of its 20 units.
    button->loadTexturePressed("turned.png", Widget::TextureResType::PLIST);
    touch(TouchPhase::Began, kCentre);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererClicked());
    // A pressed picture is feedback enough, so it isn't zoomed unless the pressed action is turned
    // on.
    EXPECT_FLOAT_EQ(button->getRendererClicked()->getScale(), 1);
    EXPECT_FLOAT_EQ(drawnWidth(), 16);
    touch(TouchPhase::Ended, kCentre);
    button->setPressedActionEnabled(true);
    touch(TouchPhase::Began, kCentre);
    EXPECT_FLOAT_EQ(button->getRendererClicked()->getScale(), 1.1f);
    // 17.6 comes from subtracting two positions near 100, which loses some float digits, so the
    // comparison allows a small difference.
    EXPECT_NEAR(drawnWidth(), 16 * 1.1f, 1e-4);
    // Sliding off releases the zoom; sliding back brings it again.
    touch(TouchPhase::Moved, kOutside);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
    EXPECT_FLOAT_EQ(drawnWidth(), 20);
    touch(TouchPhase::Moved, kCentre);
    EXPECT_NEAR(drawnWidth(), 16 * 1.1f, 1e-4);
    touch(TouchPhase::Ended, kCentre);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1);
}

TEST_F(ButtonTest, NotBrightShowsTheDisabledPictureOrDimsTheNormalOne) {
    // There is no disabled picture yet, so the normal one is drawn darker, with red and green
    // lowered alike.
    button->setBright(false);
    advance(1.0f / 60);
    std::vector<Vertex> v = drawnVertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_LT(v[0].color.r, 255);  // greyed
    EXPECT_EQ(v[0].color.r, v[0].color.g);

    button->loadTextureDisabled("turned.png", Widget::TextureResType::PLIST);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererDisabled());
    advance(1.0f / 60);
    v = drawnVertices();
    ASSERT_EQ(v.size(), 4u);
    // A disabled picture of its own is drawn in full colour, without the grey.
    EXPECT_EQ(v[0].color.r, 255);
    // A bright button that is disabled takes no touch but still looks normal.
    button->setEnabled(false);
    // Must come after setEnabled(false), which clears the bright state itself.
    button->setBright(true);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
    tap(kCentre);
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, AHandlerMayRemoveTheButton) {
    // Takes the place of the fixture's listener: with both in force a tap would record four
    // events, not two.
    button->addTouchEventListener([this](Ref*, TouchEventType type) {
        events.push_back(type);
        if (type == TouchEventType::ENDED) {
            // The scene lets go of the button while the button is still delivering the event, so
            // it has to outlive this call.
            button->removeFromParent();
        }
    });
    tap(kCentre);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(button->getParent(), nullptr);
    advance(1.0f / 60);  // the pool lets the button go
    tap(kCentre);
    // The first tap was swallowed by the button; the second finds it gone and reaches the layer.
    EXPECT_EQ(below->began, 1);
}

TEST_F(ButtonTest, CheckBoxTogglesOnATapThatEndsOnIt) {
    CheckBox* box = CheckBox::create("plain.png", "turned.png", Widget::TextureResType::PLIST);
    ASSERT_NE(box, nullptr);
    box->setPosition(Vec2(200, 100));
    // Away from the button, so taps on the box leave the button alone.
    scene->addChild(box, 2);
    std::vector<CheckBox::EventType> changes;
    box->addEventListener([&](Ref*, CheckBox::EventType type) { changes.push_back(type); });

    EXPECT_FALSE(box->getRendererFrontCross()->isVisible());
    tap(Vec2(200, 100));
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    touch(TouchPhase::Began, Vec2(200, 100));
    touch(TouchPhase::Ended, kOutside);  // lifted elsewhere: no change
    EXPECT_TRUE(box->isSelected());
    tap(Vec2(200, 100));
    EXPECT_FALSE(box->isSelected());
    // Two events for three touches: the one lifted outside changed nothing.
    EXPECT_EQ(changes, (std::vector<CheckBox::EventType>{CheckBox::EventType::SELECTED,
                                                         CheckBox::EventType::UNSELECTED}));
    // Listeners hear of the user's taps alone, so code that sets the box from a saved value
    // doesn't trigger its own handler.
    box->setSelected(true);  // by hand: no event
    EXPECT_EQ(changes.size(), 2u);
}
