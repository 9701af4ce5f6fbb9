/*
 * Adds a stretched background and a delegate to a text field and cuts the shown text to the box's
 * width. Font changes go through refresh, while a size change refits the background before the
 * text is laid out. Only the label is shortened; the input keeps the whole text. The editing hooks
 * pass straight to the delegate, which must outlive the box or be cleared first.
 */
#include "engine/ui/EditBox.h"

#include "engine/base/Create.h"
#include "engine/scene/Label.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine::ui {

EditBox* EditBox::create(const Size& size, const std::string& background, TextureResType type) {
    return create(size, Scale9Sprite::createWithSpriteFrame(pictureFrame(background, type)));
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new EditBox;
    return finishCreate(box, box->initWithSizeAndBackground(size, background));
}

EditBox::~EditBox() = default;

bool EditBox::initWithSizeAndBackground(const Size& size, Scale9Sprite* background) {
    if (!TextField::init()) {
        return false;
    }
    // A null background is replaced by an empty one, so the box still works without a picture.
    _background = background ? background : Scale9Sprite::create();
    if (!_background) {
        return false;
    }
    _background->setScale9Enabled(true);
    addRenderer(_background, true);
    setInputMode(InputMode::SINGLE_LINE);
    // Set after the background is added, so that the resulting layout covers it too.
    setContentSize(size);
    return true;
}

void EditBox::setFont(const std::string& name, float size) {
    _label->setFontName(name);
    _label->setFontSize(size);
    refresh();
}

void EditBox::setFontName(const std::string& name) {
    _label->setFontName(name);
    refresh();
}

void EditBox::setFontSize(float size) {
    _label->setFontSize(size);
    refresh();
}

void EditBox::setPlaceholderFont(const std::string& name, float size) {
    _placeholder->setFontName(name);
    _placeholder->setFontSize(size);
    refresh();
}

void EditBox::setPlaceholderFontName(const std::string& name) {
    _placeholder->setFontName(name);
    refresh();
}

void EditBox::setPlaceholderFontSize(float size) {
    _placeholder->setFontSize(size);
    refresh();
}

void EditBox::onSizeChanged() {
    // The background is still null while TextField::init runs, and a layout may happen then.
    if (_background) {
        _background->setContentSize(_contentSize);
        _background->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
    }
    TextField::onSizeChanged();
    // Text wider than the box shows its end, where the typing goes: the longest tail that
    // fits, found by halving.
    float room = _contentSize.width - 2 * kPadding;
    const std::string& text = _input.getText();
    if (room <= 0 || _label->getContentSize().width <= room) {
        return;
    }
    // The empty tail fits and the whole text does not. With ten one-byte characters of equal width
    // and room for four, the offsets tried are 5 (too long), 7 (fits) and 6 (fits), so the last
    // four are shown.
    size_t fits = text.size(), tooLong = 0;  // byte offsets: the tail from `fits` fits
    while (fits - tooLong > 1) {
        size_t middle = tooLong + (fits - tooLong) / 2;
        // In UTF-8 a byte of the form 10xxxxxx continues a character, and cutting there would
        // leave a broken one.
        while (middle < fits && (static_cast<unsigned char>(text[middle]) & 0xC0) == 0x80) {
            ++middle;  // the start of a character
        }
        // No character starts between the middle and the known fit. Going on would test the same
        // tail again and never end.
        if (middle >= fits) {
            break;
        }
        _label->setString(text.substr(middle));
        if (_label->getContentSize().width <= room) {
            fits = middle;
        } else {
            tooLong = middle;
        }
    }
    // The last tail measured may have been too long, so the one known to fit is put back.
    _label->setString(text.substr(fits));
}

void EditBox::onAttached() {
    if (_delegate) {
        _delegate->editBoxEditingDidBegin(this);
    }
}

void EditBox::onDetached() {
    if (_delegate) {
        _delegate->editBoxEditingDidEnd(this);
    }
}

void EditBox::onTextChanged() {
    if (_delegate) {
        _delegate->editBoxTextChanged(this, getText());
    }
}

void EditBox::onSubmitted() {
    if (_delegate) {
        _delegate->editBoxReturn(this);
    }
}

}  // namespace engine::ui
