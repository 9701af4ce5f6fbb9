#pragma once

#include "dialogs/NamedDialog.h"
#include "dialogs/StudioBaseLayer.h"

namespace engine::ui {
class Button;
}

// The dialog the back key opens over the play scene: quit the game or go on playing. Quit
// reports the coins left as a usage event, saves the player record and ends the
// application half a second later; continue saves and closes the dialog. The back key
// toggles it, and closing it also drops a quit that is still waiting to end the game. There
// is at most one; it takes every touch while shown but lets the keys through, so that the
// play scene hears the back key that closes it.
class GameQuitLayer : public StudioBaseLayer, public NamedDialog {
public:
    const char* dialogName() const override { return "GameQuitLayer"; }

    static constexpr const char* kLayoutFile = "ccsResources/GameQuitLayer.csb";
    static constexpr int kZOrder = 10;  // over the play scene's own nodes
    // Seconds from quit to the end of the application.
    static constexpr float kExitDelay = 0.5f;

    // The play scene's back key: closes the quit dialog that is shown, else shows a new one
    // on `gameLayer` at kZOrder.
    static void receivBackKey(engine::Node* gameLayer);
    // The dialog that is shown, or nullptr.
    static GameQuitLayer* getShown() { return s_shown; }

    // nullptr when the layout cannot be loaded (logged).
    static GameQuitLayer* create();
    bool init() override;

    // Both buttons' touch handler; acts on ENDED only, and only until quit was pressed.
    void buttonTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    // Continue: saves the player record and closes the dialog.
    void exit();
    // Sends "exitScore" with the bucket of the coins left.
    void gameExitScore();
    // The end of the quit: the usage statistics end, then the application.
    void exitGame(float dt);
    bool isQuitting() const { return _quitting; }

    // The "leftScore" text for a coin balance, e.g. "301~1000".
    static const char* scoreBucket(int coins);

protected:
    void onExit() override;

private:
    GameQuitLayer() = default;
    ~GameQuitLayer() override;

    void forgetIfShown();

    static GameQuitLayer* s_shown;  // not retained: a child of the play scene while shown

    engine::ui::Button* _quit = nullptr;  // children of the layout, or nullptr
    engine::ui::Button* _continue = nullptr;
    bool _quitting = false;  // quit was pressed; the buttons do nothing more
};
