/*
 * Draws text as one textured quad, rendering it again only when something that shapes it changes.
 * Each setter compares the new value with the old and calls render, which has TextRenderer make an
 * image, puts it into the label's texture and sets the content size. Colour, opacity and blend
 * mode are applied in draw, so changing them costs no rendering.
 */
#include "engine/scene/Label.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextHAlignment alignment) {
    auto* label = new Label;
    return finishCreate(label,
                        label->initWithFont(text, fontName, fontSize, dimensions, alignment));
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment alignment) {
    return create(text, fontFile, fontSize, dimensions, alignment);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment alignment) {
    return create(text, fontName, fontSize, dimensions, alignment);
}

bool Label::initWithFont(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextHAlignment alignment) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::kAnchorMiddle);
    _text = text;
    _fontName = fontName;
    // A size of zero or less becomes 20 here, whereas setFontSize ignores it.
    _fontSize = fontSize > 0 ? fontSize : 20;
    _dimensions = dimensions;
    _alignment = alignment;
    // Until this is set, render returns at once, so a setter called earlier only stores its value.
    _initialised = true;
    render();
    return true;
}

void Label::setString(const std::string& text) {
    if (text != _text) {
        _text = text;
        render();
    }
}

void Label::setFontName(const std::string& fontName) {
    if (fontName != _fontName) {
        _fontName = fontName;
        render();
    }
}

void Label::setFontSize(float size) {
    if (size > 0 && size != _fontSize) {
        _fontSize = size;
        render();
    }
}

// A change of height alone also goes through render, because the content size is set there.
void Label::setDimensions(const Size& dimensions) {
    if (dimensions != _dimensions) {
        _dimensions = dimensions;
        render();
    }
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment != _alignment) {
        _alignment = alignment;
        render();
    }
}

void Label::render() {
    if (!_initialised) {
        return;
    }
    TextRenderer* text = TextRenderer::getInstance();
    float scale = text->getPixelScale();
    Image image;
    // Rendered in output pixels and measured back in design units: at scale 2, size 20 and width
    // 150 become 40 and 300, and a 240x96 image counts as 120x48. The scale read here holds until
    // the next render.
    bool ok = text->render(_text, _fontName, _fontSize * scale, _dimensions.width * scale,
                           _alignment, image);
    if (ok) {
        const uint8_t* pixels = image.getPixels().data();
        // An existing texture is refilled, so its pointer stays the same and its version rises. If
        // it refuses the size, createWithPixels refuses it too, and the label is left without a
        // texture and draws nothing.
        if (!_texture || !_texture->updatePixels(pixels, image.getWidth(), image.getHeight())) {
            _texture = Texture2D::createWithPixels(pixels, image.getWidth(), image.getHeight());
        }
        _textSize = Size(static_cast<float>(image.getWidth()) / scale,
                         static_cast<float>(image.getHeight()) / scale);
    } else {
        _texture.reset();
        _textSize = Size::kZero;
    }
    // Each side is chosen separately: dimensions of (150, 0) around a 120x48 text give a 150x48
    // box.
    setContentSize(Size(_dimensions.width > 0 ? _dimensions.width : _textSize.width,
                        _dimensions.height > 0 ? _dimensions.height : _textSize.height));
}

void Label::draw(Renderer* renderer, const AffineTransform& t) {
    if (!_texture || _textSize.width <= 0) {
        return;
    }
    // Multiplies two channels as fractions of 255: 255 leaves the other value unchanged, and 128
    // with 128 gives 64.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
    Color4B color(mul(_textColor.r, _displayedColor.r), mul(_textColor.g, _displayedColor.g),
                  mul(_textColor.b, _displayedColor.b), mul(_textColor.a, _displayedOpacity));
    // The text hangs from the top of its box.
    float top = _contentSize.height;
    // In a box 100 high, a text 48 high spans y 52..100. A text taller than the box gets a
    // negative bottom and reaches below it.
    float bottom = top - _textSize.height;
    float right = _textSize.width;
    // Image rows run top to bottom while y goes up, so the bottom corners take v = 1 and the top
    // ones v = 0.
    Vertex quad[4] = {{t.apply(Vec2(0, bottom)), color, Vec2(0, 1)},
                      {t.apply(Vec2(right, bottom)), color, Vec2(1, 1)},
                      {t.apply(Vec2(0, top)), color, Vec2(0, 0)},
                      {t.apply(Vec2(right, top)), color, Vec2(1, 0)}};
    renderer->drawQuad(_texture.get(), quad, _blend);
}

}  // namespace engine
