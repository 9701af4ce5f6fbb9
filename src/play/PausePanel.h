#pragma once

#include <cstdint>

#include "dialogs/NamedDialog.h"
#include "engine/scene/Layer.h"

namespace engine::ui {
class Button;
}

class PlayControls;
class SettingsPanel;

// The pause screen: the frozen sea dimmed, and a panel that offers to go on or to open the
// settings. While it is shown it takes every touch: a tap off its buttons goes on as well
// (P and the controller's Start reach PlayControls, which goes on too). It does not take
// keys, so the back key still reaches the play scene and its quit dialog. PlayControls adds
// it to the play scene when the game pauses and removes it when play goes on.
class PausePanel : public engine::Layer, public NamedDialog {
public:
    const char* dialogName() const override { return "PausePanel"; }
    static constexpr uint8_t kVeilOpacity = 150;

    static PausePanel* create(PlayControls* controls);

    // The settings screen over the pause panel, whose own buttons hide meanwhile.
    void showSettings();
    void closeSettings();
    SettingsPanel* getSettingsPanel() const { return _settings; }
    engine::ui::Button* getResumeButton() const { return _resume; }
    engine::ui::Button* getSettingsButton() const { return _settingsButton; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    PausePanel() = default;
    bool init(PlayControls* controls);
    engine::ui::Button* addButton(const char* name, const char* picture, float y);

    PlayControls* _controls = nullptr;  // the play scene's, which removes this panel
    engine::Node* _panel = nullptr;     // the panel picture with the buttons
    engine::ui::Button* _resume = nullptr;
    engine::ui::Button* _settingsButton = nullptr;
    SettingsPanel* _settings = nullptr;  // a child while open
};
