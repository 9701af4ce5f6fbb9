// The play scene's side of the timed levels and free coins (the work is TimedLevelPanel's).
#include "play/GameLayer.h"

#include "play/TimedLevelPanel.h"

// A static lookup that needs no panel, so it works even while _timedLevel is empty.
int GameLayer::getTimeByLv(int index) {
    return TimedLevelPanel::getTimeByLv(index);
}

TimedLevelPanel* GameLayer::getTimedLevelPanel() const {
    return _timedLevel.get();
}

void GameLayer::goFreeGolden() {
    if (_timedLevel) {
        _timedLevel->goFreeGolden();
    }
}

// 0 also stands for a missing panel, so a caller who must tell the two apart has to ask
// getTimedLevelPanel first.
int GameLayer::getTimeLevelIndex() const {
    return _timedLevel ? _timedLevel->getTimeLevelIndex() : 0;
}

NumSprite* GameLayer::getFreeGoldNumber() const {
    return _timedLevel ? _timedLevel->getFreeGoldNumber() : nullptr;
}

engine::Sprite* GameLayer::getCollectLabel() const {
    return _timedLevel ? _timedLevel->getCollectLabel() : nullptr;
}

engine::Sprite* GameLayer::getTimeLevelStar(int index) const {
    return _timedLevel ? _timedLevel->getTimeLevelStar(index) : nullptr;
}
