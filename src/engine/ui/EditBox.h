#pragma once

#include <string>

#include "engine/ui/TextField.h"

namespace engine::ui {

class Scale9Sprite;

// A text input box of a fixed size: a stretchable background (a nine-slice), the text in
// its own font, size and colour, a placeholder with its own font, size and colour, an input
// mode (PHONE_NUMBER takes digits only) and a length limit. A tap gives it the keyboard and
// a blinking caret; when the text is wider than the box, its end is shown.
class EditBox : public TextField {
public:
    using InputMode = ui::InputMode;

    // Told about the editing; all optional.
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void editBoxEditingDidBegin(EditBox*) {}
        virtual void editBoxEditingDidEnd(EditBox*) {}
        virtual void editBoxTextChanged(EditBox*, const std::string&) {}
        // Enter was pressed.
        virtual void editBoxReturn(EditBox*) {}
    };

    // units between the box's edges and the text
    static constexpr float kPadding = 8;

    // The background is a sprite frame (PLIST) or an image file (LOCAL); a missing one is
    // logged once and the box works without it.
    static EditBox* create(const Size& size, const std::string& background,
                           TextureResType type = TextureResType::LOCAL);
    static EditBox* create(const Size& size, Scale9Sprite* background);
    bool initWithSizeAndBackground(const Size& size, Scale9Sprite* background);

    void setText(const std::string& text) { setString(text); }
    const std::string& getText() const { return getString(); }
    void setFontColor(const Color4B& color) { setTextColor(color); }
    void setFontColor(const Color3B& color) { setTextColor(Color4B(color, 255)); }
    // The text's font only; the placeholder keeps its own.
    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name);
    void setFontSize(float size);
    void setPlaceholderFont(const std::string& name, float size);
    void setPlaceholderFontName(const std::string& name);
    void setPlaceholderFontSize(float size);
    void setPlaceholderFontColor(const Color4B& color) { setPlaceHolderColor(color); }
    void setPlaceholderFontColor(const Color3B& color) { setPlaceHolderColor(Color4B(color, 255)); }
    void setDelegate(Delegate* delegate) { _delegate = delegate; }
    Delegate* getDelegate() const { return _delegate; }

    Scale9Sprite* getBackground() const { return _background; }

protected:
    EditBox() = default;
    ~EditBox() override;

    void onSizeChanged() override;
    Size getNaturalSize() const override { return _contentSize; }
    float textPadding() const override { return kPadding; }
    void onAttached() override;
    void onDetached() override;
    void onTextChanged() override;
    void onSubmitted() override;

private:
    Scale9Sprite* _background = nullptr;  // kept by the widget's renderer list
    Delegate* _delegate = nullptr;        // not owned
};

}  // namespace engine::ui
