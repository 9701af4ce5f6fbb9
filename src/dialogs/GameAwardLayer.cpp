/*
 * Plays an award popup from start to finish without input from the player. The values and the
 * receiver are set before the layer enters the scene, because entering starts everything: sound,
 * vibration, shake, coins, pictures and a timed scale sequence. The end of that sequence reports
 * the result and then takes the layer away with its container. Two flags keep the show and the
 * report to one time each, however often the layer enters or exits.
 */
#include "dialogs/GameAwardLayer.h"

#include "dialogs/OverlayContainer.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "services/IThirdParty.h"
#include "services/Sound.h"
#include "services/ThirdPartyFactory.h"
#include "widgets/FallOffShake.h"
#include "widgets/NumSprite.h"

// The look of each kind of award.
struct GameAwardLayer::AwardLook {
    const char* headline;   // sprite frame
    const char* second;     // sprite frame, 52 below the headline
    bool amountByHeadline;  // the amount sits next to the headline, else next to the second
    const char* sound;
};

namespace {

constexpr GameAwardLayer::AwardLook kTaskLook = {"taskfinish.png", "award_golden.png", false,
                                                 "sound_tasksuccess.ogg"};
constexpr GameAwardLayer::AwardLook kCoinsLook = {"award_golden.png", "getcoin.png", true,
                                                  "sound_lotsof_coin.ogg"};

// An unknown kind changes only the look: the receiver still gets the kind that was passed in.
const GameAwardLayer::AwardLook& lookOf(int kind) {
    if (kind == IPopupResult::POPUP_TASK) {
        return kTaskLook;
    }
    if (kind != IPopupResult::POPUP_COINS) {
        engine::log("GameAwardLayer: no look for kind %d; it shows as a coin award", kind);
    }
    return kCoinsLook;
}

constexpr float kSecondBelow = 52;  // design units under the headline
constexpr float kAmountRight = 15;  // design units right of its picture
constexpr int kCoinsZOrder = 10;    // the falling coins, over the pictures
constexpr int kVibrateMilliseconds = 2000;
constexpr float kShakeSeconds = 1.5f;
constexpr float kShakeStrength = 10;  // design units

}  // namespace

engine::Node* GameAwardLayer::scene(int kind, IPopupResult* receiver, int amount,
                                    float holdSeconds) {
    GameAwardLayer* award = create();
    if (!award) {
        return nullptr;
    }
    award->setParam(kind, amount, holdSeconds);
    award->setPopupResult(receiver);
    return OverlayContainer::wrap(award);
}

GameAwardLayer* GameAwardLayer::create() {
    auto* award = new GameAwardLayer;
    return engine::finishCreate(award, award->init());
}

void GameAwardLayer::setParam(int kind, int amount, float holdSeconds) {
    _kind = kind;
    _amount = amount;
    // A negative hold counts as zero, so the popup shrinks as soon as it has grown.
    _holdSeconds = holdSeconds < 0 ? 0 : holdSeconds;
}

void GameAwardLayer::onEnter() {
    Layer::onEnter();
    // Entering again must not replay the effects or start a second sequence, whose end would call
    // exit() again.
    if (_shown) {
        return;
    }
    _shown = true;
    setScale(0.5f);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const AwardLook& look = lookOf(_kind);
    celebrate(look, visible.width, visible.height);
    addPictures(look, visible.width, visible.height);
    // The scale steps are relative to the 0.5 set above: times 2 gives full size, and times 0.5
    // after the hold returns to half size, when exit() runs.
    runAction(engine::Sequence::create(engine::ScaleBy::create(kScaleSeconds, 2),
                                       engine::DelayTime::create(_holdSeconds),
                                       engine::ScaleBy::create(kScaleSeconds, 0.5f),
                                       engine::CallFunc::create([this] { exit(); })));
}

void GameAwardLayer::addPictures(const AwardLook& look, float width, float height) {
    OverlayContainer::addPicture(this, "popup_bg.png", width / 2, height / 2, "GameAwardLayer");
    const engine::Vec2 headlineAt(width / 2, height / 2);
    const engine::Vec2 secondAt(width / 2, height / 2 - kSecondBelow);
    OverlayContainer::addPicture(this, look.headline, headlineAt.x, headlineAt.y, "GameAwardLayer");
    OverlayContainer::addPicture(this, look.second, secondAt.x, secondAt.y, "GameAwardLayer");
    if (NumSprite* number = NumSprite::create(_amount, NUM_TYPE_AWARD)) {
        // With a height of 640 the headline sits at 320 and the second picture at 268; a task's
        // amount goes to 268, a coin award's to 320, both 15 right of the middle.
        const engine::Vec2 by = look.amountByHeadline ? headlineAt : secondAt;
        number->setPosition(by + engine::Vec2(kAmountRight, 0));
        addChild(number);
    }
}

void GameAwardLayer::celebrate(const AwardLook& look, float width, float height) {
    if (engine::ParticleSystem* coins = engine::ParticleSystem::create("lotsofgolds.plist")) {
        coins->setPosition(width / 2, height / 2);
        coins->setAutoRemoveOnFinish(true);
        addChild(coins, kCoinsZOrder);
    }
    Sound::getInstance()->playEffect(look.sound);
    ThirdPartyFactory::Inst()->thirdParty()->showVibrate(kVibrateMilliseconds);
    // Runs beside the scale sequence on the same layer, so the pictures shake while they grow.
    runAction(FallOffShake::create(kShakeSeconds, kShakeStrength));
}

// The report comes first because removal may destroy this layer, and the report still reads its
// fields. The receiver is therefore called while the popup is still in the scene.
void GameAwardLayer::exit() {
    returnResult(IPopupResult::RESULT_OK);
    OverlayContainer::removeWithContainer(this);
}

void GameAwardLayer::returnResult(IPopupResult::PopupResult result) {
    if (_reported) {
        return;
    }
    // Set before the call, so a receiver whose answer leads back here cannot get a second result.
    // It is set without a receiver too, which is allowed and simply means that nobody is told.
    _reported = true;
    if (_receiver) {
        _receiver->onResult(static_cast<IPopupResult::PopupType>(_kind), result, _amount);
    }
}
