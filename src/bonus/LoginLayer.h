#pragma once

#include "dialogs/NamedDialog.h"
#include "dialogs/StudioBaseLayer.h"

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

class IBonusScene;

// The daily login reward: a row of seven day cards over a light veil, the days of the
// current streak already passed shown as claimed and today's card pulsing. Claiming pays
// today's reward to the play scene (coins with the award celebration, props with their
// fly-in to the button); closing leaves it for the next start of the game on the same day.
// Either button removes the dialog at once. While it is open it takes every touch and every
// key the scene is given (the back key does nothing; the sound key M is handled before any
// node). The play scene's daily check (GameLayer::checkEveryDayLogin) opens it; it is a child
// of the play scene, which therefore outlives it.
class LoginLayer : public StudioBaseLayer, public NamedDialog {
public:
    const char* dialogName() const override { return "LoginLayer"; }

    static constexpr int kVeilOpacity = 20;
    static constexpr const char* kLayoutFile = "ccsResources/LoginLayer.csb";
    static constexpr int kDayCount = 7;  // the streak runs from day 1 to day 7, then again
    // Today's card grows to this scale and back, each way in kPulseSeconds, for ever.
    static constexpr float kPulseScale = 1.3f;
    static constexpr float kPulseSeconds = 0.7f;
    // Seconds the coin award holds at full size.
    static constexpr float kAwardHoldSeconds = 2.5f;

    // The dialog for `gameLayer`, initialised, or nullptr (no play scene, or a layout that
    // cannot be loaded or has no button; the cause is logged). The caller adds it.
    static LoginLayer* create(IBonusScene* gameLayer);

    // Loads the layout, finds the buttons, takes the day from the stored streak and builds
    // the cards; false when the dialog cannot be shown.
    bool loadUI();
    // The cards: the days before today claimed, today's pulsing.
    void setUI();
    // Both buttons' touch handler: the click sound when a touch begins; when it ends, the
    // claim button pays, either button records the answer and the dialog goes.
    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type);

    // The streak day shown, less one: 0..6.
    int getDayIndex() const { return _dayIndex; }
    engine::ui::Button* getClaimButton() const { return _btnGet; }
    engine::ui::Button* getCloseButton() const { return _btnClose; }

private:
    LoginLayer() = default;

    bool init(IBonusScene* gameLayer);
    // Pays the reward of the day shown.
    void payReward();

    IBonusScene* _gameLayer = nullptr;        // the play scene, the dialog's parent
    engine::Node* _root = nullptr;            // the loaded layout, a child of the dialog
    engine::ui::Button* _btnGet = nullptr;    // "Button_get": claim; nullptr if missing
    engine::ui::Button* _btnClose = nullptr;  // "button_close"; nullptr if missing
    int _dayIndex = 0;                        // 0..6
    bool _answered = false;                   // a button has acted; it acts once
};
