#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class GameLayer;
class NumSprite;

// The timed levels: five daily countdowns on the free-coins panel, each paying a fixed amount
// when the player collects it from the glowing button, and the panel's display (the stars,
// the countdown or the collect label, the spin and the pointing hand). The play scene owns it
// and hands it the panel's layout nodes; the countdown itself ticks in the play scene's game
// timer, and the coins are paid through the play scene.
class TimedLevelPanel : public engine::Ref {
public:
    // The five daily timed levels; after the last one the panel rests until the next day.
    static constexpr int TIME_LEVEL_COUNT = 5;
    static constexpr int HAND_TAG = 1200;  // the pointing hand, a child of the panel node

    // The panel of `gameLayer` on its layout nodes "Node_freeGolden", "Button_light" and
    // "Sprite_GodeTimer"; any of them may be missing (the levels then run unseen). Nothing
    // is shown or started before loadTimeLv.
    static TimedLevelPanel* create(GameLayer* gameLayer, engine::Node* panel,
                                   engine::ui::Button* light, engine::Sprite* timerSprite);

    // The countdown of a level (seconds); it also stores the level's coins as the current
    // level's coins. Any other index returns 0 and stores nothing.
    static int getTimeByLv(int index);
    // Restores or starts today's timed level and builds the panel.
    void loadTimeLv();
    // The reward countdown's call-back: stores and shows the seconds left.
    void updateTime(int seconds);
    // Shows a countdown number (minutes x 100 + seconds) or, for 0, the collect label.
    void updateFreeGoldShow(int value);
    void showHandle(int index);
    // The collection: only when the time is up and not all of today's levels are done;
    // otherwise the player is told why nothing happens.
    void goFreeGolden();
    void startBtnAction();
    void getGold();
    // Pays the coins of the level just collected and starts the next one.
    void addFreeGold(int result, int coins);
    void gotoNextTimeLv();

    int getTimeLevelIndex() const { return _timeLevelIndex; }
    int getTimeLeft() const { return _timeLeft; }  // seconds
    NumSprite* getFreeGoldNumber() const { return _freeGoldNum; }
    engine::Sprite* getCollectLabel() const { return _collectLabel; }
    engine::Sprite* getTimeLevelStar(int index) const;
    engine::ui::Button* getLightButton() const { return _btnLight; }
    // True while the collection's message dialog is open.
    bool isCollecting() const { return _collecting; }

private:
    TimedLevelPanel() = default;
    ~TimedLevelPanel() override;
    bool init(GameLayer* gameLayer, engine::Node* panel, engine::ui::Button* light,
              engine::Sprite* timerSprite);
    engine::Vec2 freeGoldShowPosition() const;
    void spinLightButton();
    void startRewardCountdown(float seconds);

    GameLayer* _gameLayer = nullptr;             // the owner
    engine::Node* _panel = nullptr;              // "Node_freeGolden", owned by the layout
    engine::ui::Button* _btnLight = nullptr;     // "Button_light"
    engine::Sprite* _goldTimerSprite = nullptr;  // "Sprite_GodeTimer", the reference point
    int _timeLevelIndex = 0;
    int _timeLeft = 0;  // seconds
    engine::RefPtr<engine::Sprite> _timeLevelStars[TIME_LEVEL_COUNT];
    NumSprite* _freeGoldNum = nullptr;        // the countdown, on the panel node
    engine::Sprite* _collectLabel = nullptr;  // "lingqujinbi.png", shown when the time is up
    bool _collecting = false;                 // the collection's message dialog is open
};
