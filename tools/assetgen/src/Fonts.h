#pragma once
// The two fonts of the game: "Arial" (Liberation Sans, metric-compatible) and "chinese"
// (WenQuanYi Micro Hei, subset to the GB2312 repertoire plus ASCII and the characters the
// game's texts and the art show).

#include <string>

namespace ag {

struct FontSources {
    std::string sans;  // Liberation Sans Regular (shipped as fonts/Arial.ttf)
    std::string
        sansBold;     // Liberation Sans Bold (used for the digits and labels drawn into pictures)
    std::string cjk;  // WenQuanYi Micro Hei collection
    std::string sansLicence, cjkLicence;
};
FontSources findFontSources();

// Writes fonts/Arial.ttf, fonts/chinese.ttf and their licence files. keepFile lists extra
// characters that must stay in the subset. Returns false with a message when a tool or a
// source font is missing.
bool writeFonts(const std::string& root, const FontSources& src, const std::string& keepFile);

}  // namespace ag
