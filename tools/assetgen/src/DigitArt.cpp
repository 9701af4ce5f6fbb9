// Digit families: "nub_" gold numbers, "fr" clock digits, "redn_" badge digits,
// their separators, "X.png", and the rolling counter strip "number.png".

#include "Art.h"

namespace ag {

namespace {

struct DigitLook {
    int w, h;
    double size;
    Rgb top, bottom, outline;
    double outlineW;
};

Image glyph(const std::string& s, const DigitLook& L) {
    Image img(L.w, L.h);
    Ctx cr(img);
    // soft drop shadow, then the outlined gradient glyph
    text(cr, s, {L.w / 2.0 + 1, L.h / 2.0 + 1.5}, L.size, Font::Sans, {0, 0, 0, 0.45},
         {0, 0, 0, 0.3}, L.outlineW);
    text(cr, s, {L.w / 2.0, L.h / 2.0}, L.size, Font::Sans, L.top, L.outline, L.outlineW, true,
         L.bottom);
    return img;
}

}  // namespace

void drawDigits(Atlases& a) {
    Atlas& t = a.normalUi;
    const DigitLook nub{18, 28, 26, hex(0xfffbd0), hex(0xffb800), hex(0x6a3000), 2.2};
    const DigitLook fr{14, 21, 19, hex(0xffffff), hex(0x9ff0ff), hex(0x0a3a60), 1.8};
    const DigitLook redn{16, 22, 20, hex(0xffffff), hex(0xffe0d0), hex(0xb00010), 2.0};
    for (int d = 0; d <= 9; ++d) {
        std::string s(1, char('0' + d));
        t.add("nub_" + s + ".png", glyph(s, nub));
        t.add("fr" + s + ".png", glyph(s, fr));
        t.add("redn_" + s + ".png", glyph(s, redn));
    }
    // NumSprite's own picture and GoldControl's: kept fully transparent so that
    // a number never shows an extra glyph under its digits, however it is stretched.
    t.add("nub_X.png", Image(18, 28));
    t.add("X.png",
          glyph("\xc3\x97", {20, 24, 26, hex(0xfffbd0), hex(0xffb800), hex(0x6a3000), 2.0}));
    t.add("nub_dot.png",
          glyph(".", {10, 28, 26, hex(0xfffbd0), hex(0xffb800), hex(0x6a3000), 2.2}));
    t.add("nup_colon.png",
          glyph(":", {10, 26, 24, hex(0xfffbd0), hex(0xffb800), hex(0x6a3000), 2.2}));
    t.add("maohao.png", glyph(":", {9, 21, 19, hex(0xffffff), hex(0x9ff0ff), hex(0x0a3a60), 1.8}));

    // The counter strip: cells of 22 x 30, digit d at y = 30 d from the top.
    Image strip(22, 300);
    {
        Ctx cr(strip);
        for (int d = 0; d <= 9; ++d) {
            std::string s(1, char('0' + d));
            text(cr, s, {11, 30.0 * d + 15}, 28, Font::Sans, hex(0xffffff), hex(0x3a1800), 1.6,
                 true, hex(0xffd040));
        }
    }
    a.number.add("number.png", strip);
}

}  // namespace ag
