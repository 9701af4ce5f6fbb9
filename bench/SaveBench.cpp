// What saving the player record costs a frame in the densest sea: a fish formation on
// screen (matrix mode), a shot every frame so that the coins change all the time, and the
// record saved as the game saves it (within 2 s of game time, handed to the store's
// background writer, committed to a real file) against the same run with no saves at all.
// Both runs play the same seeded sea, in turns, and report the 99th-percentile frame time
// (the target: saving adds no more than 1 ms to it) and what the frames that hand a save
// over cost.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShootAtTheSea.h"
#include "app/AppDelegate.h"
#include "app/LoadingLayer.h"
#include "data/GameData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/HeadlessApplication.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "fish/Fish.h"
#include "play/GameLayer.h"
#include "services/RandomSeed.h"
#include "services/Sound.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kMeasuredFrames = 3600;  // a minute of the formation
constexpr double kLongestWait = 400;   // seconds of play until a formation comes
constexpr int kCoinFloor = 1000;
constexpr int kCoinRefill = 1000000;

struct Sea {
    std::vector<double> frameMs;
    int fish = 0;                     // at the end of the measured frames
    int saves = 0;                    // records handed to the disk while measured
    std::vector<double> saveFrameMs;  // the frames that handed one over
};

// Plays until a formation is on screen, then times kMeasuredFrames frames.
bool playTheDenseSea(bool saving, const std::string& dataDir, Sea& sea) {
    std::filesystem::remove_all(dataDir);
    engine::UserDefault::setStoragePath(dataDir);
    engine::AudioEngine::setInstance(std::make_unique<engine::NullAudioEngine>());
    engine::FileUtils::getInstance()->setAssetsRoot(TIDECATCH_ASSET_DIR);
    AppDelegate::addResourceSearchPaths();
    Sound::getInstance()->initSound();
    // The same sea every time: the play scene reseeds with this when it is entered.
    srand48(2026);
    RandomSeed::setOverride(2026);
    GameLayer::resetRunForTests();
    if (!LoadingLayer::loadAtlasFramesNow()) {
        return false;
    }
    engine::HeadlessApplication app;
    engine::Director* director = engine::Director::getInstance();
    // Every frame builds its batches, as a window's does, for a renderer that draws nothing.
    engine::NullRenderer renderer;
    director->setRenderer(&renderer);
    director->setDrawingEnabled(true);
    director->runWithScene(GameLayer::createScene());
    GameLayer* layer = AppDelegate::findGameLayer();
    if (!layer) {
        return false;
    }
    GameData* data = GameData::getInstance();
    int shots = 0;
    for (double t = 0; t < kLongestWait && !layer->isMatrixMode(); t += 0.5) {
        app.advance(0.5);
    }
    bool dense = layer->isMatrixMode();
    using Clock = std::chrono::steady_clock;
    for (int frame = 0; dense && frame < kMeasuredFrames; ++frame) {
        if (data->getGameScore() < kCoinFloor) {
            data->setGameScore(kCoinRefill);
        }
        const auto start = Clock::now();
        shootAtTheSea(layer, shots++);
        app.step();
        bool saved = false;
        if (saving) {
            const bool due = data->isSaveDue();
            data->update(static_cast<float>(kFrame));
            saved = due && !data->isSaveDue();
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        sea.frameMs.push_back(ms);
        if (saved) {
            ++sea.saves;
            sea.saveFrameMs.push_back(ms);
        }
    }
    sea.fish = layer->getFishes() ? static_cast<int>(layer->getFishes()->size()) : 0;
    engine::UserDefault::getInstance()->waitForBackgroundWrites();
    director->setRenderer(nullptr);
    engine::Director::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::AutoreleasePool::getInstance()->clear();
    GameData::destroyInstance();
    engine::UserDefault::destroyInstance();
    return dense;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void BM_SavingInTheDensestSea(benchmark::State& state) {
    engine::setLogToStderr(false);
    char pattern[] = "/tmp/tidecatch-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern) ? pattern : "/tmp/tidecatch-bench";
    for (auto _ : state) {
        // In turns, twice each, so that neither side has the machine to itself.
        Sea without, with;
        for (int round = 0; round < 2; ++round) {
            Sea plain, saved;
            if (!playTheDenseSea(false, folder + "/plain", plain) ||
                !playTheDenseSea(true, folder + "/saved", saved)) {
                state.SkipWithError("no formation came");
                return;
            }
            without.frameMs.insert(without.frameMs.end(), plain.frameMs.begin(),
                                   plain.frameMs.end());
            with.frameMs.insert(with.frameMs.end(), saved.frameMs.begin(), saved.frameMs.end());
            with.fish = saved.fish;
            with.saves += saved.saves;
            with.saveFrameMs.insert(with.saveFrameMs.end(), saved.saveFrameMs.begin(),
                                    saved.saveFrameMs.end());
        }
        const double p99Without = percentile(without.frameMs, 0.99);
        const double p99With = percentile(with.frameMs, 0.99);
        state.counters["p99_ms_baseline"] = p99Without;
        state.counters["p99_ms_saving"] = p99With;
        state.counters["p99_ratio"] = p99Without > 0 ? p99With / p99Without : 0;
        state.counters["p99_added_ms"] = p99With - p99Without;
        state.counters["max_ms_saving"] = percentile(with.frameMs, 1.0);
        // The saves are fewer than one frame in a hundred: what a frame that hands one over
        // costs, against the baseline's typical frame, says the rest.
        state.counters["median_ms_baseline"] = percentile(without.frameMs, 0.5);
        state.counters["median_ms_save_frames"] = percentile(with.saveFrameMs, 0.5);
        state.counters["max_ms_save_frames"] = percentile(with.saveFrameMs, 1.0);
        state.counters["fish"] = with.fish;
        state.counters["saves"] = with.saves;
        state.counters["frames"] = static_cast<double>(with.frameMs.size());
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_SavingInTheDensestSea)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
