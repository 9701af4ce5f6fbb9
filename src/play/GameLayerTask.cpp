// The play scene's catch tasks: each entry makes its own task control, every catch is
// counted through it, and leaving takes it away.
#include "bonus/TaskControl.h"
#include "fish/Fish.h"
#include "play/GameLayer.h"

namespace {
constexpr int kTaskControlZOrder = -1;
}  // namespace

void GameLayer::startTaskControl() {
    // An earlier entry's control goes with its panel: one task offer at a time.
    stopTaskControl();
    TaskControl* control = TaskControl::create();
    if (!control) {
        return;
    }
    control->setVisible(false);
    control->setGameLayer(this);
    _taskControl = control;
    control->initControl();
    addChild(control, kTaskControlZOrder);
}

void GameLayer::stopTaskControl() {
    if (_taskControl) {
        _taskControl->stopControl();
        _taskControl = nullptr;
    }
}

TaskControl* GameLayer::getTaskControl() const {
    return _taskControl.get();
}

void GameLayer::countCatchForTask(Fish* fish) {
    if (_taskControl && fish) {
        _taskControl->catchFish(fish->getFishType());
    }
}
