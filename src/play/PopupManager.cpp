/*
 * Turns event numbers into actions: a level up is only reported to the statistics, a gift fish
 * opens the lottery on the play scene, and a finished catch task puts an award layer on it. Events
 * enter through showPopup, which passes them straight to dealPopup, or queues them while the delay
 * flag is set. Once the flag is cleared, showAll sends the queued ones through the same dealPopup,
 * oldest first. setGameLayer has to come before that, since dealPopup logs and drops an event when
 * it has no play scene.
 */
#include "play/PopupManager.h"

#include <map>
#include <string>

#include "data/GameData.h"
#include "dialogs/GameAwardLayer.h"
#include "engine/base/Log.h"
#include "play/GameLayer.h"
#include "services/DataStatistics.h"
#include "services/UmengLogSupport.h"

namespace {
PopupManager* g_popups = nullptr;
constexpr int kTaskAward = 2000;  // coins for a finished catch task
constexpr float kAwardHoldSeconds = 2.5f;
constexpr int kAwardZOrder = 12;
}  // namespace

PopupManager* PopupManager::getInstance() {
    if (!g_popups) {
        g_popups = new PopupManager;
    }
    return g_popups;
}

void PopupManager::destroyInstance() {
    delete g_popups;
    g_popups = nullptr;
}

void PopupManager::showPopup(int event) {
    if (_delayShow) {
        _queue.push_back(event);
        return;
    }
    dealPopup(event);
}

void PopupManager::disableDelayAndShowAll() {
    _delayShow = false;
    showAll();
}

void PopupManager::showAll() {
    // The count is taken once, so an event queued while these are being dealt with waits for a
    // later call instead of lengthening this loop.
    size_t count = _queue.size();
    engine::log("showAll,size:%d", static_cast<int>(count));
    for (size_t i = 0; i < count && !_queue.empty(); ++i) {
        int event = _queue.front();
        dealPopup(event);
        _queue.pop_front();
    }
}

void PopupManager::dealPopup(int event) {
    if (!_gameLayer) {
        engine::log("PopupManger::dealPopup error,NULL param,%d", event);
        return;
    }
    switch (event) {
        case EVENT_LEVEL_UP: {
            std::map<std::string, std::string> attributes = {
                {"RewardType", "0"},
                {"CurLevel", std::to_string(GameData::getInstance()->getCurLevel())}};
            DataStatistics::umengEvent("UpGrade", attributes);
            break;
        }
        case EVENT_GIFT_FISH:
            catchGiftFish();
            break;
        case EVENT_TASK_FINISHED:
            if (engine::Node* award = GameAwardLayer::scene(IPopupResult::POPUP_TASK, _gameLayer,
                                                            kTaskAward, kAwardHoldSeconds)) {
                _gameLayer->addChild(award, kAwardZOrder);
            }
            break;
        default:
            engine::log("PopupManger::dealPopup error,%d", event);
            break;
    }
}

void PopupManager::catchGiftFish() {
    if (_gameLayer) {
        _gameLayer->openLottery(GameLayer::kLotteryGiftZOrder);
    }
    UmengLogSupport::getInstance()->catchGiftFish();
}
