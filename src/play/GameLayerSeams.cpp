// The play scene's side of the seams through which fish, weapons, tasks and login rewards
// reach it (IFishSea, IWeaponSea, IBonusScene).
#include "dialogs/GameTips.h"
#include "play/GameLayer.h"
#include "play/PopupManager.h"
#include "weapons/PropBait.h"
#include "weapons/PropManager.h"

namespace {

constexpr int kSuperCannonGuideZOrder = 12;  // over the play scene and its panels

}  // namespace

bool GameLayer::getBaitPosition(engine::Vec2* position) const {
    PropBait* bait = PropManager::getInstance()->currentBait;
    if (!bait) {
        return false;
    }
    *position = bait->getPosition();
    return true;
}

void GameLayer::showGiftFishPopup() {
    PopupManager::getInstance()->showPopup(EVENT_GIFT_FISH);
}

void GameLayer::holdPopups() {
    PopupManager::getInstance()->enableDelayShow(true);
}

void GameLayer::releasePopups() {
    PopupManager::getInstance()->disableDelayAndShowAll();
}

bool GameLayer::showSuperCannonGuide() {
    engine::Node* guide = GameTips::scene(GameTips::TIPS_SUPER_CANNON);
    if (!guide) {
        return false;
    }
    addChild(guide, kSuperCannonGuideZOrder);
    return true;
}

void GameLayer::showTaskFinishedPopup() {
    PopupManager::getInstance()->showPopup(EVENT_TASK_FINISHED);
}
