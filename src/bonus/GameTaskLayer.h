#pragma once

#include "bonus/ITaskEnd.h"
#include "engine/scene/Layer.h"
#include "fish/Fish.h"

namespace engine {
class Sprite;
}
class NumSprite;

// The panel of one running catch task, near the top left of the play scene: the fish to
// catch, the fish caught against the target and the time left, refreshed once a second. It
// ends itself when the target is reached or the time runs out, tells its task-end receiver
// how it went and removes itself from the play scene. It takes no touches or keys: it is
// part of the play scene's display, so it is no NamedDialog (the dump's "task" reports it).
// Made by the task control, which adds it to the play scene and is its receiver.
class GameTaskLayer : public engine::Layer {
public:
    // Design units of the box the fish picture is fitted into, and its centre's x on the
    // background (the y is half the background's height).
    static constexpr float kFishBox = 60;
    static constexpr float kFishX = 42;
    // The counters on the background: caught.target above, mm:ss below.
    static constexpr float kCounterX = 120;
    static constexpr float kCountY = 55;
    static constexpr float kTimeY = 25;
    // The shake when it opens: out by kShakeDistance and back, kShakeTimes times.
    static constexpr float kShakeDistance = 20;
    static constexpr float kShakeStepSeconds = 0.2f;
    static constexpr unsigned int kShakeTimes = 3;

    static GameTaskLayer* create();

    void setParams(Fish::FishType kind, int seconds, int target);
    // Who hears how the task ended; not kept (the task control outlives its panel).
    void setITaskEnd(ITaskEnd* receiver) { _receiver = receiver; }
    // One more fish of the task's kind was caught; the target ends the panel at once. The
    // counters show it at the next refresh.
    void catchFish();

    // The sprite frame of a kind's picture; nullptr (and a log line) for a kind no task
    // is made for.
    static const char* getFishImageStr(Fish::FishType kind);

    void onEnter() override;

    Fish::FishType getFishKind() const { return _fishKind; }
    int getCaught() const { return _caught; }
    int getTarget() const { return _target; }
    int getSecondsLeft() const { return _secondsLeft; }
    engine::Sprite* getBackground() const { return _background; }
    engine::Sprite* getFishSprite() const { return _fishSprite; }
    NumSprite* getCountNumber() const { return _countNum; }
    NumSprite* getTimeNumber() const { return _timeNum; }

private:
    GameTaskLayer() = default;

    // The background, the fish and the counters.
    void buildNodes();
    // Replaces both counters with the current values.
    void refreshUI();
    // The one-second tick: the time left goes down; at 0 the panel ends.
    void timerOut(float dt);
    // Reports how the task went and removes the panel.
    void exit();
    void returnResult();

    Fish::FishType _fishKind = Fish::FISH_1;
    int _secondsLeft = 0;
    int _caught = 0;
    int _target = 0;
    ITaskEnd* _receiver = nullptr;
    bool _built = false;  // onEnter has built it (a re-entry does not again)
    bool _ended = false;  // reported and removed; later catches and ticks do nothing

    // Nodes owned by the scene graph.
    engine::Sprite* _background = nullptr;  // "task_bg.png"; the others are its children
    engine::Sprite* _fishSprite = nullptr;
    NumSprite* _countNum = nullptr;
    NumSprite* _timeNum = nullptr;
};
