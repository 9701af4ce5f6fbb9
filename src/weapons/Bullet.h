#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "fish/FatherBullet.h"
#include "weapons/CannonType.h"
#include "weapons/IAnimStop.h"

namespace engine {
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace engine
class IWeaponSea;

// A shot of the cannon, a bomb of the barrage or a fragment's explosion. A shot flies from
// the muzzle towards the touched point at 450 units a second and bounces off the screen edges;
// its third arrival at an edge removes it. When the play scene finds it touching a fish it
// opens its net there (an energy ball bursts instead); the play scene settles the net once and
// the bullet removes itself, with its net, when the net's animation ends. Bombs and fragments
// open their net as soon as they are made.
//
// A new bullet puts itself in the given batch and in the play scene's list of bullets, and its
// net in the play scene's bullet batch; removeSelf() takes all three out again.
class Bullet : public FatherBullet, public IAnimStop {
public:
    enum State {
        STATE_FLYING = 0,
        STATE_NET_OPEN = 1,  // waiting for the play scene's settlement
        STATE_SPECIAL = 2,   // the energy-ball burst runs
        STATE_SETTLED = 3,   // settled or finished; waiting for the net to end
    };
    static constexpr int kSpeed = 450;         // units per second
    static constexpr int kMaxReflections = 2;  // the next arrival at an edge removes it

    // None (and a log line) for a type that is no bullet kind (10, 11, out of range) or
    // without a play scene, batch, bullet batch or bullet list.
    static Bullet* createWithBulletType(int type, float coinRate, float bitrate,
                                        IWeaponSea* gameLayer, engine::Node* batch,
                                        const engine::Vec2& position);
    bool initWithBulletType(int type, float coinRate, float bitrate, IWeaponSea* gameLayer,
                            engine::Node* batch, const engine::Vec2& position);

    // Turns towards the target and flies to where that line leaves the screen.
    void shootTo(const engine::Vec2& target);
    // Stops the flight and opens the net where the bullet is (state 1).
    void showNet();
    // The energy ball's burst; any other kind only logs.
    void showSpecialAnim();
    // The burst at a point: the ball stops and hides, state 2, its fragments start.
    void showLaserAnim(const engine::Vec2& position);
    // 2 (energy-ball burst) and 3 end the special animation; others are logged.
    void animStop(AnimType type) override;
    // Takes the bullet out of its batch and the bullet list and removes its net. Once only.
    void removeSelf();

    // Seconds to fly between two points.
    float getBulletMoveTime(const engine::Vec2& from, const engine::Vec2& to) const;

    // Where the ray from `from` through `through` leaves the screen (0, 0)-(W, H), for rays
    // that do not point downwards (the cannon never aims below its muzzle).
    static engine::Vec2 getEdgePoint(const engine::Vec2& from, const engine::Vec2& through,
                                     const engine::Size& screen);
    // Where a bullet that flew from `segmentStart` to the edge point `at` goes next: the first
    // edge, tested left, right, bottom, top, that its mirrored line meets inside the screen,
    // other than `at` itself; (0, 0) when there is none. A vertical flight goes back down
    // (or up) its own line to the opposite edge.
    static engine::Vec2 getReflectTarget(const engine::Vec2& segmentStart, const engine::Vec2& at,
                                         const engine::Size& screen);

    int getBulletType() const { return _bulletType; }
    bool isBomb() const override { return _bulletType == CANNON_TYPE_BOMB; }
    bool isEnergyBall() const override { return _bulletType == CANNON_TYPE_ENERGY_BALL; }
    // The energy ball (and the reserved type 11): bursts instead of opening a net.
    bool isSpecialBullet() const;

    int getState() const { return _state; }
    void setState(int state) { _state = state; }
    int getSpeed() const { return _speed; }
    int getReflections() const { return _reflections; }
    const engine::Vec2& getSegmentStart() const { return _segmentStart; }
    IWeaponSea* getGameLayer() const { return _gameLayer; }
    engine::Sprite* getSpriteNet() const { return _net.get(); }
    // The burst's fragments.
    engine::RefVector<engine::Sprite>* getSpriteArray() const { return _specialSprites.get(); }
    // The bullet picture's base name ("bullet_1"); the frame is that plus ".png".
    const std::string& getBulletName() const { return _bulletName; }
    bool isRemoved() const { return _removed; }

private:
    Bullet() = default;
    ~Bullet() override;

    // The bullet reached an edge.
    void reflect();
    // Turns and flies to `to`, then reflects there.
    void flyTo(const engine::Vec2& to);
    // Ends the burst: drops the fragments, state 3, removed.
    void specialAnimEnd();
    // Stops and drops the burst's fragments.
    void hideFragments();
    // The net's opening animation for this kind (a fresh copy of a prepared one).
    engine::FiniteTimeAction* makeNetAction() const;

    int _bulletType = CANNON_TYPE_1;
    int _speed = kSpeed;
    int _state = STATE_FLYING;
    int _reflections = 0;
    engine::Vec2 _segmentStart;        // where the current straight flight began
    IWeaponSea* _gameLayer = nullptr;  // the play scene; it outlives its bullets
    engine::RefPtr<engine::Sprite> _net;
    engine::RefPtr<engine::RefVector<engine::Sprite>> _specialSprites;
    std::string _bulletName;
    int _netKind = 0;  // which opening animation the net runs
    const char* _netSound = "";
    engine::RefPtr<engine::FiniteTimeAction> _preparedNetAction;  // bomb and blast kinds
    bool _removed = false;
};
