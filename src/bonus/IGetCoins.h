#pragma once

// Credits coins to the player.
class IGetCoins {
public:
    virtual ~IGetCoins() = default;
    virtual void getCoins(int coins) = 0;
};
