// Play-scene operations whose subsystems are still being built. Each moves to its own
// source (see GameLayer.h) with the subsystem, and this file goes when it is empty.
#include "play/GameLayer.h"

void GameLayer::checkEveryDayLogin() {}
void GameLayer::updataBaitState(float) {}
void GameLayer::useProp(engine::Ref*, engine::ui::TouchEventType) {}
void GameLayer::refreshProp() {}
void GameLayer::addNumBGIcon(engine::ui::Button*) {}
void GameLayer::fillUIElements() {}
void GameLayer::onButtonClick(engine::Ref*, engine::ui::TouchEventType) {}
void GameLayer::loadTimeLv() {}
void GameLayer::countCatchForTask(Fish*) {}
void GameLayer::setBait(const engine::Vec2&) {}
void GameLayer::updateMinePower(int) {}
