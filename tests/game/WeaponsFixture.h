#pragma once

#include <gtest/gtest.h>

#include <string>

#include "PlaySceneFixture.h"
#include "data/GameData.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/io/TextureCache.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "play/GameLayer.h"
#include "play/PopupManager.h"
#include "weapons/Bullet.h"

// The play scene's lists and batches without its layout, timers or companions: enough for
// bullets, the cannon and the widgets to live in.
class BarePlayLayer : public GameLayer {
public:
    static BarePlayLayer* create() {
        auto* layer = new BarePlayLayer;
        layer->engine::Layer::init();
        layer->autorelease();
        layer->initBareLists();
        return layer;
    }

    // The bare layer skips the play scene's own entry and exit (music, timers, save).
    void onEnter() override { engine::Layer::onEnter(); }
    void onEnterTransitionDidFinish() override { engine::Layer::onEnterTransitionDidFinish(); }
    void onExit() override { engine::Layer::onExit(); }

protected:
    // The main batch (also the bullets' and the coins') and an empty bullet list.
    void initBareLists() {
        engine::SpriteBatchNode* batch =
            engine::SpriteBatchNode::create("image/Fish_Cannon_NormalUi.png", 29);
        addChild(batch, 3);
        setBatchNodeMain(batch);
        setBatchNodePao(batch);
        setBatchNodeCoin(batch);
        setBullets(BulletList::create());
    }
};

// The play scene fixture's set-up with a running scene that holds a bare play layer instead
// of the play scene, the cannon and number atlases loaded and a random seed of its own.
class WeaponsFixture : public PlaySceneFixture {
protected:
    WeaponsFixture() : PlaySceneFixture(20240307) {}

    void SetUp() override {
        PlaySceneFixture::SetUp();
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        EXPECT_TRUE(frames->addSpriteFramesWithFile("image/Fish_Cannon_NormalUi.plist"));
        EXPECT_TRUE(frames->addSpriteFramesWithFile("image/number.plist"));

        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        layer = BarePlayLayer::create();
        scene->addChild(layer);
        PopupManager::getInstance()->setGameLayer(layer);
    }

    void TearDown() override {
        PlaySceneFixture::TearDown();
        // Each weapons test starts without cached textures.
        engine::TextureCache::destroyInstance();
    }

    // Whole frames of 1/60 s until `seconds` of game time have passed since the start, or
    // for `seconds` more.
    void runTo(double seconds) {
        while (app.getTime() + 0.5 / 60 < seconds) {
            app.step();
        }
    }
    void runFor(double seconds) { runTo(app.getTime() + seconds); }

    // Replaces a frame of the cache with a plain one of the given size.
    static void putFrame(const std::string& name, int width, int height) {
        engine::Texture2D* texture =
            engine::Texture2D::createSolid(width, height, 255, 255, 255, 255);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, width, height)),
            name);
    }
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    // Effects asked for since the start (or the last clearRequests()), by file.
    size_t effectsPlayed(const std::string& file) const {
        size_t count = 0;
        for (const engine::AudioRequest& r : audio->getRequests()) {
            count += r.kind == engine::AudioRequest::Kind::PlayEffect && r.file == file;
        }
        return count;
    }
    // The player record as the store holds it now, with these coins and this level.
    static GameData* player(int coins, int level = 1) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey("m_score", coins);
        store->setIntegerForKey("m_cur_level", level);
        GameData::destroyInstance();
        return GameData::getInstance();
    }

    engine::Scene* scene = nullptr;
};
