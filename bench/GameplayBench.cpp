// Ten minutes of play on the headless clock: the real play scene with its sea, formations
// and bullet checks, and a scripted shooter firing five shots a second at the fish. Reports
// the wall time, game seconds per wall second (the target is at least 100) and the peak
// memory of the process. The "drawn" variant also builds every frame's batches for a
// renderer that draws nothing, to show what the scene traversal adds. Every run is seeded
// and starts from a fresh record at a fixed moment of the game's clock, so two runs (and the
// two variants) catch the same fish: "caught" is a check on the run, not a measurement.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "GameTeardown.h"
#include "ShootAtTheSea.h"
#include "app/AppDelegate.h"
#include "app/GameIdentity.h"
#include "app/LoadingLayer.h"
#include "data/GameClock.h"
#include "data/GameData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TextureCache.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/HeadlessApplication.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "fish/Fish.h"
#include "play/GameLayer.h"
#include "play/SpecialFishCycle.h"
#include "services/RandomSeed.h"
#include "services/Sound.h"
#include "weapons/PropManager.h"

namespace {

constexpr double kGameSeconds = 600;
constexpr double kShotInterval = 0.2;
constexpr int kCoinFloor = 1000;
constexpr int kCoinRefill = 1000000;
constexpr long kSeed = 2026;
// 2024-03-07 12:00 UTC: the day the daily features count from.
constexpr std::time_t kClockStart = 1709812800;

bool setUpGame() {
    GameIdentity::install();
    engine::UserDefault::setStoragePath("");
    GameClock::set(kClockStart);
    engine::AudioEngine::setInstance(std::make_unique<engine::NullAudioEngine>());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetsRoot(TIDECATCH_ASSET_DIR);
    AppDelegate::addResourceSearchPaths();
    Sound::getInstance()->initSound();
    srand48(kSeed);
    // The play scene seeds the generator again when it is entered: with the same seed.
    RandomSeed::setOverride(kSeed);
    GameLayer::resetRunForTests();
    SpecialFishCycle::getInstance()->reset();
    return LoadingLayer::loadAtlasFramesNow();
}

// Puts away what a run leaves, so that the next one starts as this one did.
void tearDownGame() {
    tearDownTheGame();
    PropManager::destroyInstance();
    engine::TextureCache::destroyInstance();
}

long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void playTenMinutes(benchmark::State& state, bool drawn) {
    for (auto _ : state) {
        if (!setUpGame()) {
            state.SkipWithError("the atlases did not load");
            return;
        }
        engine::NullRenderer renderer;
        engine::HeadlessApplication app;
        engine::Director* director = engine::Director::getInstance();
        if (drawn) {
            director->setRenderer(&renderer);
        }
        director->setDrawingEnabled(drawn);
        director->runWithScene(GameLayer::createScene());
        GameLayer* layer = AppDelegate::findGameLayer();
        if (!layer) {
            state.SkipWithError("no play scene");
            return;
        }
        int shots = 0;
        const auto start = std::chrono::steady_clock::now();
        for (double t = 0; t < kGameSeconds; t += kShotInterval) {
            if (GameData::getInstance()->getGameScore() < kCoinFloor) {
                GameData::getInstance()->setGameScore(kCoinRefill);
            }
            shootAtTheSea(layer, shots++);
            app.advance(kShotInterval);
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["wall_s"] = wall;
        state.counters["game_s_per_wall_s"] = kGameSeconds / wall;
        state.counters["shots"] = shots;
        state.counters["caught"] = layer->getPlayTally().fishCaught;
        state.counters["peak_rss_MB"] = static_cast<double>(peakMemoryKb()) / 1024;

        director->setRenderer(nullptr);
        tearDownGame();
    }
}

void BM_TenMinutesOfPlay(benchmark::State& state) {
    playTenMinutes(state, false);
}
void BM_TenMinutesOfPlayDrawn(benchmark::State& state) {
    playTenMinutes(state, true);
}

BENCHMARK(BM_TenMinutesOfPlay)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TenMinutesOfPlayDrawn)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
