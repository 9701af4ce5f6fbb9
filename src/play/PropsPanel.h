#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
class Sprite;
namespace ui {
class Button;
class LoadingBar;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

class GameLayer;
class Mine;
class NumSprite;
class PropBait;

// The four prop buttons of the play scene with their count badges and fly-ins, the bait the
// player drops with the next touch, and the power gauge on the scoreboard that fills with
// the base value of caught fish and fires the super cannon by itself when full. The play
// scene owns it and hands it the layout's root, the gauge and the buttons as it finds them;
// the props act on the play scene's cannon, sea and rate control.
class PropsPanel : public engine::Ref {
public:
    // The prop buttons, by the layout nodes they stand on.
    enum Prop {
        PROP_BAIT,         // "m_pBnBait"
        PROP_BOMB,         // "m_pBnBomb"
        PROP_LASER,        // "m_pBnEle"
        PROP_ENERGY_BALL,  // "m_pBnMine"
        PROP_COUNT
    };

    // The panel of `gameLayer`; badges and fly-ins go on `root`. The gauge may be missing.
    static PropsPanel* create(GameLayer* gameLayer, engine::Node* root,
                              engine::ui::LoadingBar* powerBar);

    // --- set-up ---
    // Keeps the button of a prop and puts its badge's background beside it.
    void setButton(Prop prop, engine::ui::Button* button);
    engine::ui::Button* getButton(Prop prop) const;
    // Where the exchange's fly-ins go ("Button_Exchange_fare").
    void setExchangeButton(engine::ui::Button* button) { _btnExchange = button; }
    // The power gauge's accumulator.
    void setMine(Mine* mine);
    Mine* getMine() const;

    // --- the prop buttons ---
    // The touch handler of the four prop buttons.
    void useProp(engine::Ref* sender, engine::ui::TouchEventType type);
    void refreshNumFood();
    void refreshNumBomb();
    void refreshNumLaser();
    void refreshNumEnergyBall();
    // All four badges: bomb, food, energy ball, laser.
    void refreshProp();
    // Adds the count badge's background beside a prop button.
    void addNumBGIcon(engine::ui::Button* button);
    // A prop won or bought flies from the middle of the screen to its button.
    void startPropGetAnim(bool fromPrize, int type);
    void removeIcon(engine::Node* button, engine::Sprite* icon);

    // --- the bait ---
    // Drops the paid bait at `point`.
    void setBait(const engine::Vec2& point);
    // Hides and forgets the bait in the water.
    void updataBaitState(float dt);
    bool isBaitPending() const { return _baitPending; }
    PropBait* getCurrentBait() const;

    // --- the power gauge ---
    // Adds `value` to the gauge; a full gauge fires the super cannon.
    void updateMinePower(int value);
    // Shows the stored power, firing the super cannon if the gauge is full.
    void fillUIElements();
    // A full gauge waits for another special mode or a changeover to end before it starts
    // the super cannon.
    bool isSuperPowerWaiting() const;

private:
    PropsPanel() = default;
    ~PropsPanel() override;
    bool init(GameLayer* gameLayer, engine::Node* root, engine::ui::LoadingBar* powerBar);
    void closeRateHint(int index);
    void refreshBadge(NumSprite*& badge, engine::ui::Button* button, int count);
    bool canStartSuperPower() const;
    void waitForSuperPower();
    void showPowerPercent(int power, int max);

    GameLayer* _gameLayer = nullptr;                // the owner
    engine::Node* _root = nullptr;                  // the layout's root, owned by the scene
    engine::ui::LoadingBar* _powerBar = nullptr;    // "sp_power"
    engine::ui::Button* _buttons[PROP_COUNT] = {};  // by Prop
    engine::ui::Button* _btnExchange = nullptr;     // the target of the exchange's fly-ins
    NumSprite* _badges[PROP_COUNT] = {};            // the counts, on the root, by Prop
    engine::RefPtr<Mine> _mine;
    engine::RefPtr<PropBait> _currentBait;  // the bait in the water, if any
    bool _baitPending = false;              // paid; the next touch in the sea drops it
};
