#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/SubtreePause.h"

namespace engine {
class EventListenerKeyboard;
class Sprite;
enum class KeyCode;
namespace ui {
class Button;
}
}  // namespace engine

class Fish;
class GameLayer;
class PausePanel;

// The play scene's companion for what a desktop player expects beyond touching the sea:
// pausing (P, the pause button, the controller's Start, the window losing the focus) with
// the pause and settings screens; auto-fire while the fire button is held; locking the cannon
// on one fish (a right-click, a long press, the controller's lock trigger); and playing with a
// game controller (a crosshair to aim with, buttons for firing, the levels and the props).
//
// A child of the play scene that draws nothing; it keeps running while the game is paused
// (it hears the key that resumes), so that everything else of the play scene can freeze.
// The held fire is the one touch in progress, or the controller's A, or the space bar: each
// is played to the play scene as the touch it stands for, so every shot follows the rules of
// a touch (its price, the affordable level, the bottom strip, a bait waiting to be dropped).
class PlayControls : public engine::Node {
public:
    // The pause screen sits over the play, under the dialogs the play scene opens (10 and up),
    // so the quit dialog that the back key opens while paused shows on top.
    static constexpr int kPauseZOrder = 9;
    static constexpr const char* kAtlas = "image/Controls.plist";
    // A touch held this long (seconds) within kLongPressSlack design units of where it
    // began locks on the fish under it.
    static constexpr float kLongPressSeconds = 0.5f;
    static constexpr float kLongPressSlack = 12;
    // Design units a second the crosshair moves at full stick.
    static constexpr float kCrosshairSpeed = 720;
    // The lock trigger takes the fish under the crosshair, else the nearest within this.
    static constexpr float kPadLockRadius = 140;
    // Degrees a second the barrel turns to follow a locked fish between shots.
    static constexpr float kFollowTurnSpeed = 900;
    // The touch id the controller's and the space bar's fire play as.
    static constexpr int kHeldFireTouchId = 900;

    static PlayControls* create(GameLayer* gameLayer);

    // --- pause ---
    bool isPaused() const { return _freeze.isPaused(); }
    // Freezes the play scene and shows the pause screen; nothing while paused already.
    void pause();
    void resume();
    void togglePause();
    // Pauses (if needed) and opens the settings screen on the pause screen.
    void openSettings();
    PausePanel* getPausePanel() const { return _panel; }

    // --- the touch that fires (the play scene's touch handlers report it) ---
    // A touch in the sea that the play scene claimed.
    void touchClaimed(const engine::Vec2& at);
    void touchMoved(const engine::Vec2& at);
    void touchEnded();
    // A right-click: locks on the fish under it, or releases the lock. False: not claimed.
    bool secondaryClick(const engine::Vec2& at);
    // Where a shot meant for `point` goes: the locked fish while there is one.
    engine::Vec2 aimFor(const engine::Vec2& point) const;
    // True while a held fire goes on (a touch, A or the space bar).
    bool isFireHeld() const { return _held != Holder::None; }

    // --- lock-on ---
    Fish* getLockedFish() const { return _locked.get(); }
    // Locks on a fish of the sea; false for none or one that is not in the sea.
    bool lockOn(Fish* fish);
    void releaseLock();
    // The top-most fish whose box holds the point, or nullptr.
    Fish* fishAt(const engine::Vec2& point) const;
    // fishAt, else the fish nearest the point within `radius`, or nullptr.
    Fish* fishNear(const engine::Vec2& point, float radius) const;
    engine::Sprite* getLockMarker() const { return _lockMarker; }

    // --- the controller and the keys ---
    engine::Sprite* getCrosshair() const { return _crosshair; }
    const engine::Vec2& getCrosshairPosition() const { return _crosshairPosition; }
    engine::ui::Button* getPauseButton() const { return _pauseButton; }
    void keyPressed(engine::KeyCode key);
    void keyReleased(engine::KeyCode key);

    // Each frame: the crosshair, the lock, the long press and auto-fire.
    void step(float dt);
    // A play scene that goes while paused lets go of what it froze.
    void onExit() override;

private:
    enum class Holder { None, Touch, Pad, Key };

    PlayControls() = default;
    ~PlayControls() override;
    bool init(GameLayer* gameLayer);
    void addPauseButton();
    // True when a modal dialog of the play scene takes the touches now: then the
    // controller's and the keys' shots and props wait too.
    bool isPlayCovered() const;
    // Starts or ends a held fire of the controller or the space bar at `at`.
    void holdFire(Holder holder, const engine::Vec2& at);
    void releaseFire(Holder holder);
    void moveCrosshair(float dt);
    void followLock(float dt);
    bool isOnScreen(Fish* fish) const;
    void usePropButton(engine::ui::Button* button);

    GameLayer* _gameLayer = nullptr;  // the parent
    engine::SubtreePause _freeze;
    PausePanel* _panel = nullptr;                // on the play scene while paused
    engine::ui::Button* _pauseButton = nullptr;  // on the play scene's root
    engine::Sprite* _crosshair = nullptr;        // likewise; shown while the controller is used
    engine::Sprite* _lockMarker = nullptr;
    engine::RefPtr<Fish> _locked;
    engine::Vec2 _crosshairPosition;
    // the held fire
    Holder _held = Holder::None;
    Holder _driving = Holder::None;  // set while a controller or key shot plays as a touch
    engine::Vec2 _heldPoint;         // where it aims
    engine::Vec2 _heldStart;         // where the touch began (the long press)
    float _heldSeconds = 0;
    bool _longPressOver = false;  // it locked on, or moved too far to
    engine::Vec2 _lastAim{480, 300};
    engine::RefPtr<engine::EventListenerKeyboard> _keys;
};
