#pragma once

#include "bonus/ITaskEnd.h"
#include "dialogs/IPopupResult.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "fish/Fish.h"

class IBonusScene;
class GameTaskLayer;

// Offers the catch tasks: every kInterval seconds, when no task is running, a task to catch
// kCount fish of one kind within kSeconds seconds, shown as a panel (GameTaskLayer) on the
// play scene. It hears of every catch, counts those of the task's kind on the panel, and
// when the panel ends reports it as a usage event; a finished task raises the task-finished
// popup, whose award pays the coins. An invisible node of the play scene, made on each of
// its entries; the play scene keeps it and takes it away, panel and all, when it leaves.
class TaskControl : public engine::Node, public ITaskEnd, public IPopupResult {
public:
    static constexpr int kCount = 10;      // fish to catch
    static constexpr int kSeconds = 60;    // time allowed
    static constexpr int kInterval = 120;  // seconds between two offers
    static constexpr int kPanelX = 120;    // the panel's place: x, and below the top by
    static constexpr int kPanelBelowTop = 150;
    static constexpr int kPanelZOrder = 5;  // on the play scene
    // The kinds a task is made for, in the order a draw picks them.
    static constexpr Fish::FishType kTaskKinds[] = {Fish::FISH_8, Fish::FISH_4, Fish::FISH_5,
                                                    Fish::SHARK_PURPLE, Fish::SHARK_BLUE};

    static TaskControl* create();

    // The play scene the panels show on and the award results go to; not kept.
    void setGameLayer(IBonusScene* layer) { _gameLayer = layer; }
    // Starts the offers: the first comes kInterval seconds from now.
    void initControl();
    // A fish of `kind` was caught (the play scene's catch settlement tells every catch).
    void catchFish(Fish::FishType kind);
    [[nodiscard]] bool hasTask() const { return _hasTask; }

    // The panel ended: forget it, report it, and wait for the next offer.
    void taskEnd(TaskEndType type, int count) override;
    // A task award's accepting close is passed on to the play scene; anything else is not.
    void onResult(PopupType type, PopupResult result, int amount) override;

    // The offer timer's tick: makes and shows a task unless one is running.
    void restartTask(float dt);
    // Takes the running panel away without a report (the play scene is leaving), then the
    // control itself.
    void stopControl();

    GameTaskLayer* getTaskLayer() const { return _taskLayer.get(); }
    Fish::FishType getFishKind() const { return _fishKind; }

protected:
    ~TaskControl() override;

private:
    TaskControl() = default;

    void startTimer();
    void createTask();
    void showTask();
    // The finished task's popup (its award pays the coins).
    void showTaskFinish();

    IBonusScene* _gameLayer = nullptr;
    engine::RefPtr<GameTaskLayer> _taskLayer;  // the running task's panel, if any
    int _count = kCount;
    int _seconds = kSeconds;
    Fish::FishType _fishKind = Fish::FISH_1;
    int _interval = kInterval;  // seconds
    bool _hasTask = false;
};
