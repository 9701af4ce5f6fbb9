/*
 * Edits one line of text with the keyboard that TextInput lends to one field or another. Typed
 * characters pass through the input model, which filters and limits them; refresh then copies the
 * result to the label and updates the size. Taking the keyboard starts the caret timer, and
 * didDetach undoes this when the keyboard goes. In each change the state is updated first, then
 * the subclass hook runs, then the handler, so both see the finished result.
 */
#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/core/Touch.h"
#include "engine/scene/Label.h"

namespace engine::ui {
namespace {

// Names the blink timer so that didDetach can stop it.
const char* const kCaretKey = "TextField.caret";
constexpr float kCaretWidth = 2;  // design units
const Color4B kPlaceholderColor{166, 166, 166, 255};

}  // namespace

TextField* TextField::create() {
    auto* field = new TextField;
    return finishCreate(field, field->init());
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName,
                             float fontSize) {
    TextField* field = create();
    if (field) {
        field->setFontName(fontName);
        field->setFontSize(fontSize);
        field->setPlaceHolder(placeholder);
    }
    return field;
}

TextField::~TextField() {
    if (_attached) {
        // With the flag cleared, didDetach returns at once, so no hook or handler runs on an
        // object being destroyed.
        _attached = false;  // no events from a field that is going
        TextInput::getInstance()->detach(this);
    }
}

bool TextField::init() {
    if (!Widget::init()) {
        return false;
    }
    _label = Label::create("", "Arial", 20);
    _placeholder = Label::create("", "Arial", 20);
    if (!_label || !_placeholder) {
        return false;
    }
    for (Label* label : {_placeholder, _label}) {
        // Left edge, middle height: the text grows to the right from a fixed start, and the
        // placeholder begins at the same point.
        label->setAnchorPoint(Vec2(0, 0.5f));
        addRenderer(label);
    }
    _placeholder->setTextColor(kPlaceholderColor);
    setTouchEnabled(true);
    refresh();
    return true;
}

void TextField::setString(const std::string& text) {
    // The label takes its text from the model in refresh, so characters the filter rejects are not
    // shown.
    _input.setText(text);
    refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
    _placeholder->setString(text);
    refresh();
}

const std::string& TextField::getPlaceHolder() const {
    return _placeholder->getString();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    _placeholder->setTextColor(color);
}

void TextField::setFontName(const std::string& name) {
    _label->setFontName(name);
    _placeholder->setFontName(name);
    refresh();
}

const std::string& TextField::getFontName() const {
    return _label->getFontName();
}

void TextField::setFontSize(float size) {
    _label->setFontSize(size);
    _placeholder->setFontSize(size);
    refresh();
}

float TextField::getFontSize() const {
    return _label->getFontSize();
}

void TextField::setTextColor(const Color4B& color) {
    _label->setTextColor(color);
}

const Color4B& TextField::getTextColor() const {
    return _label->getTextColor();
}

void TextField::setMaxLength(int length) {
    // A negative length becomes 0, no limit; cast directly, it would turn into a huge unsigned
    // number.
    _input.setMaxLength(static_cast<size_t>(std::max(0, length)));
    refresh();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    if (!enabled) {
        // Zero is the mark for no limit, so switching the limit off forgets the earlier number.
        _input.setMaxLength(0);
    }
}

// --- keyboard ---

void TextField::attachWithIME() {
    if (_attached) {
        return;
    }
    TextInput::getInstance()->attach(this);
    // Set before the hook and the handler, which can then already see the field as attached.
    _attached = true;
    restartCaretBlink();
    onAttached();
    notify(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    // The flag, caret and events are left to didDetach.
    TextInput::getInstance()->detach(this);
}

void TextField::didDetach() {
    // A repeated notice does nothing, so one loss of the keyboard gives one DETACH_WITH_IME event.
    if (!_attached) {
        return;
    }
    _attached = false;
    _caretOn = false;
    unschedule(kCaretKey);
    onDetached();
    notify(EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& utf8) {
    // Nothing accepted means no hook and no event, and the caret keeps its rhythm.
    if (_input.insert(utf8) == 0) {
        return;
    }
    refresh();
    restartCaretBlink();
    onTextChanged();
    notify(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
    // If there was nothing to delete, the handler is not told.
    if (!_input.deleteBackward()) {
        return;
    }
    refresh();
    restartCaretBlink();
    onTextChanged();
    notify(EventType::DELETE_BACKWARD);
}

void TextField::submit() {
    onSubmitted();
}

void TextField::restartCaretBlink() {
    // Shown at once after every change, so the player sees where typing goes.
    _caretOn = true;
    // Each tick flips the caret, giving half a second shown and half a second hidden.
    schedule([this](float) { _caretOn = !_caretOn; }, kCaretBlinkInterval, kCaretKey);
}

void TextField::notify(EventType type) {
    if (_eventCallback) {
        // The handler may drop the last reference to the field or install another handler; the
        // reference and the copy last through the call.
        RefPtr<TextField> keep(this);
        EventCallback callback = _eventCallback;
        callback(this, type);
    }
}

// --- touches ---

bool TextField::onTouchBegan(Touch* touch) {
    bool claimed = Widget::onTouchBegan(touch);
    if (!claimed && _attached) {
        detachWithIME();  // a tap elsewhere ends the typing
    }
    return claimed;
}

void TextField::onTouchEnded(Touch* touch) {
    // Read before the base class handles the end of the touch, which may reset the highlight.
    // Lifting the finger outside the field does not take the keyboard.
    bool inside = isHighlighted() && hitTest(touch->getLocation());
    Widget::onTouchEnded(touch);
    if (inside) {
        attachWithIME();
    }
}

void TextField::onExit() {
    // Given up before the base class leaves the scene, so that typing does not go on into a field
    // no longer shown.
    detachWithIME();
    Widget::onExit();
}

// --- layout and drawing ---

Size TextField::getNaturalSize() const {
    const Size& text = _label->getContentSize();
    const Size& hint = _placeholder->getContentSize();
    // Room for the wider of text and hint, padding on both sides and the caret: widths 80 and 120
    // with padding 5 give 120 + 10 + 2 = 132. The font size is the least height, so an empty field
    // keeps a usable line.
    return Size(std::max(text.width, hint.width) + 2 * textPadding() + kCaretWidth,
                std::max({text.height, hint.height, _label->getFontSize()}));
}

void TextField::refresh() {
    if (!_label) {
        return;  // not initialised yet
    }
    _label->setString(_input.getText());
    updateSizeFromContent();
}

void TextField::onSizeChanged() {
    Vec2 start(textPadding(), _contentSize.height / 2);
    _label->setPosition(start);
    _placeholder->setPosition(start);
    // One of the two labels shows at a time, chosen by the model's text.
    _label->setVisible(!_input.isEmpty());
    _placeholder->setVisible(_input.isEmpty());
}

Rect TextField::getCaretRect() const {
    // An empty field puts the caret at the start, ignoring the placeholder's width.
    float x = textPadding() + (_input.isEmpty() ? 0 : _label->getContentSize().width);
    float height = _label->getFontSize();
    // Text longer than the box leaves the caret at the right edge: 98 in a box 100 wide. The inner
    // maximum keeps the limit from going negative in a box narrower than the caret.
    return Rect(std::min(x, std::max(0.0f, _contentSize.width - kCaretWidth)),
                (_contentSize.height - height) / 2, kCaretWidth, height);
}

void TextField::draw(Renderer* renderer, const AffineTransform& transform) {
    // Drawn before the caret, which then lies on top of the text.
    Widget::draw(renderer, transform);
    if (!isCaretVisible()) {
        return;
    }
    Rect caret = getCaretRect();
    const Color4B& text = _label->getTextColor();
    Color3B tint = rendererColor();
    // The caret is tinted as text colour times node colour: 200 with a tint of 128 gives 200 * 128
    // / 255 = 100, rounded down. The product is computed as int, so it does not overflow a byte.
    Color4B color(static_cast<uint8_t>(text.r * tint.r / 255),
                  static_cast<uint8_t>(text.g * tint.g / 255),
                  static_cast<uint8_t>(text.b * tint.b / 255),
                  static_cast<uint8_t>(text.a * _displayedOpacity / 255));
    // Corners go lower left, lower right, upper left, upper right. The quad has no texture, so the
    // texture coordinates stay zero.
    Vertex quad[4] = {
        {transform.apply(Vec2(caret.getMinX(), caret.getMinY())), color, Vec2(0, 0)},
        {transform.apply(Vec2(caret.getMaxX(), caret.getMinY())), color, Vec2(0, 0)},
        {transform.apply(Vec2(caret.getMinX(), caret.getMaxY())), color, Vec2(0, 0)},
        {transform.apply(Vec2(caret.getMaxX(), caret.getMaxY())), color, Vec2(0, 0)},
    };
    renderer->drawQuad(nullptr, quad, BlendMode::Alpha);
}

}  // namespace engine::ui
