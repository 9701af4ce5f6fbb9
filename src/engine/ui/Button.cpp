/*
 * Shows one of three stacked pictures under a title and picks it again whenever the press state,
 * the size or a picture changes. Names are turned into sprite frames first, so both kinds of load
 * call end in the same setters. Those lead to the layout in onSizeChanged, which finishes with
 * onPressStateChanged, the one place that sets visibility and zoom. The renderers exist only after
 * init, which has to succeed before a picture or title is set.
 */
#include "engine/ui/Button.h"

#include "engine/base/Create.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine::ui {

Button* Button::create() {
    auto* button = new Button;
    return finishCreate(button, button->init());
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    Button* button = create();
    if (button) {
        button->loadTextures(normal, pressed, disabled, type);
    }
    return button;
}

Button::~Button() = default;

bool Button::init() {
    if (!Widget::init()) {
        return false;
    }
    _normal = Scale9Sprite::create();
    _pressed = Scale9Sprite::create();
    _disabled = Scale9Sprite::create();
    _title = Label::create("", "Arial", 20);
    if (!_normal || !_pressed || !_disabled || !_title) {
        return false;
    }
    addRenderer(_normal);
    addRenderer(_pressed);
    addRenderer(_disabled);
    // The title is added last so that it lies over the pictures.
    addRenderer(_title);
    _title->setAnchorPoint(Vec2::kAnchorMiddle);
    setTouchEnabled(true);
    onPressStateChanged();
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    loadTextureNormal(pictureFrame(name, type));
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    loadTexturePressed(pictureFrame(name, type));
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    loadTextureDisabled(pictureFrame(name, type));
}

void Button::loadTextureNormal(SpriteFrame* frame) {
    _normal->setSpriteFrame(frame);
    // The normal picture sets the natural size, so a new one can change the size of the button.
    // The other two pictures are only fitted to the size already there.
    updateSizeFromContent();
}

void Button::loadTexturePressed(SpriteFrame* frame) {
    _pressed->setSpriteFrame(frame);
    onSizeChanged();
}

void Button::loadTextureDisabled(SpriteFrame* frame) {
    _disabled->setSpriteFrame(frame);
    onSizeChanged();
}

bool Button::hasPicture(const Scale9Sprite* renderer) const {
    return renderer->getSpriteFrame() != nullptr;
}

void Button::setPressedActionEnabled(bool enabled) {
    _pressedActionEnabled = enabled;
    // Applied at once, so a change made during a press shows without waiting for the next touch.
    onPressStateChanged();
}

void Button::setZoomScale(float scale) {
    _zoomScale = scale;
    onPressStateChanged();
}

Size Button::getNaturalSize() const {
    if (hasPicture(_normal)) {
        return _normal->getOriginalSize();
    }
    // With no normal picture the button is as large as its title, which is why the title's text
    // and font setters also update the size.
    return _title->getContentSize();
}

void Button::onSizeChanged() {
    // Every picture covers the button; the title sits in the middle.
    Vec2 centre(_contentSize.width / 2, _contentSize.height / 2);
    for (Scale9Sprite* picture : {_normal, _pressed, _disabled}) {
        picture->setContentSize(_contentSize);
        picture->setPosition(centre);
    }
    _title->setPosition(centre);
    // Loading a picture can change which one should show: a pressed picture that arrives during a
    // press replaces the normal one here.
    onPressStateChanged();
}

// Falls back to the normal picture when the wanted one has no frame. A button that is not bright
// never shows the pressed picture, even while highlighted.
Scale9Sprite* Button::getShownRenderer() const {
    if (!_bright && hasPicture(_disabled)) {
        return _disabled;
    }
    if (_bright && _highlighted && hasPicture(_pressed)) {
        return _pressed;
    }
    return _normal;
}

void Button::onPressStateChanged() {
    if (!_normal) {
        return;  // not initialised yet
    }
    Scale9Sprite* shown = getShownRenderer();
    for (Scale9Sprite* picture : {_normal, _pressed, _disabled}) {
        picture->setVisible(picture == shown);
        // Scales start again from 1 on each call, so repeated calls do not add up. A scale set on
        // a picture or the title from outside is lost here.
        picture->setScale(1);
    }
    _title->setScale(1);
    bool pressed = _bright && _highlighted;
    // Without a pressed picture the press shows by zooming; with one, when asked for.
    if (pressed && (_pressedActionEnabled || shown == _normal)) {
        // With the default zoom scale of 0.1 the scale becomes 1.1: a picture 100 wide is drawn
        // 110 wide, while the button's content size stays 100.
        shown->setScale(1 + _zoomScale);
        _title->setScale(1 + _zoomScale);
    }
}

void Button::setTitleText(const std::string& text) {
    _title->setString(text);
    updateSizeFromContent();
}

const std::string& Button::getTitleText() const {
    return _title->getString();
}

void Button::setTitleColor(const Color3B& color) {
    _title->setTextColor(Color4B(color, 255));
}

Color3B Button::getTitleColor() const {
    const Color4B& c = _title->getTextColor();
    // The alpha is dropped; setTitleColor always writes 255 for it.
    return {c.r, c.g, c.b};
}

void Button::setTitleFontSize(float size) {
    _title->setFontSize(size);
    updateSizeFromContent();
}

float Button::getTitleFontSize() const {
    return _title->getFontSize();
}

void Button::setTitleFontName(const std::string& name) {
    _title->setFontName(name);
    updateSizeFromContent();
}

const std::string& Button::getTitleFontName() const {
    return _title->getFontName();
}

}  // namespace engine::ui
