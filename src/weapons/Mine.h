#pragma once

#include "fish/FatherBullet.h"

namespace engine {
class Node;
}

// The power gauge's accumulator. Caught fish charge it with their base coins; the charge
// lives in the player record (current power, and at most one full charge banked beyond
// the gauge). When the gauge stands at its maximum the play scene empties it and fires
// the super cannon. The play scene makes one on its bullet batch and keeps it; it is never
// shown.
class Mine : public FatherBullet {
public:
    static constexpr int kPowerMax = 10000;

    static Mine* create(engine::Node* batch);
    bool init(engine::Node* batch);

    // Sets the gauge's maximum (10000).
    void updatePowerMax() { _powerMax = kPowerMax; }
    int getPowerMax() const { return _powerMax; }
    engine::Node* getBatch() const { return _batch; }

    // Adds caught coins to the stored power. Past the maximum, the first overflow is banked
    // as a charge and the gauge keeps the rest; with a charge already banked the gauge stops
    // at the maximum. Only in normal play.
    void addPower(int coins);

    // The gauge after adding coins to power, with the maximum max and `charges` charges
    // banked (0 or 1); charges becomes 1 when an overflow is banked.
    static int accumulate(int power, int coins, int max, int& charges);

private:
    Mine() = default;

    engine::Node* _batch = nullptr;  // the play scene's bullet batch; not kept
    int _powerMax = 0;
};
