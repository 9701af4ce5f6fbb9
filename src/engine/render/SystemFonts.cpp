#include "engine/render/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// SDL2_ttf draws outline fonts (TrueType and OpenType); bitmap formats are of no use.
bool isOutlineFont(FcPattern* font) {
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) {
        return false;
    }
    const char* name = reinterpret_cast<const char*>(format);
    return !std::strcmp(name, "TrueType") || !std::strcmp(name, "CFF");
}

}  // namespace

std::string SystemFonts::find(const std::u32string& characters, const std::string& family) {
    // fontconfig keeps its configuration for the run; it is let go at exit, so that leak
    // checkers see a clean end.
    static bool ready = FcInit() == FcTrue && std::atexit(FcFini) == 0;
    if (!ready) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            log("SystemFonts: fontconfig does not start; only the game's own fonts are used");
        }
        return {};
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) {
        return {};
    }
    FcCharSet* needed = FcCharSetCreate();
    for (char32_t c : characters) {
        FcCharSetAddChar(needed, c);
    }
    if (!characters.empty()) {
        FcPatternAddCharSet(pattern, FC_CHARSET, needed);
    }
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    // The fonts in fontconfig's order of preference for the pattern; the first outline
    // font that has every character wins.
    std::string path;
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    for (int i = 0; sorted && i < sorted->nfont && path.empty(); ++i) {
        FcPattern* font = sorted->fonts[i];
        FcCharSet* has = nullptr;
        FcChar8* file = nullptr;
        if (!isOutlineFont(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetIsSubset(needed, has)) {
            path = reinterpret_cast<const char*>(file);
        }
    }
    if (sorted) {
        FcFontSetDestroy(sorted);
    }
    FcCharSetDestroy(needed);
    FcPatternDestroy(pattern);
    return path;
}

}  // namespace engine
