#pragma once

#include "engine/base/RefVector.h"
#include "weapons/IAnimStop.h"

namespace engine {
class Node;
class SpriteBatchNode;
}  // namespace engine

class Bullet;

// What the cannon, its bullets, the bait and the bomb salvo need of the sea: the node their
// overlays join, the list of flying bullets and the batch their nets open in, the hold on
// popups while a big effect is on screen, the end of the bait, and the one-time guide to the
// super cannon. The play scene implements it; weapons hold this, never the scene itself.
class IWeaponSea : public IAnimStop {
public:
    using BulletList = engine::RefVector<Bullet>;

    // The node the sea is drawn in: the bait, the salvo and the mine fragments join it.
    virtual engine::Node* getSeaNode() = 0;
    // The bullets in flight; may be none.
    virtual BulletList* getBullets() const = 0;
    // Where bullets fly and nets open; may be none.
    virtual engine::SpriteBatchNode* getBatchNodePao() const = 0;
    // Popups wait while a beam or a bomb salvo is on screen; released, they show in order.
    virtual void holdPopups() = 0;
    virtual void releasePopups() = 0;
    // Opens the guide to the super cannon over the sea; false when it cannot be shown.
    [[nodiscard]] virtual bool showSuperCannonGuide() = 0;
};
