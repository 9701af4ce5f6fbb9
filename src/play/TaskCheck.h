#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class Fish;
class GameLayer;
class TaskControl;

// The play scene's side of the catch tasks: every entry makes its own task control (an
// invisible child of the play scene that offers the tasks), every catch is counted through
// it, and leaving takes it away with the panel of a running task. The play scene owns it.
class TaskCheck : public engine::Ref {
public:
    static constexpr int TASK_CONTROL_Z_ORDER = -1;

    static TaskCheck* create(GameLayer* gameLayer);

    // A new control with its offers; an earlier entry's control goes first, with its panel.
    void startTaskControl();
    void stopTaskControl();
    TaskControl* getTaskControl() const;
    // Tells the running control of a caught fish.
    void countCatchForTask(Fish* fish);

private:
    TaskCheck() = default;
    ~TaskCheck() override;
    bool init(GameLayer* gameLayer);

    GameLayer* _gameLayer = nullptr;  // the owner, and the parent of the control
    engine::RefPtr<TaskControl> _taskControl;
};
