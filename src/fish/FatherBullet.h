#pragma once

#include "engine/scene/Sprite.h"

// What a catch is settled with: the payout multiplier, the catch-rate factor it was made
// with, and the coins it has won in the settlement now running. The base of the bullets
// (and their nets) and of the power mine (weapons/); it lives beside the fish, which are
// caught with it.
class FatherBullet : public engine::Sprite {
public:
    // The payout multiplier of the fish caught (whole part used).
    float getCoinRate() const { return _coinRate; }
    void setCoinRate(float rate) { _coinRate = rate; }
    // The global catch-rate factor when this was made; scales the catch chance.
    float getBitrate() const { return _bitrate; }
    void setBitrate(float bitrate) { _bitrate = bitrate; }
    // Coins won in the current settlement; the play scene adds to it and clears it.
    int getCatchTotal() const { return _catchTotal; }
    void setCatchTotal(int coins) { _catchTotal = coins; }
    void addCatchTotal(int coins) { _catchTotal += coins; }

    // A bomb's net and an energy ball's net catch every fish under them.
    virtual bool isBomb() const { return false; }
    virtual bool isEnergyBall() const { return false; }

protected:
    FatherBullet() = default;

    float _coinRate = 1;
    float _bitrate = 1;
    int _catchTotal = 0;
};
