/*
 * Turns a UTF-8 string into an RGBA picture of white glyphs whose alpha holds the coverage. The
 * font name is resolved to a file, which is swapped for a bundled or system font if it lacks
 * characters of the text; the text is then split at newlines, wrapped, drawn line by line with
 * SDL2_ttf and merged into one picture. Opened fonts, resolved names and system lookups are
 * cached, failures included, so that a missing font is not searched for again with each text.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SystemFonts.h"

namespace engine {
namespace {

// Made by the first getInstance() and freed by destroyInstance(); a getInstance() after that
// builds a new one with empty caches.
TextRenderer* g_textRenderer = nullptr;

// Invalid bytes become U+FFFD, one for each byte.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        // A count of 0 marks an invalid byte; stepping over one byte then keeps the loop moving.
        size_t bytes = utf8::decode(text, i, cp);
        out.push_back(bytes ? cp : utf8::kReplacement);
        i += bytes ? bytes : 1;
    }
    return out;
}

std::string encodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) {
        utf8::append(out, cp);
    }
    return out;
}

// CJK characters may break a line anywhere, as they have no spaces between words.
bool isCjk(char32_t cp) {
    return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) ||
           (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xff00 && cp <= 0xffef) ||
           (cp >= 0x20000 && cp <= 0x2fa1f);
}

// A text that cannot be measured counts as 0 wide, so wrapParagraph() takes it as fitting.
int textWidth(TTF_Font* font, const std::u32string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, encodeUtf8(text).c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

std::u32string trimRight(std::u32string s) {
    while (!s.empty() && s.back() == U' ') {
        s.pop_back();
    }
    return s;
}

// Splits one paragraph into lines no wider than `wrap` pixels: at spaces between words
// and around CJK characters; a word wider than the line is cut between characters.
void wrapParagraph(TTF_Font* font, const std::u32string& paragraph, int wrap,
                   std::vector<std::u32string>& lines) {
    // A wrap of 0 means no wrapping. An empty paragraph is 0 wide and still gives one empty line,
    // which keeps blank lines in the text.
    if (wrap <= 0 || textWidth(font, paragraph) <= wrap) {
        lines.push_back(paragraph);
        return;
    }
    std::vector<std::u32string> tokens;
    // A token is one CJK character or a run of other characters, together with the spaces after
    // it: "ab  cd" gives "ab  " and "cd". Spaces at the start of the paragraph form a token of
    // their own.
    for (size_t i = 0; i < paragraph.size();) {
        size_t j = i;
        if (isCjk(paragraph[i])) {
            ++j;
        } else {
            while (j < paragraph.size() && paragraph[j] != U' ' && !isCjk(paragraph[j])) {
                ++j;
            }
        }
        while (j < paragraph.size() && paragraph[j] == U' ') {
            ++j;
        }
        tokens.push_back(paragraph.substr(i, std::max<size_t>(j - i, 1)));
        i = std::max(j, i + 1);
    }
    std::u32string line;
    for (const auto& token : tokens) {
        std::u32string candidate = line + token;
        // Trailing spaces are not measured, so a space at the end of a line may hang over the edge
        // without pushing its word to the next line.
        if (line.empty() || textWidth(font, trimRight(candidate)) <= wrap) {
            line = candidate;
        } else {
            lines.push_back(trimRight(line));
            line = token;
        }
        // A single word too long for the line: cut it between characters.
        while (textWidth(font, trimRight(line)) > wrap && line.size() > 1) {
            // At least one character goes on each cut line, so the loop ends even when a single
            // glyph is wider than the wrap. With equal widths and room for 4, a word of 10
            // characters gives 4, 4 and 2, and the last 2 stay open for the tokens that follow.
            size_t keep = line.size() - 1;
            while (keep > 1 && textWidth(font, line.substr(0, keep)) > wrap) {
                --keep;
            }
            lines.push_back(line.substr(0, keep));
            line = line.substr(keep);
        }
    }
    lines.push_back(trimRight(line));
}

}  // namespace

TextRenderer* TextRenderer::getInstance() {
    if (!g_textRenderer) {
        g_textRenderer = new TextRenderer;
    }
    return g_textRenderer;
}

void TextRenderer::destroyInstance() {
    delete g_textRenderer;
    g_textRenderer = nullptr;
}

TextRenderer::~TextRenderer() {
    // The fonts have to be closed before TTF_Quit(). A null entry stands for a file that did not
    // open.
    for (auto& [key, font] : _fonts) {
        if (font) {
            TTF_CloseFont(static_cast<TTF_Font*>(font));
        }
    }
    if (_ready) {
        TTF_Quit();
    }
}

void TextRenderer::setPixelScale(float scale) {
    _pixelScale = std::clamp(scale, 0.25f, 8.0f);
}

// The returned font belongs to the cache, so callers must not close it. TTF_Init() is tried once:
// after a failure each call returns null without a new log line.
void* TextRenderer::font(const std::string& path, int pixelSize) {
    if (!_ready && !_initFailed) {
        if (TTF_Init() != 0) {
            log("TextRenderer: SDL2_ttf does not start (%s); text will not show", TTF_GetError());
            _initFailed = true;
        } else {
            _ready = true;
        }
    }
    if (!_ready) {
        return nullptr;
    }
    auto key = std::make_pair(path, pixelSize);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) {
        return it->second;
    }
    TTF_Font* opened = TTF_OpenFont(path.c_str(), pixelSize);
    // The cache is keyed by path and size but the report by path alone, so a broken file is logged
    // once and not for each size.
    if (!opened && _reported.insert(path).second) {
        log("TextRenderer: cannot open font %s (%s); replace the file", path.c_str(),
            TTF_GetError());
    }
    _fonts[key] = opened;
    return opened;
}

// Fills _fallbacks on the first call and returns its first entry, or an empty string when neither
// the fonts folder nor the system has a font.
std::string TextRenderer::findBundledFallback() {
    if (!_fallbacksListed) {
        _fallbacksListed = true;
        namespace fs = std::filesystem;
        // With an error code the directory calls do not throw, so a missing folder just leaves the
        // list empty.
        std::error_code ec;
        fs::path fonts = fs::path(FileUtils::getInstance()->getAssetsRoot()) / "fonts";
        std::vector<std::string> bundled;
        for (fs::directory_iterator it(fonts, ec), end; !ec && it != end; it.increment(ec)) {
            std::string ext = it->path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
            if (ext == ".ttf" || ext == ".ttc" || ext == ".otf") {
                bundled.push_back(it->path().string());
            }
        }
        // The order of directory entries is unspecified; sorting makes the first fallback the same
        // on each run.
        std::sort(bundled.begin(), bundled.end());
        _fallbacks = bundled;
        // Without fonts of its own the game writes with the system's usual one.
        if (_fallbacks.empty()) {
            std::string system = SystemFonts::find(U"");
            if (!system.empty()) {
                _fallbacks.push_back(system);
            }
        }
    }
    return _fallbacks.empty() ? std::string() : _fallbacks.front();
}

std::string TextRenderer::systemFontFor(const std::u32string& text) {
    std::u32string needed;
    bool chinese = false;
    for (char32_t cp : text) {
        // The cache key is the sorted set of distinct characters, so "abba" and "ab" share one
        // lookup. Spaces, control characters up to the space and U+FFFD are left out, the same
        // ones that fontCovering() does not ask a font for.
        if (cp > U' ' && cp != 0xfffd && needed.find(cp) == std::u32string::npos) {
            needed.push_back(cp);
            chinese = chinese || isCjk(cp);
        }
    }
    std::sort(needed.begin(), needed.end());
    auto it = _systemFonts.find(needed);
    if (it != _systemFonts.end()) {
        return it->second;
    }
    // Chinese texts ask for a Chinese face, so that shared characters take its shapes.
    std::string path = SystemFonts::find(needed, chinese ? "sans-serif:lang=zh-cn" : "sans-serif");
    if (!path.empty()) {
        logVerbose("TextRenderer: the game's fonts lack characters of a text; drawing it with %s",
                   path.c_str());
    }
    if (_systemFonts.size() > 256) {
        _systemFonts.clear();  // texts the game's fonts lack are few; this bounds odd cases
    }
    _systemFonts[needed] = path;
    return path;
}

// The name "title" is tried as "title", "title.ttf" and "fonts/title.ttf"; an empty name goes
// straight to the fallback. The outcome is cached even when it is empty, so the log line comes
// once for each name.
std::string TextRenderer::resolveFont(const std::string& fontName) {
    auto it = _resolved.find(fontName);
    if (it != _resolved.end()) {
        return it->second;
    }
    FileUtils* files = FileUtils::getInstance();
    std::string path;
    if (!fontName.empty()) {
        for (const std::string& candidate :
             {fontName, fontName + ".ttf", "fonts/" + fontName + ".ttf"}) {
            path = files->fullPathForFilename(candidate);
            if (!path.empty()) {
                break;
            }
        }
    }
    if (path.empty()) {
        path = findBundledFallback();
        if (path.empty()) {
            log("TextRenderer: font \"%s\" not found and no fallback font; text will not show "
                "(put a .ttf file in the assets' fonts folder)",
                fontName.c_str());
        } else {
            log("TextRenderer: font \"%s\" not found (as a file, \"%s.ttf\" or "
                "\"fonts/%s.ttf\"); using %s",
                fontName.c_str(), fontName.c_str(), fontName.c_str(), path.c_str());
        }
    }
    _resolved[fontName] = path;
    return path;
}

// Picks one font for the whole text, as render() draws a text with a single font: the preferred
// one, then the fallbacks in their order, then a system font. Lacking one character is enough for
// a font to be passed over.
std::string TextRenderer::fontCovering(const std::string& preferred, const std::u32string& text) {
    auto covers = [&](const std::string& path) {
        // Which glyphs a font has does not depend on the size here, so one fixed size serves the
        // check; it takes its own cache entry beside the size used for drawing.
        auto* f = static_cast<TTF_Font*>(font(path, 16));
        if (!f) {
            return false;
        }
        for (char32_t cp : text) {
            if (cp > U' ' && cp != 0xfffd && !TTF_GlyphIsProvided32(f, cp)) {
                return false;
            }
        }
        return true;
    };
    if (covers(preferred)) {
        return preferred;
    }
    // Called only to make sure that _fallbacks is filled; the returned path is not needed.
    findBundledFallback();
    for (const std::string& other : _fallbacks) {
        if (other != preferred && covers(other)) {
            return other;
        }
    }
    std::string system = systemFontFor(text);
    // The system font is checked again, because SDL2_ttf must be able to open the file and find
    // the glyphs itself.
    if (!system.empty() && covers(system)) {
        return system;
    }
    return preferred;  // nothing covers it all: draw what the chosen font has
}

bool TextRenderer::render(const std::string& utf8, const std::string& fontName, float pixelSize,
                          float wrapWidth, TextHAlignment alignment, Image& out) {
    // Emptied first, so that each return of false leaves an empty picture behind.
    out = Image();
    if (utf8.empty()) {
        return false;
    }
    std::u32string text = decodeUtf8(utf8);
    std::string path = resolveFont(fontName);
    if (path.empty()) {
        return false;
    }
    path = fontCovering(path, text);
    // Fonts open at whole sizes: 12.5 becomes 13, and anything that rounds below 1 becomes 1.
    int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    auto* f = static_cast<TTF_Font*>(font(path, size));
    if (!f) {
        return false;
    }

    std::vector<std::u32string> lines;
    int wrap = wrapWidth > 0 ? static_cast<int>(std::ceil(wrapWidth)) : 0;
    size_t start = 0;
    // A newline at the end of the text adds an empty last line, so "a\n" is two lines high.
    while (true) {
        size_t end = text.find(U'\n', start);
        wrapParagraph(f, text.substr(start, end == std::u32string::npos ? end : end - start), wrap,
                      lines);
        if (end == std::u32string::npos) {
            break;
        }
        start = end + 1;
    }

    // The larger value is taken, so that a font whose line skip is less than its height does not
    // draw its lines over each other.
    int lineSkip = std::max(TTF_FontLineSkip(f), TTF_FontHeight(f));
    std::vector<SDL_Surface*> rendered;
    // Starting from the wrap width keeps a wrapped picture at least that wide, which gives the
    // alignment its room; a line that is wider still widens the picture.
    int width = wrap;
    for (const auto& line : lines) {
        SDL_Surface* surface = nullptr;
        if (!line.empty()) {
            SDL_Surface* glyphs =
                TTF_RenderUTF8_Blended(f, encodeUtf8(line).c_str(), SDL_Color{255, 255, 255, 255});
            if (glyphs) {
                surface = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(glyphs);
            }
        }
        if (surface) {
            width = std::max(width, surface->w);
        }
        // A null is added for an empty or failed line too, because the index in this list sets the
        // line's height in the picture.
        rendered.push_back(surface);
    }
    int height = lineSkip * static_cast<int>(lines.size());
    // Reached when nothing wrapped or drawn gives a width, as with a lone newline and no wrap
    // width.
    if (width <= 0 || height <= 0) {
        for (SDL_Surface* s : rendered) {
            SDL_FreeSurface(s);
        }
        return false;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i];
        if (!s) {
            continue;
        }
        // In a picture 200 wide, a line of 150 starts at 25 when centred and at 50 when
        // right-aligned. The offset cannot be negative, as the width is at least that of the
        // widest line.
        int x0 = alignment == TextHAlignment::Left     ? 0
                 : alignment == TextHAlignment::Center ? (width - s->w) / 2
                                                       : width - s->w;
        int y0 = static_cast<int>(i) * lineSkip;
        // Rows below the picture's bottom edge are cut, while those of earlier lines may reach
        // into the next line's rows, where the stronger alpha wins.
        for (int y = 0; y < s->h && y0 + y < height; ++y) {
            const auto* src = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            uint8_t* dst = pixels.data() + (static_cast<size_t>(y0 + y) * width + x0) * 4;
            for (int x = 0; x < s->w && x0 + x < width; ++x) {
                // White glyphs: lines that touch keep the stronger coverage.
                uint8_t a = std::max(dst[x * 4 + 3], src[x * 4 + 3]);
                dst[x * 4] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
                dst[x * 4 + 3] = a;
            }
        }
        SDL_FreeSurface(s);
    }
    out.assign(width, height, std::move(pixels));
    return true;
}

}  // namespace engine
