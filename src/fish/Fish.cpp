#include "fish/Fish.h"

#include <cstdlib>

#include "engine/base/Log.h"
// The sprite's picture types, which its constructor needs complete.
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"

namespace {

// How the locks stand when a run starts: the gift fish is made only on purpose.
constexpr std::array<bool, FISH_KIND_COUNT> startLocks() {
    std::array<bool, FISH_KIND_COUNT> locks{};
    locks[Fish::GOLD_FISH] = true;
    return locks;
}

bool isKind(int kind) {
    return kind >= 0 && kind < FISH_KIND_COUNT;
}

}  // namespace

std::array<bool, FISH_KIND_COUNT> Fish::_freshLockArray = startLocks();

Fish::Fish(FishType kind) : _fishType(kind) {
    auto* params = new FishParams(kind);
    _params = params;
    params->release();
}

Fish::~Fish() = default;

std::string Fish::getFishFilePrefix(FishType kind) {
    if (!isKind(kind)) {
        engine::log("getFishFilePrefix,%d, fault type", static_cast<int>(kind));
        return std::string();
    }
    return FISH_KIND_TABLE[kind].filePrefix;
}

Fish::FishType Fish::getRefreshFishType() {
    int total = 0;
    for (int kind = 0; kind < DRAWN_KIND_COUNT; ++kind) {
        if (!_freshLockArray[kind]) {
            total += _freshRateArray[kind];
        }
    }
    if (total == 0) {
        engine::log("Fish::getRefreshFishType: every kind is locked; drawing FISH_7");
        return FISH_7;
    }
    long remaining = lrand48() % total;
    for (int kind = 0; kind < DRAWN_KIND_COUNT; ++kind) {
        if (_freshLockArray[kind]) {
            continue;
        }
        if (remaining < _freshRateArray[kind]) {
            return static_cast<FishType>(kind);
        }
        remaining -= _freshRateArray[kind];
    }
    return FISH_7;  // not reached: the weights of the unlocked kinds add up to total
}

int Fish::getRefreshFishNum(FishType kind) {
    if (!isKind(kind)) {
        return 1;
    }
    const FishKindRow& row = FISH_KIND_TABLE[kind];
    if (row.groupMax <= row.groupMin) {
        return row.groupMin;
    }
    return row.groupMin + static_cast<int>(lrand48() % (row.groupMax - row.groupMin + 1));
}

void Fish::lockFish(FishType kind, bool locked) {
    if (!isKind(kind)) {
        engine::log("Fish::lockFish: no fish kind %d; nothing locked", static_cast<int>(kind));
        return;
    }
    _freshLockArray[kind] = locked;
}

bool Fish::isFishLocked(FishType kind) {
    return isKind(kind) && _freshLockArray[kind];
}

void Fish::resetFishLocks() {
    _freshLockArray = startLocks();
}

void Fish::setFishFrameSpeedTime(float factor) {
    _params->setFrameSpeedTime(static_cast<int>(_params->getFrameSpeedTime() * factor));
}

bool Fish::isFlipType() const {
    return isKind(_fishType) && FISH_KIND_TABLE[_fishType].mirrored;
}

void Fish::resetTelephoneFare(bool flipped) {
    if (_specialAttr != SPEC_TELEPHONE_FARE || !_specialSprite) {
        return;
    }
    const engine::Size& size = getContentSize();
    _specialSprite->setPosition((flipped ? 0.7f : 0.3f) * size.width, 0.65f * size.height + 30);
}
