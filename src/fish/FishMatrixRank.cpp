#include "fish/FishMatrixRank.h"

#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "fish/GameRandom.h"

using engine::Vec2;

namespace {

// The rows: fish 30 units apart from a random start, until one stands past this x.
constexpr float ROW_SPACING = 30;
constexpr float ROW_END_X = 960;
// The rows come 200 units in, wait, then leave across the screen.
constexpr float ROW_IN_DISTANCE = 200;
constexpr float ROW_IN_SECONDS = 2;
constexpr float ROW_WAIT_SECONDS = 55;
constexpr float ROW_OUT_SECONDS = 6;

// The streams: kinds in the order they come, five of each.
constexpr Fish::FishType STREAM_KINDS[] = {Fish::FISH_3, Fish::FISH_4, Fish::FISH_10, Fish::FISH_5};
constexpr int FISH_PER_STREAM_KIND = 5;
constexpr float STREAM_GAP = 2;
constexpr float STREAM_FIRST_DELAY = 5;
constexpr float STREAM_DISTANCE = 1360;
constexpr float STREAM_SECONDS = 15;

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
        x += ROW_SPACING;
        const float jitter = static_cast<float>(GameRandom::below(10));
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
        path->pushBack(
            engine::MoveBy::create(ROW_IN_SECONDS, Vec2(0, ROW_IN_DISTANCE * direction)));
        path->pushBack(engine::DelayTime::create(ROW_WAIT_SECONDS));
        path->pushBack(
            engine::MoveBy::create(ROW_OUT_SECONDS, Vec2(0, (screenHigh - 50) * direction)));
        fish->setPathActions(path);
    } while (x <= ROW_END_X);
}

void FishMatrixRank::addStream(bool toTheRight, float screenHigh) {
    const Vec2 start = toTheRight ? Vec2(-200, 200) : Vec2(1160, screenHigh - 200);
    const float direction = toTheRight ? 1 : -1;
    int i = 0;
    for (Fish::FishType kind : STREAM_KINDS) {
        for (int k = 0; k < FISH_PER_STREAM_KIND; ++k, ++i) {
            Fish* fish = makeFish(kind);
            if (!fish) {
                continue;
            }
            fish->setPosition(start);
            // The pictures face left: turned round to swim right.
            fish->setRotation(toTheRight ? 180 : 0);
            Fish::ActionList* path = Fish::ActionList::create();
            path->pushBack(engine::DelayTime::create(STREAM_GAP * i + STREAM_FIRST_DELAY));
            path->pushBack(
                engine::MoveBy::create(STREAM_SECONDS, Vec2(STREAM_DISTANCE * direction, 0)));
            fish->setPathActions(path);
        }
    }
}

void FishMatrixRank::stop(float /*dt*/) {
    removeFromParent();
}
