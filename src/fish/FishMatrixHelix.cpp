#include "fish/FishMatrixHelix.h"

#include "engine/actions/ActionInterval.h"
#include "fish/Helix.h"

namespace {

constexpr int WAVES = 2;
constexpr int FISH_PER_WAVE = 60;
// Seconds between one fish and the next, and from the first wave to the second.
constexpr float ENTRY_GAP = 0.5f;
constexpr float SECOND_WAVE_DELAY = 35;
constexpr engine::Vec2 CENTRE{480, 270};
constexpr float SPIRAL_SECONDS = 30;
constexpr float START_RADIUS = 10;
constexpr float END_RADIUS = 580;
constexpr float RELEASE_SECONDS = 5;

}  // namespace

FishMatrixHelix* FishMatrixHelix::create(IFishSea* layer) {
    return createMatrix<FishMatrixHelix>(layer);
}

bool FishMatrixHelix::initMatrix(IFishSea* layer) {
    if (!FishMatrix::initMatrix(layer)) {
        return false;
    }
    for (int wave = 0; wave < WAVES; ++wave) {
        for (int i = 0; i < FISH_PER_WAVE; ++i) {
            makeFigureFish(Fish::FISH_3, ENTRY_GAP * i + SECOND_WAVE_DELAY * wave,
                           Helix::create(SPIRAL_SECONDS, CENTRE, START_RADIUS, END_RADIUS, 0));
        }
    }
    return true;
}

void FishMatrixHelix::stop(float /*dt*/) {
    releaseSeaFish(RELEASE_SECONDS, true);
    removeFromParent();
}
