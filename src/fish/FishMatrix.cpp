/*
 * Picks a formation by type and holds the steps that the kinds share from start to end. Each
 * kind's initMatrix() runs the one here first, because makeFish() needs the play scene and the
 * empty list it sets up. goFishMatrix() then starts a timer that calls the kind's own stop(),
 * which ends in removeFromParent(). The figure formations first call releaseSeaFish(), which gives
 * the fish in the sea a last straight path.
 */
#include "fish/FishMatrix.h"

#include <cmath>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "fish/FishMatrixCircle.h"
#include "fish/FishMatrixEllipse.h"
#include "fish/FishMatrixHelix.h"
#include "fish/FishMatrixRank.h"
#include "fish/FishMatrixScatter.h"
#include "fish/FormationFacing.h"
#include "fish/GameRandom.h"
#include "fish/IFishSea.h"

namespace {

// Seconds until each formation stops, by FishMatrix_Type.
constexpr float kMatrixDurations[FishMatrix::kMatrixTypeCount] = {
    70,  // helix
    60,  // rank
    40,  // circle
    20,  // scatter
    30,  // ellipse
};

// The timer is set and cancelled by this one key; with a different key the cancel would miss it.
const char* const kStopTimer = "FishMatrix::stop";

// How far a released fish flies on.
constexpr double kReleaseDistance = 700;

}  // namespace

FishMatrix::~FishMatrix() = default;

FishMatrix* FishMatrix::create(IFishSea* layer, FishMatrix_Type type) {
    // MATRIX_RANDOM equals kMatrixTypeCount, so the draw, 0 to 4, can't give it back.
    if (type == MATRIX_RANDOM) {
        type = static_cast<FishMatrix_Type>(GameRandom::below(kMatrixTypeCount));
    }
    switch (type) {
        case MATRIX_HELIX:
            return FishMatrixHelix::create(layer);
        case MATRIX_RANK:
            return FishMatrixRank::create(layer);
        case MATRIX_CIRCLE:
            return FishMatrixCircle::create(layer);
        case MATRIX_SCATTER:
            return FishMatrixScatter::create(layer);
        case MATRIX_ELLIPSE:
            return FishMatrixEllipse::create(layer);
        default:
            engine::log("FishMatrix::create: no formation type %d", static_cast<int>(type));
            return nullptr;
    }
}

const char* FishMatrix::typeName(FishMatrix_Type type) {
    constexpr const char* kNames[kMatrixTypeCount] = {"helix", "rank", "circle", "scatter",
                                                      "ellipse"};
    return type >= 0 && type < kMatrixTypeCount ? kNames[type] : "";
}

float FishMatrix::getDuration(FishMatrix_Type type) {
    // MATRIX_RANDOM is 5 and gets 0 too, so a formation has to report its real type here.
    if (type < 0 || type >= kMatrixTypeCount) {
        return 0;
    }
    return kMatrixDurations[type];
}

bool FishMatrix::initMatrix(IFishSea* layer) {
    if (!Sprite::init()) {
        return false;
    }
    _gameLayer = layer;
    _fishList = engine::RefVector<Fish>::create();
    return true;
}

void FishMatrix::goFishMatrix() {
    scheduleOnce([this](float dt) { stop(dt); }, getDuration(getMatrixType()), kStopTimer);
}

Fish* FishMatrix::makeFish(Fish::FishType kind) {
    Fish* fish = Fish::createSpecificFish(_gameLayer, kind, false, 1.0f);
    if (fish) {
        _fishList->pushBack(fish);
    }
    return fish;
}

Fish* FishMatrix::makeFigureFish(Fish::FishType kind, float delay,
                                 engine::FiniteTimeAction* figure) {
    Fish* fish = makeFish(kind);
    if (!fish) {
        return nullptr;
    }
    // With both points the same, a fish still waiting when the formation stops has no direction:
    // releaseSeaFish() gets atan2(0, 0) = 0 and sends it to the right.
    fish->setPosition(kFormationWaitingPoint);
    fish->setLastPosition(kFormationWaitingPoint);
    Fish::ActionList* path = Fish::ActionList::create();
    path->pushBack(engine::DelayTime::create(delay));
    path->pushBack(figure);
    fish->setPathActions(path);
    return fish;
}

void FishMatrix::removeFromParent() {
    // Whoever called this may be a timer of the formation: keep it alive to the end.
    engine::RefPtr<FishMatrix> keep(this);
    unschedule(kStopTimer);
    _fishList.reset();
    Node::removeFromParent();
    // This read relies on `keep`, since leaving the parent may drop the last other reference. The
    // play scene is told last, when the timer and the list are already gone.
    if (_gameLayer) {
        _gameLayer->matrixToNormal();
    }
}

void FishMatrix::releaseSeaFish(float seconds, bool removeInSamePass) {
    unschedule(kStopTimer);
    // A list of its own: the play scene's list stays as it is, so the released fish can
    // still be caught until they swim off.
    _fishList = engine::RefVector<Fish>::create();
    if (_gameLayer && _gameLayer->getFishes()) {
        for (Fish* fish : *_gameLayer->getFishes()) {
            _fishList->pushBack(fish);
        }
    }
    // The loops walk a copy because eraseObject() shortens the list under them. Both ways leave
    // the list empty.
    const std::vector<Fish*> fishes = _fishList->snapshot();
    for (auto it = fishes.rbegin(); it != fishes.rend(); ++it) {
        Fish* fish = *it;
        // The old path has to end first, or its moves would mix with the new flight.
        fish->stopAllActions();
        const engine::Vec2 now = fish->getPosition();
        const engine::Vec2 last = fish->getLastPosition();
        // The last step gives the heading: from (100, 100) to (103, 104) it is about 53 degrees,
        // and 700 units that way are (420, 560).
        const double heading = std::atan2(now.y - last.y, now.x - last.x);
        const engine::Vec2 flight(static_cast<float>(kReleaseDistance * std::cos(heading)),
                                  static_cast<float>(kReleaseDistance * std::sin(heading)));
        Fish::ActionList* path = Fish::ActionList::create();
        path->pushBack(engine::MoveBy::create(seconds, flight));
        fish->setPathActions(path);
        fish->goFish();
        if (removeInSamePass) {
            _fishList->eraseObject(fish);
        }
    }
    if (!removeInSamePass) {
        for (auto it = fishes.rbegin(); it != fishes.rend(); ++it) {
            _fishList->eraseObject(*it);
        }
    }
}
