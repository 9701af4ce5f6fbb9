#pragma once

#include <string>

#include "dialogs/NamedDialog.h"
#include "engine/scene/Layer.h"

// Self-closing hints over the play scene: the announcement of a fish formation, the
// first-use guide of the super cannon and one-line notices (a cannon that a level-up made
// dearer). Made by scene(); the caller adds the container it
// comes in, and the tips remove themselves (and it) when their time is up.
class GameTips : public engine::Layer, public NamedDialog {
public:
    const char* dialogName() const override { return "GameTips"; }
    enum GameTipsType {
        TIPS_FISH_MATRIX = 0,   // a formation is coming
        TIPS_SUPER_CANNON = 1,  // how to sweep the beam
        TIPS_NOTICE = 2,        // a line of text: noticeScene()
    };
    // Seconds each kind stays on screen.
    static constexpr float kFishMatrixSeconds = 3.6f;
    static constexpr float kSuperCannonSeconds = 6.1f;
    static constexpr float kUnknownKindSeconds = 0.5f;
    static constexpr float kNoticeSeconds = 3.6f;

    // A container holding one new tips layer of `kind`.
    static engine::Node* scene(int kind);
    static GameTips* create(int kind);
    // A container holding one new notice of `text`: a line on a band that pulses like the
    // formation announcement and goes after as long.
    static engine::Node* noticeScene(const std::string& text);
    [[nodiscard]] const std::string& getText() const { return _text; }
    bool initWithKind(int kind);

    int getKind() const { return _kind; }
    void onEnter() override;

private:
    GameTips() = default;

    // Builds the pictures and starts the animation of the kind.
    void fillUIElements();
    void showFishMatrix(float width, float height);
    void showSuperCannon(float width);
    void showNotice(float width, float height);
    // The formation announcement's pulses, then the tips remove themselves.
    void pulseAndClose();
    // Removes the tips after `seconds`.
    void closeAfter(float seconds);

    int _kind = TIPS_FISH_MATRIX;
    std::string _text;    // of a notice
    bool _shown = false;  // onEnter has built it (a re-entry does not again)
};
