#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

// A line of text drawn with a TrueType font (the platform's label). Its content size
// follows the text. The text colour and the node colour both tint it.
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    // Characters (code points), not bytes.
    size_t getStringLength() const;
    void setFontName(const std::string& name);
    const std::string& getFontName() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;

    Label* getRenderer() const { return _label; }

protected:
    Text() = default;
    ~Text() override;

    void onSizeChanged() override;
    Size getNaturalSize() const override;

private:
    Label* _label = nullptr;  // kept by the widget's renderer list
};

}  // namespace engine::ui
