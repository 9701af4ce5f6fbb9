#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "weapons/CannonType.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class IWeaponSea;

// The player's gun at the bottom of the play scene. It turns towards each accepted touch and
// fires one bullet, and knows its level: what a shot costs, the payout multiplier its bullets
// carry, and the pictures of barrel and bullet. Besides the nine normal levels it has two
// special modes that swap the barrel for the larger laser barrel for a while: the super
// cannon (a three-second beam that follows the finger) and the energy ball (one free shot of
// the bursting ball). The play scene owns it, forwards touches to it, charges the shots and
// switches it into the special modes.
//
// The play scene's barrel sprite, its bullet batch and the play scene itself are only
// referenced; the laser barrel, the beam and the charge animation are the cannon's own and
// exist only in a special mode.
class Cannon : public engine::Ref {
public:
    // The charge animation on the laser barrel.
    enum FireType {
        FIRE_LASER = 0,
        FIRE_ENERGY = 1,
    };

    // Built on the level stored under "cannon_type". The laser barrel and the beam go on
    // `specialLayer`, or on the play scene when none is given.
    static Cannon* createWithCannonType(IWeaponSea* gameLayer, engine::Node* bulletBatch,
                                        engine::Sprite* cannonSprite,
                                        engine::Node* specialLayer = nullptr);

    // --- levels ---
    // Shows a level's barrel and bullet pictures and makes the cannon ready; false (nothing
    // changed) for a type that is not a level or special type (9, out of range).
    bool initWithCannonType(int type);
    // Stores the type, clamped to 0..12 (below 0 gives 0, above 12 gives 7), and its shot
    // price and payout multiplier. The pictures stay.
    void setCannonType(int type);
    int getCannonType() const { return _type; }
    // Switches to a normal level with its pictures and saves it under "cannon_type".
    void changeToNormalLevel(int type);
    // The next or previous allowed level, wrapping round; false in a special type.
    bool incCannonScore();
    bool decCannonScore();
    // To the best allowed level, unless a special mode or a changeover runs.
    void changeToMaxCannon();
    // The highest level the player may use now, and for an experience level.
    int getMaxCannontype() const;
    static int getMaxCannontypeForLevel(int playerLevel);
    // A level's shot price and payout multiplier (40 and 2.0 for a type outside the table).
    static int getShootCoinForType(int type);
    static float getCoinRateForType(int type);
    // The barrel's rotation that points from `from` at `to`: degrees, clockwise, 0 up.
    static float aimRotation(const engine::Vec2& from, const engine::Vec2& to);
    int getShootCoin() const { return _shootCoin; }
    float getCoinRate() const { return _coinRate; }
    CannonType getOldCannonType() const { return _oldType; }
    void setOldCannonType(CannonType type) { _oldType = type; }

    // --- firing ---
    // Turns to the point and starts a shot (or the beam, or the energy ball); true when one
    // started, and the caller then charges getShootCoin(). While the beam fires every touch
    // swings it to the point first.
    bool rotationAndFire(const engine::Vec2& touchPoint);
    // The muzzle, in whole units, where bullets appear.
    engine::Vec2 getCannonHolePos() const;
    // The point is at least as far from the barrel's position as the muzzle is.
    bool isNormalToPoint(const engine::Vec2& point) const;
    bool isReady() const { return _ready; }
    // Degrees, clockwise from up, of the last accepted shot, and the point it was aimed at.
    float getAimAngle() const { return _aimAngle; }
    const engine::Vec2& getLastTarget() const { return _lastTarget; }

    // --- special modes ---
    void changeToSuperPower();
    void changeToEnergyBall();
    bool isSpecailType() const;
    bool isEnergyBall() const { return _type == CANNON_TYPE_ENERGY_BALL; }
    bool isSuperCannon() const { return _type == CANNON_TYPE_SUPER; }
    // The beam is firing now.
    bool isSuperPowerFire() const { return isSuperCannon() && _superFireOn; }
    bool getCannonIsChange() const { return _cannonIsChange; }
    void setCannonIsChange(bool change) { _cannonIsChange = change; }
    // The laser barrel's position (the barrel's when there is none), and a second point on
    // the beam's line: where it meets the top of the screen, or the left edge.
    engine::Vec2 getSuperPowerSrcPos() const;
    engine::Vec2 getSuperPowerDstPos() const;
    // The beam's line through a barrel at `source` turned `rotation` degrees, on a screen
    // `screenHeight` high.
    static engine::Vec2 getSuperPowerDstPos(const engine::Vec2& source, float rotation,
                                            float screenHeight);
    // Where the beam sits on a laser barrel `barrelHeight` high at `barrelPos`, turned
    // `rotation` degrees.
    static engine::Vec2 getBeamPosition(const engine::Vec2& barrelPos, float barrelHeight,
                                        float rotation);

    IWeaponSea* getGameLayer() const { return _gameLayer; }
    void setGameLayer(IWeaponSea* gameLayer) { _gameLayer = gameLayer; }
    engine::Sprite* getCannonSprite() const { return _cannonSprite; }
    engine::Sprite* getSuperCannonSprite() const { return _superCannon.get(); }
    engine::Sprite* getSuperFireSprite() const { return _beam.get(); }
    engine::Sprite* getFireAnimSprite() const { return _fireAnim.get(); }

private:
    Cannon() = default;
    ~Cannon() override;

    bool init(IWeaponSea* gameLayer, engine::Node* bulletBatch, engine::Sprite* cannonSprite,
              engine::Node* specialLayer);
    void setShootCoinByType(int type);
    void setCoinRateByType(int type);
    // The sprite that turns and shoots: the laser barrel in the energy-ball mode.
    engine::Sprite* shootingSprite() const;

    // Makes a bullet of that type and multiplier at the muzzle and sends it to the last target.
    void doFire(int type, float coinRate);
    void cooldown() { _ready = true; }
    void doSuperFire();
    void superFireMoveShoot(const engine::Vec2& touchPoint);

    // The changeover into a special mode, in its steps.
    void setSpecialCannonType(int type);
    void runSpecialChangeover(int type);
    void clearSuperCannon();
    void superPowerReady();
    void suerPowerOk();
    // The first-use guide of the beam, shown once in the player's life.
    void showSuperCannonGuideOnce();
    void showFireAnim(FireType fireType);
    void hideFireAnim();

    // The way back to the normal level, in its steps.
    void superCannonShootStop();
    void changeToBeforePower();
    void superCannonHide();
    void AnimEnd();
    void restoreCannonType();

    int _type = CANNON_TYPE_1;
    CannonType _oldType = CANNON_TYPE_1;  // the normal level a special mode returns to
    int _shootCoin = 20;                  // coins a shot costs
    float _coinRate = 1;                  // payout multiplier of the bullets
    bool _ready = true;                   // a new shot may start
    bool _cannonIsChange = false;         // a barrel changeover is animated
    bool _superFireOn = false;            // the beam fires
    float _aimAngle = 0;                  // degrees, clockwise; 0 points up
    engine::Vec2 _lastTarget;
    engine::Vec2 _cannonHome;  // where the normal barrel stands when it is up

    IWeaponSea* _gameLayer = nullptr;             // the play scene; it owns the cannon
    engine::Node* _bulletBatch = nullptr;         // the play scene's
    engine::Sprite* _cannonSprite = nullptr;      // the play scene's barrel, with "sp_fire2"
    engine::Node* _specialLayer = nullptr;        // where the laser barrel and the beam go
    engine::RefPtr<engine::Sprite> _superCannon;  // the laser barrel, in a special mode
    engine::RefPtr<engine::Sprite> _beam;
    engine::RefPtr<engine::Sprite> _fireAnim;  // the charge animation on the laser barrel
};
