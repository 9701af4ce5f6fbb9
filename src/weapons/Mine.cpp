/*
 * Adds a catch's coins to the power kept in GameData. addPower() reads the stored power and charge
 * count, has accumulate() work out the new pair without touching the record, and writes the result
 * back. Outside normal play the record stays as it is.
 */
#include "weapons/Mine.h"

#include "engine/base/Create.h"
#include "engine/scene/SpriteFrame.h"

#include "data/GameData.h"

#include <algorithm>
#include <limits>

Mine* Mine::create(engine::Node* batch) {
    auto* mine = new Mine;
    return engine::finishCreate(mine, mine->init(batch));
}

bool Mine::init(engine::Node* batch) {
    if (!FatherBullet::init()) {
        return false;
    }
    _batch = batch;
    updatePowerMax();
    return true;
}

int Mine::accumulate(int power, int coins, int max, int& charges) {
    // In 64 bits: a hand-edited record may hold a power near the top of an int.
    long long result = static_cast<long long>(power) + coins;
    // With max 10000 and no charge, 9900 + 300 banks one charge and leaves 200; with one banked it
    // stops at 10000. Exactly 10000 banks nothing.
    if (result > max) {
        if (charges < 1) {
            charges = 1;
            result -= max;
        } else {
            result = max;
        }
    }
    return static_cast<int>(std::min<long long>(result, std::numeric_limits<int>::max()));
}

void Mine::addPower(int coins) {
    GameData* data = GameData::getInstance();
    if (data->getGameType() != GAME_TYPE_NORMAL) {
        return;
    }
    int charges = data->getCurrentPowerCount();
    int power = accumulate(data->getCurrentPower(), coins, _powerMax, charges);
    if (charges != data->getCurrentPowerCount()) {
        data->setCurrentPowerCount(charges);  // 0 to 1: the record takes it
    }
    data->setCurrentPower(power);
}
