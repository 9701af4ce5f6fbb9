#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Image;

enum class TextHAlignment { Left, Center, Right };

// Turns UTF-8 text into pixels with TrueType fonts (SDL2_ttf), white on transparent, so
// that the drawing tints it. A font is named as the game names it ("Arial", "chinese") or
// by file: the name is tried as a path on the search paths, then "<name>.ttf", then
// "fonts/<name>.ttf". A missing font falls back to a bundled one (one log line per name).
// Characters that no bundled font has are drawn with a system font that has them, found
// through fontconfig. Main thread only.
class TextRenderer {
public:
    static TextRenderer* getInstance();
    static void destroyInstance();

    // Lines break at '\n' and, when wrapWidth > 0 (pixels), before a word (or a CJK
    // character) that would cross it. Empty text or a font that cannot be had: false,
    // `out` left empty.
    bool render(const std::string& utf8, const std::string& fontName, float pixelSize,
                float wrapWidth, TextHAlignment alignment, Image& out);
    // The font file a name resolves to (with the fallback); "" when there is none at all.
    std::string resolveFont(const std::string& fontName);

    // Pixels of output per design unit; labels render at this scale so text stays sharp on
    // large and HiDPI windows. The platform sets it; 1 by default.
    void setPixelScale(float scale);
    float getPixelScale() const { return _pixelScale; }

private:
    TextRenderer() = default;
    ~TextRenderer();

    // An open font (an opaque TTF_Font); nullptr when it cannot be opened.
    void* font(const std::string& path, int pixelSize);
    std::string findBundledFallback();
    // A font file that has every character of the text, starting with `preferred`.
    std::string fontCovering(const std::string& preferred, const std::u32string& text);
    // The system font for a text the bundled fonts cannot draw; "" when there is none.
    std::string systemFontFor(const std::u32string& text);

    bool _ready = false;
    bool _initFailed = false;
    float _pixelScale = 1;
    std::map<std::pair<std::string, int>, void*> _fonts;
    std::map<std::string, std::string> _resolved;  // name -> file
    std::set<std::string> _reported;
    std::vector<std::string> _fallbacks;  // bundled fonts (the system's usual one if none)
    std::map<std::u32string, std::string> _systemFonts;  // characters -> system font file
    bool _fallbacksListed = false;
};

}  // namespace engine
