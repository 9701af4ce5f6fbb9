/*
 * Builds the settings screen row by row and keeps its controls in step with the stored settings.
 * init centres a panel in the visible area, has the row helpers add the labels and controls to it,
 * and hooks a listener to the controls it got. The listeners store a new value at once; refresh
 * goes the other way and sets the controls from what is stored, at the end of init, after some
 * changes and four times a second. A control whose pictures are missing stays null, and the code
 * using it checks for that.
 */
#include "play/SettingsPanel.h"

#include <cmath>
#include <string>

#include "data/GameSettings.h"
#include "data/Language.h"
#include "data/TextTable.h"
#include "dialogs/ButtonPress.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/WindowControl.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "play/PausePanel.h"
#include "services/Sound.h"

using engine::Vec2;
using engine::ui::TouchEventType;

namespace {

constexpr const char* kFont = "chinese";
constexpr float kLabelSize = 24;
const engine::Color4B kLabelColor(255, 240, 196, 255);

// The other language of the two, for the language row's button.
std::string otherLanguage(const std::string& code) {
    // Whatever is not Chinese turns to Chinese, so two presses from either language come back to
    // it.
    return code == Language::kChinese ? Language::kEnglish : Language::kChinese;
}

// Panel coordinates (the 600 x 520 picture, origin bottom-left).
constexpr float kLabelX = 50;
constexpr float kControlX = 360;  // the middle of a slider or a switch
constexpr float kPercentX = 524;  // where a volume's percent starts, clear of the knob at 100 %
constexpr float kFirstRowY = 415;
// Rows go downwards from 415, so the sixth, the language row, is centred at 415 - 5 * 58 = 125,
// which is 77 above the centre of the back button.
constexpr float kRowStep = 58;
constexpr float kBackY = 48;
constexpr float kNoteSize = 16;

std::string percentText(int percent) {
    return std::to_string(percent) + "%";
}

}  // namespace

SettingsPanel* SettingsPanel::create(PausePanel* owner) {
    auto* panel = new SettingsPanel;
    return engine::finishCreate(panel, panel->init(owner));
}

bool SettingsPanel::init(PausePanel* owner) {
    // The back button calls the owner without a check, so a panel with no owner is refused here,
    // before anything is built.
    if (!owner || !Layer::init()) {
        return false;
    }
    _owner = owner;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _panel = engine::Sprite::createWithSpriteFrameName("settings_panel.png");
    if (!_panel) {
        // Without the picture a plain dark blue sheet takes its place. It is as wide as the
        // picture but 470 high instead of 520; the rows keep their coordinates, since the topmost,
        // at 415, still lies within that height.
        _panel = engine::LayerColor::create(engine::Color4B(10, 30, 70, 230), 600, 470);
        _panel->setAnchorPoint(Vec2::kAnchorMiddle);
        _panel->setContentSize(engine::Size(600, 470));
    }
    _panel->setPosition(visible.width / 2, visible.height / 2);
    addChild(_panel);

    // The percent label is passed by reference: addVolumeRow fills the member, which stays null if
    // the slider cannot be made.
    _music = addVolumeRow("Slider_Music", tr("settings.music"), kFirstRowY, _musicPercent);
    _effects = addVolumeRow("Slider_Effects", tr("settings.effects"), kFirstRowY - kRowStep,
                            _effectsPercent);
    _fullscreen =
        addSwitchRow("CheckBox_Fullscreen", tr("settings.fullscreen"), kFirstRowY - 2 * kRowStep);
    _autoFire =
        addSwitchRow("CheckBox_AutoFire", tr("settings.auto_fire"), kFirstRowY - 3 * kRowStep);
    _focusPause =
        addSwitchRow("CheckBox_FocusPause", tr("settings.focus_pause"), kFirstRowY - 4 * kRowStep);
    addLanguageRow(kFirstRowY - 5 * kRowStep);
    if (_music) {
        _music->addEventListener([this](engine::Ref*, engine::ui::Slider::EventType type) {
            if (type == engine::ui::Slider::EventType::PERCENT_CHANGED) {
                // The settings take whole percents, so a slider at 49.6 is stored as 50; a plain
                // cast would cut it to 49.
                onMusic(static_cast<int>(std::lround(_music->getPercent())));
            }
        });
    }
    if (_effects) {
        _effects->addEventListener([this](engine::Ref*, engine::ui::Slider::EventType type) {
            if (type == engine::ui::Slider::EventType::PERCENT_CHANGED) {
                onEffects(static_cast<int>(std::lround(_effects->getPercent())));
            } else {
                // Let the player hear the new level of the effects.
                Sound::getInstance()->playEffect(ButtonPress::kSound, false);
            }
        });
    }
    if (_fullscreen) {
        _fullscreen->addEventListener([this](engine::Ref*, engine::ui::CheckBox::EventType type) {
            // The window's listener stores the setting once the window has changed.
            engine::WindowControl::getInstance()->setFullscreen(
                type == engine::ui::CheckBox::EventType::SELECTED);
            // Reads the window's state back, so the switch shows what the window reports and not
            // merely what was pressed.
            refresh();
        });
    }
    if (_autoFire) {
        _autoFire->addEventListener([](engine::Ref*, engine::ui::CheckBox::EventType type) {
            GameSettings::setAutoFire(type == engine::ui::CheckBox::EventType::SELECTED);
        });
    }
    if (_focusPause) {
        _focusPause->addEventListener([](engine::Ref*, engine::ui::CheckBox::EventType type) {
            bool pause = type == engine::ui::CheckBox::EventType::SELECTED;
            GameSettings::setPauseOnFocusLoss(pause);
            engine::WindowControl::getInstance()->setPauseOnFocusLoss(pause);
        });
    }

    _back = engine::ui::Button::create("btn_back.png", "btn_back_down.png", "",
                                       engine::ui::Widget::TextureResType::PLIST);
    if (_back) {
        _back->setName("Button_Back");
        _back->setPressedActionEnabled(true);
        _back->setPosition(_panel->getContentSize().width / 2, kBackY);
        _back->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
            if (ButtonPress::acts(type)) {
                GameSettings::flush();
                // closeSettings takes this panel out of the scene, and with it the button whose
                // listener is running. The extra reference holds the panel until the block ends,
                // so it is not destroyed in the middle of its own callback.
                engine::RefPtr<SettingsPanel> keep(this);
                _owner->closeSettings();  // removes this screen
            }
        });
        _panel->addChild(_back);
    }
    // This first call gives the controls their stored values. It comes after the rows are built
    // because refresh skips controls that are null.
    refresh();
    // The fullscreen key works while the screen is open: keep its switch true.
    schedule([this](float) { refresh(); }, 0.25f, "SettingsPanel::refresh");
    setTouchEnabled(true);
    setSwallowsTouches(true);
    return true;
}

engine::Label* SettingsPanel::addRowLabel(const std::string& text, float y) {
    engine::Label* label = engine::Label::create(text, kFont, kLabelSize);
    if (label) {
        label->setTextColor(kLabelColor);
        // Anchored at the middle of the left edge: texts of different lengths start on the same x,
        // and y is the centre line the row shares with its control.
        label->setAnchorPoint(Vec2(0, 0.5f));
        label->setPosition(kLabelX, y);
        _panel->addChild(label);
    }
    return label;
}

engine::ui::Slider* SettingsPanel::addVolumeRow(const char* name, const std::string& text, float y,
                                                engine::Label*& percentLabel) {
    addRowLabel(text, y);
    auto* slider =
        engine::ui::Slider::create("slider_bar.png", "slider_fill.png", "slider_ball.png",
                                   engine::ui::Widget::TextureResType::PLIST);
    // The row's label is already up at this point, so a row without pictures still shows its text;
    // init hooks no listener to the null handed back.
    if (!slider) {
        engine::log("SettingsPanel: no slider pictures; the %s row has no control", name);
        return nullptr;
    }
    slider->setName(name);
    slider->setTouchEnabled(true);
    slider->setPosition(kControlX, y);
    _panel->addChild(slider);
    percentLabel = engine::Label::create("", kFont, kLabelSize);
    if (percentLabel) {
        percentLabel->setTextColor(kLabelColor);
        percentLabel->setAnchorPoint(Vec2(0, 0.5f));
        percentLabel->setPosition(kPercentX, y);
        _panel->addChild(percentLabel);
    }
    return slider;
}

engine::ui::CheckBox* SettingsPanel::addSwitchRow(const char* name, const std::string& text,
                                                  float y) {
    addRowLabel(text, y);
    auto* box = engine::ui::CheckBox::create("toggle_off.png", "toggle_on.png",
                                             engine::ui::Widget::TextureResType::PLIST);
    if (!box) {
        engine::log("SettingsPanel: no switch pictures; the %s row has no control", name);
        return nullptr;
    }
    box->setName(name);
    box->setTouchEnabled(true);
    box->setPosition(kControlX, y);
    _panel->addChild(box);
    return box;
}

// The language is chosen as the game starts, so a change here is stored for the next start
// and says so; the button shows the language chosen.
void SettingsPanel::addLanguageRow(float y) {
    addRowLabel(tr("settings.language"), y);
    _language = engine::ui::Button::create("btn_choice.png", "btn_choice_down.png", "",
                                           engine::ui::Widget::TextureResType::PLIST);
    // Returning here leaves the name and the note null as well, which refresh allows for.
    if (!_language) {
        engine::log("SettingsPanel: no picture btn_choice.png; the language row has no control");
        return;
    }
    _language->setName("Button_Language");
    _language->setPressedActionEnabled(true);
    _language->setPosition(kControlX, y);
    _panel->addChild(_language);
    _languageName = engine::Label::create("", kFont, kLabelSize);
    if (_languageName) {
        engine::Size size = _language->getContentSize();
        _languageName->setPosition(size.width / 2, size.height / 2 + 2);
        _language->addChild(_languageName);
    }
    _languageNote = engine::Label::create(tr("settings.language_next"), kFont, kNoteSize);
    if (_languageNote) {
        _languageNote->setTextColor(kLabelColor);
        _languageNote->setAnchorPoint(Vec2(0, 0.5f));
        _languageNote->setPosition(kPercentX - 80, y);
        _languageNote->setVisible(false);
        _panel->addChild(_languageNote);
    }
    _language->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
        if (ButtonPress::acts(type)) {
            // Toggles the stored choice, not the language in use, so that a second press before
            // the restart takes the first one back.
            engine::UserDefault::getInstance()->setStringForKey(Language::kSettingKey,
                                                                otherLanguage(getChosenLanguage()));
            refresh();
        }
    });
}

std::string SettingsPanel::getChosenLanguage() {
    std::string stored =
        engine::UserDefault::getInstance()->getStringForKey(Language::kSettingKey, "");
    // A stored value that is not a known language counts as no choice. With nothing usable stored,
    // the first press thus switches away from the language of this run.
    return Language::isKnown(stored) ? stored : Language::current();
}

void SettingsPanel::onMusic(int percent) {
    // Storing at once also matters for the timed refresh, which would otherwise set the slider
    // back to the old value within a quarter of a second.
    GameSettings::setMusicVolume(percent);
    Sound::getInstance()->setMusicVolume(percent);
    if (_musicPercent) {
        _musicPercent->setString(percentText(percent));
    }
}

void SettingsPanel::onEffects(int percent) {
    GameSettings::setEffectsVolume(percent);
    Sound::getInstance()->setEffectsVolume(percent);
    if (_effectsPercent) {
        _effectsPercent->setString(percentText(percent));
    }
}

void SettingsPanel::refresh() {
    int music = GameSettings::getMusicVolume();
    int effects = GameSettings::getEffectsVolume();
    if (_music) {
        _music->setPercent(static_cast<float>(music));
    }
    if (_musicPercent) {
        _musicPercent->setString(percentText(music));
    }
    if (_effects) {
        _effects->setPercent(static_cast<float>(effects));
    }
    if (_effectsPercent) {
        _effectsPercent->setString(percentText(effects));
    }
    if (_fullscreen) {
        // The window is asked directly, not the stored setting, which follows once the window's
        // listener has run.
        _fullscreen->setSelected(engine::WindowControl::getInstance()->isFullscreen());
    }
    if (_autoFire) {
        _autoFire->setSelected(GameSettings::isAutoFire());
    }
    if (_focusPause) {
        _focusPause->setSelected(GameSettings::isPauseOnFocusLoss());
    }
    std::string chosen = getChosenLanguage();
    if (_languageName) {
        _languageName->setString(tr("settings.language_name." + chosen));
    }
    if (_languageNote) {
        _languageNote->setVisible(chosen != Language::current());
    }
}

bool SettingsPanel::onTouchBegan(engine::Touch*) {
    // Claiming the touch lets setSwallowsTouches take effect; with false the touch would go on to
    // the layers beneath.
    return true;
}
