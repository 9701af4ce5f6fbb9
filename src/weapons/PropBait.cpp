/*
 * Scatters pellets in the sea node and fades them together with one timer on the invisible bait
 * node. show() fills the pellet list and starts the timer, refreshAlpha() lowers a shared opacity
 * and copies it to the pellets, and the last tick reports through animStop(). The pellets are
 * siblings of the bait, not its children, so they stay until hide() or the next show() takes them
 * out.
 */
#include "weapons/PropBait.h"

#include "engine/base/Create.h"
#include "engine/scene/SpriteFrame.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "weapons/IWeaponSea.h"
#include "weapons/PropManager.h"

namespace {

constexpr const char* kPelletFrame = "food.png";
constexpr const char* kFadeTimer = "refreshFood";
constexpr int kStartOpacity = 255;
constexpr int kEndOpacity = 1;

}  // namespace

PropBait* PropBait::create(IWeaponSea* gameLayer) {
    auto* bait = new PropBait;
    return engine::finishCreate(bait, bait->init(gameLayer));
}

bool PropBait::init(IWeaponSea* gameLayer) {
    if (!Prop::init()) {
        return false;
    }
    _gameLayer = gameLayer;
    setVisible(false);  // only the pellets show
    return true;
}

PropBait::~PropBait() {
    // A bait that goes away while it is still the one in the water takes itself out, so the
    // fish never steer by a bait that is gone.
    PropManager::forgetBait(this);
}

void PropBait::show(const engine::Vec2& point) {
    if (!_gameLayer) {
        return;
    }
    // A bait shown again drops its old pellets first; clearing only the list would leave them in
    // the sea node.
    removePellets();
    setPosition(point);
    if (!getParent()) {
        _gameLayer->getSeaNode()->addChild(this);
    }
    if (!_pellets) {
        _pellets = engine::RefVector<engine::Sprite>::create();
    }
    for (int i = 0; i < kPelletCount; ++i) {
        // Offsets run from -50 to 49 on each axis, scales from 0.4 to 1.19.
        float dx = static_cast<float>(lrand48() % 100 - 50);
        float dy = static_cast<float>(lrand48() % 100 - 50);
        float scale = static_cast<float>(lrand48() % 80) / 100.0f + 0.4f;
        engine::Sprite* pellet = engine::Sprite::createWithSpriteFrameName(kPelletFrame);
        pellet->setScale(scale);
        pellet->setPosition(point + engine::Vec2(dx, dy));
        _gameLayer->getSeaNode()->addChild(pellet, kPelletZOrder);
        _pellets->pushBack(pellet);
    }
    _currentOpacity = kStartOpacity;
    schedule([this](float dt) { refreshAlpha(dt); }, kFadeInterval, kFadeTimer);
}

void PropBait::refreshAlpha(float) {
    int before = _currentOpacity;
    _currentOpacity -= kFadeStep;
    // Tests the opacity before the step, so it never goes below zero in the cast further down:
    // twelve ticks take 255 to 15, and the thirteenth ends the fade.
    if (before <= kFadeStep) {
        unschedule(kFadeTimer);
        _currentOpacity = kEndOpacity;
        if (_gameLayer) {
            _gameLayer->animStop(IAnimStop::ANIM_BAIT);
        }
        return;
    }
    if (!_pellets) {
        engine::log("refreshAlpha error!");
        return;
    }
    for (engine::Sprite* pellet : *_pellets) {
        pellet->setOpacity(static_cast<uint8_t>(_currentOpacity));
    }
}

void PropBait::hide() {
    unschedule(kFadeTimer);
    removePellets();
    // Comes last, because the parent may hold the last reference to this bait.
    removeFromParent();
}

void PropBait::removePellets() {
    if (!_pellets) {
        return;
    }
    for (engine::Sprite* pellet : _pellets->snapshot()) {
        pellet->removeFromParent();
    }
    _pellets->clear();
}
