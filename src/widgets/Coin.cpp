/*
 * Builds a spinning gold coin that waits, hops, flies to a target, sounds and removes itself.
 * initWithCoinType() prepares picture and spin, addLinePathTo() only queues actions in _path, and
 * goCoin() joins them into one sequence and starts it. The path therefore has to be added before
 * goCoin(), and several added paths run one after another.
 */
#include "widgets/Coin.h"

#include <cstdio>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "services/Sound.h"

namespace {

constexpr const char* kCoinSound = "Coin.mp3";
constexpr const char* kGoldFrameFormat = "coin_d%d.png";
constexpr int kGoldFrames = 8;
constexpr float kGoldFrameDelay = 0.05f;
constexpr unsigned int kSpinRounds = 10;
constexpr float kClinkRest = 0.2f;

// The hops of a gold coin before it flies off: (dx, dy), height, seconds.
struct Hop {
    engine::Vec2 delta;
    float height;
    float seconds;
};
constexpr Hop kGoldHops[] = {
    {{-40, -20}, 40, 0.8f},
    {{-23, -20}, 23, 0.4f},
    {{-10, -20}, 10, 0.2f},
};

}  // namespace

Coin::~Coin() = default;

Coin* Coin::create(CoinType kind) {
    auto* coin = new Coin;
    return engine::finishCreate(coin, coin->initWithCoinType(kind));
}

bool Coin::initWithCoinType(CoinType kind) {
    if (kind != COIN_GOLD) {
        engine::log("Coin::create: no coin kind %d", static_cast<int>(kind));
        return false;
    }
    _kind = kind;
    _frameCount = kGoldFrames;
    _frameDelay = kGoldFrameDelay;
    engine::AudioEngine::getInstance()->preloadEffect(kCoinSound);

    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < _frameCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, kGoldFrameFormat, i);
        frames.push_back(cache->getSpriteFrameByName(name));
    }
    if (!initWithSpriteFrame(frames.front())) {
        return false;
    }
    // A missing frame leaves the coin without its spin; it still flies.
    _spin = engine::Animation::createWithSpriteFrames(frames, _frameDelay);
    return true;
}

// The number of coins grows with the digits of the amount: 99 gives 1, 100 gives 2, 1000 gives 3,
// and 10000 or more gives 4. Zero also gives 1.
int Coin::getCoinCountForCatch(int coins) {
    if (coins <= 99) {
        return 1;
    }
    if (coins <= 999) {
        return 2;
    }
    if (coins <= 9999) {
        return 3;
    }
    return 4;
}

void Coin::addLinePathTo(float delay, float duration, const engine::Vec2& target) {
    _path.emplace_back(engine::DelayTime::create(delay));
    // The hops are relative and together move the coin by (-73, -60) in 1.4 seconds; the MoveTo
    // after them is absolute, so the coin still ends exactly on the target.
    for (const Hop& hop : kGoldHops) {
        _path.emplace_back(engine::JumpBy::create(hop.seconds, hop.delta, hop.height, 1));
    }
    _path.emplace_back(
        engine::EaseExponentialOut::create(engine::MoveTo::create(duration, target)));
    // The spawn lasts as long as its longer part, so the coin rests on the target for 0.2 seconds
    // while the sound starts.
    _path.emplace_back(engine::Spawn::create(
        engine::CallFunc::create([] { Sound::getInstance()->playEffect(kCoinSound, false); }),
        engine::DelayTime::create(kClinkRest)));
}

void Coin::goCoin() {
    _path.emplace_back(engine::RemoveSelf::create());
    engine::Sequence* path = engine::Sequence::createWithActions(_path);
    // Emptied once the sequence is built, so a later goCoin() does not queue the same actions
    // again.
    _path.clear();
    if (!path) {
        removeFromParent();
        return;
    }
    if (_spin) {
        // Ten rounds of eight frames at 0.05 seconds make 4 seconds of spin. It runs beside the
        // path, whose closing RemoveSelf does not wait for it.
        runAction(engine::Spawn::create(
            engine::Repeat::create(engine::Animate::create(_spin), kSpinRounds), path));
    } else {
        runAction(path);
    }
}
