/*
 * Drives a slider with touches and direct calls and checks what its handler is told. The fixture
 * registers solid pictures as sprite frames, builds the slider from their names and puts it in the
 * running scene. Its listener appends to two lists in step, so the tests compare whole sequences
 * of calls and not just the last state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "engine/core/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

class SliderTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SpriteFrameCache* frames = SpriteFrameCache::getInstance();
        // The frames are registered before create(), which is given their names and not picture
        // files.
        frames->addSpriteFrame(SpriteFrame::createWithTexture(
                                   Texture2D::createSolid(200, 20, 0, 0, 0), Rect(0, 0, 200, 20)),
                               "bar");
        frames->addSpriteFrame(SpriteFrame::createWithTexture(
                                   Texture2D::createSolid(190, 10, 0, 255, 0), Rect(0, 0, 190, 10)),
                               "fill");
        frames->addSpriteFrame(SpriteFrame::createWithTexture(
                                   Texture2D::createSolid(30, 30, 255, 255, 0), Rect(0, 0, 30, 30)),
                               "ball");
        slider = ui::Slider::create("bar", "fill", "ball", ui::Widget::TextureResType::PLIST);
        ASSERT_NE(slider, nullptr);
        slider->setAnchorPoint(Vec2::kAnchorBottomLeft);
        slider->setPosition(100, 100);  // the bar spans x 100..300, y 100..120
        slider->setTouchEnabled(true);
        slider->addEventListener([this](Ref*, ui::Slider::EventType type) {
            events.push_back(type);
            // The percent is read during the call, so seen[i] is the value the handler found at
            // events[i].
            seen.push_back(slider->getPercent());
        });
        scene->addChild(slider);
    }
    ui::Slider* slider = nullptr;
    std::vector<ui::Slider::EventType> events;
    std::vector<float> seen;
};

TEST_F(SliderTest, ADragSetsThePercentAlongTheBarAndTheKnobFollows) {
    // The percent is the distance along the 200 wide bar: (150 - 100) / 200 = 25, then 75, and x
    // 400 would give 150 but is held at 100. Leaving the bar upwards does not end the drag.
    touch(TouchPhase::Began, Vec2(150, 110));  // a quarter of the way
    touch(TouchPhase::Moved, Vec2(250, 130));  // three quarters, above the bar
    touch(TouchPhase::Moved, Vec2(400, 110));  // past the end
    touch(TouchPhase::Ended, Vec2(400, 110));
    EXPECT_EQ(seen, (std::vector<float>{25, 75, 100, 100}));
    EXPECT_EQ(events.back(), ui::Slider::EventType::DRAG_ENDED);
    // The knob's place is relative to the slider, so the right end is 200 and not the scene's 300.
    EXPECT_FLOAT_EQ(slider->getBall()->getPositionX(), 200);
    EXPECT_FLOAT_EQ(slider->getProgressBar()->getPercent(), 100);
}

TEST_F(SliderTest, ATouchBesideItDoesNothing) {
    touch(TouchPhase::Began, Vec2(150, 160));
    touch(TouchPhase::Ended, Vec2(150, 160));
    EXPECT_TRUE(events.empty());
}

TEST_F(SliderTest, AStepTellsTheHandlerButAQuietSetDoesNot) {
    slider->setPercent(50);
    EXPECT_TRUE(events.empty());
    // 50 + 5 gives 55, and 55 + 60 = 115 is cut to 100; the earlier setPercent(50) left no entry
    // in seen.
    slider->changePercentBy(5);
    slider->changePercentBy(60);  // kept within 100
    slider->changePercentBy(1);   // already at 100: no change, no call
    EXPECT_EQ(seen, (std::vector<float>{55, 100}));
}

}  // namespace
