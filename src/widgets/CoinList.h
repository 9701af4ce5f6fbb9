#pragma once

#include <deque>

#include "engine/scene/Node.h"

// The queue of catch amounts shown beside the cannon: each amount pops up as a coin number
// that sinks, shrinks and fades, one every 0.3 s, oldest first, so that quick catches do not
// overlap. It draws nothing itself; the numbers go on the game layer. The play scene keeps
// one as a child of its root.
class CoinList : public engine::Node {
public:
    static CoinList* create();

    // The layer the numbers are added to; without one nothing is shown.
    void setGameLayer(engine::Node* gameLayer) { _gameLayer = gameLayer; }
    engine::Node* getGameLayer() const { return _gameLayer; }

    // Queues an amount; it shows 0.3 s after the one before it (or after now).
    void addCoin(int amount);
    size_t getQueuedCount() const { return _amounts.size(); }
    bool isDraining() const { return _draining; }

private:
    CoinList() = default;

    void tick(float dt);
    void showAmount(int amount);

    std::deque<int> _amounts;            // oldest first
    bool _draining = false;              // the 0.3 s timer runs
    engine::Node* _gameLayer = nullptr;  // the play scene, which holds this list
};
