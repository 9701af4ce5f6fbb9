/*
 * Checks how an Animate picks a sprite's frame, on a scene whose sprite can show four frames cut
 * from one texture. Some cases start the action by hand and call update() with a fraction from 0
 * to 1. The others run it on a node and step the headless clock, so that elapsed time, removal at
 * the end and clones are covered too. Both ways read the outcome through shown(), which turns the
 * sprite's current picture back into an index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace engine;
using engine::test::LogCapture;

namespace {

// A sprite in the running scene and four frames of one texture.
class AnimateTest : public engine::test::ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        // The 64 by 16 texture is cut into four 16-unit squares, at x = 0, 16, 32 and 48.
        Texture2D* texture = Texture2D::createSolid(64, 16, 0, 128, 255);
        for (int i = 0; i < 4; ++i) {
            // Kept for the whole case, because the vector holds plain pointers that shown()
            // compares against after many frames have run.
            framesOfAnimation.push_back(
                keep(SpriteFrame::createWithTexture(texture, Rect(16.0f * i, 0, 16, 16))));
        }
        sprite = Sprite::createWithSpriteFrame(framesOfAnimation[0]);
        scene->addChild(sprite);
    }
    // The index of the frame the sprite shows, or -1.
    int shown() const {
        for (size_t i = 0; i < framesOfAnimation.size(); ++i) {
            if (sprite->isFrameDisplayed(framesOfAnimation[i])) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    Animation* animation(float delay, unsigned int loops = 1) {
        return Animation::createWithSpriteFrames(framesOfAnimation, delay, loops);
    }

    std::vector<SpriteFrame*> framesOfAnimation;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, TheFrameShownDependsOnTheTimeIntoTheAnimation) {
    struct Case {
        float t;  // fraction of the 0.4 s animation
        int frame;
    };
    // The index is the whole part of t * 4: 0.249 gives 0.996 and stays on frame 0, 0.6 gives 2.4
    // and shows frame 2. At t = 1 the product is 4, one past the end, so the last frame must hold.
    const Case cases[] = {{0, 0},    {0.1f, 0},  {0.249f, 0}, {0.25f, 1}, {0.5f, 2},
                          {0.6f, 2}, {0.75f, 3}, {0.99f, 3},  {1, 3}};
    Animate* animate = Animate::create(animation(0.1f));
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    animate->startWithTarget(sprite);
    for (const Case& c : cases) {
        animate->update(c.t);
        EXPECT_EQ(shown(), c.frame) << "t = " << c.t;
        EXPECT_EQ(animate->getCurrentFrameIndex(), c.frame);
    }
}

TEST_F(AnimateTest, FramesChangeOnTheFrameStepThatReachesTheirTime) {
    // 0.05 s a frame is three steps of 1/60 s.
    sprite->runAction(Animate::create(animation(0.05f)));
    // Step 3 lands on 0.05 s, the very edge of frame 1, so rounding must not leave the old frame
    // up for another step. The last frame is reached at step 9 and stays.
    const int expected[] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3};
    for (int step = 0; step < 12; ++step) {
        frames(1);
        EXPECT_EQ(shown(), expected[step]) << "step " << step + 1;
    }
    // Twelve steps make 0.2 s, the whole animation, so the action has ended and left the sprite.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsAndRepeatsStartOverFromTheFirstFrame) {
    Animate* twice = Animate::create(animation(0.1f, 2));
    EXPECT_FLOAT_EQ(twice->getDuration(), 0.8f);
    twice->startWithTarget(sprite);
    // 0.45 s is 0.05 s into the second loop, hence frame 0; 0.65 s is 0.25 s into it, hence frame
    // 2.
    twice->update(0.45f / 0.8f);
    EXPECT_EQ(shown(), 0);
    twice->update(0.65f / 0.8f);
    EXPECT_EQ(shown(), 2);
    twice->stop();

    sprite->runAction(Repeat::create(Animate::create(animation(0.1f)), 10000));
    frames(30);  // 0.5 s: the second round, frame 1
    EXPECT_EQ(shown(), 1);
}

TEST_F(AnimateTest, AnAnimationThatRestoresPutsTheOriginalFrameBackWhenItStops) {
    // The original comes from another texture, so it can't be mistaken for one of the four
    // animation frames.
    Texture2D* other = Texture2D::createSolid(8, 8, 255, 255, 255);
    SpriteFrame* original = SpriteFrame::createWithTexture(other, Rect(0, 0, 8, 8));
    sprite->setSpriteFrame(original);
    Animation* restoring = animation(0.1f);
    restoring->setRestoreOriginalFrame(true);
    Action* animate = sprite->runAction(Animate::create(restoring));
    // 0.2 s of 0.4 s: the action is stopped halfway, on frame 2, not at its natural end.
    frames(12);
    EXPECT_EQ(shown(), 2);
    sprite->stopAction(animate);
    EXPECT_TRUE(sprite->isFrameDisplayed(original));
}

TEST_F(AnimateTest, TheReversePlaysTheFramesBackwards) {
    Animate* backwards = Animate::create(animation(0.1f))->reverse();
    ASSERT_NE(backwards, nullptr);
    backwards->startWithTarget(sprite);
    // 0.1 * 4 falls in the first slot, which now holds frame 3; 0.8 * 4 = 3.2 falls in the last,
    // which holds frame 0.
    backwards->update(0.1f);
    EXPECT_EQ(shown(), 3);
    backwards->update(0.8f);
    EXPECT_EQ(shown(), 0);
    backwards->stop();
}

TEST_F(AnimateTest, BadInputIsLoggedAndHarmless) {
    LogCapture capture;
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    // The hole is at index 1; the message counts from one and calls it frame 2 of 2.
    std::vector<SpriteFrame*> withAHole = {framesOfAnimation[0], nullptr};
    EXPECT_EQ(Animation::createWithSpriteFrames(withAHole, 0.1f), nullptr);
    EXPECT_EQ(Animation::createWithSpriteFrames(framesOfAnimation, -1), nullptr);
    // A plain node has no frames to show.
    node->runAction(Animate::create(animation(0.1f)));
    // 0.5 s outlasts the 0.4 s animation, so the action must also have left the node by then.
    frames(30);
    std::string logged = capture.stop();
    EXPECT_NE(logged.find("Animate: no animation"), std::string::npos);
    EXPECT_NE(logged.find("frame 2 of 2 is missing"), std::string::npos);
    EXPECT_NE(logged.find("not a time"), std::string::npos);
    EXPECT_NE(logged.find("Animate: the target node is not a sprite"), std::string::npos);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, AnAnimationIsSharedByItsClones) {
    Animation* swim = animation(0.1f);
    Animate* first = Animate::create(swim);
    // Kept because twelve frames pass before anything runs the clone.
    Animate* second = keep(first->clone());
    EXPECT_EQ(second->getAnimation(), swim);
    Sprite* other = Sprite::createWithSpriteFrame(framesOfAnimation[0]);
    scene->addChild(other);
    sprite->runAction(first);
    frames(12);
    other->runAction(second);
    frames(6);
    // The first has run 18 steps, 0.3 s, and the second 6 steps, 0.1 s: the animation is shared
    // but each action keeps its own time.
    EXPECT_EQ(shown(), 3);
    EXPECT_TRUE(other->isFrameDisplayed(framesOfAnimation[1]));
}

}  // namespace
