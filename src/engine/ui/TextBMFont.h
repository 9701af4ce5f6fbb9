#pragma once

#include <string>

#include "engine/ui/Text.h"

namespace engine::ui {

// The layout files' bitmap-font label. Our fonts are TrueType, so it is drawn like Text with
// the platform's label; the "font file" names the font. The game sets its text, colour and
// scale.
class TextBMFont : public Text {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fontFile);

    // The font to draw with: a name ("Arial", "chinese") or a font file.
    void setFntFile(const std::string& fontFile) { setFontName(fontFile); }

protected:
    TextBMFont() = default;
    ~TextBMFont() override;
};

}  // namespace engine::ui
