#include <gtest/gtest.h>

#include <cmath>

#include "PlaySceneFixture.h"
#include "app/LoadingLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

class LoadingLayerTest : public PlaySceneFixture {
protected:
    LoadingLayer* startLoading() {
        engine::Scene* scene = LoadingLayer::createScene(1);
        EXPECT_EQ(scene->getChildren().size(), 1u);
        loading = dynamic_cast<LoadingLayer*>(scene->getChildren().front());
        engine::Director::getInstance()->runWithScene(scene);
        return loading;
    }

    // Steps the clock until the test holds or `seconds` have passed.
    template <typename Test>
    bool within(double seconds, Test test) {
        for (double t = 0; t < seconds; t += 0.05) {
            if (test()) {
                return true;
            }
            app.advance(0.05);
        }
        return test();
    }

    LoadingLayer* loading = nullptr;
};

TEST_F(LoadingLayerTest, TheBarCountsTheAtlasesThenThePlaySceneFollows) {
    ASSERT_NE(startLoading(), nullptr);
    EXPECT_FLOAT_EQ(loading->getPercent(), 0);
    // Each atlas moves the bar a fifth of the way, one after the other.
    float last = 0;
    ASSERT_TRUE(within(10, [&] {
        float now = loading->getPercent();
        EXPECT_TRUE(now == last || std::abs(now - last - 20) < 0.01f) << last << " -> " << now;
        last = now;
        return now >= 100;
    }));
    for (int i = 0; i < LoadingLayer::ATLAS_COUNT; ++i) {
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(
            std::string("image/") + LoadingLayer::atlasName(i) + ".plist"))
            << LoadingLayer::atlasName(i);
    }
    EXPECT_TRUE(within(2, [] { return AppDelegate::findGameLayer() != nullptr; }));
}

TEST_F(LoadingLayerTest, TheFallbackLoadsEverythingAndALateCompletionStartsNoSecondScene) {
    ASSERT_NE(startLoading(), nullptr);
    loading->AllLoading(0);
    loading->pvrPlistImageAsyncCallback(nullptr);  // a load that arrives after the switch
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("cannon_1.png"),
              nullptr);
    ASSERT_TRUE(within(1, [] { return AppDelegate::findGameLayer() != nullptr; }));
    GameLayer* first = AppDelegate::findGameLayer();
    app.advance(1);
    EXPECT_EQ(AppDelegate::findGameLayer(), first);
}

}  // namespace
