#pragma once

#include <gtest/gtest.h>

#include "PlaySceneFixture.h"
#include "engine/scene/SpriteBatchNode.h"
#include "fish/GameRandom.h"
#include "weapons/Bullet.h"

// The play scene with its frame loop stopped and the sea emptied: the tests place fish and
// bullets themselves and run the bullet check by hand.
class StillSeaFixture : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        ASSERT_NE(startPlayScene(), nullptr);
        app.advance(0.5);
        layer->unscheduleAllCallbacks();
        for (Fish* fish : layer->getFishes()->snapshot()) {
            fish->removeFromParent();
        }
        layer->getFishes()->clear();
        for (Bullet* bullet : layer->getBullets()->snapshot()) {
            bullet->removeSelf();
        }
        GameRandom::clearQueue();
        data()->setGameScore(1000);
    }

    void TearDown() override {
        GameRandom::clearQueue();
        PlaySceneFixture::TearDown();
    }

    static GameData* data() { return GameData::getInstance(); }

    Fish* placeFish(Fish::FishType kind, const engine::Vec2& at) {
        Fish* fish = Fish::createSpecificFish(layer, kind, false, 1);
        EXPECT_NE(fish, nullptr);
        fish->setPosition(at);
        layer->getBatchNodeFish()->addChild(fish);
        layer->getFishes()->pushBack(fish);
        return fish;
    }

    bool inSea(Fish* fish) const { return layer->getFishes()->contains(fish); }
};
