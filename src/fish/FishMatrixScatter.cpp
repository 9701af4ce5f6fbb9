/*
 * Gives each fish a delay shared by its burst and a straight flight at its own angle, so the
 * timing and the starburst are fixed when the formation is made. No fish needs sending off at the
 * end, and stop() only removes the formation.
 */
#include "fish/FishMatrixScatter.h"

#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "fish/FormationFacing.h"
#include "fish/GameRandom.h"
#include "fish/MoveFromBy.h"

namespace {

// The kinds a burst is drawn from.
constexpr Fish::FishType kBurstKinds[] = {
    Fish::FISH_6, Fish::FISH_2, Fish::FISH_9,  Fish::FISH_3,      Fish::FISH_1,
    Fish::FISH_4, Fish::FISH_8, Fish::FISH_10, Fish::RICHES_FISH, Fish::FISH_5,
};

// The last burst leaves at 14 * 0.8 = 11.2 s and has flown its 5 s by 16.2 s, inside the
// formation's 20 s.
constexpr int kBursts = 15;
constexpr int kFishPerBurst = 10;
// Seconds between one burst and the next.
constexpr float kBurstGap = 0.8f;
constexpr engine::Vec2 kCentre{480, 270};
constexpr float kFlightSeconds = 5;
constexpr double kFlightDistance = 700;

}  // namespace

FishMatrixScatter* FishMatrixScatter::create(IFishSea* layer) {
    return createMatrix<FishMatrixScatter>(layer);
}

bool FishMatrixScatter::initMatrix(IFishSea* layer) {
    if (!FishMatrix::initMatrix(layer)) {
        return false;
    }
    for (int burst = 0; burst < kBursts; ++burst) {
        // Drawn once per burst, so its ten fish are of one kind.
        const Fish::FishType kind =
            kBurstKinds[GameRandom::below(static_cast<long>(std::size(kBurstKinds)))];
        // The running angle adds a growing step, so four directions of a burst carry two
        // fish each: i + 0, 36, 108, 216, 0, 180, 36, 288, 216 and 180 degrees.
        int angle = burst;
        for (int j = 0; j < kFishPerBurst; ++j) {
            angle = (angle + 36 * j) % 360;
            Fish* fish = makeFish(kind);
            if (!fish) {
                continue;
            }
            fish->setPosition(kFormationWaitingPoint);
            // The picture faces left at rotation 0, so a flight at 0 degrees (right) needs 180 and
            // one at 90 degrees (up) needs 90.
            fish->setRotation(static_cast<float>(180 - angle));
            const double radians = angle * (2 * M_PI / 360);
            const engine::Vec2 flight(static_cast<float>(kFlightDistance * std::cos(radians)),
                                      static_cast<float>(kFlightDistance * std::sin(radians)));
            Fish::ActionList* path = Fish::ActionList::create();
            path->pushBack(engine::DelayTime::create(kBurstGap * burst));
            path->pushBack(MoveFromBy::create(kFlightSeconds, kCentre, flight));
            fish->setPathActions(path);
        }
    }
    return true;
}

void FishMatrixScatter::stop(float /*dt*/) {
    removeFromParent();
}
