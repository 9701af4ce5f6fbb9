/*
 * Creates labels that leave text, sizing and drawing to Text; the font is set before the string,
 * both through Text's own setters.
 */
#include "engine/ui/TextBMFont.h"

#include "engine/base/Create.h"

namespace engine::ui {

TextBMFont* TextBMFont::create() {
    auto* label = new TextBMFont;
    return finishCreate(label, label->init());
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fontFile) {
    TextBMFont* label = create();
    if (label) {
        label->setFntFile(fontFile);
        label->setString(text);
    }
    return label;
}

TextBMFont::~TextBMFont() = default;

}  // namespace engine::ui
