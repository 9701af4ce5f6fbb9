/*
 * Builds two rows that wait near the bottom and top edges and two streams that cross between them
 * in opposite directions. Every fish gets its whole path, waits included, when the formation is
 * made, so the timing rests on the delays alone. stop() leaves those paths as they are and only
 * ends the formation.
 */
#include "fish/FishMatrixRank.h"

#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "fish/GameRandom.h"

using engine::Vec2;

namespace {

// The rows: fish 30 units apart from a random start, until one stands past this x.
constexpr float kRowSpacing = 30;
constexpr float kRowEndX = 960;
// The rows come 200 units in, wait, then leave across the screen.
constexpr float kRowInDistance = 200;
constexpr float kRowInSeconds = 2;
// A row fish starts to leave 57 to 58.5 s in, depending on its delay, and needs 6 s more, so it is
// still on its way out when the formation ends at 60 s.
constexpr float kRowWaitSeconds = 55;
constexpr float kRowOutSeconds = 6;

// The streams: kinds in the order they come, five of each.
constexpr Fish::FishType kStreamKinds[] = {Fish::FISH_3, Fish::FISH_4, Fish::FISH_10, Fish::FISH_5};
constexpr int kFishPerStreamKind = 5;
constexpr float kStreamGap = 2;
// The last of the 20 fish sets off at 5 + 19 * 2 = 43 s and arrives at 58 s, before the formation
// ends.
constexpr float kStreamFirstDelay = 5;
constexpr float kStreamDistance = 1360;
constexpr float kStreamSeconds = 15;

}  // namespace

FishMatrixRank* FishMatrixRank::create(IFishSea* layer) {
    return createMatrix<FishMatrixRank>(layer);
}

bool FishMatrixRank::initMatrix(IFishSea* layer) {
    if (!FishMatrix::initMatrix(layer)) {
        return false;
    }
    const float screenHigh = engine::Director::getInstance()->getVisibleSize().height;
    addRow(true, screenHigh);
    addRow(false, screenHigh);
    addStream(true, screenHigh);
    addStream(false, screenHigh);
    return true;
}

void FishMatrixRank::addRow(bool bottom, float screenHigh) {
    const float direction = bottom ? 1 : -1;
    float x = static_cast<float>(GameRandom::below(10));
    do {
        // x moves on before anything can fail, so the `continue` below can't loop forever. A start
        // of 0 gives 33 fish, the last at 990; a start of 1 to 9 gives 32.
        x += kRowSpacing;
        const float jitter = static_cast<float>(GameRandom::below(10));
        // The bottom row starts at -110 to -101 and waits at 90 to 99; the top row mirrors this,
        // from 90 to 99 above the screen to 101 to 110 below its top edge.
        const float y = bottom ? jitter - 110 : screenHigh + 100 + jitter - 10;
        Fish* fish = makeFish(Fish::FISH_2);
        const float delay = static_cast<float>(GameRandom::below(6)) * 0.3f;
        if (!fish) {
            continue;
        }
        fish->setPosition(x, y);
        fish->setRotation(90 * direction);
        Fish::ActionList* path = Fish::ActionList::create();
        path->pushBack(engine::DelayTime::create(delay));
        path->pushBack(engine::MoveBy::create(kRowInSeconds, Vec2(0, kRowInDistance * direction)));
        path->pushBack(engine::DelayTime::create(kRowWaitSeconds));
        path->pushBack(
            engine::MoveBy::create(kRowOutSeconds, Vec2(0, (screenHigh - 50) * direction)));
        fish->setPathActions(path);
    } while (x <= kRowEndX);
}

void FishMatrixRank::addStream(bool toTheRight, float screenHigh) {
    const Vec2 start = toTheRight ? Vec2(-200, 200) : Vec2(1160, screenHigh - 200);
    const float direction = toTheRight ? 1 : -1;
    int i = 0;
    for (Fish::FishType kind : kStreamKinds) {
        // i runs on across the kinds, so each kind follows the one before without a break. A fish
        // that can't be made still uses up its turn and leaves a gap.
        for (int k = 0; k < kFishPerStreamKind; ++k, ++i) {
            Fish* fish = makeFish(kind);
            if (!fish) {
                continue;
            }
            fish->setPosition(start);
            // The pictures face left: turned round to swim right.
            fish->setRotation(toTheRight ? 180 : 0);
            Fish::ActionList* path = Fish::ActionList::create();
            path->pushBack(engine::DelayTime::create(kStreamGap * i + kStreamFirstDelay));
            path->pushBack(
                engine::MoveBy::create(kStreamSeconds, Vec2(kStreamDistance * direction, 0)));
            fish->setPathActions(path);
        }
    }
}

void FishMatrixRank::stop(float /*dt*/) {
    removeFromParent();
}
