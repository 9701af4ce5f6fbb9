#pragma once

// Keeps the running totals of prop uses and gift-fish catches in the player record and
// reports each new total as a usage event. Stateless; made on first use, kept for the run.
class UmengLogSupport {
public:
    static UmengLogSupport* getInstance();

    void useBomb();
    void useLaser();
    void useFoods();
    void useEnergyBall();
    void catchGiftFish();

private:
    UmengLogSupport() = default;
};
