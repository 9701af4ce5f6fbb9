/*
 * Runs one catch task at a time: a repeating timer draws a fish kind and puts up a panel, catches
 * of that kind go to the panel, and its end is reported and restarts the wait. _hasTask gates this
 * cycle, and a tick that finds it set does nothing. The panel calls back through setITaskEnd(), so
 * that link is cut wherever the control goes before the panel. The play scene must be set before
 * the first tick for a task to appear.
 */
#include "bonus/TaskControl.h"

#include <iterator>
#include <map>
#include <string>

#include "bonus/GameTaskLayer.h"
#include "bonus/IBonusScene.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "fish/GameRandom.h"
#include "services/DataStatistics.h"

namespace {
constexpr const char* kOfferKey = "TaskControl::restartTask";
}  // namespace

TaskControl* TaskControl::create() {
    auto* control = new TaskControl;
    return engine::finishCreate(control, control->init());
}

TaskControl::~TaskControl() {
    // A panel that outlives its control must not report to it.
    if (_taskLayer) {
        _taskLayer->setITaskEnd(nullptr);
    }
}

void TaskControl::initControl() {
    startTimer();
}

void TaskControl::startTimer() {
    // Scheduling again restarts the count: the next offer is a full interval away.
    schedule([this](float dt) { restartTask(dt); }, static_cast<float>(_interval), kOfferKey);
}

void TaskControl::restartTask(float) {
    if (_hasTask) {
        return;
    }
    // Set before the panel exists; showTask() clears it again when nothing can be shown, so a
    // later tick can try.
    _hasTask = true;
    createTask();
    showTask();
}

void TaskControl::createTask() {
    _count = kCount;
    _seconds = kSeconds;
    _fishKind = kTaskKinds[GameRandom::below(static_cast<long>(std::size(kTaskKinds)))];
}

void TaskControl::showTask() {
    GameTaskLayer* panel = GameTaskLayer::create();
    if (!panel || !_gameLayer) {
        engine::log("TaskControl::showTask: no panel or no play scene; no task this time");
        _hasTask = false;
        return;
    }
    panel->setParams(_fishKind, _seconds, _count);
    const float top = engine::Director::getInstance()->getVisibleSize().height;
    panel->setPosition(kPanelX, top - kPanelBelowTop);
    panel->setITaskEnd(this);
    _taskLayer = panel;
    _gameLayer->getSeaNode()->addChild(panel, kPanelZOrder);
}

void TaskControl::catchFish(Fish::FishType kind) {
    if (_hasTask && kind == _fishKind && _taskLayer) {
        _taskLayer->catchFish();
    }
}

void TaskControl::taskEnd(TaskEndType type, int count) {
    _taskLayer = nullptr;
    _hasTask = false;
    std::map<std::string, std::string> attributes = {
        {"Type", std::to_string(static_cast<int>(_fishKind))}};
    if (type == TASK_END_TIME_OUT) {
        attributes["Nums"] = std::to_string(count);
        DataStatistics::umengEvent("TaskOver", attributes);
    } else {
        showTaskFinish();
        DataStatistics::umengEvent("TaskFinish", attributes);
    }
    // The wait counts from the task's end: one offered at 120 s that times out at 180 s is
    // followed by an offer at 300 s, not 240 s.
    startTimer();
}

void TaskControl::showTaskFinish() {
    if (_gameLayer) {
        _gameLayer->showTaskFinishedPopup();
    }
}

void TaskControl::onResult(PopupType type, PopupResult result, int amount) {
    if (type == POPUP_TASK && result == RESULT_OK && _gameLayer) {
        _gameLayer->onResult(type, result, amount);
    }
}

void TaskControl::stopControl() {
    // removeFromParent() may drop the last reference to this control; keep holds it alive until
    // the function returns.
    engine::RefPtr<TaskControl> keep(this);
    if (_taskLayer) {
        _taskLayer->setITaskEnd(nullptr);
        _taskLayer->removeFromParent();
        _taskLayer = nullptr;
    }
    _hasTask = false;
    removeFromParent();
}
