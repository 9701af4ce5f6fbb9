/*
 * Builds a veil, a picture with two buttons and a hint line, and turns taps into calls on the
 * PlayControls it was given. Both ways to go on from here end in its resume(), which takes this
 * panel out of the scene, so no member may be used after that call. While _settings is set, the
 * panel picture is hidden and a tap beside the buttons does nothing, until closeSettings() brings
 * the picture back.
 */
#include "play/PausePanel.h"

#include "data/TextTable.h"
#include "dialogs/ButtonPress.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "play/PlayControls.h"
#include "play/SettingsPanel.h"
#include "services/Sound.h"

using engine::Vec2;
using engine::ui::TouchEventType;

namespace {

constexpr int kSettingsZ = 10;

}  // namespace

PausePanel* PausePanel::create(PlayControls* controls) {
    auto* panel = new PausePanel;
    return engine::finishCreate(panel, panel->init(controls));
}

bool PausePanel::init(PlayControls* controls) {
    if (!controls || !Layer::init()) {
        return false;
    }
    _controls = controls;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::LayerColor::create(engine::Color4B(0, 8, 24, kVeilOpacity), visible.width,
                                        visible.height));
    _panel = engine::Sprite::createWithSpriteFrameName("pause_panel.png");
    if (!_panel) {
        // Without its picture the screen still works: the buttons stand on the veil.
        _panel = engine::Node::create();
    }
    _panel->setPosition(visible.width / 2, visible.height / 2);
    addChild(_panel);
    _resume = addButton("Button_Resume", "btn_resume", 40);
    _settingsButton = addButton("Button_Settings", "btn_settings", -50);
    if (_resume) {
        _resume->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
            if (ButtonPress::acts(type)) {
                _controls->resume();  // removes this panel
            }
        });
    }
    if (_settingsButton) {
        _settingsButton->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
            if (ButtonPress::acts(type)) {
                showSettings();
            }
        });
    }
    engine::Label* hint = engine::Label::create(tr("pause.hint"), "chinese", 18);
    if (hint) {
        hint->setTextColor(engine::Color4B(255, 236, 180, 255));
        hint->setPosition(visible.width / 2, visible.height / 2 - 122);
        addChild(hint);
    }
    setTouchEnabled(true);
    setSwallowsTouches(true);
    return true;
}

engine::ui::Button* PausePanel::addButton(const char* name, const char* picture, float y) {
    std::string normal = std::string(picture) + ".png";
    std::string down = std::string(picture) + "_down.png";
    auto* button =
        engine::ui::Button::create(normal, down, "", engine::ui::Widget::TextureResType::PLIST);
    if (!button) {
        engine::log("PausePanel: no picture %s; the button is left out", normal.c_str());
        return nullptr;
    }
    button->setName(name);
    button->setPressedActionEnabled(true);
    engine::Size size = _panel->getContentSize();
    // y counts from the middle of the panel: 40 puts the resume button above it, -50 the settings
    // button below.
    button->setPosition(size.width / 2, size.height / 2 + y);
    _panel->addChild(button);
    return button;
}

void PausePanel::showSettings() {
    // PlayControls::openSettings() comes here too, so the screen may be open already; a second one
    // would overwrite the pointer that closeSettings() needs to remove the first.
    if (_settings) {
        return;
    }
    _settings = SettingsPanel::create(this);
    // On failure the pause buttons stay visible, so the player can still go on.
    if (!_settings) {
        return;
    }
    addChild(_settings, kSettingsZ);
    _panel->setVisible(false);
}

void PausePanel::closeSettings() {
    if (!_settings) {
        return;
    }
    _settings->removeFromParent();
    _settings = nullptr;
    _panel->setVisible(true);
}

bool PausePanel::onTouchBegan(engine::Touch*) {
    // Claiming the touch brings its end to onTouchEnded(), where the tap is judged.
    return true;
}

void PausePanel::onTouchEnded(engine::Touch*) {
    // A tap beside the buttons goes on; the settings screen keeps its own taps.
    if (!_settings) {
        // resume() removes this panel from its parent, which may drop the last reference; this one
        // keeps the object alive until the call has returned.
        engine::RefPtr<PausePanel> keep(this);
        _controls->resume();
    }
}
