#pragma once

#include <memory>
#include <string>

#include "engine/io/TextureCache.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Texture2D;
namespace ui {
class LoadingBar;
}
}  // namespace engine

// The first scene of a run: a progress bar while the game's atlases load in the background,
// one after the other, then a fade into the play scene. A fallback finishes the loading
// synchronously if the background loads have not got through within 12 s.
class LoadingLayer : public engine::Layer {
public:
    static constexpr int kAtlasCount = 5;
    static constexpr float kFallbackSeconds = 12;

    static engine::Scene* createScene(int type);
    static LoadingLayer* createLoadingWithType(int type);
    bool init(int type);

    void onEnter() override;
    void onExit() override;

    // Starts the background load of the next atlas picture.
    void loading();
    void pvrPlistImageAsyncCallback(engine::Texture2D* texture);
    void AllLoading(float dt);
    void replaceScene(float dt);

    int getLoaded() const { return _loaded; }
    float getPercent() const;
    // The atlases of a type-1 loading scene, in loading order.
    static const char* atlasName(int index);
    // Its frame description, "image/<name>.plist".
    static std::string atlasPlist(int index);
    // Adds the frames of every atlas at once, logging each that fails; true when all loaded.
    static bool loadAtlasFramesNow();

private:
    LoadingLayer() = default;

    int _type = 0;
    int _total = 0;
    int _loaded = 0;
    bool _switching = false;  // the play scene has been asked for
    engine::ui::LoadingBar* _bar = nullptr;
    // Completions of loads still in flight are dropped once this is gone.
    std::shared_ptr<int> _receiver = std::make_shared<int>(0);
    engine::TextureCache::AsyncId _pending = 0;
};
