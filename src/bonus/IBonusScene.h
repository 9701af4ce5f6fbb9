#pragma once

#include "bonus/IGetCoins.h"
#include "dialogs/IPopupResult.h"

namespace engine {
class Node;
}  // namespace engine

// What the catch tasks and the daily login rewards need of the play scene: the node their
// panels join, the payout of a reward (IGetCoins) or of a finished task (IPopupResult), the
// fly-in of a prize prop, and the popup of a finished task. The play scene implements it.
class IBonusScene : public IGetCoins, public IPopupResult {
public:
    // The node the panels and dialogs join.
    virtual engine::Node* getSeaNode() = 0;
    // A prop won as a prize flies to its button (`type` as the props panel counts them).
    virtual void startPropGetAnim(bool fromPrize, int type) = 0;
    // A finished task asks for its award popup (held back while a big effect is on).
    virtual void showTaskFinishedPopup() = 0;
};
