/*
 * Keeps at most one task control for the play scene: starting replaces the earlier one, stopping
 * lets it go, and catches reported in between are passed on to it.
 */
#include "play/TaskCheck.h"

#include "bonus/TaskControl.h"
#include "fish/Fish.h"
#include "play/GameLayer.h"

TaskCheck* TaskCheck::create(GameLayer* gameLayer) {
    auto* check = new TaskCheck;
    if (!check->init(gameLayer)) {
        // A new Ref starts with one reference, so this release destroys the failed object.
        check->release();
        return nullptr;
    }
    check->autorelease();
    return check;
}

TaskCheck::~TaskCheck() = default;

bool TaskCheck::init(GameLayer* gameLayer) {
    _gameLayer = gameLayer;
    return gameLayer != nullptr;
}

void TaskCheck::startTaskControl() {
    // An earlier entry's control goes with its panel: one task offer at a time.
    stopTaskControl();
    TaskControl* control = TaskControl::create();
    if (!control) {
        return;
    }
    control->setVisible(false);
    control->setGameLayer(_gameLayer);
    _taskControl = control;
    control->initControl();
    _gameLayer->addChild(control, TASK_CONTROL_Z_ORDER);
}

void TaskCheck::stopTaskControl() {
    if (_taskControl) {
        _taskControl->stopControl();
        _taskControl = nullptr;
    }
}

TaskControl* TaskCheck::getTaskControl() const {
    return _taskControl.get();
}

void TaskCheck::countCatchForTask(Fish* fish) {
    // Without a running control, catches are dropped uncounted.
    if (_taskControl && fish) {
        _taskControl->catchFish(fish->getFishType());
    }
}
