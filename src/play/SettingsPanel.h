#pragma once

#include <string>

#include "dialogs/NamedDialog.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
namespace ui {
class Button;
class CheckBox;
class Slider;
}  // namespace ui
}  // namespace engine

class PausePanel;

// The settings screen, opened from the pause screen: the music and effects volumes (0 to
// 100 %, heard at once), fullscreen, auto-fire, pausing when the window loses the focus, and
// the language (English or Chinese, from the next start: the game picks its texts and
// pictures as it starts).
// Every change is stored at once (GameSettings) and written to disk when play goes on. The
// sound switch (M) stays as it is: it silences whatever the volumes are. It takes every
// touch while shown; its back button (or the controller's B) returns to the pause screen.
class SettingsPanel : public engine::Layer, public NamedDialog {
public:
    const char* dialogName() const override { return "SettingsPanel"; }
    // One step of a volume for a controller or an arrow key, percent.
    static constexpr float kVolumeStep = 5;

    static SettingsPanel* create(PausePanel* owner);

    engine::ui::Slider* getMusicSlider() const { return _music; }
    engine::ui::Slider* getEffectsSlider() const { return _effects; }
    engine::ui::CheckBox* getFullscreenBox() const { return _fullscreen; }
    engine::ui::CheckBox* getAutoFireBox() const { return _autoFire; }
    engine::ui::CheckBox* getFocusPauseBox() const { return _focusPause; }
    engine::ui::Button* getBackButton() const { return _back; }
    engine::ui::Button* getLanguageButton() const { return _language; }
    // The language the next start speaks: the stored choice, else this run's.
    static std::string getChosenLanguage();

    bool onTouchBegan(engine::Touch* touch) override;
    // Shows what is stored now (fullscreen may change by its key while the screen is open).
    void refresh();

private:
    SettingsPanel() = default;
    bool init(PausePanel* owner);
    engine::Label* addRowLabel(const std::string& text, float y);
    engine::ui::Slider* addVolumeRow(const char* name, const std::string& text, float y,
                                     engine::Label*& percentLabel);
    engine::ui::CheckBox* addSwitchRow(const char* name, const std::string& text, float y);
    void addLanguageRow(float y);
    void onMusic(int percent);
    void onEffects(int percent);

    PausePanel* _owner = nullptr;  // the parent
    engine::Node* _panel = nullptr;
    engine::ui::Slider* _music = nullptr;
    engine::ui::Slider* _effects = nullptr;
    engine::Label* _musicPercent = nullptr;
    engine::Label* _effectsPercent = nullptr;
    engine::ui::CheckBox* _fullscreen = nullptr;
    engine::ui::CheckBox* _autoFire = nullptr;
    engine::ui::CheckBox* _focusPause = nullptr;
    engine::ui::Button* _back = nullptr;
    engine::ui::Button* _language = nullptr;
    engine::Label* _languageName = nullptr;  // on the button
    engine::Label* _languageNote = nullptr;  // "from the next start", while it differs
};
