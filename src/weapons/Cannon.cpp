/*
 * Turns touches into shots and moves the cannon between its normal levels and the beam or
 * energy-ball mode. A touch enters at rotationAndFire(), which checks the flags, turns a barrel by
 * an action and leaves the firing to delayed callbacks. A special mode is a chain of slides: the
 * normal barrel goes down, a second barrel comes up, fires and goes down again, then the normal
 * barrel returns and the level kept in _oldType is restored. _ready and _cannonIsChange gate
 * firing along that chain, so a stage that never reaches its callback leaves the cannon shut.
 */
#include "weapons/Cannon.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "data/GameData.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "services/Sound.h"
#include "weapons/Aim.h"
#include "weapons/Bullet.h"
#include "weapons/IWeaponSea.h"

using engine::Vec2;

namespace {

// Rows are found by their type value, so their place in the table does not matter. Rows without
// pictures must not be used to dress the barrel.
struct CannonRow {
    int type;
    const char* cannonImage;  // the barrel's picture; none for the types that are no level
    const char* bulletImage;  // the bullet shown in the barrel
    int shootCoin;            // coins a shot costs
    float coinRate;           // payout multiplier of its bullets
};

// The cannon types, in order.
constexpr CannonRow kCannonTable[] = {
    {CANNON_TYPE_1, "cannon_1.png", "bullet_1.png", 20, 1.0f},
    {CANNON_TYPE_2, "cannon_2.png", "bullet_2.png", 40, 2.0f},
    {CANNON_TYPE_3, "cannon_3.png", "bullet_3.png", 50, 2.5f},
    {CANNON_TYPE_4, "cannon_4.png", "bullet_4.png", 100, 4.0f},
    {CANNON_TYPE_5, "cannon_5.png", "bullet_5.png", 230, 10.0f},
    {CANNON_TYPE_6, "cannon_6.png", "bullet_6.png", 440, 20.0f},
    {CANNON_TYPE_7, "cannon_7.png", "bullet_6.png", 900, 35.0f},
    {CANNON_TYPE_8, "cannon_8.png", "bullet_6.png", 1200, 45.0f},
    {CANNON_TYPE_9, "cannon_9.png", "bullet_6.png", 2000, 60.0f},
    {CANNON_TYPE_BOMB, nullptr, nullptr, 40, 2.0f},
    {CANNON_TYPE_SUPER, nullptr, nullptr, 0, 2.0f},
    {CANNON_TYPE_RESERVED, nullptr, nullptr, 0, 5.0f},
    {CANNON_TYPE_ENERGY_BALL, nullptr, nullptr, 0, 3.0f},
};
// Cost and rate of a type that has no row, so that both lookups give a usable number for any int.
constexpr int kOtherShootCoin = 40;
constexpr float kOtherCoinRate = 2.0f;
// The special types show these in the normal barrel (they never pass through it).
constexpr const char* kSpecialCannonImage = "cannon_6.png";
constexpr const char* kSpecialBulletImage = "bullet_6.png";

// The highest type that counts as a level, while the next constant is the highest that
// setCannonType() takes unchanged.
constexpr int kHighestLevel = CANNON_TYPE_9;
constexpr int kHighestStoredType = CANNON_TYPE_ENERGY_BALL;
constexpr int kAboveRangeType = CANNON_TYPE_8;  // what a type above the range becomes

constexpr const char* kCannonTypeKey = "cannon_type";
constexpr const char* kBulletChild = "sp_fire2";
// The barrel turns about a point 0.4 of its height up, which leaves 0.6 of the height between the
// pivot and its top.
const Vec2 kBarrelAnchor{0.5f, 0.4f};
constexpr float kLowBarrelY = 40;   // levels 1 to 4
constexpr float kHighBarrelY = 50;  // the rest
constexpr int kLastLowLevel = CANNON_TYPE_4;

// Turning time grows with the angle: 90 degrees take 90 / 180 * 0.2 = 0.1 s.
constexpr float kTurnSecondsPer180 = 0.2f;
constexpr float kFireDelay = 0.05f;
constexpr float kCooldown = 0.1f;
// After the turn the ball leaves 0.2 s later, the barrel starts its way back 0.3 s after that, and
// cooldown() follows another 0.1 s later.
constexpr float kEnergyFireDelay = 0.2f;
constexpr float kEnergyStopDelay = 0.3f;
constexpr float kEnergyCooldown = 0.1f;

constexpr const char* kLaserBarrel = "cannon_laser.png";
constexpr const char* kLaunchSound = "laserLaunch.mp3";
constexpr float kSlideSeconds = 0.5f;
// With the anchor at 0.4, a barrel at -0.6 of its height has its top exactly at y = 0. Rising by
// one height brings it to 0.4, with its bottom at y = 0.
constexpr float kLaserBarrelStartY = -0.6f;  // times its own height
constexpr int kSpecialZOrder = 5;
constexpr float kTurnBackSeconds = 0.2f;

constexpr float kChargeFrameDelay = 0.1f;
// The second picture comes again at the end, so the loop swings back to the first without a jump.
constexpr const char* kLaserChargeFrames[] = {"laser_fire_1.png", "laser_fire_2.png",
                                              "laser_fire_3.png", "laser_fire_2.png"};
constexpr const char* kEnergyChargeFrames[] = {"energy_fire_1.png", "energy_fire_2.png",
                                               "energy_fire_3.png", "energy_fire_4.png",
                                               "energy_fire_5.png", "energy_fire_6.png"};
constexpr int kChargeZOrder = 2;

// Filled in with the base and 1 to 4, this gives "laser_1.png" to "laser_4.png".
constexpr const char* kBeamFrameFormat = "%s_%d.png";
constexpr const char* kBeamFrameBase = "laser";
constexpr int kBeamFrames = 4;
constexpr float kBeamFrameDelay = 0.1f;
constexpr float kBeamScaleY = 1.5f;
constexpr float kBeamSeconds = 3;

// Tags of the cannon's own actions on the play scene's barrel.
constexpr int kShotTag = 0x43414e;
// Differs from the shot's tag so that a slide can be replaced without cutting off a shot that is
// still running.
constexpr int kSlideTag = 0x43414f;

bool isNormalLevel(int type) {
    return type >= CANNON_TYPE_1 && type <= kHighestLevel;
}

// Null when the type has no row. The cost and rate lookups fall back on defaults then;
// initWithCannonType() uses the row unchecked because it has tested for a normal level first.
const CannonRow* findRow(int type) {
    for (const CannonRow& row : kCannonTable) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

// Rotations here are degrees clockwise from straight up, so callers take the sine for x and the
// cosine for y.
float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

// Null when no animation can be made; the callers then leave the sprite on its first frame.
engine::Action* foreverAnimation(const std::vector<engine::SpriteFrame*>& frames, float delay) {
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, delay);
    if (!animation) {
        return nullptr;
    }
    return engine::RepeatForever::create(engine::Animate::create(animation));
}

}  // namespace

Cannon* Cannon::createWithCannonType(IWeaponSea* gameLayer, engine::Node* bulletBatch,
                                     engine::Sprite* cannonSprite, engine::Node* specialLayer) {
    auto* cannon = new Cannon;
    return engine::finishCreate(cannon,
                                cannon->init(gameLayer, bulletBatch, cannonSprite, specialLayer));
}

// Sets the numbers of the stored level first, then the barrel's looks, then notes the barrel's
// place. Without a special layer, the special barrel and the beam go into the sea node.
bool Cannon::init(IWeaponSea* gameLayer, engine::Node* bulletBatch, engine::Sprite* cannonSprite,
                  engine::Node* specialLayer) {
    if (!gameLayer || !bulletBatch || !cannonSprite) {
        engine::log("Cannon: needs the play scene, its bullet batch and its barrel sprite");
        return false;
    }
    _gameLayer = gameLayer;
    _bulletBatch = bulletBatch;
    _cannonSprite = cannonSprite;
    // Held until the destructor, which still has to stop the cannon's actions on this sprite
    // before it releases it.
    _cannonSprite->retain();
    _specialLayer = specialLayer ? specialLayer : gameLayer->getSeaNode();

    int stored = engine::UserDefault::getInstance()->getIntegerForKey(kCannonTypeKey, 0);
    setCannonType(stored);
    // Out-of-range values have already become levels here: -3 gives level 1, and a number above
    // the range gives CANNON_TYPE_8. What is left to catch is a stored bomb or special type.
    if (!isNormalLevel(_type)) {
        engine::log("Cannon: stored cannon_type %d is no cannon level; starting on level 1",
                    stored);
        setCannonType(CANNON_TYPE_1);
    }
    _oldType = static_cast<CannonType>(_type);
    initWithCannonType(_type);
    // Must follow initWithCannonType(), which sets the height to 40 or 50; read earlier, this
    // would be the height the sprite came with.
    _cannonHome = _cannonSprite->getPosition();
    return true;
}

Cannon::~Cannon() {
    // The actions below call back into this cannon; none may outlive it. A level change
    // re-arms the cannon, so a second shot may have started before the first one ended.
    while (_cannonSprite->getActionByTag(kShotTag)) {
        _cannonSprite->stopActionByTag(kShotTag);
    }
    // One call is enough, because each slide stops the one before it.
    _cannonSprite->stopActionByTag(kSlideTag);
    // The special barrel carries the turn, the firing delays, the beam's timer and its own slides,
    // and their callbacks use this cannon too.
    if (_superCannon) {
        _superCannon->stopAllActions();
    }
    _cannonSprite->release();
}

// --- levels ---

bool Cannon::initWithCannonType(int type) {
    // Changes only the looks and _ready; type, cost and rate belong to setCannonType(). The bomb
    // and unknown types return false with the barrel untouched.
    const char* cannonImage = nullptr;
    const char* bulletImage = nullptr;
    if (isNormalLevel(type)) {
        const CannonRow* row = findRow(type);
        cannonImage = row->cannonImage;
        bulletImage = row->bulletImage;
    } else if (type >= CANNON_TYPE_SUPER && type <= CANNON_TYPE_ENERGY_BALL) {
        cannonImage = kSpecialCannonImage;
        bulletImage = kSpecialBulletImage;
    } else {
        return false;
    }
    _cannonSprite->setAnchorPoint(kBarrelAnchor);
    _cannonSprite->setPositionY(type <= kLastLowLevel ? kLowBarrelY : kHighBarrelY);
    // The cast gives null both for a missing child and for one that is no sprite. The barrel's own
    // picture still changes then.
    if (auto* shown = dynamic_cast<engine::Sprite*>(_cannonSprite->getChildByName(kBulletChild))) {
        shown->setSpriteFrame(bulletImage);
    } else {
        engine::log("Cannon: the barrel has no \"%s\" to show the bullet in", kBulletChild);
    }
    _cannonSprite->setSpriteFrame(cannonImage);
    // Opens firing at once, even if the previous shot's cooldown has not run out.
    _ready = true;
    return true;
}

// Keeps type, cost and rate in step, so _type should not be set alone. It neither touches the
// picture nor stores anything. A type above the range becomes CANNON_TYPE_8, with cost 1200 and
// rate 45.
void Cannon::setCannonType(int type) {
    if (type < 0) {
        type = CANNON_TYPE_1;
    } else if (type > kHighestStoredType) {
        type = kAboveRangeType;
    }
    _type = type;
    setShootCoinByType(type);
    setCoinRateByType(type);
}

int Cannon::getShootCoinForType(int type) {
    const CannonRow* row = findRow(type);
    return row ? row->shootCoin : kOtherShootCoin;
}

float Cannon::aimRotation(const Vec2& from, const Vec2& to) {
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::aimRotation(from, to);
}

float Cannon::getCoinRateForType(int type) {
    const CannonRow* row = findRow(type);
    return row ? row->coinRate : kOtherCoinRate;
}

void Cannon::setShootCoinByType(int type) {
    _shootCoin = getShootCoinForType(type);
}

void Cannon::setCoinRateByType(int type) {
    _coinRate = getCoinRateForType(type);
}

void Cannon::changeToNormalLevel(int type) {
    // Choosing the current level again must not re-arm the cannon or write to the store.
    if (type == _type) {
        return;
    }
    setCannonType(type);
    initWithCannonType(_type);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Stores _type rather than the argument, so what is saved has been through the range check.
    store->setIntegerForKey(kCannonTypeKey, _type);
    // Written in the background; the store says itself when saving has to wait.
    store->flushInBackground();
}

int Cannon::getMaxCannontypeForLevel(int playerLevel) {
    // Player level 3 may use types up to 2. A player level outside the range, below 1 included,
    // gets the highest level.
    if (playerLevel >= 1 && playerLevel <= kHighestLevel) {
        return playerLevel - 1;
    }
    return kHighestLevel;
}

int Cannon::getMaxCannontype() const {
    return getMaxCannontypeForLevel(GameData::getInstance()->getCurLevel());
}

bool Cannon::incCannonScore() {
    // The type stays special from the start of the changeover until the normal barrel is back, so
    // the level cannot change during any of it.
    if (isSpecailType()) {
        return false;
    }
    int next = _type + 1;
    // Wraps round: with a maximum of 2, going up from 2 gives 3, which is too high, and so returns
    // to level 1.
    if (next > getMaxCannontype()) {
        next = CANNON_TYPE_1;
    }
    changeToNormalLevel(next);
    return true;
}

bool Cannon::decCannonScore() {
    if (isSpecailType()) {
        return false;
    }
    int previous = _type - 1;
    // Wraps the other way, from level 1 to the player's maximum. The result is true even if that
    // is the same level and nothing changes.
    if (previous < CANNON_TYPE_1) {
        previous = getMaxCannontype();
    }
    changeToNormalLevel(previous);
    return true;
}

void Cannon::changeToMaxCannon() {
    if (isSpecailType() || _cannonIsChange) {
        engine::log("Cannon::changeToMaxCannon super");
        return;
    }
    int best = getMaxCannontype();
    if (best != _type) {
        changeToNormalLevel(best);
    }
}

// The bomb is not counted here, although it is no normal level either.
bool Cannon::isSpecailType() const {
    return _type == CANNON_TYPE_SUPER || _type == CANNON_TYPE_RESERVED ||
           _type == CANNON_TYPE_ENERGY_BALL;
}

// --- firing ---

engine::Sprite* Cannon::shootingSprite() const {
    // Before the special barrel has been made, the energy ball is measured from the normal barrel
    // as well.
    if (isEnergyBall() && _superCannon) {
        return _superCannon.get();
    }
    return _cannonSprite;
}

Vec2 Cannon::getCannonHolePos() const {
    // The muzzle lies 10 units beyond the barrel's top, along its rotation. A barrel 101 high at
    // (400, 50), turned 45 degrees: 101 * 0.6 + 10 = 70.6 gives 70, and 70 * 0.707 = 49.5 on both
    // axes gives (449, 99).
    engine::Sprite* s = shootingSprite();
    float height = s->getContentSize().height;
    float distance = std::trunc(height * (1 - s->getAnchorPoint().y) + 10);
    float r = radians(s->getRotation());
    return Vec2(std::trunc(s->getPositionX() + distance * std::sin(r)),
                std::trunc(s->getPositionY() + distance * std::cos(r)));
}

// Refuses touches closer to the barrel than its muzzle, where the bullet would start beyond its
// target.
bool Cannon::isNormalToPoint(const Vec2& point) const {
    const Vec2& origin = _cannonSprite->getPosition();
    return point.distance(origin) >= getCannonHolePos().distance(origin);
}

bool Cannon::rotationAndFire(const Vec2& touchPoint) {
    // Comes before the checks because _ready is false while the beam burns, and touches must still
    // steer it.
    superFireMoveShoot(touchPoint);
    if (!_ready || _cannonIsChange) {
        return false;
    }
    if (!isNormalToPoint(touchPoint)) {
        return false;
    }
    // The special branches below use the special barrel unchecked, and setSpecialCannonType() can
    // set such a type without making one.
    if (isSpecailType() && !_superCannon) {
        engine::log("Cannon: type %d has no laser barrel to fire", _type);
        return false;
    }
    // Closed before anything is queued, so a second touch during the turn starts no second shot.
    _ready = false;
    Vec2 origin = shootingSprite()->getPosition();
    _aimAngle = aimRotation(origin, touchPoint);
    float turnSeconds =
        std::fabs(_aimAngle - _cannonSprite->getRotation()) / 180 * kTurnSecondsPer180;
    engine::RotateTo* turn = engine::RotateTo::create(turnSeconds, _aimAngle);

    if (isSuperCannon()) {
        // No cooldown is queued here: doSuperFire() starts the beam's timer, and the way back to
        // the normal barrel ends in AnimEnd(), which sets _ready again.
        _superCannon->runAction(
            engine::Sequence::create(turn, engine::DelayTime::create(kFireDelay),
                                     engine::CallFunc::create([this] { doSuperFire(); })));
    } else if (isEnergyBall()) {
        hideFireAnim();
        int type = _type;
        float rate = _coinRate;
        _superCannon->runAction(engine::Sequence::create(
            turn, engine::DelayTime::create(kEnergyFireDelay),
            engine::CallFunc::create([this, type, rate] { doFire(type, rate); }),
            engine::DelayTime::create(kEnergyStopDelay),
            engine::CallFunc::create([this] { superCannonShootStop(); }),
            engine::DelayTime::create(kEnergyCooldown),
            engine::CallFunc::create([this] { cooldown(); })));
    } else {
        // Level 3 costs 50, so 49 coins are refused and 50 fire. Nothing is deducted at this
        // point. _ready has to be reopened because no sequence will run to do it.
        if (GameData::getInstance()->getGameScore() < _shootCoin) {
            _ready = true;
            return false;
        }
        // The bullet is of the level that was paid for, whatever happens to the level in
        // the 0.05 s before it leaves.
        int type = _type;
        float rate = _coinRate;
        engine::Sequence* shot = engine::Sequence::create(
            turn, engine::DelayTime::create(kFireDelay),
            engine::CallFunc::create([this, type, rate] { doFire(type, rate); }),
            engine::DelayTime::create(kCooldown), engine::CallFunc::create([this] { cooldown(); }));
        // The tag is how the destructor finds shots that have not finished.
        shot->setTag(kShotTag);
        _cannonSprite->runAction(shot);
    }
    // In time for doFire(), which reads it only after the turn and the delay.
    _lastTarget = touchPoint;
    return true;
}

// Runs after the turn, so the muzzle position is that of the aimed barrel. The bullet enters the
// batch and the scene's list by itself, so no pointer is kept; a type that is no bullet kind gives
// null and no shot.
void Cannon::doFire(int type, float coinRate) {
    Bullet* bullet =
        Bullet::createWithBulletType(type, coinRate, GameData::getInstance()->getGlobalBitrate(),
                                     _gameLayer, _bulletBatch, getCannonHolePos());
    if (bullet) {
        bullet->shootTo(_lastTarget);
    }
}

// --- the beam ---

Vec2 Cannon::getBeamPosition(const Vec2& barrelPos, float barrelHeight, float rotation) {
    // The beam's base sits 0.6 of the way along half the barrel's height, shifted left a little
    // whatever the rotation. Height 101 at rotation 0: dx = -5 and dy = 50, so the offset is (-3,
    // 30).
    float r = radians(rotation);
    float dx = std::trunc(barrelHeight * 0.5f * std::sin(r) - 5);
    float dy = std::trunc(barrelHeight * 0.5f * std::cos(r));
    return barrelPos + Vec2(0.6f * dx, 0.6f * dy);
}

void Cannon::doSuperFire() {
    if (_gameLayer) {
        _gameLayer->holdPopups();
    }
    hideFireAnim();
    if (!_superCannon) {
        return;
    }
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= kBeamFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, kBeamFrameFormat, kBeamFrameBase, i);
        frames.push_back(cache->getSpriteFrameByName(name));
    }
    _beam = engine::Sprite::createWithSpriteFrame(frames.front());
    if (engine::Action* play = foreverAnimation(frames, kBeamFrameDelay)) {
        _beam->runAction(play);
    }
    float rotation = _superCannon->getRotation();
    // Anchored at the middle of its bottom edge, the beam turns about its base and stretches away
    // from the barrel.
    _beam->setAnchorPoint(Vec2(0.5f, 0));
    _beam->setRotation(rotation);
    _beam->setScaleY(kBeamScaleY);
    _beam->setPosition(getBeamPosition(_superCannon->getPosition(),
                                       _superCannon->getContentSize().height, rotation));
    _specialLayer->addChild(_beam, kSpecialZOrder);
    // The timer runs on the special barrel, so clearing that barrel also cancels it.
    _superCannon->runAction(
        engine::Sequence::create(engine::DelayTime::create(kBeamSeconds),
                                 engine::CallFunc::create([this] { superCannonShootStop(); })));
    // From here on touches steer the beam through superFireMoveShoot().
    _superFireOn = true;
}

void Cannon::superFireMoveShoot(const Vec2& touchPoint) {
    if (!_superFireOn || !_superCannon || !_beam) {
        return;
    }
    float rotation = aimRotation(_cannonSprite->getPosition(), touchPoint);
    _superCannon->setRotation(rotation);
    _beam->setRotation(rotation);
    // The base moves round with the barrel, so a new rotation alone would leave the beam beside
    // the muzzle.
    _beam->setPosition(getBeamPosition(_superCannon->getPosition(),
                                       _superCannon->getContentSize().height, rotation));
}

Vec2 Cannon::getSuperPowerSrcPos() const {
    return _superCannon ? _superCannon->getPosition() : _cannonSprite->getPosition();
}

Vec2 Cannon::getSuperPowerDstPos() const {
    engine::Sprite* barrel = _superCannon ? _superCannon.get() : _cannonSprite;
    return getSuperPowerDstPos(barrel->getPosition(), barrel->getRotation(),
                               engine::Director::getInstance()->getVisibleSize().height);
}

Vec2 Cannon::getSuperPowerDstPos(const Vec2& source, float rotation, float screenHeight) {
    // Follows the barrel's line to the top of the screen, or to the left edge if it gets there
    // first. From (400, 50) with height 720, 30 degrees ends at (786, 720); -60 degrees would give
    // x = -760, so it ends at (0, 280). There is no limit on the right.
    double t = std::tan(static_cast<double>(rotation) * std::numbers::pi / 180);
    double x = std::trunc(source.x + t * (screenHeight - source.y));
    if (x >= 0) {
        return Vec2(static_cast<float>(x), screenHeight);
    }
    // For a source on the screen, x below 0 means a negative tangent, so this never divides by
    // zero.
    return Vec2(0, static_cast<float>(std::trunc(source.y - source.x / t)));
}

// --- into a special mode ---

void Cannon::changeToSuperPower() {
    // Has no check for a running special mode, unlike the energy ball; runSpecialChangeover() then
    // replaces the barrel that is there.
    _ready = false;
    _cannonIsChange = true;
    runSpecialChangeover(CANNON_TYPE_SUPER);
}

void Cannon::changeToEnergyBall() {
    if (isSpecailType() || _cannonIsChange) {
        engine::log("Cannon::changeToMaxCannon super");
        return;
    }
    _ready = false;
    _cannonIsChange = true;
    runSpecialChangeover(CANNON_TYPE_ENERGY_BALL);
}

void Cannon::setSpecialCannonType(int type) {
    // When one special mode follows another, _oldType keeps the level from before the first;
    // otherwise the cannon would return to a special type.
    if (!isSpecailType()) {
        _oldType = static_cast<CannonType>(_type);
    }
    setCannonType(type);
}

void Cannon::runSpecialChangeover(int type) {
    // Must be asked before the type changes. In a special mode the barrel may be down or sliding,
    // and its position then is not its home.
    if (!isSpecailType()) {
        _cannonHome = _cannonSprite->getPosition();
    }
    setSpecialCannonType(type);
    clearSuperCannon();
    // An older slide would pull against the new one, and its callback would still run.
    _cannonSprite->stopActionByTag(kSlideTag);
    Vec2 down = _cannonHome - Vec2(0, _cannonSprite->getContentSize().height);
    engine::Sequence* slide =
        engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, down),
                                 engine::CallFunc::create([this] { superPowerReady(); }));
    slide->setTag(kSlideTag);
    _cannonSprite->runAction(slide);
    Sound::getInstance()->playEffect(kLaunchSound, false);
}

void Cannon::clearSuperCannon() {
    if (_superCannon) {
        _superCannon->stopAllActions();
        _superCannon->removeFromParent();
        _superCannon.reset();
    }
    if (_beam) {
        _beam->stopAllActions();
        _beam->removeFromParent();
        _beam.reset();
    }
    // The charge sprite is a child of the special barrel and left the scene with it; only the
    // reference remains to be dropped.
    _fireAnim.reset();
}

void Cannon::superPowerReady() {
    _superCannon = engine::Sprite::createWithSpriteFrameName(kLaserBarrel);
    float height = _superCannon->getContentSize().height;
    _superCannon->setAnchorPoint(kBarrelAnchor);
    _superCannon->setPosition(_cannonSprite->getPositionX(), kLaserBarrelStartY * height);
    _specialLayer->addChild(_superCannon, kSpecialZOrder);
    // suerPowerOk() opens firing only after this rise, so touches during both slides are refused.
    _superCannon->runAction(
        engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, Vec2(0, height)),
                                 engine::CallFunc::create([this] { suerPowerOk(); })));
}

void Cannon::suerPowerOk() {
    showFireAnim(isEnergyBall() ? FIRE_ENERGY : FIRE_LASER);
    if (!isEnergyBall()) {
        showSuperCannonGuideOnce();
    }
    _ready = true;
    _cannonIsChange = false;
}

void Cannon::showSuperCannonGuideOnce() {
    GameData* data = GameData::getInstance();
    if (data->isShowSuperCannonTips() || !_gameLayer) {
        return;
    }
    // Marked as shown only if the play scene did show it, so a refusal leaves it for the next
    // time.
    if (_gameLayer->showSuperCannonGuide()) {
        data->setShowSuperCannonTips(true);
    }
}

void Cannon::showFireAnim(FireType fireType) {
    // Takes away a running charge animation first, so the barrel never carries two.
    hideFireAnim();
    if (!_superCannon) {
        return;
    }
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    if (fireType == FIRE_ENERGY) {
        for (const char* name : kEnergyChargeFrames) {
            frames.push_back(cache->getSpriteFrameByName(name));
        }
    } else {
        for (const char* name : kLaserChargeFrames) {
            frames.push_back(cache->getSpriteFrameByName(name));
        }
    }
    const engine::Size& barrel = _superCannon->getContentSize();
    // Measured from the barrel's own bottom left corner, as the sprite is its child. It therefore
    // turns and slides with the barrel.
    Vec2 at = fireType == FIRE_ENERGY ? Vec2(barrel.width * 0.5f, barrel.height - 80)
                                      : Vec2(barrel.width * 0.5f - 2, barrel.height - 20);
    _fireAnim = engine::Sprite::createWithSpriteFrame(frames.front());
    _fireAnim->setAnchorPoint(Vec2(0.5f, 0));
    _fireAnim->setPosition(at);
    _superCannon->addChild(_fireAnim, kChargeZOrder);
    if (engine::Action* play = foreverAnimation(frames, kChargeFrameDelay)) {
        _fireAnim->runAction(play);
    }
}

void Cannon::hideFireAnim() {
    if (_fireAnim) {
        _fireAnim->removeFromParent();
        _fireAnim.reset();
    }
}

// --- back to the normal level ---

void Cannon::superCannonShootStop() {
    // The energy ball ends here too, but it has no beam and held no popups. The beam is only
    // hidden now; clearSuperCannon() drops it once the barrel has gone down.
    if (_beam) {
        _beam->stopAllActions();
        _beam->setVisible(false);
        if (_gameLayer) {
            _gameLayer->releasePopups();
        }
    }
    changeToBeforePower();
}

void Cannon::changeToBeforePower() {
    // Clearing _superFireOn stops touches from turning the barrel on its way back. _cannonIsChange
    // keeps firing shut even if _ready is set meanwhile.
    _ready = false;
    _superFireOn = false;
    _cannonIsChange = true;
    if (!_superCannon) {
        superCannonHide();
        return;
    }
    float height = _superCannon->getContentSize().height;
    // Turns upright first, then sinks by one height, undoing the rise in superPowerReady().
    _superCannon->runAction(
        engine::Sequence::create(engine::RotateTo::create(kTurnBackSeconds, 0),
                                 engine::MoveBy::create(kSlideSeconds, Vec2(0, -height)),
                                 engine::CallFunc::create([this] { superCannonHide(); })));
}

void Cannon::superCannonHide() {
    clearSuperCannon();
    // The normal barrel kept the angle of its last shot while it was away, so it comes back
    // upright.
    _cannonSprite->setRotation(0);
    _cannonSprite->stopActionByTag(kSlideTag);
    engine::Sequence* slide =
        engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, _cannonHome),
                                 engine::CallFunc::create([this] { AnimEnd(); }));
    slide->setTag(kSlideTag);
    _cannonSprite->runAction(slide);
}

void Cannon::AnimEnd() {
    _ready = true;
    _superFireOn = false;
    // Must be false before restoreCannonType(), which otherwise returns early and leaves the
    // special type in place.
    _cannonIsChange = false;
    restoreCannonType();
}

void Cannon::restoreCannonType() {
    if (isSuperPowerFire() || _cannonIsChange) {
        return;
    }
    // Type, cost and rate are all that need restoring: the changeover left the normal barrel's
    // picture and the stored level alone.
    setCannonType(_oldType);
}
