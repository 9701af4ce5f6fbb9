/*
 * Runs the loading screen with a stepped clock and watches it hand over to the play scene. The
 * tests follow the normal path, where the bar grows atlas by atlas, then the fallback that loads
 * everything at once, and then the types that load nothing. The fixture keeps a plain pointer to
 * the loading layer, which is good only while its scene lives.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlaySceneFixture.h"
#include "app/LoadingLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LoadingBar.h"

namespace {

class LoadingLayerTest : public PlaySceneFixture {
protected:
    // Works for a first scene and for a later one, because a test may start several loading
    // screens in a row. The layer is taken from the scene's single child.
    LoadingLayer* startLoading(int type = 1) {
        engine::Scene* scene = LoadingLayer::createScene(type);
        EXPECT_EQ(scene->getChildren().size(), 1u);
        loading = dynamic_cast<LoadingLayer*>(scene->getChildren().front());
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(scene);
            app.advance(0.05);  // the replacement happens on the next frame
        } else {
            director->runWithScene(scene);
        }
        return loading;
    }

    // Steps the clock until the test holds or `seconds` have passed.
    template <typename Test>
    bool within(double seconds, Test test) {
        // The test is tried before each step, so a condition that already holds costs no game
        // time. A limit of 1 second allows about 20 steps.
        for (double t = 0; t < seconds; t += 0.05) {
            if (test()) {
                return true;
            }
            app.advance(0.05);
        }
        // One last try, as the final step may have made the condition true.
        return test();
    }

    LoadingLayer* loading = nullptr;
};

TEST_F(LoadingLayerTest, TheBarCountsTheAtlasesThenThePlaySceneFollows) {
    ASSERT_NE(startLoading(), nullptr);
    EXPECT_FLOAT_EQ(loading->getPercent(), 0);
    // Each atlas moves the bar a fifth of the way, one after the other.
    float last = 0;
    // Between two looks the bar may stand still or grow by 20, within rounding. Two atlases
    // counted in one step would give 40 and fail. The lambda also keeps the last value, so it has
    // to see the steps in order.
    ASSERT_TRUE(within(10, [&] {
        float now = loading->getPercent();
        EXPECT_TRUE(now == last || std::abs(now - last - 20) < 0.01f) << last << " -> " << now;
        last = now;
        return now >= 100;
    }));
    for (int i = 0; i < LoadingLayer::kAtlasCount; ++i) {
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(
            LoadingLayer::atlasPlist(i)))
            << LoadingLayer::atlasName(i);
    }
    EXPECT_TRUE(within(2, [] { return AppDelegate::findGameLayer() != nullptr; }));
}

// Two routes can end the loading: the fallback and the last atlas to arrive. Both are fired here,
// and the play scene must still be started once.
TEST_F(LoadingLayerTest, TheFallbackLoadsEverythingAndALateCompletionStartsNoSecondScene) {
    ASSERT_NE(startLoading(), nullptr);
    loading->AllLoading(0);
    loading->pvrPlistImageAsyncCallback(nullptr);  // a load that arrives after the switch
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("cannon_1.png"),
              nullptr);
    ASSERT_TRUE(within(1, [] { return AppDelegate::findGameLayer() != nullptr; }));
    GameLayer* first = AppDelegate::findGameLayer();
    // Leaves time for a second scene change to show; it would put another layer in place of the
    // first.
    app.advance(1);
    EXPECT_EQ(AppDelegate::findGameLayer(), first);
}

// From the second type on, a loading scene is already running, so startLoading() replaces it.
TEST_F(LoadingLayerTest, OnlyTypeOneLoadsAndMovesOn) {
    for (int type : {0, 2, -1}) {
        SCOPED_TRACE(type);
        ASSERT_NE(startLoading(type), nullptr);
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(loading->getChildren()
                                                              .front()
                                                              ->getChildByName("Node_LOAD")
                                                              ->getChildByName("LoadingBar_load"));
        ASSERT_NE(bar, nullptr);
        // Past the fallback too: the bar stays empty and the scene stays.
        app.advance(LoadingLayer::kFallbackSeconds + 2);
        EXPECT_EQ(loading->getLoaded(), 0);
        EXPECT_FLOAT_EQ(bar->getPercent(), 0);
        // The running scene is still the one that holds this loading layer.
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), loading->getParent());
        EXPECT_EQ(AppDelegate::findGameLayer(), nullptr);
    }
}

}  // namespace
