#include "play/SettingsPanel.h"

#include <cmath>
#include <string>

#include "app/Sound.h"
#include "dialogs/ButtonPress.h"
#include "data/GameSettings.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/platform/WindowControl.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "play/PausePanel.h"

using engine::Vec2;
using engine::ui::TouchEventType;

namespace {

constexpr const char* kFont = "chinese";
constexpr float kLabelSize = 24;
const engine::Color4B kLabelColor(255, 240, 196, 255);

// The rows' texts, top to bottom.
// TODO(issue 20): these move to the per-language text tables, and a "language" row joins
// them under the last switch.
constexpr const char* kMusicText = "\xe9\x9f\xb3\xe4\xb9\x90\xe9\x9f\xb3\xe9\x87\x8f";  // 音乐音量
constexpr const char* kEffectsText =
    "\xe9\x9f\xb3\xe6\x95\x88\xe9\x9f\xb3\xe9\x87\x8f";              // 音效音量
constexpr const char* kFullscreenText = "\xe5\x85\xa8\xe5\xb1\x8f";  // 全屏
constexpr const char* kAutoFireText =
    "\xe8\x87\xaa\xe5\x8a\xa8\xe5\xbc\x80\xe7\x81\xab";  // 自动开火
// 失去焦点时暂停
constexpr const char* kFocusPauseText =
    "\xe5\xa4\xb1\xe5\x8e\xbb\xe7\x84\xa6\xe7\x82\xb9\xe6\x97\xb6\xe6\x9a\x82\xe5\x81\x9c";

// Panel coordinates (the 600 x 470 picture, origin bottom-left).
constexpr float kLabelX = 50;
constexpr float kControlX = 360;  // the middle of a slider or a switch
constexpr float kPercentX = 524;  // where a volume's percent starts, clear of the knob at 100 %
constexpr float kFirstRowY = 360;
constexpr float kRowStep = 62;
constexpr float kBackY = 52;

std::string percentText(int percent) {
    return std::to_string(percent) + "%";
}

}  // namespace

SettingsPanel* SettingsPanel::create(PausePanel* owner) {
    auto* panel = new SettingsPanel;
    if (!panel->init(owner)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool SettingsPanel::init(PausePanel* owner) {
    if (!owner || !Layer::init()) {
        return false;
    }
    _owner = owner;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _panel = engine::Sprite::createWithSpriteFrameName("settings_panel.png");
    if (!_panel) {
        _panel = engine::LayerColor::create(engine::Color4B(10, 30, 70, 230), 600, 470);
        _panel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        _panel->setContentSize(engine::Size(600, 470));
    }
    _panel->setPosition(visible.width / 2, visible.height / 2);
    addChild(_panel);

    _music = addVolumeRow("Slider_Music", kMusicText, kFirstRowY, _musicPercent);
    _effects = addVolumeRow("Slider_Effects", kEffectsText, kFirstRowY - kRowStep, _effectsPercent);
    _fullscreen = addSwitchRow("CheckBox_Fullscreen", kFullscreenText, kFirstRowY - 2 * kRowStep);
    _autoFire = addSwitchRow("CheckBox_AutoFire", kAutoFireText, kFirstRowY - 3 * kRowStep);
    _focusPause = addSwitchRow("CheckBox_FocusPause", kFocusPauseText, kFirstRowY - 4 * kRowStep);
    if (_music) {
        _music->addEventListener([this](engine::Ref*, engine::ui::Slider::EventType type) {
            if (type == engine::ui::Slider::EventType::PERCENT_CHANGED) {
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
                Sound::getInstance()->playEffect(ButtonPress::SOUND, false);
            }
        });
    }
    if (_fullscreen) {
        _fullscreen->addEventListener([this](engine::Ref*, engine::ui::CheckBox::EventType type) {
            // The window's listener stores the setting once the window has changed.
            engine::WindowControl::getInstance()->setFullscreen(
                type == engine::ui::CheckBox::EventType::SELECTED);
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
                engine::RefPtr<SettingsPanel> keep(this);
                _owner->closeSettings();  // removes this screen
            }
        });
        _panel->addChild(_back);
    }
    refresh();
    // The fullscreen key works while the screen is open: keep its switch true.
    schedule([this](float) { refresh(); }, 0.25f, "SettingsPanel::refresh");
    setTouchEnabled(true);
    setSwallowsTouches(true);
    return true;
}

engine::Label* SettingsPanel::addRowLabel(const char* text, float y) {
    engine::Label* label = engine::Label::create(text, kFont, kLabelSize);
    if (label) {
        label->setTextColor(kLabelColor);
        label->setAnchorPoint(Vec2(0, 0.5f));
        label->setPosition(kLabelX, y);
        _panel->addChild(label);
    }
    return label;
}

engine::ui::Slider* SettingsPanel::addVolumeRow(const char* name, const char* text, float y,
                                                engine::Label*& percentLabel) {
    addRowLabel(text, y);
    auto* slider =
        engine::ui::Slider::create("slider_bar.png", "slider_fill.png", "slider_ball.png",
                                   engine::ui::Widget::TextureResType::PLIST);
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

engine::ui::CheckBox* SettingsPanel::addSwitchRow(const char* name, const char* text, float y) {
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

void SettingsPanel::onMusic(int percent) {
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
        _fullscreen->setSelected(engine::WindowControl::getInstance()->isFullscreen());
    }
    if (_autoFire) {
        _autoFire->setSelected(GameSettings::isAutoFire());
    }
    if (_focusPause) {
        _focusPause->setSelected(GameSettings::isPauseOnFocusLoss());
    }
}

bool SettingsPanel::onTouchBegan(engine::Touch*) {
    return true;
}
