#pragma once

// The cycle that releases the special fish on the spawn tick, shared by every play scene of
// the run: a counter of 61 ticks (30.5 s). Whenever a tick starts at 0, two circle slots and
// a fare slot are drawn; the ticks that reach a circle slot or wrap round to 0 bring a
// coin-circle fish, the tick that reaches the fare slot the gift fish.
class SpecialFishCycle {
public:
    enum Release {
        RELEASE_NONE,
        RELEASE_COIN_CIRCLE,
        RELEASE_TELEPHONE_FARE,
    };

    static SpecialFishCycle* getInstance();

    // One spawn tick: draws the slots if the counter stands at 0, advances it (60 wraps to
    // 0) and says what the new value releases.
    Release tick();
    // Back to the start of a run: counter 0, no slots drawn (tests).
    void reset();

    int getCounter() const { return _counter; }
    int getCircleSlotA() const { return _circleSlotA; }  // 15..24
    int getCircleSlotB() const { return _circleSlotB; }  // 35..44
    int getFareSlot() const { return _fareSlot; }        // 30..39

private:
    SpecialFishCycle() = default;

    int _counter = 0;  // 0..60
    int _circleSlotA = 0;
    int _circleSlotB = 0;
    int _fareSlot = 0;
};
