/*
 * Drops a series of bombs from a repeating timer and opens a net where each one lands. runBomb()
 * draws the targets and starts the timer; each tick of dropNext() uses one target through
 * showABomb(), whose falling sprite calls explode() at the end. The tick that finds no bomb left
 * stops the timer and schedules the release of the popups. The global pointer holds no reference
 * of its own, and the destructor clears it.
 */
#include "weapons/BombBulletManager.h"

#include "engine/base/Create.h"
#include "engine/scene/SpriteFrame.h"

#include <cstdlib>

#include "data/GameData.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "weapons/Bullet.h"
#include "weapons/Cannon.h"
#include "weapons/IWeaponSea.h"

using engine::Vec2;

namespace {

constexpr const char* kBodyFrame = "bomb_body.png";
constexpr const char* kFuseFrame = "bomb_h_1.png";
constexpr const char* kDropTimer = "bombDrop";
constexpr const char* kReleaseTimer = "bombPopupRelease";

BombBulletManager* g_bombs = nullptr;

}  // namespace

BombBulletManager* BombBulletManager::getInstance(IWeaponSea* gameLayer) {
    // The given scene counts only when the barrage is made; later calls return the existing one
    // and ignore the argument.
    if (!g_bombs) {
        auto* manager = new BombBulletManager;
        if (!engine::finishCreate(manager, manager->init())) {
            return nullptr;
        }
        // Hiding this node does not hide the bombs, as they are added to the scene's batch node
        // and not to this one.
        manager->setVisible(false);
        manager->_gameLayer = gameLayer;
        if (gameLayer) {
            gameLayer->getSeaNode()->addChild(manager);
        }
        g_bombs = manager;
    }
    return g_bombs;
}

BombBulletManager* BombBulletManager::getExistingInstance() {
    return g_bombs;
}

BombBulletManager::~BombBulletManager() {
    if (g_bombs == this) {
        g_bombs = nullptr;
    }
}

void BombBulletManager::runBomb() {
    _bombsLeft = kBombCount;
    setBombList();
    _running = true;
    schedule([this](float dt) { dropNext(dt); }, kDropInterval, kDropTimer);
    // A barrage that starts while the last one's popups still wait keeps them waiting
    // until 2 s after its own end.
    unschedule(kReleaseTimer);
    if (_gameLayer) {
        _gameLayer->holdPopups();
    }
}

void BombBulletManager::dropNext(float) {
    // Twelve ticks drop bombs, nominally at 0.4 to 4.8 s. The thirteenth, at 5.2 s, ends the
    // barrage, and the popups are released 2 s later, at about 7.2 s.
    if (_bombsLeft < 1) {
        unschedule(kDropTimer);
        _running = false;
        scheduleOnce(
            [this](float) {
                if (_gameLayer) {
                    _gameLayer->releasePopups();
                }
            },
            kPopupReleaseDelay, kReleaseTimer);
        return;
    }
    // The targets are used from the last to the first.
    showABomb(_targets[_bombsLeft - 1]);
    --_bombsLeft;
}

Vec2 BombBulletManager::getCellCenter(int cell, const engine::Size& visible) {
    // Cell sizes are cut to whole units. On a 1280 x 720 screen a cell is 118 x 73; cell 23 is
    // column 3, row 2, so its centre is (354 + 59 + 50, 146 + 36 + 100) = (463, 282).
    const int cellWidth = static_cast<int>((visible.width - 100) / kGridColumns);
    const int cellHeight =
        static_cast<int>((visible.height - kGridTopMargin - kGridBottom) / kGridRows);
    const int column = cell % kGridColumns;
    const int row = cell / kGridColumns;
    return Vec2(static_cast<float>(cellWidth * column + cellWidth / 2 + kGridLeft),
                static_cast<float>(cellHeight * row + cellHeight / 2 + kGridBottom));
}

void BombBulletManager::setBombList() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    for (Vec2& target : _targets) {
        // lrand48() is never negative, so the remainder is a valid cell, 0 to 79.
        target = getCellCenter(static_cast<int>(lrand48() % (kGridColumns * kGridRows)), visible);
    }
}

void BombBulletManager::showABomb(const Vec2& target) {
    if (!_gameLayer || !_gameLayer->getBatchNodePao()) {
        engine::log("BombBulletManager::showABomb null");
        return;
    }
    engine::Sprite* body = engine::Sprite::createWithSpriteFrameName(kBodyFrame);
    body->setPosition(target + Vec2(0, kFallHeight));
    engine::Sprite* fuse = engine::Sprite::createWithSpriteFrameName(kFuseFrame);
    // Anchored at its bottom middle, the fuse stands on the top edge of the body. As a child of
    // the body it falls and shrinks with it.
    fuse->setAnchorPoint(Vec2(0.5f, 0));
    const engine::Size& size = body->getContentSize();
    fuse->setPosition(size.width / 2, size.height);
    body->addChild(fuse);
    _gameLayer->getBatchNodePao()->addChild(body);

    auto* fall = engine::Spawn::create(engine::MoveBy::create(kFallTime, Vec2(0, -kFallHeight)),
                                       engine::ScaleTo::create(kFallTime, kFallEndScale));
    // The target is captured by value because the callback runs after this call has returned.
    auto* land = engine::CallFunc::create([this, body, target] {
        body->removeFromParent();
        explode(target);
    });
    body->runAction(engine::Sequence::create(fall, land));
}

void BombBulletManager::explode(const Vec2& target) {
    if (!_gameLayer) {
        return;
    }
    // The bullet is created on the target and opens its net at once, without a flight. It is null
    // when creation is refused.
    Bullet* bomb =
        Bullet::createWithBulletType(CANNON_TYPE_BOMB, Cannon::getCoinRateForType(CANNON_TYPE_BOMB),
                                     GameData::getInstance()->getGlobalBitrate(), _gameLayer,
                                     _gameLayer->getBatchNodePao(), target);
    if (bomb) {
        bomb->showNet();
    }
}
