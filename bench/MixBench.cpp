// The loudness of the busiest play: a minute of rapid fire at the fish with the music, in the
// real play scene, mixed by SDL_mixer into SDL's disk audio driver in step with the headless
// clock. Reports the peak of the mix (of full scale), the share of samples and of 100 ms
// blocks at full scale (the target for both is 0), and the wall time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "RapidFireRun.h"
#include "app/AppDelegate.h"
#include "app/LoadingLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/SpriteFrameCache.h"
#include "services/RandomSeed.h"
#include "services/Sound.h"

namespace {

constexpr double kGameSeconds = 60;

void BM_RapidFireMix(benchmark::State& state) {
    for (auto _ : state) {
        engine::UserDefault::setStoragePath("");
        engine::FileUtils::getInstance()->setAssetsRoot(TIDECATCH_ASSET_DIR);
        AppDelegate::addResourceSearchPaths();
        RapidFireRun run;
        if (!run.open()) {
            state.SkipWithError("SDL's disk audio driver did not open");
            return;
        }
        Sound::getInstance()->initSound();
        srand48(2026);
        RandomSeed::setOverride(2026);  // the same sea every run
        if (!LoadingLayer::loadAtlasFramesNow()) {
            state.SkipWithError("the atlases did not load");
            return;
        }
        engine::HeadlessApplication app;
        engine::Director::getInstance()->setDrawingEnabled(false);
        engine::Director::getInstance()->runWithScene(GameLayer::createScene());
        GameLayer* layer = AppDelegate::findGameLayer();
        if (!layer) {
            state.SkipWithError("no play scene");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        RapidFireRun::Result result = run.play(app, layer, kGameSeconds);
        state.counters["wall_s"] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["peak"] = result.mix.peak;
        state.counters["clipped_samples_pct"] = result.mix.clippedShare * 100;
        state.counters["clipped_blocks_pct"] = result.mix.clippedBlockShare * 100;
        state.counters["shots"] = result.shots;
        state.counters["in_step"] = result.inStep ? 1 : 0;

        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::AutoreleasePool::getInstance()->clear();
        engine::AudioEngine::destroyInstance();
    }
}

BENCHMARK(BM_RapidFireMix)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
