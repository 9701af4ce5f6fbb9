/*
 * Counts spawn ticks in a loop of 61 and tells the caller which special fish, if any, the new
 * count releases.
 */
#include "play/SpecialFishCycle.h"

#include "fish/GameRandom.h"

namespace {

constexpr int kLastTick = 60;

}  // namespace

SpecialFishCycle* SpecialFishCycle::getInstance() {
    static SpecialFishCycle cycle;
    return &cycle;
}

SpecialFishCycle::Release SpecialFishCycle::tick() {
    if (_counter == 0) {
        _circleSlotA = 15 + static_cast<int>(GameRandom::below(10));
        _circleSlotB = 35 + static_cast<int>(GameRandom::below(10));
        _fareSlot = 30 + static_cast<int>(GameRandom::below(10));
    }
    _counter = _counter == kLastTick ? 0 : _counter + 1;
    // The circle slots are tested first: if slot B and the fare slot were both drawn as 37, tick
    // 37 brings the coin circle.
    if (_counter == _circleSlotA || _counter == _circleSlotB || _counter == 0) {
        return RELEASE_COIN_CIRCLE;
    }
    return _counter == _fareSlot ? RELEASE_TELEPHONE_FARE : RELEASE_NONE;
}

void SpecialFishCycle::reset() {
    *this = SpecialFishCycle();
}
