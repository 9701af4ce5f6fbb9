// Speaking to the player: what a shot costs, the paytable, the first-run guide, the notice of
// a dearer cannon after a level-up and the toasts that answer refused actions.
#include "play/GameLayer.h"

#include "data/GameData.h"
#include "data/TextTable.h"
#include "dialogs/ButtonPress.h"
#include "dialogs/FeedbackToast.h"
#include "dialogs/GameTips.h"
#include "dialogs/NamedDialog.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "play/FirstRunGuide.h"
#include "play/Paytable.h"
#include "services/Sound.h"
#include "weapons/Cannon.h"
#include "weapons/CannonType.h"
#include "widgets/ShotPriceLabel.h"

using engine::ui::TouchEventType;

namespace {

// The price sits on the turret, below the barrel, between the - and + buttons.
const engine::Vec2 kShotPricePosition(480, 14);
constexpr int kShotPriceZOrder = 6;
constexpr const char* kShotPriceTimer = "shotPrice";
// The "?" button: in the top panel, between the timed-level panel and the lottery button.
constexpr const char* kHelpButton = "btn_help.png";
constexpr const char* kHelpButtonPressed = "btn_help_p.png";
const engine::Vec2 kHelpButtonPosition(610, 508);
constexpr int kHelpButtonZOrder = 5;
// The first-run guide looks at the screen every frame: it starts on a screen free of dialogs
// and steps aside while one is open.
constexpr const char* kGuideTimer = "firstRunGuide";
constexpr float kGuideCheckSeconds = 0;
constexpr int kGuideZOrder = 9;    // on the play scene, below its dialogs (10 and up)
constexpr int kNoticeZOrder = 12;  // as the formation announcement
// The hand's targets: the middle of the sea, the - / + pair, the middle of the props.
const FirstRunGuide::Targets kGuideTargets = {{480, 300}, {480, 60}, {840, 270}};

bool isNormalLevel(int type) {
    return type >= CANNON_TYPE_1 && type <= CANNON_TYPE_9;
}

}  // namespace

void GameLayer::initPlayerGuides() {
    _shotPrice = ShotPriceLabel::create();
    if (_shotPrice && _root) {
        _shotPrice->setPosition(kShotPricePosition);
        _root->addChild(_shotPrice, kShotPriceZOrder);
    }
    refreshShotPrice();
    // Every change of level (the buttons, the level-up, the lowering before a shot, the
    // special modes coming and going) shows at the next frame.
    schedule([this](float) { refreshShotPrice(); }, 0, kShotPriceTimer);

    _btnHelp = engine::ui::Button::create(kHelpButton, kHelpButtonPressed);
    if (_btnHelp && _root) {
        _btnHelp->setPosition(kHelpButtonPosition);
        _btnHelp->setPressedActionEnabled(true);
        _btnHelp->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onHelpButton(sender, type); });
        _root->addChild(_btnHelp, kHelpButtonZOrder);
    } else {
        engine::log("GameLayer: no %s; the paytable opens with F1 only", kHelpButton);
    }

    if (!FirstRunGuide::isDone()) {
        schedule([this](float dt) { checkFirstRunGuide(dt); }, kGuideCheckSeconds, kGuideTimer);
    }
}

void GameLayer::refreshShotPrice() {
    Cannon* cannon = getCannon();
    if (_shotPrice) {
        _shotPrice->setPrice(
            cannon && isNormalLevel(cannon->getCannonType()) ? cannon->getShootCoin() : 0);
    }
}

void GameLayer::onHelpButton(engine::Ref*, TouchEventType type) {
    if (type == TouchEventType::BEGAN) {
        Sound::getInstance()->playEffect(ButtonPress::kSound, false);
    } else if (type == TouchEventType::ENDED) {
        showPaytable();
    }
}

void GameLayer::showPaytable() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        return;
    }
    for (const std::string& name : NamedDialog::openDialogs(scene)) {
        if (name == "Paytable") {
            return;
        }
    }
    Cannon* cannon = getCannon();
    // In a special mode the level it returns to is the one that pays afterwards.
    int level = cannon ? cannon->getCannonType() : CANNON_TYPE_1;
    if (cannon && !isNormalLevel(level)) {
        level = cannon->getOldCannonType();
    }
    if (Paytable* table = Paytable::create(this, level)) {
        // A toast from before would stand over the table.
        FeedbackToast::dismiss(scene);
        scene->addChild(table, kPaytableZOrder);
    }
}

void GameLayer::refuse(const std::string& key, const std::vector<std::string>& args) {
    FeedbackToast::show(engine::Director::getInstance()->getRunningScene(), trf(key, args));
}

void GameLayer::announceCannonUp(int before) {
    Cannon* cannon = getCannon();
    if (!cannon || !isNormalLevel(cannon->getCannonType()) || !isNormalLevel(before) ||
        cannon->getShootCoin() <= Cannon::getShootCoinForType(before)) {
        return;
    }
    const std::string text =
        trf("cannon.levelup",
            {std::to_string(GameData::getInstance()->getCurLevel()),
             std::to_string(cannon->getCannonType() + 1), std::to_string(cannon->getShootCoin())});
    if (engine::Node* notice = GameTips::noticeScene(text); notice && _root) {
        _root->addChild(notice, kNoticeZOrder);
    }
}

void GameLayer::checkFirstRunGuide(float) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (FirstRunGuide::isDone()) {
        unschedule(kGuideTimer);
        return;
    }
    const std::vector<std::string> open =
        scene ? NamedDialog::openDialogs(scene) : std::vector<std::string>{};
    if (_guide && _guide->getParent()) {
        // Any other dialog (a wheel, the quit dialog, the paytable) covers it.
        _guide->setVisible(open.size() == 1);
        return;
    }
    // After the first dialog (the login reward on a first run) has closed.
    if (!scene || !open.empty()) {
        return;
    }
    _guide = FirstRunGuide::create(kGuideTargets);
    if (_guide) {
        addChild(_guide.get(), kGuideZOrder);
    }
}

void GameLayer::guideDid(int step) {
    if (_guide && _guide->getParent()) {
        _guide->did(static_cast<FirstRunGuide::Step>(step));
    }
}

FirstRunGuide* GameLayer::getFirstRunGuide() const {
    return _guide && _guide->getParent() ? _guide.get() : nullptr;
}
