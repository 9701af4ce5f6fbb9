// The sea of the play scene: the spawn tick with its special fish and group top-up, the
// bubbles, the background switch every four minutes with its cross-fade and music, the
// fish formations that follow it (matrix mode), and the bait check.
#include <cstdio>
#include <vector>

#include "dialogs/GameTips.h"
#include "engine/base/Log.h"
#include "engine/io/TextureCache.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "fish/Fish.h"
#include "fish/FishGroup.h"
#include "fish/FishMatrix.h"
#include "fish/GameRandom.h"
#include "play/GameLayer.h"
#include "play/GlobalRateControl.h"
#include "play/SpecialFishCycle.h"
#include "services/Sound.h"

using engine::Vec2;

namespace {

constexpr const char* kPrepareSwitchBg = "prepareSwitchBg";
constexpr const char* kSwitchBg = "switchBg";
constexpr const char* kDelayToMatrixMode = "delayToMatrixMode";

// The sea is topped up by one group a tick while it holds at most this many fish.
constexpr size_t kTopUpLimit = 37;
constexpr float kBackgroundSwitchInterval = 240;
constexpr float kCrossFadeStep = 0.2f;
constexpr float kMatrixDelay = 15;
constexpr int kBackgroundCount = 3;
constexpr int kTipsZOrder = 12;  // the formation announcement, over the sea

// Where bubbles rise, four places per background (index: background number - 1).
constexpr Vec2 kBubblePositions[kBackgroundCount][4] = {
    {{190, 91}, {180, 380}, {705, 410}, {665, 148}},
    {{154, 126}, {222, 393}, {580, 427}, {694, 110}},
    {{146, 122}, {185, 407}, {524, 461}, {660, 95}},
};
constexpr int kBubbleZOrder = 10;

// The music of each background (index: background number - 1); the pictures are named by
// "bg%02d.jpg".
constexpr const char* kBackgroundMusic[kBackgroundCount] = {
    "BGMusic0.mp3",
    "BGMusic1.mp3",
    "BGMusic2.ogg",
};

std::string backgroundPicture(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "bg%02d.jpg", number);
    return name;
}

// A made fish joins the sea: into the fish batch, swimming, and into the fishes list.
void releaseIntoSea(GameLayer* layer, Fish* fish) {
    if (!fish || !layer->getBatchNodeFish() || !layer->getFishes()) {
        return;
    }
    layer->getBatchNodeFish()->addChild(fish);
    fish->goFish();
    layer->getFishes()->pushBack(fish);
}

// The catch-rate control learns when matrix mode starts and ends.
void tellRateControlMatrixMode(GameLayer* layer, bool on) {
    if (GlobalRateControl* control = layer->getRateControl()) {
        control->setMatrixMode(on);
    }
}

}  // namespace

// --- spawning ---

void GameLayer::updateFish(float /*dt*/) {
    if (!_normalSpawning) {
        return;
    }
    switch (SpecialFishCycle::getInstance()->tick()) {
        case SpecialFishCycle::RELEASE_COIN_CIRCLE:
            releaseIntoSea(this, Fish::createCoinCircleFish(this));
            break;
        case SpecialFishCycle::RELEASE_TELEPHONE_FARE:
            releaseIntoSea(this, Fish::createTelephoneFareFish(this));
            break;
        case SpecialFishCycle::RELEASE_NONE:
            break;
    }
    if (_fishes && _fishes->size() <= kTopUpLimit) {
        addFish();
    }
}

void GameLayer::addFish() {
    const auto type = static_cast<FishGroup::FishGroupType>(GameRandom::next() & 1);
    engine::RefVector<Fish>* group = FishGroup::createFishGroup(this, type, Fish::ANY_KIND);
    for (Fish* fish : *group) {
        releaseIntoSea(this, fish);
    }
}

void GameLayer::addPaoPao(float /*dt*/) {
    engine::ParticleSystem* bubbles = engine::ParticleSystem::create("paopao.plist");
    if (!bubbles || !_root) {
        return;
    }
    _root->addChild(bubbles, kBubbleZOrder);
    const int background = (_bgNumber >= 1 && _bgNumber <= kBackgroundCount) ? _bgNumber : 1;
    bubbles->setPosition(kBubblePositions[background - 1][GameRandom::below(4)]);
    bubbles->setAutoRemoveOnFinish(true);
}

// --- the background switch ---

void GameLayer::startBGCheck() {
    schedule([this](float dt) { prepareSwitchBg(dt); }, kBackgroundSwitchInterval,
             kPrepareSwitchBg);
}

void GameLayer::prepareSwitchBg(float /*dt*/) {
    if (!_spBg || !_spBg1) {
        return;
    }
    _switchStep = 0;
    _bgOutgoing = _bgShown;
    _bgIncoming = _bgShown == _spBg ? _spBg1 : _spBg;
    _bgNumber = _bgNumber % kBackgroundCount + 1;
    const engine::Size size = _bgIncoming->getContentSize();
    engine::SpriteFrame* picture = engine::SpriteFrame::create(
        backgroundPicture(_bgNumber), engine::Rect(0, 0, size.width, size.height));
    if (picture) {
        _bgIncoming->setSpriteFrame(picture);
    }
    _bgIncoming->setOpacity(0);
    _bgIncoming->setVisible(true);
    schedule([this](float dt) { switchBg(dt); }, kCrossFadeStep, kSwitchBg);
}

void GameLayer::switchBg(float /*dt*/) {
    const int before = _switchStep;
    const int step = before + 1;
    _switchStep = step;
    _bgOutgoing->setOpacity(static_cast<uint8_t>((2295 - 255 * before) / 10));
    if (step <= 4 && _waterGrid) {
        _waterGrid->setOpacity(static_cast<uint8_t>((2550 - 255 * step) / 10));
    }
    _bgIncoming->setOpacity(static_cast<uint8_t>(255 * step / 10));
    if (step == 5) {
        // Half-way the ripple moves to the incoming picture.
        _bgShown = _bgIncoming;
        restartWaterAnim();
        if (_waterGrid) {
            _waterGrid->setOpacity(127);
        }
    } else if (step > 5 && _waterGrid) {
        _waterGrid->setOpacity(static_cast<uint8_t>(255 * step / 10));
    }
    if (step == 10) {
        if (_waterGrid) {
            _waterGrid->setOpacity(255);
        }
        _bgIncoming->setOpacity(255);
        _bgOutgoing->setVisible(false);
        // Hidden until the next switch gives it a new picture: its old one need not stay.
        _bgOutgoing->setTexture(static_cast<engine::Texture2D*>(nullptr));
        engine::TextureCache::getInstance()->removeUnusedTextures();
        unschedule(kSwitchBg);
        switchBgAudio();
    }
}

void GameLayer::switchBgAudio() {
    changeToMatrixMode();
    Sound::getInstance()->playMusic(kBackgroundMusic[_bgNumber - 1]);
}

// --- matrix mode ---

void GameLayer::changeToMatrixMode() {
    scheduleOnce([this](float dt) { delayToMatrixMode(dt); }, kMatrixDelay, kDelayToMatrixMode);
    _normalSpawning = false;
    _matrixMode = true;
}

void GameLayer::delayToMatrixMode(float /*dt*/) {
    startFishMatrix();
}

void GameLayer::startFishMatrix() {
    if (_root) {
        if (engine::Node* tips = GameTips::scene(GameTips::TIPS_FISH_MATRIX)) {
            _root->addChild(tips, kTipsZOrder);
        }
    }
    tellRateControlMatrixMode(this, true);
    FishMatrix* matrix = FishMatrix::create(this, FishMatrix::MATRIX_RANDOM);
    if (!matrix || !_root) {
        engine::log("GameLayer::startFishMatrix: no formation; back to normal spawning");
        matrixToNormal();
        return;
    }
    _root->addChild(matrix);
    matrix->goFishMatrix();
    if (engine::RefVector<Fish>* fishes = matrix->getFishList()) {
        for (Fish* fish : *fishes) {
            releaseIntoSea(this, fish);
        }
    }
}

bool GameLayer::isSwitchingBackground() const {
    return isScheduled(kSwitchBg);
}

FishMatrix* GameLayer::getCurrentFormation() const {
    if (!_root) {
        return nullptr;
    }
    const auto& children = _root->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto* matrix = dynamic_cast<FishMatrix*>(*it)) {
            return matrix;
        }
    }
    return nullptr;
}

void GameLayer::matrixToNormal() {
    _matrixMode = false;
    _normalSpawning = true;
    tellRateControlMatrixMode(this, false);
}

// --- bait ---

void GameLayer::checkBait() {
    if (_matrixMode || !_fishes) {
        return;
    }
    // A fish that flees may leave the list on its way; walk what was there.
    const std::vector<Fish*> fishes = _fishes->snapshot();
    for (Fish* fish : fishes) {
        if (_fishes->contains(fish)) {
            dealBait(fish);
        }
    }
}

void GameLayer::dealBait(Fish* fish) {
    if (fish) {
        fish->dealBait();
    }
}
