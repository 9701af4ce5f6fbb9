/*
 * Loads the atlases through a chain of timers and callbacks, then fades to the play scene.
 * onEnter() sets two timers: one for loading(), which requests a picture whose callback adds the
 * frames and schedules loading() again, and one for AllLoading(), which loads everything at once
 * if the chain is too slow. Both ways end in replaceScene(), where _switching lets only the first
 * through. _loaded counts the atlases done and is also the index of the next; a type other than 1
 * loads no pictures in the background and never switches.
 */
#include "app/LoadingLayer.h"

#include <string>

#include "data/TextTable.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/io/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "play/GameLayer.h"
#include "services/Sound.h"

namespace {

// _loaded indexes this list, so its order is the loading order. A longer list needs a larger
// kAtlasCount to compile; a shorter one leaves null entries at the end.
constexpr const char* kAtlases[LoadingLayer::kAtlasCount] = {"Dialog", "Fish_Cannon_NormalUi",
                                                             "Fish1", "Lottery", "exchangeFare"};
constexpr const char* kLayoutFile = "ccsResources/LoadingLayer.csb";
constexpr float kGapSeconds = 0.1f;
constexpr float kPauseAtFullSeconds = 0.5f;
constexpr float kFadeSeconds = 0.2f;

}  // namespace

const char* LoadingLayer::atlasName(int index) {
    return index >= 0 && index < kAtlasCount ? kAtlases[index] : "";
}

std::string LoadingLayer::atlasPlist(int index) {
    return std::string("image/") + atlasName(index) + ".plist";
}

bool LoadingLayer::loadAtlasFramesNow() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    bool all = true;
    for (int i = 0; i < kAtlasCount; ++i) {
        if (!frames->addSpriteFramesWithFile(atlasPlist(i))) {
            engine::log("LoadingLayer: the frames of %s did not load", atlasPlist(i).c_str());
            all = false;
        }
    }
    return all;
}

engine::Scene* LoadingLayer::createScene(int type) {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, but an empty one.
    if (LoadingLayer* layer = createLoadingWithType(type)) {
        scene->addChild(layer);
    }
    return scene;
}

LoadingLayer* LoadingLayer::createLoadingWithType(int type) {
    auto* layer = new LoadingLayer;
    return engine::finishCreate(layer, layer->init(type));
}

bool LoadingLayer::init(int type) {
    if (!Layer::init()) {
        return false;
    }
    _type = type;
    // For other types the total is 0, so loading() returns at once and the percentage stays at 0.
    _total = type == 1 ? kAtlasCount : 0;
    _loaded = 0;
    if (engine::Node* root = engine::ui::LayoutLoader::createNode(kLayoutFile)) {
        addChild(root);
        if (engine::Node* node = root->getChildByName("Node_LOAD")) {
            _bar = dynamic_cast<engine::ui::LoadingBar*>(node->getChildByName("LoadingBar_load"));
            // The layout holds the Chinese line; the player's language has its own.
            if (auto* tip = dynamic_cast<engine::ui::Text*>(node->getChildByName("Text_loading"))) {
                tip->setString(tr("loading.text"));
            }
        }
    }
    // _bar is null when a node is missing and also when the child is of another class, so each use
    // of it is guarded.
    if (!_bar) {
        engine::log("LoadingLayer: %s has no LoadingBar_load; loading goes on without a bar",
                    kLayoutFile);
    } else {
        _bar->setPercent(0);
    }
    return true;
}

float LoadingLayer::getPercent() const {
    // The cast comes before the division, which would otherwise be done in integers: 2 of 5 gives
    // 40, not 0.
    return _total > 0 ? static_cast<float>(_loaded) / _total * 100.0f : 0.0f;
}

void LoadingLayer::onEnter() {
    Layer::onEnter();
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    Sound::getInstance()->playMusic("BGMusic0.mp3");
    scheduleOnce([this](float) { loading(); }, kGapSeconds, "loading");
    // The time runs from entering the scene, not from the last atlas, so slow but steady loading
    // is overtaken as well.
    scheduleOnce([this](float dt) { AllLoading(dt); }, kFallbackSeconds, "AllLoading");
}

void LoadingLayer::onExit() {
    // A load still in flight completes into nothing.
    if (_pending) {
        engine::TextureCache::getInstance()->cancelImageAsync(_pending);
        _pending = 0;
    }
    Layer::onExit();
}

void LoadingLayer::loading() {
    if (_type != 1 || _loaded >= _total || _switching) {
        return;
    }
    std::string image = std::string("image/") + kAtlases[_loaded] + ".png";
    // The callback captures a bare this. The weak pointer expires together with the layer, and the
    // cache then drops the completion instead of calling into a deleted object.
    std::weak_ptr<const void> receiver = _receiver;
    _pending = engine::TextureCache::getInstance()->addImageAsync(
        image, [this](engine::Texture2D* texture) { pvrPlistImageAsyncCallback(texture); },
        receiver);
}

void LoadingLayer::pvrPlistImageAsyncCallback(engine::Texture2D* texture) {
    // This load is done, so onExit() must not try to cancel it.
    _pending = 0;
    if (_type != 1 || _switching || _loaded >= _total) {
        return;
    }
    const std::string plist = atlasPlist(_loaded);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Without a texture the frames are requested by the plist alone. An atlas that fails is logged
    // and still counted below; otherwise the chain would stop at it.
    bool added = texture ? frames->addSpriteFramesWithFile(plist, texture)
                         : frames->addSpriteFramesWithFile(plist);
    if (!added) {
        engine::log("LoadingLayer: the frames of %s did not load", plist.c_str());
    }
    ++_loaded;
    if (_bar) {
        _bar->setPercent(getPercent());
    }
    // With five atlases the bar moves in steps of 20. After the last one it rests at 100 for half
    // a second, and the fallback timer may still fire during that pause.
    if (_loaded == _total) {
        scheduleOnce([this](float dt) { replaceScene(dt); }, kPauseAtFullSeconds, "replaceScene");
    } else {
        stopAllActions();
        scheduleOnce([this](float) { loading(); }, kGapSeconds, "loading");
    }
}

void LoadingLayer::AllLoading(float dt) {
    if (_switching) {
        return;
    }
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    // Goes through all atlases, including those the chain has already added. _loaded and the bar
    // stay as they are, and a failed atlas does not hold up the switch.
    loadAtlasFramesNow();
    replaceScene(dt);
}

void LoadingLayer::replaceScene(float) {
    stopAllActions();
    // Only once: the fallback and a late completion must not start a second play scene.
    if (_switching || _type != 1) {
        return;
    }
    _switching = true;
    // This layer lives on through the first half of the fade, so its timers would otherwise keep
    // running.
    unschedule("loading");
    unschedule("AllLoading");
    unschedule("replaceScene");
    // The play scene is built half-way through the fade, when this scene has gone: its
    // pictures leave memory before the play scene's come.
    engine::Director::getInstance()->replaceScene(
        [] {
            engine::TextureCache::getInstance()->removeUnusedTextures();
            engine::Scene* play = GameLayer::createScene();
            if (!play) {
                // A black window that plays nothing would say less than this line and the
                // exit code.
                engine::log(
                    "LoadingLayer: the play scene cannot be built (see the line above); the "
                    "game ends");
                engine::Director::getInstance()->end(1);
            }
            return play;
        },
        kFadeSeconds);
}
