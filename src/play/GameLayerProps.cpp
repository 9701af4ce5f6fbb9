// The play scene's prop buttons, the bait and the power gauge (the work is PropsPanel's), and
// the scene's other buttons.
#include "play/GameLayer.h"

#include "bonus/ExchangeFareLayer.h"
#include "engine/ui/Button.h"
#include "play/LotteryDesk.h"
#include "play/PropsPanel.h"
#include "play/TimedLevelPanel.h"
#include "services/Sound.h"

using engine::ui::TouchEventType;

namespace {

constexpr const char* kButtonSound = "sound_button.ogg";

}  // namespace

// The panel stays owned by _props; the result is null when there is no panel, so callers must
// check it.
PropsPanel* GameLayer::getPropsPanel() const {
    return _props.get();
}

void GameLayer::useProp(engine::Ref* sender, TouchEventType type) {
    if (_props) {
        _props->useProp(sender, type);
    }
}

void GameLayer::setBait(const engine::Vec2& point) {
    if (_props) {
        _props->setBait(point);
    }
}

// While this holds, onTouchBegan hands a touch above the bottom strip to setBait ahead of its coin
// check, so that touch fires no shot and goes through even with fewer than 20 coins.
bool GameLayer::isBaitPending() const {
    return _props && _props->isBaitPending();
}

PropBait* GameLayer::getCurrentBait() const {
    return _props ? _props->getCurrentBait() : nullptr;
}

void GameLayer::refreshProp() {
    if (_props) {
        _props->refreshProp();
    }
}

void GameLayer::startPropGetAnim(bool fromPrize, int type) {
    if (_props) {
        _props->startPropGetAnim(fromPrize, type);
    }
}

// settleNet calls this once per fish that paid, so a net over three paying fish makes three calls.
void GameLayer::updateMinePower(int value) {
    if (_props) {
        _props->updateMinePower(value);
    }
}

void GameLayer::fillUIElements() {
    if (_props) {
        _props->fillUIElements();
    }
}

bool GameLayer::isSuperPowerWaiting() const {
    return _props && _props->isSuperPowerWaiting();
}

// --- the other buttons ---

void GameLayer::onButtonClick(engine::Ref* sender, TouchEventType type) {
    // The sound comes on the press, whichever button sent it; the action waits for the release.
    if (type == TouchEventType::BEGAN) {
        Sound::getInstance()->playEffect(kButtonSound, false);
        return;
    }
    // A null sender must stop here, as it would compare equal to a button pointer that is itself
    // null.
    if (type != TouchEventType::ENDED || !sender) {
        return;
    }
    if (sender == _btnLottery) {
        if (_lottery) {
            _lottery->goToLottery();
        }
    } else if (_timedLevel && sender == _timedLevel->getLightButton()) {
        goFreeGolden();
    } else if (sender == _btnExchange) {
        ExchangeFareLayer::showOn(this);
    }
}
