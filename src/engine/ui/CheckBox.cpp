/*
 * Stacks three backgrounds and two crosses and shows the ones that fit the selected, pressed and
 * bright states. A touch that ends on the box flips the selection through setSelected, then calls
 * the event callback; setSelected called from elsewhere changes the pictures only. Size changes
 * and state changes both end in onPressStateChanged, which works out every visibility afresh. The
 * five pictures are made in init, and the loading calls rely on them.
 */
#include "engine/ui/CheckBox.h"

#include "engine/base/Create.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine::ui {

CheckBox* CheckBox::create() {
    auto* box = new CheckBox;
    return finishCreate(box, box->init());
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross,
                           TextureResType type) {
    CheckBox* box = create();
    if (box) {
        box->loadTextures(background, "", cross, "", "", type);
    }
    return box;
}

CheckBox::~CheckBox() = default;

bool CheckBox::init() {
    if (!Widget::init()) {
        return false;
    }
    // Pointers to the members let one loop create and add all five; the order of this array is the
    // drawing order.
    Scale9Sprite** pictures[] = {&_background, &_backgroundSelected, &_backgroundDisabled, &_cross,
                                 &_crossDisabled};
    for (Scale9Sprite** picture : pictures) {
        *picture = Scale9Sprite::create();
        if (!*picture) {
            return false;
        }
        addRenderer(*picture);  // backgrounds first, crosses on top
    }
    setTouchEnabled(true);
    onPressStateChanged();
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    _backgroundSelected->setSpriteFrame(pictureFrame(backgroundSelected, type));
    _cross->setSpriteFrame(pictureFrame(cross, type));
    _backgroundDisabled->setSpriteFrame(pictureFrame(backgroundDisabled, type));
    _crossDisabled->setSpriteFrame(pictureFrame(crossDisabled, type));
    // The background goes last because its setter updates the size, and by then the other four
    // frames are in place.
    loadTextureBackground(pictureFrame(background, type));
}

void CheckBox::loadTextureBackground(SpriteFrame* frame) {
    _background->setSpriteFrame(frame);
    updateSizeFromContent();
}

void CheckBox::loadTextureBackgroundSelected(SpriteFrame* frame) {
    _backgroundSelected->setSpriteFrame(frame);
    onSizeChanged();
}

void CheckBox::loadTextureFrontCross(SpriteFrame* frame) {
    _cross->setSpriteFrame(frame);
    // The cross gives the natural size when there is no background, so a new cross can resize the
    // box.
    updateSizeFromContent();
}

void CheckBox::loadTextureBackgroundDisabled(SpriteFrame* frame) {
    _backgroundDisabled->setSpriteFrame(frame);
    onSizeChanged();
}

void CheckBox::loadTextureFrontCrossDisabled(SpriteFrame* frame) {
    _crossDisabled->setSpriteFrame(frame);
    onSizeChanged();
}

Size CheckBox::getNaturalSize() const {
    return _background->getSpriteFrame() ? _background->getOriginalSize()
                                         : _cross->getOriginalSize();
}

bool CheckBox::hasDisabledPictures() const {
    // Only the background counts: a box with just a disabled cross answers false.
    return _backgroundDisabled->getSpriteFrame() != nullptr;
}

void CheckBox::onSizeChanged() {
    Vec2 centre(_contentSize.width / 2, _contentSize.height / 2);
    for (Scale9Sprite* picture :
         {_background, _backgroundSelected, _backgroundDisabled, _cross, _crossDisabled}) {
        picture->setPosition(centre);
        // The cross keeps its own size unless the box is sized by hand.
        bool isCross = picture == _cross || picture == _crossDisabled;
        // For a box of 40 by 40 with a cross of 24 by 24, both are centred at (20, 20). The cross
        // stays 24 by 24 while _ignoreSize is set and is stretched to 40 by 40 otherwise.
        if (!isCross || !_ignoreSize) {
            picture->setContentSize(_contentSize);
        }
    }
    onPressStateChanged();
}

void CheckBox::setSelected(bool selected) {
    _selected = selected;
    onPressStateChanged();
}

void CheckBox::onTouchEnded(Touch* touch) {
    // Read before the base class handles the end of the touch, as that may clear the highlight.
    bool wasHighlighted = isHighlighted();
    Widget::onTouchEnded(touch);
    if (!wasHighlighted || !hitTest(getTouchEndPosition())) {
        return;
    }
    setSelected(!_selected);
    if (_eventCallback) {
        // The callback may release this box or set another listener. The reference keeps the box
        // alive and the copy keeps the running function alive until it returns.
        RefPtr<CheckBox> keep(this);
        EventCallback callback = _eventCallback;
        callback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

void CheckBox::onPressStateChanged() {
    if (!_background) {
        return;  // not initialised yet
    }
    // Pressed needs a bright box and the disabled background a dimmed one, so exactly one
    // background is visible. The crosses are chosen separately: a dimmed, selected box with only a
    // disabled background shows it under the ordinary cross.
    bool dimmed = !_bright;
    bool pressed = _bright && _highlighted && _backgroundSelected->getSpriteFrame();
    bool disabledBackground = dimmed && _backgroundDisabled->getSpriteFrame();
    bool disabledCross = dimmed && _crossDisabled->getSpriteFrame();
    _background->setVisible(!pressed && !disabledBackground);
    _backgroundSelected->setVisible(pressed);
    _backgroundDisabled->setVisible(disabledBackground);
    _cross->setVisible(_selected && !disabledCross);
    _crossDisabled->setVisible(_selected && disabledCross);
}

}  // namespace engine::ui
