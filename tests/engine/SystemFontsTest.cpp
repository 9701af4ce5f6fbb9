/*
 * Checks that a system font can be found for characters the game's own fonts may lack, and that
 * text drawing falls back to one. The search result is verified by opening the font file and
 * asking it for each glyph. The drawing test learns which file was used from the captured log.
 */
#include "engine/render/SystemFonts.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

// Whether the font file really has every character (asked of SDL2_ttf, not fontconfig).
bool fontHas(const std::string& path, const std::u32string& characters) {
    // A successful TTF_Init is paired with the TTF_Quit below, so the check leaves SDL_ttf's use
    // count as it found it.
    if (TTF_Init() != 0) {
        return false;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
    bool all = font != nullptr;
    for (char32_t c : characters) {
        // Once all is false the right side is not evaluated, so a font that failed to open is not
        // passed on as null.
        all = all && TTF_GlyphIsProvided32(font, c);
    }
    if (font) {
        TTF_CloseFont(font);
    }
    TTF_Quit();
    return all;
}

}  // namespace

// The machine has the fonts scripts/install-deps installs (Liberation, WenQuanYi Micro Hei).
TEST(SystemFontsTest, FindsAFontThatHasTheCharactersAsked) {
    struct Case {
        const char* name;
        std::u32string characters;
        std::string family;
    };
    const Case cases[] = {
        {"Latin", U"Tidecatch", "sans-serif"},
        {"Chinese", U"捕鱼达人金币", "sans-serif:lang=zh-cn"},
        {"Korean, which the game's fonts lack", U"한국어", "sans-serif"},
        {"any font at all", U"", "sans-serif"},
    };
    for (const Case& c : cases) {
        std::string path = SystemFonts::find(c.characters, c.family);
        ASSERT_FALSE(path.empty()) << c.name;
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << c.name << ": " << path;
        // With no characters asked for, fontHas would accept a file that merely opens; the letter
        // A makes it prove more.
        EXPECT_TRUE(fontHas(path, c.characters.empty() ? U"A" : c.characters))
            << c.name << ": " << path;
    }
    // A character of a private-use plane: no font has it, and none is pretended.
    EXPECT_EQ(SystemFonts::find(U"A\U0010FFFD"), "");
}

TEST(SystemFontsTest, TextTheGameFontsLackIsDrawnWithASystemFontThatHasIt) {
    FileUtils::getInstance()->setAssetsRoot(TIDECATCH_ASSET_DIR);
    TextRenderer* text = TextRenderer::getInstance();
    setLogVerbose(true);
    setLogToStderr(false);
    startLogCapture();
    Image korean;
    bool drawn = text->render("한국어", "Arial", 20, 0, TextHAlignment::Left, korean);
    std::string logged = stopLogCapture();
    // The settings and singletons are put back before the first ASSERT, since a failed one returns
    // from the test at once.
    setLogToStderr(true);
    setLogVerbose(false);
    TextRenderer::destroyInstance();
    FileUtils::destroyInstance();

    ASSERT_TRUE(drawn);
    size_t with = logged.find("drawing it with ");
    ASSERT_NE(with, std::string::npos) << logged;
    // The searched phrase is 16 characters long, so the path starts at with + 16 and runs up to
    // the end of that log line.
    std::string path = logged.substr(with + 16, logged.find('\n', with) - with - 16);
    EXPECT_TRUE(fontHas(path, U"한국어")) << path;
    EXPECT_EQ(path.find(TIDECATCH_ASSET_DIR), std::string::npos) << "not a bundled font";
}
