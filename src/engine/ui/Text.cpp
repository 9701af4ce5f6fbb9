/*
 * Wraps one platform label as a widget, with the label itself holding the text, font and colour.
 * Changes that affect the measured size ask the widget to update its size from the label, and
 * onSizeChanged keeps the label centred. The accessors use the label without a check, so init must
 * have succeeded first.
 */
#include "engine/ui/Text.h"

#include "engine/base/Create.h"
#include "engine/scene/Label.h"
#include "engine/ui/InputText.h"

namespace engine::ui {

Text* Text::create() {
    auto* text = new Text;
    return finishCreate(text, text->init());
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    if (widget) {
        widget->setFontName(fontName);
        widget->setFontSize(fontSize);
        widget->setString(text);
    }
    return widget;
}

Text::~Text() = default;

bool Text::init() {
    if (!Widget::init()) {
        return false;
    }
    _label = Label::create("", "Arial", 20);
    if (!_label) {
        return false;
    }
    _label->setAnchorPoint(Vec2::kAnchorMiddle);
    addRenderer(_label);
    return true;
}

void Text::setString(const std::string& text) {
    _label->setString(text);
    // Asked for after the label has its new text, because getNaturalSize reads the label's size.
    updateSizeFromContent();
}

const std::string& Text::getString() const {
    return _label->getString();
}

size_t Text::getStringLength() const {
    return InputText::countCharacters(getString());
}

void Text::setFontName(const std::string& name) {
    _label->setFontName(name);
    updateSizeFromContent();
}

const std::string& Text::getFontName() const {
    return _label->getFontName();
}

void Text::setFontSize(float size) {
    _label->setFontSize(size);
    updateSizeFromContent();
}

float Text::getFontSize() const {
    return _label->getFontSize();
}

void Text::setTextColor(const Color4B& color) {
    // Colour does not affect the measurements, so no size update follows.
    _label->setTextColor(color);
}

const Color4B& Text::getTextColor() const {
    return _label->getTextColor();
}

Size Text::getNaturalSize() const {
    return _label->getContentSize();
}

void Text::onSizeChanged() {
    // Together with the label's middle anchor this centres the text, also in a box larger than the
    // text.
    _label->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
}

}  // namespace engine::ui
