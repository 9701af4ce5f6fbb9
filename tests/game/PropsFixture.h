#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StillSeaFixture.h"
#include "engine/ui/Button.h"
#include "weapons/Bullet.h"

// The still sea with the prop counts the test asks for.
class PropsFixture : public StillSeaFixture {
protected:
    // Sets the four counts and shows them.
    void setProps(int laser, int energyBall, int bomb, int food) {
        GameData* d = data();
        d->changeLaserFire(laser - d->getLaserCount());
        d->changeEnergyBall(energyBall - d->getEnergyBallCount());
        d->changeBomb(bomb - d->getBombCount());
        d->changeFood(food - d->getFoodCount());
        layer->refreshProp();
    }

    engine::ui::Button* button(const char* name) const {
        return dynamic_cast<engine::ui::Button*>(layer->getRoot()->getChildByName(name));
    }
    // A full press of a prop button: down, then up.
    void press(const char* name) {
        engine::ui::Button* b = button(name);
        ASSERT_NE(b, nullptr) << name;
        layer->useProp(b, engine::ui::TouchEventType::BEGAN);
        layer->useProp(b, engine::ui::TouchEventType::ENDED);
    }

    // The open nets of this bullet type in the list now.
    std::vector<Bullet*> openNets(int type) const {
        std::vector<Bullet*> nets;
        for (Bullet* bullet : *layer->getBullets()) {
            if (bullet->getBulletType() == type && bullet->getState() == Bullet::STATE_NET_OPEN) {
                nets.push_back(bullet);
            }
        }
        return nets;
    }

    static constexpr double kFrame = 1.0 / 60;
};
