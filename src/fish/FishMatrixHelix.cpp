/*
 * Fills the formation with fish that differ only in their delay: each waits out of sight, then
 * follows the same spiral, and those left at the end are sent straight on.
 */
#include "fish/FishMatrixHelix.h"

#include "engine/actions/ActionInterval.h"
#include "fish/Helix.h"

namespace {

constexpr int kWaves = 2;
constexpr int kFishPerWave = 60;
// Seconds between one fish and the next, and from the first wave to the second.
constexpr float kEntryGap = 0.5f;
// The first wave enters from 0 to 29.5 s, the second from 35 to 64.5 s. Fish that enter after 40 s
// are still on their 30 s spiral when the formation stops at 70 s.
constexpr float kSecondWaveDelay = 35;
constexpr engine::Vec2 kCentre{480, 270};
constexpr float kSpiralSeconds = 30;
constexpr float kStartRadius = 10;
constexpr float kEndRadius = 580;
constexpr float kReleaseSeconds = 5;

}  // namespace

FishMatrixHelix* FishMatrixHelix::create(IFishSea* layer) {
    return createMatrix<FishMatrixHelix>(layer);
}

bool FishMatrixHelix::initMatrix(IFishSea* layer) {
    if (!FishMatrix::initMatrix(layer)) {
        return false;
    }
    for (int wave = 0; wave < kWaves; ++wave) {
        for (int i = 0; i < kFishPerWave; ++i) {
            makeFigureFish(Fish::FISH_3, kEntryGap * i + kSecondWaveDelay * wave,
                           Helix::create(kSpiralSeconds, kCentre, kStartRadius, kEndRadius, 0));
        }
    }
    return true;
}

void FishMatrixHelix::stop(float /*dt*/) {
    releaseSeaFish(kReleaseSeconds, true);
    removeFromParent();
}
