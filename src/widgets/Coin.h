#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Animation;
class FiniteTimeAction;
}  // namespace engine

// A spinning coin that hops out of a caught fish and flies to the coin counter, then removes
// itself. It is decoration only: the play scene credits the coins whether or not it flies.
//
// What a catch worth c coins does with it (the fish's coin throw):
//
//     for (int i = 0; i < Coin::getCoinCountForCatch(c); ++i) {
//         Coin* coin = Coin::create(Coin::COIN_GOLD);
//         coin->setPosition(fishPosition + Vec2(i * coin->getContentSize().width / 2, 0));
//         coin->addLinePathTo(i * 0.1f, 1.0f, Coin::kCounterPosition);
//         gameLayer->getBatchNodeCoin()->addChild(coin);
//         coin->goCoin();
//     }
//
// The coin starts with its first frame; goCoin() spins it (eight frames, 0.05 s each, ten
// times over) while it follows its path, and removes it when the path ends, which also ends
// the spinning. A coin removed early stops with it.
class Coin : public engine::Sprite {
public:
    enum CoinType {
        COIN_GOLD = 0,  // the coin every fish throws
    };

    // Where the coins fly to: the coin counter.
    static constexpr engine::Vec2 kCounterPosition{170, 26};

    // A coin of the kind, showing its first frame; none (and a log line) for another kind.
    // Making a gold coin asks the audio engine to preload "Coin.mp3".
    static Coin* create(CoinType kind);
    bool initWithCoinType(CoinType kind);

    // Coins thrown for a catch: 1 up to 99 coins, 2 up to 999, 3 up to 9999, else 4.
    static int getCoinCountForCatch(int coins);

    // Appends a flight to the path: wait `delay` s, three hops down and to the left (1.4 s in
    // all), then an eased-out move to `target` in `duration` s, then the "Coin.mp3" clink
    // with a 0.2 s rest.
    void addLinePathTo(float delay, float duration, const engine::Vec2& target);
    // Starts the spin and the path; the coin removes itself at the end of the path.
    void goCoin();

    CoinType getCoinType() const { return _kind; }

private:
    Coin() = default;
    ~Coin() override;

    CoinType _kind = COIN_GOLD;
    int _frameCount = 0;
    float _frameDelay = 0;  // seconds per frame
    engine::RefPtr<engine::Animation> _spin;
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> _path;
};
