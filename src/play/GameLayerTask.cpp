// The play scene's catch tasks (the work is TaskCheck's).
#include "play/GameLayer.h"

#include "play/TaskCheck.h"

void GameLayer::startTaskControl() {
    if (_tasks) {
        _tasks->startTaskControl();
    }
}

void GameLayer::stopTaskControl() {
    if (_tasks) {
        _tasks->stopTaskControl();
    }
}

// Gives nullptr while there is no TaskCheck, so a caller has to test the result; the start, stop
// and count calls then simply do nothing.
TaskControl* GameLayer::getTaskControl() const {
    return _tasks ? _tasks->getTaskControl() : nullptr;
}

void GameLayer::countCatchForTask(Fish* fish) {
    if (_tasks) {
        _tasks->countCatchForTask(fish);
    }
}
