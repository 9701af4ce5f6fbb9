#pragma once

#include <functional>
#include <string>

#include "engine/core/TextInput.h"
#include "engine/ui/InputText.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

// A line of text the player can type into. A tap on it gives it the keyboard (the engine's
// TextInput); a tap elsewhere, Enter, or leaving the scene takes it away. While it has the
// keyboard a caret blinks after the text. Empty, it shows its placeholder in grey. What is
// typed is filtered by the input mode and cut at the length limit (in characters).
class TextField : public Widget, public TextInput::Client {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    // seconds the caret is shown, then hidden
    static constexpr float kCaretBlinkInterval = 0.5f;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName,
                             float fontSize);
    bool init() override;

    // Filtered and cut like typed text.
    void setString(const std::string& text);
    const std::string& getString() const { return _input.getText(); }
    size_t getStringLength() const { return _input.getLength(); }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const;
    void setPlaceHolderColor(const Color4B& color);
    void setFontName(const std::string& name);
    const std::string& getFontName() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    // Characters at most; 0 (the default) for no limit.
    void setMaxLength(int length);
    int getMaxLength() const { return static_cast<int>(_input.getMaxLength()); }
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return _input.getMaxLength() != 0; }
    void setInputMode(InputMode mode) { _input.setInputMode(mode); }
    InputMode getInputMode() const { return _input.getInputMode(); }
    void addEventListener(const EventCallback& callback) { _eventCallback = callback; }

    // Takes or gives up the keyboard.
    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return _attached; }
    bool isCaretVisible() const { return _attached && _caretOn; }
    // Where the caret is drawn (node space): after the shown text.
    Rect getCaretRect() const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onExit() override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

    // TextInput::Client
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void submit() override;
    void didDetach() override;

    Label* getTextRenderer() const { return _label; }
    Label* getPlaceHolderRenderer() const { return _placeholder; }

protected:
    TextField() = default;
    ~TextField() override;

    void onSizeChanged() override;
    Size getNaturalSize() const override;
    // Units between the box's left edge and the text.
    virtual float textPadding() const { return 0; }
    // Hooks for the edit box's delegate.
    virtual void onAttached() {}
    virtual void onDetached() {}
    virtual void onTextChanged() {}
    virtual void onSubmitted() {}
    // Puts the text, placeholder and caret in place after any change.
    void refresh();

    InputText _input;
    Label* _label = nullptr;        // kept by the widget's renderer list
    Label* _placeholder = nullptr;  // kept by the widget's renderer list

private:
    void notify(EventType type);
    void restartCaretBlink();

    EventCallback _eventCallback;
    bool _attached = false;
    bool _caretOn = false;
};

}  // namespace engine::ui
