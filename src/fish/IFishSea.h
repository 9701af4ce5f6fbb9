#pragma once

#include "engine/base/RefVector.h"
#include "fish/FishInterface.h"

namespace engine {
class Node;
class SpriteBatchNode;
struct Vec2;
}  // namespace engine

class Fish;

// What a fish and a formation need of the sea they swim in: the list of live fish, the batch
// the coins fly in, the payout of a catch and its cheers, the bait to swim to, and the end of
// a formation. The play scene implements it; fish hold this, never the scene itself.
class IFishSea : public FishInterface {
public:
    using FishList = engine::RefVector<Fish>;

    // The node the sea is drawn in; a fish keeps it alive while it swims.
    virtual engine::Node* getSeaNode() = 0;
    // The live fish; a caught fish leaves it at once. May be none.
    virtual FishList* getFishes() const = 0;
    // Where the coins and amounts of a catch are drawn; may be none.
    virtual engine::SpriteBatchNode* getBatchNodeCoin() const = 0;
    // Credits the coins of a catch, with their feedback.
    virtual void addCoinNum(int coins) = 0;
    // The cheer for a big catch.
    virtual void sayGood() = 0;
    // Where the bait lies, if one is in the water (false when none).
    virtual bool getBaitPosition(engine::Vec2* position) const = 0;
    // A caught gift fish asks for its popup (held back while a big effect is on).
    virtual void showGiftFishPopup() = 0;
    // A formation has swum by: the sea goes back to normal spawning.
    virtual void matrixToNormal() = 0;
};
