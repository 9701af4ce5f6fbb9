#pragma once

#include <string>

#include "engine/scene/Node.h"

// What one shot of the cannon costs, drawn like the score panel's coins: a coin and the
// counter's gold digits. The play scene keeps it beside the cannon and sets the price on
// every change of level; a price of 0 or less (the special modes) hides it.
class ShotPriceLabel : public engine::Node {
public:
    static ShotPriceLabel* create();
    bool init() override;

    void setPrice(int price);
    [[nodiscard]] int getPrice() const { return _price; }
    // The digits shown, as text ("" while hidden): what a player reads off the label.
    [[nodiscard]] const std::string& getShownText() const { return _shown; }

private:
    ShotPriceLabel() = default;
    void layout();

    int _price = -1;
    std::string _shown;
};
