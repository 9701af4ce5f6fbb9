// Play-scene operations whose subsystems are still being built. Each moves to its own
// source (see GameLayer.h) with the subsystem, and this file goes when it is empty.
#include "play/GameLayer.h"

void GameLayer::initCannon() {}
void GameLayer::initBackground() {}
void GameLayer::checkEveryDayLogin() {}
RollNumGroup* GameLayer::getRollNumGroup() const {
    return nullptr;
}
void GameLayer::setRollNumGroup(RollNumGroup*) {}
Cannon* GameLayer::getCannon() const {
    return nullptr;
}
void GameLayer::setCannon(Cannon*) {}
void GameLayer::addCannonSize(engine::Ref*, engine::ui::TouchEventType) {}
void GameLayer::reduceCannonSize(engine::Ref*, engine::ui::TouchEventType) {}
bool GameLayer::onTouchBegan(engine::Touch*) {
    return false;
}
void GameLayer::onTouchMoved(engine::Touch*) {}
void GameLayer::checkBullet() {}
void GameLayer::updataBaitState(float) {}
int GameLayer::updateScoreUI(int, bool) {
    return 0;
}
void GameLayer::syncScoreUI(engine::Ref*) {}
void GameLayer::refreshExpLevel() {}
void GameLayer::addCoinNum(int) {}
void GameLayer::sayGood() {}
void GameLayer::useProp(engine::Ref*, engine::ui::TouchEventType) {}
void GameLayer::refreshProp() {}
void GameLayer::addNumBGIcon(engine::ui::Button*) {}
void GameLayer::fillUIElements() {}
void GameLayer::onButtonClick(engine::Ref*, engine::ui::TouchEventType) {}
void GameLayer::loadTimeLv() {}
void GameLayer::startGlobatRateControl() {}
