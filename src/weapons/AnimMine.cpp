/*
 * Runs one fragment of an energy-ball burst as a single action sequence: spin, straight moves from
 * corner to corner, start of the explosion timer, a wait, and the end. The explosion runs on a
 * scheduler timer beside the sequence, so both have to be stopped when the fragment is hidden. The
 * owner bullet supplies the play scene and is told when the sequence ends; it then hides all its
 * fragments through hide().
 */
#include "weapons/AnimMine.h"

#include "engine/base/Create.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "data/GameData.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/SpriteBatchNode.h"
#include "fish/FishPathFactory.h"
#include "fish/OPoint.h"
#include "weapons/Bullet.h"
#include "weapons/Cannon.h"
#include "weapons/IWeaponSea.h"

using engine::Vec2;

namespace {

constexpr const char* kFragmentFrame = "sandanbig.png";
constexpr const char* kExplosionTimer = "mineExplode";
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

}  // namespace

AnimMine* AnimMine::create(Bullet* owner) {
    auto* fragment = new AnimMine;
    return engine::finishCreate(fragment, fragment->init(owner));
}

bool AnimMine::init(Bullet* owner) {
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kFragmentFrame);
    // Without its picture the fragment is still made as an empty sprite, so its flight and its net
    // do not depend on the frame.
    if (!(frame ? initWithSpriteFrame(frame) : Sprite::init())) {
        return false;
    }
    _owner = owner;
    return true;
}

AnimMine::~AnimMine() = default;

Vec2 AnimMine::getStartPoint(const Vec2& burst, float angle, const engine::Size& visible) {
    const double radians = angle * kDegreesToRadians;
    // The offset is cut to whole units towards zero. At 60 degrees it is (30, 51), so a burst at
    // (100, 200) starts the fragment at (130, 251); at 180 degrees a burst at x = 20 gives -40,
    // which is raised to 0.
    const int dx = static_cast<int>(kStartDistance * std::cos(radians));
    const int dy = static_cast<int>(kStartDistance * std::sin(radians));
    Vec2 start = burst + Vec2(static_cast<float>(dx), static_cast<float>(dy));
    start.x = std::clamp(start.x, 0.0f, visible.width);
    start.y = std::clamp(start.y, 0.0f, visible.height);
    return start;
}

void AnimMine::showLaserAnim(const Vec2& position, float angle) {
    IWeaponSea* layer = _owner ? _owner->getGameLayer() : nullptr;
    if (!layer) {
        engine::log("AnimMine::showLaserAnim: the fragment has no play scene");
        return;
    }
    if (!getParent()) {
        layer->getSeaNode()->addChild(this);
    }
    const double radians = angle * kDegreesToRadians;
    engine::log("AnimMine::showLaserAnim,%d,%d,%d",
                static_cast<int>(kStartDistance * std::cos(radians)),
                static_cast<int>(kStartDistance * std::sin(radians)), static_cast<int>(angle));
    const Vec2 start =
        getStartPoint(position, angle, engine::Director::getInstance()->getVisibleSize());
    setPosition(start);
    _path = FishPathFactory::generateMoveLineAllScreen(start, static_cast<int>(angle), kPathLength);

    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::RotateBy::create(kSpinTime, kSpinAngle));
    Vec2 from = start;
    // Without a path the fragment spins, explodes and ends where it started.
    if (_path) {
        for (OPoint* corner : *_path) {
            const Vec2 to = corner->toVec2();
            // The length is cut to whole units before it becomes time: 500.7 units take 500 *
            // 0.001 = 0.5 s.
            const float seconds = static_cast<int>(from.distance(to)) * kSecondsPerUnit;
            // Corners are absolute points while MoveBy wants an offset, hence the running `from`.
            steps.push_back(engine::MoveBy::create(seconds, to - from));
            from = to;
        }
    }
    steps.push_back(engine::CallFunc::create([this] { startExplosionTimer(); }));
    steps.push_back(engine::DelayTime::create(kEndWait));
    steps.push_back(engine::CallFunc::create([this] { animEnd(); }));
    runAction(engine::Sequence::createWithActions(steps));
}

void AnimMine::startExplosionTimer() {
    // k is 0 to 9, so the wait is 1/30 to 10/30 s. The longest is still shorter than kEndWait,
    // which lets the fragment explode before its own end closes the burst.
    const int k = static_cast<int>(lrand48() % kExplosionSteps);
    scheduleOnce([this](float dt) { explode(dt); }, static_cast<float>(k + 1) / 30.0f,
                 kExplosionTimer);
}

void AnimMine::explode(float) {
    // Only hidden: the fragment still waits for its end.
    setVisible(false);
    IWeaponSea* layer = _owner ? _owner->getGameLayer() : nullptr;
    if (!layer) {
        return;
    }
    // The net belongs to a separate bullet that never flies. It registers itself with the play
    // scene and removes itself when the net closes, so it does not depend on this fragment or its
    // owner.
    Bullet* net = Bullet::createWithBulletType(CANNON_TYPE_ENERGY_BALL,
                                               Cannon::getCoinRateForType(CANNON_TYPE_ENERGY_BALL),
                                               GameData::getInstance()->getGlobalBitrate(), layer,
                                               layer->getBatchNodePao(), getPosition());
    if (net) {
        net->showNet();
    }
}

void AnimMine::animEnd() {
    engine::log("AnimMine::animEnd");
    // Dropped before the owner is told, because that call makes the owner let go of this fragment.
    _path = nullptr;
    // The owner drops every fragment, this one too; nothing of this fragment is used after.
    if (_owner) {
        _owner->animStop(IAnimStop::ANIM_ENERGY_BURST);
    }
}

void AnimMine::hide() {
    // The timer and the actions both call back into this fragment through a plain pointer, so
    // neither may stay active once the owner lets go of it.
    unschedule(kExplosionTimer);
    stopAllActions();
    removeFromParent();
}
