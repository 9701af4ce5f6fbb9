#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A line (or block) of text drawn with a TrueType font: UTF-8, CJK included. The text is
// rendered into the label's own texture only when the text, font, size, wrap width or
// alignment change; the text colour and the node colour tint it at draw time. The content
// size is the rendered text's size in design units.
class Label : public Node {
public:
    // dimensions.width > 0 wraps the text at that width; a height > 0 fixes the box height
    // (the text sits at the top of it).
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions = Size::kZero,
                         TextHAlignment alignment = TextHAlignment::Left);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::kZero,
                                TextHAlignment alignment = TextHAlignment::Left);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size::kZero,
                                       TextHAlignment alignment = TextHAlignment::Left);
    virtual bool initWithFont(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment alignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return _dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return _alignment; }
    // Multiplies the node colour and opacity; no re-render.
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    void setBlendMode(BlendMode blend) { _blend = blend; }
    BlendMode getBlendMode() const { return _blend; }

    // The rendered text; nullptr while the text is empty or no font could be had.
    Texture2D* getTexture() const { return _texture.get(); }
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Label() = default;

private:
    void render();

    std::string _text;
    std::string _fontName;
    float _fontSize = 20;
    Size _dimensions;
    TextHAlignment _alignment = TextHAlignment::Left;
    Color4B _textColor = Color4B::kWhite;
    BlendMode _blend = BlendMode::Alpha;
    RefPtr<Texture2D> _texture;
    Size _textSize;  // design units of the rendered text
    bool _initialised = false;
};

}  // namespace engine
