#pragma once

#include <functional>
#include <vector>

#include "bonus/PrizeGoods.h"
#include "dialogs/NamedDialog.h"
#include "dialogs/StudioBaseLayer.h"
#include "engine/base/RefPtr.h"

namespace engine {
class FiniteTimeAction;
class Node;
class Sprite;
enum class KeyCode;
namespace ui {
class Button;
class TextBMFont;
}  // namespace ui
}  // namespace engine

// The lottery wheel: a modal dialog over the play scene with ten prize slots around a board.
// The player presses start once; the prize is drawn at once by the odds of the player's
// voucher total, then a highlight runs round the slots, fast at first, and slows down onto
// it. The prize pulses, goes to the prize call-back (the play scene pays it) and the wheel
// closes: one spin per opening. While it is open it takes every key, so the back key does
// not reach the play scene. Whoever opens it adds it; it removes itself.
class GameLottery : public StudioBaseLayer, public NamedDialog {
public:
    const char* dialogName() const override { return "GameLottery"; }

    using PrizeCallBack = std::function<void(PrizeGoods prize)>;

    static constexpr int kVeilOpacity = 100;
    static constexpr const char* kLayoutFile = "ccsResources/LotteryLayer.csb";
    static constexpr const char* kMusic = "prize_bg_sound.ogg";  // loops until the prize
    static constexpr const char* kStepSound = "prize_select.ogg";
    static constexpr const char* kPrizeSound = "prized.mp3";
    // The pulses of the highlight and of the prize: up to 1.3 and back, three times.
    static constexpr float kPulseScale = 1.3f;
    static constexpr float kPulseHalfSeconds = 0.3f;
    static constexpr int kPulseCount = 3;
    // The lights blink 10 times every 4 s, for as long as the wheel is open.
    static constexpr float kLightsSeconds = 4;
    static constexpr int kLightsBlinks = 10;

    // The wheel, initialised, or nullptr when its layout cannot be loaded (logged). The
    // prize of its one spin goes to `callBack`.
    static GameLottery* create(PrizeCallBack callBack);

    // Draws the prize: re-seeds the random generator with the current second, then takes a
    // draw below the odds total in the row of the voucher total.
    PrizeGoods calculateLottery();
    // The start and voucher buttons' touch handler (acts on ENDED only).
    void buttonClick(engine::Ref* sender, engine::ui::TouchEventType type);
    // Writes the customer-service line.
    void refreshUi();
    // Builds the run of the highlight to the prize and starts it.
    void initAnim();
    // The highlight has stopped on the prize: the music stops, the prize sound plays and the
    // prize pulses, then showPrizeDialog.
    void prizeEnd();
    // Hands the prize to the call-back and removes the wheel.
    void showPrizeDialog();
    // The sound of one step of the highlight.
    void playMoveMusic();
    // The voucher button: the phone-credit exchange, over the wheel, which stays open.
    void openExchange();
    // Every key is taken while the wheel is open; none does anything.
    void onKeyReleased(engine::KeyCode key) override;
    void onExit() override;

    // The drawn prize, or -1 before start.
    int getPrize() const { return _prize; }
    // Start has been pressed: the run is on or over.
    bool isSpun() const { return _prize >= 0; }
    // The id of the looping music, or -1 when none plays.
    int getBackgroundSoundId() const { return _backgroundSoundId; }
    // The steps of the run, once start has been pressed.
    const std::vector<engine::RefPtr<engine::FiniteTimeAction>>& getSteps() const { return _steps; }

private:
    GameLottery() = default;

    bool init(PrizeCallBack callBack);
    // Loads the layout and finds its nodes; false when there is no layout.
    bool loadLayout();
    void startMusic();
    void stopMusic();
    // A step of `delay` seconds that ends with the highlight on `slot`.
    engine::FiniteTimeAction* step(int slot, float delay);
    static engine::FiniteTimeAction* pulse();

    PrizeCallBack _callBack;
    engine::Node* _root = nullptr;  // the layout; these are its nodes, or nullptr
    engine::ui::Button* _start = nullptr;
    engine::ui::TextBMFont* _serviceLine = nullptr;
    engine::ui::Button* _tariffe = nullptr;
    engine::Sprite* _highlight = nullptr;
    engine::Node* _slots[kLotterySlotCount] = {};
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> _steps;  // the run, step by step
    engine::RefPtr<engine::FiniteTimeAction> _spin;                // the whole run as one sequence
    int _prize = -1;
    int _backgroundSoundId = -1;
    bool _paid = false;  // the prize has gone to the call-back
};
