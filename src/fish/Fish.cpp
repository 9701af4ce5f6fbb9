/*
 * Runs a fish from its making to its end. Creation loads the frames and, if asked, a path;
 * goFish() then plays swim and path side by side until fishStopCBK() removes the fish, while
 * dealBait() can swap the path on the way. A hit goes through attackFish(), which either flashes
 * the fish or hands it to killFish() and afterKill() for the death, the coins and the amount
 * shown. The locks that steer the spawn draw are static and shared by all fish, and the sea is
 * reached through _gameLayer, which may be null.
 */
#include "fish/Fish.h"

#include <cstdio>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "fish/FatherBullet.h"
#include "fish/FishPathFactory.h"
#include "fish/GameRandom.h"
#include "fish/IFishSea.h"
#include "services/Sound.h"
#include "widgets/AmountSpacing.h"
#include "widgets/Coin.h"
#include "widgets/NumSprite.h"

namespace {

// How the locks stand when a run starts: the gift fish is made only on purpose.
constexpr std::array<bool, kFishKindCount> startLocks() {
    // The braces set every entry to false, which means unlocked.
    std::array<bool, kFishKindCount> locks{};
    locks[Fish::GOLD_FISH] = true;
    return locks;
}

// Guards the lookups in the kind table and the lock array, which are indexed by kind.
bool isKind(int kind) {
    return kind >= 0 && kind < kFishKindCount;
}

// Swim repeats long enough to outlast any path; the bait paths use fewer.
constexpr unsigned int kSwimRepeats = 10000;
constexpr unsigned int kBaitSwimRepeats = 100;
// The gift fish bites in six swims out of ten, after five swims.
constexpr int kBiteChancePercent = 60;
constexpr unsigned int kSwimsBeforeBite = 5;
constexpr int kBiteFrames = 9;
constexpr float kBiteFrameDelay = 0.1f;
// The death frames are played three times over.
constexpr int kDeathRounds = 3;
// Within 200 units of the bait a fish heads for it.
constexpr int kBaitRangeSquared = 40000;
// The hit flash: a red tint on and off, six steps 0.1 s apart.
constexpr engine::Color3B kShineColor{125, 0, 0};
constexpr float kShineInterval = 0.1f;
constexpr unsigned int kShineRepeats = 5;
const char* const kShineTimer = "Fish::updateShine";
const char* const kCoinEffect = "Coin.mp3";
// Coins of one catch leave 0.1 s apart and reach the counter in 1 s.
constexpr float kCoinDelayStep = 0.1f;
constexpr float kCoinFlightSeconds = 1.0f;
// The amount beside a caught fish grows to this in its first 0.3 s.
constexpr float kAmountLargestScale = 1.5f;
const char* const kBiteEffect = "sound_shark.ogg";

std::string frameName(const std::string& prefix, const char* suffix) {
    return prefix + suffix;
}

std::string numberedFrameName(const char* format, const std::string& prefix, int n) {
    // A name longer than 127 characters is cut off, not written past the end.
    char name[128];
    std::snprintf(name, sizeof name, format, prefix.c_str(), n);
    return name;
}

// The frame from the sprite-frame cache; a missing one is logged once by the cache.
engine::SpriteFrame* fishFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

void addFrame(engine::Animation* animation, const std::string& name) {
    // A missing frame is left out, so the animation gets shorter but still plays.
    if (engine::SpriteFrame* frame = fishFrame(name)) {
        animation->addSpriteFrame(frame);
    }
}

}  // namespace

// One set of locks for all fish; it keeps its state until resetFishLocks() puts the start state
// back.
std::array<bool, kFishKindCount> Fish::_freshLockArray = startLocks();

// --- making fish ---

Fish::Fish(FishType kind) : _fishType(kind) {
    // The new object starts with a reference of its own, which release() gives up once _params
    // holds one. Releasing it before the assignment would destroy it.
    auto* params = new FishParams(kind);
    _params = params;
    params->release();
    // Kept so that updateShine() can return from the red tint.
    _baseColor = getColor();
}

Fish::~Fish() = default;

Fish* Fish::createSpecificFish(IFishSea* layer, FishType kind, bool withPath, float speedFactor) {
    auto* fish = new Fish(kind);
    if (!engine::finishCreate(fish, fish->initFish())) {
        return nullptr;
    }
    // speedFactor counts only for a fish with a path, and it is applied before the path is
    // generated. A fish made without one keeps the frame speed of its kind.
    if (withPath) {
        fish->setFishFrameSpeedTime(speedFactor);
        fish->generateFishPath();
    }
    fish->_gameLayer = layer;
    fish->_seaNode = layer ? layer->getSeaNode() : nullptr;
    return fish;
}

Fish* Fish::createCoinCircleFish(IFishSea* layer) {
    // An even draw gives FISH_3, an odd one FISH_4.
    const FishType kind = GameRandom::next() % 2 == 0 ? FISH_3 : FISH_4;
    Fish* fish = createSpecificFish(layer, kind, true, 1.2f);
    if (fish) {
        fish->setSpec(SPEC_COIN_CIRCLE);
    }
    return fish;
}

Fish* Fish::createTelephoneFareFish(IFishSea* layer) {
    // The kind is named directly, so the lock that keeps it out of the spawn draw does not matter
    // here.
    Fish* fish = createSpecificFish(layer, GOLD_FISH, true, 1.2f);
    if (fish) {
        fish->setSpec(SPEC_TELEPHONE_FARE);
    }
    return fish;
}

bool Fish::initFish() {
    if (!Sprite::init()) {
        return false;
    }
    generateFrameAnimation();
    return true;
}

void Fish::generateFrameAnimation() {
    const std::string prefix = getFishFilePrefix(_fishType);
    // Without a prefix both animations stay null; swimFrames() and killFish() check for that.
    if (prefix.empty()) {
        return;
    }
    _swimAnimation = engine::Animation::create();
    _swimAnimation->setDelayPerUnit(_params->getActiveFrameDelay());
    for (int n = 1; n <= _params->getActiveFrameCount(); ++n) {
        addFrame(_swimAnimation, numberedFrameName("%s_%d.png", prefix, n));
    }
    // The first swim frame gives the sprite its picture before any action runs.
    if (!_swimAnimation->getFrames().empty()) {
        setSpriteFrame(_swimAnimation->getFrames().front());
    }

    _deathAnimation = engine::Animation::create();
    _deathAnimation->setDelayPerUnit(_params->getDeadFrameDelay());
    // The death uses the numbered swim pictures again with its own delay. A dead frame count of 2
    // gives 1, 2, 1, 2, 1, 2, and then the dead picture once if the kind has one.
    for (int round = 0; round < kDeathRounds; ++round) {
        for (int n = 1; n <= _params->getDeadFrameCount(); ++n) {
            addFrame(_deathAnimation, numberedFrameName("%s_%d.png", prefix, n));
        }
    }
    if (_params->hasDeadPic()) {
        addFrame(_deathAnimation, frameName(prefix, "_dead.png"));
    }
}

// --- kinds and the spawn draw ---

std::string Fish::getFishFilePrefix(FishType kind) {
    if (!isKind(kind)) {
        engine::log("getFishFilePrefix,%d, fault type", static_cast<int>(kind));
        return std::string();
    }
    return kFishKindTable[kind].filePrefix;
}

Fish::FishType Fish::getRefreshFishType() {
    int total = 0;
    for (int kind = 0; kind < kDrawnKindCount; ++kind) {
        if (!_freshLockArray[kind]) {
            total += _freshRateArray[kind];
        }
    }
    // Also keeps below() from being asked for a number out of an empty range.
    if (total == 0) {
        engine::log("Fish::getRefreshFishType: every kind is locked; drawing FISH_7");
        return FISH_7;
    }
    // A weighted draw: each unlocked kind owns a stretch as long as its weight. With weights 5, 3
    // and 2 the total is 10; a draw of 6 passes the first kind, leaves 1, and falls within the
    // second kind's 3.
    long remaining = GameRandom::below(total);
    for (int kind = 0; kind < kDrawnKindCount; ++kind) {
        if (_freshLockArray[kind]) {
            continue;
        }
        if (remaining < _freshRateArray[kind]) {
            return static_cast<FishType>(kind);
        }
        remaining -= _freshRateArray[kind];
    }
    return FISH_7;  // not reached: the weights of the unlocked kinds add up to total
}

int Fish::getRefreshFishNum(FishType kind) {
    if (!isKind(kind)) {
        return 1;
    }
    const FishKindRow& row = kFishKindTable[kind];
    // A group of fixed size needs no draw. Otherwise both ends are included: 2 to 4 draws below 3
    // and adds 2, giving 2, 3 or 4.
    if (row.groupMax <= row.groupMin) {
        return row.groupMin;
    }
    return row.groupMin + static_cast<int>(GameRandom::below(row.groupMax - row.groupMin + 1));
}

void Fish::lockFish(FishType kind, bool locked) {
    if (!isKind(kind)) {
        engine::log("Fish::lockFish: no fish kind %d; nothing locked", static_cast<int>(kind));
        return;
    }
    _freshLockArray[kind] = locked;
}

bool Fish::isFishLocked(FishType kind) {
    // An unknown kind counts as unlocked, so the array is never read out of its range.
    return isKind(kind) && _freshLockArray[kind];
}

void Fish::resetFishLocks() {
    _freshLockArray = startLocks();
}

int Fish::getCoinSpriteCount(int coins) {
    return Coin::getCoinCountForCatch(coins);
}

void Fish::setFishFrameSpeedTime(float factor) {
    // The result is cut to a whole number: 7 times 1.2 is 8.4 and becomes 8. The factor applies to
    // the present value, so repeated calls multiply.
    _params->setFrameSpeedTime(static_cast<int>(_params->getFrameSpeedTime() * factor));
}

bool Fish::isFlipType() const {
    return isKind(_fishType) && kFishKindTable[_fishType].mirrored;
}

// --- look ---

void Fish::setOpacity(uint8_t opacity) {
    // The ring or gift picture is a child of the fish, so it has to fade along with it.
    for (engine::Node* child : getChildren()) {
        child->setOpacity(opacity);
    }
    Sprite::setOpacity(opacity);
}

void Fish::setColor(const engine::Color3B& color) {
    for (engine::Node* child : getChildren()) {
        // The hit flash tints the ring or gift picture too, through this loop.
        child->setColor(color);
    }
    Sprite::setColor(color);
}

// --- the path and swimming ---

void Fish::generateFishPath() {
    FishPathFactory::createFishPath(this);
}

engine::FiniteTimeAction* Fish::swimFrames(unsigned int times) const {
    engine::FiniteTimeAction* once = nullptr;
    if (_swimAnimation) {
        once = engine::Animate::create(_swimAnimation);
    }
    if (!once) {
        // A fish of no kind has no frames; it still swims for as long.
        once = engine::DelayTime::create(0);
    }
    return engine::Repeat::create(once, times);
}

engine::FiniteTimeAction* Fish::biteThenSwim() {
    // Built at the first bite and kept for this fish, so a later run uses the same frames.
    if (!_biteAnimation) {
        _biteAnimation = engine::Animation::create();
        _biteAnimation->setDelayPerUnit(kBiteFrameDelay);
        for (int n = 1; n <= kBiteFrames; ++n) {
            addFrame(_biteAnimation, numberedFrameName("%s_%d.png", "Shark_bite", n));
        }
    }
    // The three parts start together and the longest sets the length: nine frames of 0.1 s take
    // 0.9 s, while the scaling is over after 0.6 s.
    auto* bite =
        engine::Spawn::create(engine::Sequence::create(engine::ScaleTo::create(0.4f, 2.3f),
                                                       engine::ScaleTo::create(0.2f, 1.0f)),
                              engine::Animate::create(_biteAnimation),
                              engine::CallFunc::create([this] { playShareBiteVoice(); }));
    // The special sprite is toggled before and after the bite, so a visible gift is hidden while
    // the shark bites and shown again afterwards. The two calls must stay paired.
    return engine::Sequence::create(
        swimFrames(kSwimsBeforeBite), engine::CallFunc::create([this] { toggleSpecialSprite(); }),
        bite, engine::CallFunc::create([this] { toggleSpecialSprite(); }),
        swimFrames(kSwimRepeats));
}

void Fish::toggleSpecialSprite() {
    if (_specialSprite) {
        _specialSprite->setVisible(!_specialSprite->isVisible());
    }
}

void Fish::stopSwim() {
    if (_currentAction) {
        // An action that has run out needs no stopping, but the reference to it is dropped in
        // either case.
        if (!_currentAction->isDone()) {
            stopAction(_currentAction);
        }
        _currentAction.reset();
    }
}

void Fish::runSwim(engine::Action* action) {
    // Kept so that stopSwim() can later stop just this action and leave others on the fish
    // running.
    _currentAction = action;
    if (action) {
        runAction(action);
    }
}

void Fish::goFish() {
    stopSwim();
    auto* over = engine::CallFunc::create([this] { fishStopCBK(); });
    engine::Action* action;
    // The swim frames and the path run at the same time; the path's last step is the call-back
    // that removes the fish. With no path the fish swims on the spot and is removed after its last
    // swim.
    if (_pathActions) {
        engine::FiniteTimeAction* swim;
        if (_fishType == GOLD_FISH && GameRandom::below(100) < kBiteChancePercent) {
            swim = biteThenSwim();
        } else {
            swim = swimFrames(kSwimRepeats);
        }
        // The call-back ends the path only in the sequence; the list itself stays as given.
        std::vector<engine::FiniteTimeAction*> path(_pathActions->begin(), _pathActions->end());
        path.push_back(over);
        action = engine::Spawn::create(swim, engine::Sequence::createWithActions(path));
    } else {
        action = engine::Sequence::create(swimFrames(kSwimRepeats), over);
    }
    runSwim(action);
    // Keeps the spawn draw from choosing another one while this fish is about; unLockAndRelease()
    // opens the kind again when it leaves.
    if (_fishType == SHARK_BLUE) {
        lockFish(SHARK_BLUE, true);
    }
}

void Fish::goFishByBait() {
    stopSwim();
    engine::FiniteTimeAction* swim = swimFrames(kBaitSwimRepeats);
    if (_pathActions) {
        // No call-back: the fish stays at the bait.
        runSwim(engine::Spawn::create(swim, engine::Sequence::createWithActions(*_pathActions)));
    } else {
        runSwim(swim);
    }
}

void Fish::goFishByNoBait() {
    stopSwim();
    // Works like goFish() but with fewer swims, no bite and no locking. The call-back is added
    // again here, since the bait path ran without one.
    engine::FiniteTimeAction* swim = swimFrames(kBaitSwimRepeats);
    auto* over = engine::CallFunc::create([this] { fishStopCBK(); });
    if (_pathActions) {
        std::vector<engine::FiniteTimeAction*> path(_pathActions->begin(), _pathActions->end());
        path.push_back(over);
        runSwim(engine::Spawn::create(swim, engine::Sequence::createWithActions(path)));
    } else {
        runSwim(engine::Sequence::create(swim, over));
    }
}

void Fish::resetPathByBait(const engine::Vec2& bait) {
    // The path to the bait is made once; without this flag dealBait() would restart the swim at
    // every call within range.
    if (_followingBait) {
        return;
    }
    _followingBait = true;
    FishPathFactory::generateFishPathByBait(this, bait);
    goFishByBait();
}

void Fish::resetPathByNoBait() {
    // Cleared so that the next bait can attract the fish again.
    _followingBait = false;
    FishPathFactory::generateFishPathByNoBait(this);
    goFishByNoBait();
}

void Fish::dealBait() {
    engine::Vec2 bait;
    // Without a sea, or with no bait lying in it, a null pointer is passed on, which means there
    // is no bait.
    dealBait(_gameLayer && _gameLayer->getBaitPosition(&bait) ? &bait : nullptr);
}

void Fish::dealBait(const engine::Vec2* bait) {
    // A fish already following ignores where the bait is now; it changes its path only when the
    // bait has gone.
    if (_followingBait) {
        if (!bait) {
            resetPathByNoBait();
        }
        return;
    }
    if (!bait) {
        return;
    }
    const engine::Vec2 position = getPosition();
    const int distanceSquared = static_cast<int>((*bait - position).lengthSquared());
    // Every fish, every frame, while the bait lies: only for a verbose log.
    engine::logVerbose("distance:%f,%f,%f,%f,%d", bait->x, bait->y, position.x, position.y,
                       distanceSquared);
    // Comparing squares saves the root. A bait 200 units away gives 40000 and attracts the fish,
    // one 201 away gives 40401 and does not.
    if (distanceSquared <= kBaitRangeSquared) {
        resetPathByBait(*bait);
    }
}

// --- catching ---

bool Fish::willDead(float multiplier) {
    // For attributes up to SPEC_TELEPHONE_FARE a factor below 1 is raised to 1, so it cannot lower
    // the chance.
    if (_specialAttr <= SPEC_TELEPHONE_FARE && multiplier < 1) {
        multiplier = 1;
    }
    const long drawn = GameRandom::below(1000);
    // The rate is in thousandths and the limit itself counts: a rate of 50 with factor 1 succeeds
    // on draws 0 to 50.
    return static_cast<float>(drawn) <= _params->getCatchRate() * multiplier;
}

bool Fish::directCatchFish(FatherBullet* bullet) {
    return bullet && (bullet->isBomb() || bullet->isEnergyBall());
}

int Fish::attackFish(FatherBullet* bullet) {
    if (!bullet) {
        return 0;
    }
    const bool sure = bullet->isBomb() || bullet->isEnergyBall();
    // For a sure catch willDead() is not called, so no random number is used up.
    if (!sure && !willDead(bullet->getBitrate())) {
        // Escaped: a short red flash, six steps 0.1 s apart from 0.1 s on.
        unschedule(kShineTimer);
        // The running flash, if there is one, was stopped just above, so a fresh hit starts a full
        // set of steps.
        schedule([this](float dt) { updateShine(dt); }, kShineInterval, kShineRepeats, 0,
                 kShineTimer);
        return 0;
    }
    return afterKill(killFish(bullet));
}

int Fish::killFish(FatherBullet* bullet) {
    // The fraction is dropped: a coin rate of 2.5 pays as 2.
    return killFish(static_cast<int>(bullet->getCoinRate()));
}

int Fish::attackFish(int multiplier) {
    // This form makes no draw: the fish is always caught, and the multiplier is used as given.
    return afterKill(killFish(multiplier));
}

int Fish::afterKill(int coins) {
    // The popup does not depend on the payout; it also shows when the catch brings no coins.
    if (_specialAttr == SPEC_TELEPHONE_FARE) {
        if (_gameLayer) {
            _gameLayer->showGiftFishPopup();
        }
    }
    if (coins > 0) {
        generateCoin(coins, 0);
        generateNum(coins, 0);
    }
    return coins;
}

int Fish::killFish(int multiplier) {
    // Out of the list first, so that no later hit or settlement sees the fish; the list may
    // hold the last reference but one.
    engine::RefPtr<Fish> keep(this);
    if (_gameLayer && _gameLayer->getFishes()) {
        _gameLayer->getFishes()->eraseObject(this);
    }
    // Ends the path as well, so its call-back cannot remove the fish halfway through its death. It
    // must come before the death sequence is started, or it would stop that too.
    stopAllActions();
    _currentAction.reset();

    std::vector<engine::FiniteTimeAction*> death{engine::DelayTime::create(0.2f)};
    if (_deathAnimation) {
        if (engine::FiniteTimeAction* frames = engine::Animate::create(_deathAnimation)) {
            death.push_back(frames);
        }
    }
    // Kinds with a dead picture hold it for 1 s and fade for 1.5 s; the others disappear as soon
    // as the frames end.
    if (_params->hasDeadPic()) {
        death.push_back(engine::DelayTime::create(1.0f));
        death.push_back(engine::FadeOut::create(1.5f));
    }
    // Must be the last step, since it takes the fish off its parent.
    death.push_back(engine::CallFunc::create([this] { fishDeadCBK(); }));
    runAction(engine::Sequence::createWithActions(death));

    if (_fishType == SHARK_BLUE && _gameLayer) {
        _gameLayer->sayGood();
    }
    // The payout is known at once, while the death still plays: multiplier 3 on a fish worth 20
    // coins returns 60.
    return multiplier * getFishCoins();
}

// --- call-backs ---

void Fish::unLockAndRelease() {
    // This is where a kind locked by goFish() becomes available to the draw again, whether its
    // fish swam away or was caught.
    if (isFishLocked(_fishType)) {
        lockFish(_fishType, false);
    }
    removeFromParent();
}

void Fish::fishStopCBK() {
    // The sea is told before the fish leaves its parent, while _gameLayer can still be used.
    if (_gameLayer) {
        _gameLayer->removeFish(this);
    }
    unLockAndRelease();
}

void Fish::fishDeadCBK() {
    unLockAndRelease();
    clearSpecSprite();
}

void Fish::updateShine(float /*dt*/) {
    // Only the red channel is compared to tell whether the tint is on, so each call switches
    // between the two colours.
    setColor(getColor().r != kShineColor.r ? kShineColor : _baseColor);
}

void Fish::playShareBiteVoice() {
    Sound::getInstance()->playEffect(kBiteEffect);
}

void Fish::cleanup() {
    Sprite::cleanup();
    // After this the sea can no longer be reached from the fish; the methods that use _gameLayer
    // test it for null first.
    _gameLayer = nullptr;
    _seaNode.reset();
}

// --- coins and numbers ---

void Fish::generateCoin(int coins, int coinType) {
    engine::Node* batch = _gameLayer ? _gameLayer->getBatchNodeCoin() : nullptr;
    const engine::Vec2 from = getPosition();
    const int count = getCoinSpriteCount(coins);
    // Without a batch node no coins are made, but the sound below still plays.
    for (int i = 0; i < count && batch; ++i) {
        Coin* coin = Coin::create(static_cast<Coin::CoinType>(coinType));
        if (!coin) {
            break;  // the coin logged the unknown type
        }
        // Coins overlap by half: with a width of 40 the third one starts 40 to the right of the
        // fish.
        coin->setPosition(from + engine::Vec2(i * coin->getContentSize().width / 2, 0));
        if (coinType == Coin::COIN_GOLD) {
            // The third coin (i = 2) leaves after 0.2 s and, with its 1 s flight, arrives 1.2 s
            // after the catch.
            coin->addLinePathTo(i * kCoinDelayStep, kCoinFlightSeconds, Coin::kCounterPosition);
        }
        batch->addChild(coin);
        coin->goCoin();
    }
    Sound::getInstance()->playEffect(kCoinEffect);
}

void Fish::generateNum(int coins, int /*tag*/) {
    // The amount always shows in the coin-number style, whatever the caller passes.
    NumSprite* amount = NumSprite::create(coins, NUM_TYPE_COIN);
    if (amount && _gameLayer && _gameLayer->getBatchNodeCoin()) {
        engine::Node* batch = _gameLayer->getBatchNodeCoin();
        // Fish caught close together would show their amounts on top of each other.
        AmountSpacing::place(batch, amount, getPosition(), kAmountLargestScale);
        batch->addChild(amount);
        // The amount is on screen for 1.1 s: 0.3 s growing and rising by 20, 0.5 s still, 0.3 s
        // fading and rising by 50. It then removes itself, so nothing has to keep track of it.
        amount->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(0.3f, kAmountLargestScale),
                                  engine::MoveBy::create(0.3f, engine::Vec2(0, 20))),
            engine::DelayTime::create(0.5f),
            engine::Spawn::create(engine::FadeOut::create(0.3f),
                                  engine::ScaleTo::create(0.3f, 0.5f),
                                  engine::MoveBy::create(0.3f, engine::Vec2(0, 50))),
            engine::RemoveSelf::create()));
    }
    // The coins are added right away, without waiting for the flying ones, and also when no amount
    // could be shown.
    if (_gameLayer) {
        _gameLayer->addCoinNum(coins);
    }
}

// --- special attributes ---

void Fish::setSpec(SpecialAttr attr) {
    // Stored before the switch, so an attribute without a picture is kept as well, with a log
    // line.
    _specialAttr = attr;
    switch (attr) {
        case SPEC_COIN_CIRCLE:
            showCoinCircle();
            break;
        case SPEC_TELEPHONE_FARE:
            showTelephoneFare();
            break;
        default:
            engine::log("Fish::setSpec ERROR,%d", static_cast<int>(attr));
            break;
    }
}

void Fish::clearSpecSprite() {
    // The sprite may have been taken off the fish already; only a child still attached is removed,
    // and the reference is dropped either way.
    if (_specialSprite && _specialSprite->getParent() == this) {
        removeChild(_specialSprite);
    }
    _specialSprite.reset();
}

void Fish::showCoinCircle() {
    clearSpecSprite();
    engine::Sprite* ring = engine::Sprite::createWithSpriteFrame(fishFrame("golden_ring.png"));
    if (!ring) {
        return;
    }
    _specialSprite = ring;
    addChild(ring, -1);
    setScale(0.9f);
    const engine::Size size = getContentSize();
    ring->setPosition(size.width / 2, size.height / 2);
    const float ringWidth = ring->getContentSize().width;
    // Makes the ring one and a half times as wide as the fish: a fish of 100 and a ring of 60 give
    // 2.5, so the ring is 150 wide. A ring of zero width keeps scale 1 instead of dividing by
    // zero.
    const float scale = ringWidth > 0 ? 1.5f * size.width / ringWidth : 1.0f;
    ring->setScale(scale);
    // Each round lasts 2 s and ends at the scale it began with, so the pulse repeats without a
    // jump.
    ring->runAction(engine::RepeatForever::create(
        engine::Spawn::create(engine::RotateBy::create(2.0f, 150),
                              engine::Sequence::create(engine::ScaleTo::create(1.0f, 1.3f),
                                                       engine::ScaleTo::create(1.0f, scale)))));
}

void Fish::showTelephoneFare() {
    clearSpecSprite();
    setScale(1.1f);
    auto* gift = engine::Animation::create();
    gift->setDelayPerUnit(1.5f);
    // With all three pictures found, one round of the gift animation takes 4.5 s.
    for (int n = 1; n <= 3; ++n) {
        addFrame(gift, numberedFrameName("%s_%d.png", "gift", n));
    }
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrame(fishFrame("gift_1.png"));
    if (!picture) {
        return;
    }
    _specialSprite = picture;
    addChild(picture, 1);
    const engine::Size size = getContentSize();
    // Measured in the fish's own space: a fish of 200 by 100 gets the picture at (60, 105). The
    // anchor set below makes that point the middle of the picture's lower edge.
    picture->setPosition(0.3f * size.width, 0.65f * size.height + 40);
    picture->setAnchorPoint(engine::Vec2(0.5f, 0));
    if (!gift->getFrames().empty()) {
        picture->runAction(engine::RepeatForever::create(engine::Animate::create(gift)));
    }
}

void Fish::resetTelephoneFare(bool flipped) {
    // Only a fish with the gift attribute and a picture has anything to move.
    if (_specialAttr != SPEC_TELEPHONE_FARE || !_specialSprite) {
        return;
    }
    const engine::Size& size = getContentSize();
    // The picture changes sides with the fish: at a width of 200 it sits at 140 when flipped and
    // at 60 otherwise.
    _specialSprite->setPosition((flipped ? 0.7f : 0.3f) * size.width, 0.65f * size.height + 30);
}
