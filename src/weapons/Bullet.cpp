/*
 * Flies a shot across the screen, bounces it off the edges and opens its net, or for an energy
 * ball sends out fragments. Creation looks the type up in a table, then adds the bullet and its
 * hidden net to the scene. shootTo() starts a chain in which flyTo() and reflect() follow each
 * other until the reflections run out; showNet() and showLaserAnim() break that chain by stopping
 * the bullet's actions. These endings meet in removeSelf(), which takes the bullet, its net and
 * its fragments out of the scene.
 */
#include "weapons/Bullet.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "services/Sound.h"
#include "weapons/Aim.h"
#include "weapons/AnimMine.h"
#include "weapons/IWeaponSea.h"

using engine::Vec2;

namespace {

enum NetAction {
    NET_NORMAL,  // turns 80 degrees and opens to 0.9 in 0.3 s
    NET_BOMB,    // the explosion frames
    NET_BLAST,   // turns 80 degrees and doubles in 0.3 s
};

// One row of the table below. A new bullet type needs a row here, since creation refuses a type
// that has none.
struct BulletKind {
    int type;
    const char* bullet;  // base name of the bullet picture
    const char* net;     // the net's picture
    float netScale;      // the net's scale when it opens
    NetAction netAction;
    const char* netSound;
};

// The bullet kinds, by bullet type.
constexpr BulletKind kBulletKinds[] = {
    {CANNON_TYPE_1, "bullet_1", "fishnet_1.png", 0.6f, NET_NORMAL, "NetOpen.ogg"},
    {CANNON_TYPE_2, "bullet_2", "fishnet_2.png", 0.6f, NET_NORMAL, "NetOpen.ogg"},
    {CANNON_TYPE_3, "bullet_3", "fishnet_3.png", 0.6f, NET_NORMAL, "NetOpen.ogg"},
    {CANNON_TYPE_4, "bullet_4", "fishnet_4.png", 0.6f, NET_NORMAL, "NetOpen.ogg"},
    {CANNON_TYPE_5, "bullet_5", "fishnet_5.png", 0.6f, NET_NORMAL, "NetOpen.ogg"},
    {CANNON_TYPE_6, "bullet_5", "fishnet_6.png", 0.6f, NET_NORMAL, "NetOpen.ogg"},
    {CANNON_TYPE_7, "bullet_6", "fishnet_7.png", 0.6f, NET_NORMAL, "NetOpen.ogg"},
    {CANNON_TYPE_8, "bullet_6", "fishnet_8.png", 0.6f, NET_NORMAL, "NetOpen.ogg"},
    {CANNON_TYPE_9, "bullet_6", "fishnet_8.png", 0.6f, NET_NORMAL, "NetOpen.ogg"},
    {CANNON_TYPE_BOMB, "bullet_6", "boom2_1.png", 0.8f, NET_BOMB, "boom.ogg"},
    {CANNON_TYPE_ENERGY_BALL, "sandanbig", "fishnet_7.png", 0.5f, NET_BLAST, "NetOpen.ogg"},
};

constexpr const char* kShotSound = "bullet.ogg";
constexpr int kBulletZOrder = -1;
constexpr float kNetSeconds = 0.3f;
constexpr float kNetTurn = 80;  // degrees
constexpr float kNormalNetScale = 0.9f;
constexpr float kBlastNetFactor = 2;
constexpr const char* kBombFrameFormat = "boom2_%d.png";
constexpr int kBombFrames = 6;
constexpr float kBombFrameDelay = 0.1f;
// units; closer than this to the point just reached is that point
constexpr float kSamePoint = 0.01f;
// The value animStop() also accepts as the end of a special animation.
constexpr int kAnimSpecialEnd = 3;

// Null for a type without a row; initWithBulletType() turns that into a refused bullet.
const BulletKind* findKind(int type) {
    for (const BulletKind& kind : kBulletKinds) {
        if (kind.type == type) {
            return &kind;
        }
    }
    return nullptr;
}

// The explosion shows boom2_1.png to boom2_6.png for 0.1 s each, 0.6 s in all. The net's closing
// callback follows this action, so its length is also how long the bomb's net stays open.
engine::FiniteTimeAction* makeBombAnimation() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= kBombFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, kBombFrameFormat, i);
        frames.push_back(cache->getSpriteFrameByName(name));
    }
    engine::Animation* animation =
        engine::Animation::createWithSpriteFrames(frames, kBombFrameDelay);
    if (!animation) {
        // Without its frames the bomb still opens for as long as the explosion would last.
        return engine::DelayTime::create(kBombFrames * kBombFrameDelay);
    }
    return engine::Animate::create(animation);
}

}  // namespace

Bullet::~Bullet() = default;

Bullet* Bullet::createWithBulletType(int type, float coinRate, float bitrate, IWeaponSea* gameLayer,
                                     engine::Node* batch, const Vec2& position) {
    auto* bullet = new Bullet;
    return engine::finishCreate(
        bullet, bullet->initWithBulletType(type, coinRate, bitrate, gameLayer, batch, position));
}

bool Bullet::initWithBulletType(int type, float coinRate, float bitrate, IWeaponSea* gameLayer,
                                engine::Node* batch, const Vec2& position) {
    const BulletKind* kind = findKind(type);
    if (!kind) {
        engine::log("Bullet::initWithBulletType: no bullet of type %d", type);
        return false;
    }
    engine::Node* netBatch = gameLayer ? gameLayer->getBatchNodePao() : nullptr;
    IWeaponSea::BulletList* bullets = gameLayer ? gameLayer->getBullets() : nullptr;
    // Everything that can refuse the bullet is tested before it is added to a batch or the list,
    // so a refused one leaves nothing behind in the scene. The bullet goes into `batch`, its net
    // into the scene's own batch; the two may differ.
    if (!batch || !netBatch || !bullets) {
        engine::log(
            "Bullet::initWithBulletType: no play scene with batches and a bullet list; "
            "no bullet of type %d",
            type);
        return false;
    }
    if (!Sprite::init()) {
        return false;
    }
    _coinRate = coinRate;
    _bitrate = bitrate;
    _bulletType = type;
    _gameLayer = gameLayer;
    setPosition(position);
    _catchTotal = 0;
    _speed = kSpeed;
    _bulletName = kind->bullet;
    _netKind = kind->netAction;
    _netSound = kind->netSound;
    // Bomb and blast nets get their action ready here. A normal net leaves it empty, and
    // makeNetAction() then builds the default one.
    if (_netKind == NET_BOMB) {
        _preparedNetAction = makeBombAnimation();
    } else if (_netKind == NET_BLAST) {
        _preparedNetAction =
            engine::Spawn::create(engine::RotateBy::create(kNetSeconds, kNetTurn),
                                  engine::ScaleBy::create(kNetSeconds, kBlastNetFactor));
    }
    setSpriteFrame(_bulletName + ".png");
    batch->addChild(this, kBulletZOrder);

    // The net is a sprite of its own and not a child of the bullet, so it can be shown while the
    // bullet is hidden.
    _net = engine::Sprite::createWithSpriteFrameName(kind->net);
    _net->setVisible(false);
    _net->setScale(kind->netScale);
    netBatch->addChild(_net);

    bullets->pushBack(this);
    _state = STATE_FLYING;
    return true;
}

bool Bullet::isSpecialBullet() const {
    return _bulletType == CANNON_TYPE_RESERVED || _bulletType == CANNON_TYPE_ENERGY_BALL;
}

// Time grows with distance, which keeps the speed the same on long and short stretches.
float Bullet::getBulletMoveTime(const Vec2& from, const Vec2& to) const {
    return from.distance(to) / static_cast<float>(_speed);
}

void Bullet::shootTo(const Vec2& target) {
    const Vec2& from = getPosition();
    setRotation(aimRotation(from, target));
    Sound::getInstance()->playEffect(kShotSound, false);
    // Kept for reflect(), which needs both ends of a stretch to find its slope.
    _segmentStart = from;
    Vec2 edge = getEdgePoint(from, target, engine::Director::getInstance()->getVisibleSize());
    flyTo(edge);
}

// Extends the line from p through t to the left, right or top edge; the bottom is not considered,
// which suits a target above p. On a 1000 x 600 screen with p (500, 0) and t (600, 200) the slope
// is 2 and b is -1000. The slope to the top right corner is 1.2, so the line passes the top first,
// at x = (600 + 1000) / 2 = 800.
Vec2 Bullet::getEdgePoint(const Vec2& p, const Vec2& t, const engine::Size& screen) {
    float w = screen.width;
    float h = screen.height;
    // A vertical line has no slope, and the divisions below would be by zero.
    if (t.x == p.x) {
        return Vec2(t.x, h);
    }
    float b = (t.x * p.y - p.x * t.y) / (t.x - p.x);  // the line at x = 0
    float slope = (t.y - p.y) / (t.x - p.x);
    if (t.x < p.x) {
        // Leftwards the slopes of rising lines are negative, so a greater slope than the corner's
        // means a flatter line, which meets the left edge. From (500, 0) towards (300, 100) it is
        // -0.5 against -1.2, and the line ends at (0, 250).
        if (slope > (h - p.y) / (0 - p.x)) {
            return Vec2(0, b);
        }
        return Vec2((h - b) / slope, h);
    }
    if (slope < (h - p.y) / (w - p.x)) {
        return Vec2(w, w * slope + b);
    }
    return Vec2((h - b) / slope, h);
}

// Mirrors the stretch from s to p by negating its slope, then returns the first point where the
// new line meets an edge on the screen, other than p itself. After (500, 0) to (800, 600) on a
// 1000 x 600 screen, k is -2 and c is 2200: (0, 2200) lies outside, so the answer is (1000, 200).
Vec2 Bullet::getReflectTarget(const Vec2& s, const Vec2& p, const engine::Size& screen) {
    float w = screen.width;
    float h = screen.height;
    if (p.x == s.x) {
        // Straight up (or down): the mirror line has no slope; back along the same line.
        return Vec2(p.x, p.y > s.y ? 0 : h);
    }
    float k = -(p.y - s.y) / (p.x - s.x);
    float c = p.y - k * p.x;
    // The order is left, right, bottom, top. For a level flight k is 0 and the last two are not
    // finite, but with p on a side edge the opposite side is returned before they are looked at.
    const Vec2 candidates[] = {{0, c}, {w, k * w + c}, {-c / k, 0}, {(h - c) / k, h}};
    for (const Vec2& candidate : candidates) {
        // A rounding error can put the point just reached across a whole unit from itself
        // (271 against 270.99997); taken for a new target it would be a flight of nothing.
        bool arrival = (std::trunc(candidate.x) == std::trunc(p.x) &&
                        std::trunc(candidate.y) == std::trunc(p.y)) ||
                       candidate.distance(p) < kSamePoint;
        bool inside = candidate.x >= 0 && candidate.x <= w && candidate.y >= 0 && candidate.y <= h;
        if (!arrival && inside) {
            return candidate;
        }
    }
    // Reached when no candidate fits, for example in a corner: from (0, 0) to (1000, 600) on a
    // screen of that size, the mirrored line touches the screen only at the corner itself.
    return Vec2(0, 0);
}

// Flies one straight stretch; arriving calls reflect(), which starts the next. Stopping the
// bullet's actions therefore ends the whole flight, not just the current stretch.
void Bullet::flyTo(const Vec2& to) {
    runAction(
        engine::Sequence::create(engine::MoveTo::create(getBulletMoveTime(getPosition(), to), to),
                                 engine::CallFunc::create([this] { reflect(); })));
}

void Bullet::reflect() {
    // Arriving at the first edge counts as 1. The bullet turns kMaxReflections times and is
    // removed at the arrival after that.
    ++_reflections;
    if (_reflections > kMaxReflections) {
        removeSelf();
        return;
    }
    Vec2 at = getPosition();
    Vec2 target =
        getReflectTarget(_segmentStart, at, engine::Director::getInstance()->getVisibleSize());
    setRotation(aimRotation(at, target));
    // Updated only after the target is worked out, since that calculation needs the start of the
    // stretch just flown.
    _segmentStart = at;
    flyTo(target);
}

engine::FiniteTimeAction* Bullet::makeNetAction() const {
    if (_preparedNetAction) {
        // A copy is run, so the prepared action stays unused until removeSelf() drops it.
        return _preparedNetAction->clone();
    }
    return engine::Spawn::create(engine::RotateBy::create(kNetSeconds, kNetTurn),
                                 engine::ScaleTo::create(kNetSeconds, kNormalNetScale));
}

// Ends the flight and opens the net where the bullet is. The hidden bullet stays in the scene and
// in the bullet list until the net's action has finished, and then removes itself together with
// the net. A bullet that is already removed is left alone.
void Bullet::showNet() {
    if (_removed) {
        return;
    }
    // Without this the flight would go on behind the open net, and reflect() could remove the
    // bullet before the net closes.
    stopAllActions();
    setVisible(false);
    _state = STATE_NET_OPEN;
    _net->setPosition(getPosition());
    _net->setVisible(true);
    _net->runAction(engine::Sequence::create(makeNetAction(),
                                             engine::CallFunc::create([this] { removeSelf(); })));
    Sound::getInstance()->playEffect(_netSound, false);
}

void Bullet::showSpecialAnim() {
    engine::log("showSpecialAnim,%d", _bulletType);
    if (_bulletType == CANNON_TYPE_ENERGY_BALL) {
        showLaserAnim(getPosition());
    } else {
        engine::log("showSpecialAnim error,%d", _bulletType);
    }
    engine::log("showSpecialAnim 222,%d", _bulletType);
}

void Bullet::showLaserAnim(const Vec2& position) {
    stopAllActions();
    setVisible(false);
    _state = STATE_SPECIAL;
    if (_specialSprites) {
        // A second burst in the same check replaces the first one's fragments.
        hideFragments();
    } else {
        _specialSprites = engine::RefVector<engine::Sprite>::create();
    }
    // Six fragments, 60 degrees apart; 360 stands for the direction straight to the right.
    for (int angle = 60; angle <= 360; angle += 60) {
        if (AnimMine* fragment = AnimMine::create(this)) {
            // The list takes its reference before the fragment is started, so the fragment is
            // already among those hideFragments() can stop.
            _specialSprites->pushBack(fragment);
            fragment->showLaserAnim(position, static_cast<float>(angle));
        }
    }
    // A burst without any fragment is over at once.
    if (_specialSprites->empty()) {
        specialAnimEnd();
    }
}

void Bullet::hideFragments() {
    // Works on a snapshot, so the loop does not depend on the list staying unchanged while
    // fragments are taken down. The list itself must exist; the callers check that first.
    for (engine::Sprite* sprite : _specialSprites->snapshot()) {
        if (auto* fragment = dynamic_cast<AnimMine*>(sprite)) {
            fragment->hide();
        } else {
            sprite->stopAllActions();
            sprite->removeFromParent();
        }
        sprite->setVisible(false);
    }
    _specialSprites->clear();
}

// A fragment calls this at the end of its line. The first call closes the whole burst, because
// hiding the other fragments stops the actions that would have led to theirs.
void Bullet::animStop(AnimType type) {
    int value = static_cast<int>(type);
    if (value == ANIM_ENERGY_BURST || value == kAnimSpecialEnd) {
        specialAnimEnd();
    } else {
        engine::log("animStop ERROR: ,%d", value);
    }
}

void Bullet::specialAnimEnd() {
    engine::log("Bullet::specialAnimEnd");
    if (_specialSprites) {
        // Empties the list but keeps it, so the same step in removeSelf() finds nothing more to
        // hide.
        hideFragments();
    }
    _state = STATE_SETTLED;
    removeSelf();
}

// The common end of a bullet, reached when its reflections run out, its net closes or its burst is
// over. It can run inside an action of the bullet, its net or a fragment, and the flag makes a
// repeated call do nothing.
void Bullet::removeSelf() {
    if (_removed) {
        return;
    }
    _removed = true;
    // Keeps this bullet alive to the end of the frame: the list may hold the last reference.
    retain();
    autorelease();
    _preparedNetAction.reset();
    // Fragments still flying point back at this ball: they go with it.
    if (_specialSprites) {
        hideFragments();
    }
    _specialSprites.reset();
    stopAllActions();
    removeFromParent();
    if (_net) {
        // The closing callback in the net's action points at this bullet, so the action must not
        // outlive it.
        _net->stopAllActions();
        _net->removeFromParent();
    }
    // The scene pointer needs no check, as creation refuses a bullet without a scene. The list is
    // tested again here before the bullet is taken out of it.
    if (IWeaponSea::BulletList* bullets = _gameLayer->getBullets()) {
        bullets->eraseObject(this);
    }
}
