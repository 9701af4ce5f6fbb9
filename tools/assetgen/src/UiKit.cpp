/*
 * Paints the interface pictures with cairo, back to front: shadow, body, frame, highlight, then
 * text or symbol. Functions that return an Image make their own canvas and open a Ctx on it; those
 * that take a cairo_t paint on the caller's context, which is how panelImage and iconImage wrap
 * them. Colour source, line width and path live in that context, so each shape sets its source
 * just before it fills or strokes. The random details come from generators with fixed seeds. The
 * textImage overload with two texts also switches the program's language setting while it works.
 */
#include "UiKit.h"

#include <algorithm>

namespace ag {

// Gives the light end of a tone's gradient; toneBottom gives the dark end. buttonImage and
// roundButton read both for the same tone, so a new Tone needs a case in each function.
Rgb toneTop(Tone t) {
    switch (t) {
        case Tone::Blue:
            return hex(0x6ad0ff);
        case Tone::Green:
            return hex(0x8af060);
        case Tone::Red:
            return hex(0xff7a6a);
        case Tone::Gold:
            return hex(0xffe870);
        case Tone::Purple:
            return hex(0xd090ff);
        case Tone::Grey:
            return hex(0xc8ccd4);
        case Tone::Orange:
            return hex(0xffb040);
    }
    // Reached only by a value that no case handles, which then gets a default Rgb. The switch has
    // no default label, so compilers can warn when a new Tone is missing here.
    return {};
}
Rgb toneBottom(Tone t) {
    switch (t) {
        case Tone::Blue:
            return hex(0x1260c0);
        case Tone::Green:
            return hex(0x2a9010);
        case Tone::Red:
            return hex(0xc01818);
        case Tone::Gold:
            return hex(0xe08a00);
        case Tone::Purple:
            return hex(0x6a20b0);
        case Tone::Grey:
            return hex(0x606878);
        case Tone::Orange:
            return hex(0xd05000);
    }
    return {};
}

// The pressed look comes from darker colours and a body moved 2 px down, on a canvas of the same
// size, so the two pictures can be swapped without any layout change.
Image buttonImage(int w, int h, const std::string& label, Tone tone, double fontSize,
                  bool pressed) {
    Image img(w, h);
    Ctx cr(img);
    double k = pressed ? 0.8 : 1.0;
    Rgb top = pressed ? darker(toneTop(tone), 0.2) : toneTop(tone);
    Rgb bot = pressed ? darker(toneBottom(tone), 0.2) : toneBottom(tone);
    double y = pressed ? 3 : 1;
    // The corner radius is half the body height, which makes the ends full half circles. With h =
    // 60 the body is 54 high with radius 27, and runs from y = 1 to 55, or from 3 to 57 when
    // pressed, so both positions stay inside the canvas.
    glossyPanel(cr, 2, y, w - 4, h - 6, (h - 6) / 2.0, top, bot, darker(bot, 0.5), 2.5);
    (void)k;
    if (!label.empty()) {
        // an English label may be longer: it keeps clear of the rounded ends
        double size = fitSize(cr, label, fontSize, Font::Cjk, w - (h - 6) * 0.7);
        // The outline is 9 % of the fitted size, not of fontSize, so a label that had to shrink
        // does not get a heavy edge.
        text(cr, label, {w / 2.0, y + (h - 6) / 2.0}, size, Font::Cjk, hex(0xffffff),
             darker(bot, 0.55), size * 0.09);
    }
    return img;
}

// Builds the disc in layers: shadow, shaded face, gold rim, icon, glass highlight. The highlight
// comes last so that it also lies over the icon. Pressing only darkens the face; nothing moves.
Image roundButton(int d, Tone tone, const Image& icon, bool pressed) {
    Image img(d, d);
    Ctx cr(img);
    P c{d / 2.0, d / 2.0};
    // The margin of 3 is what the shadow needs: its lowest point is c.y + 3 + r, which is exactly
    // d. The rim stroke reaches 1.5 beyond r and so fits as well.
    double r = d / 2.0 - 3;
    setColor(cr, {0, 0, 0, 0.35});
    cairo_arc(cr, c.x + 1, c.y + 3, r, 0, 2 * kPi);
    cairo_fill(cr);
    Rgb top = toneTop(tone), bot = toneBottom(tone);
    if (pressed)
        top = darker(top, 0.2), bot = darker(bot, 0.2);
    // The gradient starts from a small circle up and left of the centre, which makes the disc look
    // like a lit ball. That circle lies 0.5 r from the centre with radius 0.1 r, so it stays
    // inside the outer one and the gradient covers the whole disc.
    radialSource(cr, c + P{-r * 0.3, -r * 0.4}, r * 0.1, c, r,
                 {{0, lighter(top, 0.3)}, {0.6, top}, {1, bot}});
    cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    linearSource(cr, {0, 0}, {0, double(d)}, {{0, hex(0xfff2b0)}, {1, hex(0xb07800)}});
    // The circle has to be built again, because cairo_fill above used up the path.
    cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
    cairo_stroke(cr);
    // An Image that tests false leaves the disc without a symbol.
    if (icon) {
        // The longer side of the icon becomes 78 % of d and the proportions are kept. With d = 100
        // and an icon of 156 x 78, s is 0.5, and the icon is painted 78 x 39 with its corner at
        // (11, 30.5).
        double s = (d * 0.78) / std::max(icon.width(), icon.height());
        cairo_save(cr);
        // Translate comes before scale, so the offset counts in button pixels; it already contains
        // s.
        cairo_translate(cr, c.x - icon.width() * s / 2, c.y - icon.height() * s / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, icon.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // glass highlight
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y - r * 0.45);
    // A unit circle under this scale becomes an ellipse. The path keeps its shape after the
    // restore, while the gradient below is then set in plain picture coordinates.
    cairo_scale(cr, r * 0.7, r * 0.35);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    // The gradient ends match the ellipse, which spans c.y - 0.8 r to c.y - 0.1 r, so the white
    // has faded to nothing at its lower edge.
    linearSource(cr, {0, c.y - r * 0.8}, {0, c.y - r * 0.1},
                 {{0, {1, 1, 1, 0.55}}, {1, {1, 1, 1, 0}}});
    cairo_fill(cr);
    return img;
}

// Unlike the other two buttons, this one has no shadow and takes no tone. Pressing changes only
// the two inner colours of the gradient; the dark edge and the cross stay as they are.
Image closeButton(int d, bool pressed) {
    Image img(d, d);
    Ctx cr(img);
    P c{d / 2.0, d / 2.0};
    double r = d / 2.0 - 2;
    radialSource(cr, c + P{-r * 0.3, -r * 0.3}, 1, c, r,
                 {{0, pressed ? hex(0xd06050) : hex(0xff8a7a)},
                  {0.7, pressed ? hex(0xa01010) : hex(0xd82020)},
                  {1, hex(0x700808)}});
    cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
    // The path is kept so that the rim stroke follows the same circle.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, hex(0xffe8a0));
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // An arm ends about 0.59 r from the centre, and the round cap of the wider pass adds 0.18 r,
    // so the cross stays well inside the disc.
    double k = r * 0.42;
    // The same cross is stroked twice: first wide and dark, then narrower and white on top. What
    // remains visible of the first is an edge of 0.07 r on each side. In the opposite order the
    // dark pass would hide the white one.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, c.x - k, c.y - k);
        cairo_line_to(cr, c.x + k, c.y + k);
        cairo_move_to(cr, c.x + k, c.y - k);
        cairo_line_to(cr, c.x - k, c.y + k);
        cairo_set_line_width(cr, pass ? r * 0.22 : r * 0.36);
        setColor(cr, pass ? hex(0xffffff) : hex(0x600000));
        cairo_stroke(cr);
    }
    return img;
}

// The frame stops 2 px short of the right side and 4 px short of the bottom, which is where the
// shadow shows. The save and restore pair gives the caller back its own source and line width.
void drawPanel(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_save(cr);
    roundRect(cr, x + 2, y + 5, w - 2, h - 4, r);
    setColor(cr, {0, 0, 0, 0.45});
    cairo_fill(cr);
    // gold frame
    roundRect(cr, x, y, w - 2, h - 4, r);
    linearSource(cr, {x, y}, {x, y + h},
                 {{0, hex(0xfff0a0)}, {0.5, hex(0xe0a020)}, {1, hex(0x8a5200)}});
    cairo_fill(cr);
    // inner sea-blue body
    double b = 6;
    // The body is inset by b on all sides, and its corner radius shrinks by b too, so the gold
    // band keeps an even width around the corners. For r = 22 the inner radius is 16; the floor of
    // 2 covers callers with a small r.
    roundRect(cr, x + b, y + b, w - 2 - 2 * b, h - 4 - 2 * b, std::max(2.0, r - b));
    linearSource(cr, {x, y}, {x, y + h},
                 {{0, hex(0x1a78b8)}, {0.5, hex(0x0d4a88)}, {1, hex(0x072a58)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0x04183a));
    cairo_stroke(cr);
    // light bubbles pattern
    Rng rng(uint64_t(w * 31 + h));
    // One bubble per 2500 square pixels, so 400 x 300 gives 48 and a panel below 2500 gives none.
    // The seed comes from the size alone, so panels of equal size show the same pattern.
    for (int i = 0; i < int(w * h / 2500); ++i) {
        // Three numbers are drawn per bubble, in the order x, y, radius. Adding or moving a draw
        // changes all bubbles after it. The 6 px kept from the body's left side is more than the
        // largest radius, 5.
        double bx = rng.uniform(x + b + 6, x + w - b - 8),
               by = rng.uniform(y + b + 6, y + h - b - 8);
        double br = rng.uniform(1.5, 5);
        cairo_arc(cr, bx, by, br, 0, 2 * kPi);
        setColor(cr, {1, 1, 1, 0.06});
        cairo_fill(cr);
    }
    // top sheen
    roundRect(cr, x + b + 2, y + b + 2, w - 2 - 2 * b - 4, (h - 2 * b) * 0.35,
              std::max(2.0, r - b - 2));
    // The white reaches zero alpha just above the lower edge of the sheen, so no line shows across
    // the panel.
    linearSource(cr, {x, y + b}, {x, y + b + (h - 2 * b) * 0.35},
                 {{0, {1, 1, 1, 0.22}}, {1, {1, 1, 1, 0}}});
    cairo_fill(cr);
    // corner rivets
    for (P p : {P{x + 12, y + 12}, P{x + w - 15, y + 12}, P{x + 12, y + h - 17},
                P{x + w - 15, y + h - 17}}) {
        radialSource(cr, p + P{-1, -1}, 0.5, p, 5,
                     {{0, hex(0xffffff)}, {0.4, hex(0xffd040)}, {1, hex(0x8a5200)}});
        cairo_arc(cr, p.x, p.y, 4.5, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// With a title, the panel starts lower and the plate is laid over its top edge; without one, the
// panel fills the whole height.
Image panelImage(int w, int h, const std::string& title, double titleSize) {
    Image img(w, h);
    Ctx cr(img);
    // Uses the requested size, before the title is fitted, so a long title that shrinks does not
    // move the panel. At 28 the panel starts at 19.6, while the plate of an unshrunk title spans 2
    // to 46.8.
    double top = title.empty() ? 0 : titleSize * 0.7;
    drawPanel(cr, 0, top, w, h - top, 22);
    if (!title.empty()) {
        // The limit leaves room for what is added around the text: 90 for the plate and 18 for
        // each tail. With w = 600 the text may be 450 wide, the plate 540 and the whole title 576.
        // Short titles still get a plate of 200.
        titleSize = fitSize(cr, title, titleSize, Font::Cjk, w - 150);
        double tw = std::max(200.0, textWidth(cr, title, titleSize, Font::Cjk) + 90);
        double th = titleSize * 1.6;
        double x = (w - tw) / 2;
        // title plate with folded ends
        for (int s = -1; s <= 1; s += 2) {
            // The tails run 10 px under the plate, which is painted afterwards and hides the
            // joint. The outer edge has a notch 10 px deep, and the factor s mirrors it for the
            // right side.
            double ex = s < 0 ? x - 18 : x + tw + 18;
            cairo_move_to(cr, ex, 6 + th * 0.25);
            cairo_line_to(cr, s < 0 ? x + 10 : x + tw - 10, 6 + th * 0.25);
            cairo_line_to(cr, s < 0 ? x + 10 : x + tw - 10, 6 + th * 0.95);
            cairo_line_to(cr, ex, 6 + th * 0.95);
            cairo_line_to(cr, ex + s * -10, 6 + th * 0.6);
            cairo_close_path(cr);
            setColor(cr, hex(0xa01810));
            cairo_fill(cr);
        }
        glossyPanel(cr, x, 2, tw, th, th / 2.2, hex(0xff6a40), hex(0xb81a10), hex(0xfff0a0), 3);
        text(cr, title, {w / 2.0, 2 + th / 2}, titleSize, Font::Cjk, hex(0xffffff), hex(0x6a0a00),
             titleSize * 0.08, true, hex(0xffe890));
    }
    return img;
}

// Measures first, then makes a canvas of the right size. The width follows the text, but the
// height depends only on size and padY, so texts of one size give pictures of equal height.
Image textImage(const std::string& s, double size, Font font, Rgb top, Rgb bottom, Rgb outline,
                double ow, int padX, int padY) {
    // Measuring needs a context, so a tiny picture lends one; nothing is painted on it. The inner
    // block ends that context before the real picture is made.
    Image probe(4, 4);
    double w;
    {
        Ctx c(probe);
        w = textWidth(c, s, size, font);
    }
    // The outline is counted in full on both sides. A text 100.4 wide at size 40 with ow 3 and
    // pads of 8 and 6 gives 122 x 62; the cut fraction of a pixel comes out of the padding.
    int W = int(w + 2 * padX + 2 * ow), H = int(size * 1.25 + 2 * padY);
    Image img(W, H);
    Ctx cr(img);
    // The soft shadow goes first, moved by (1.5, 2), so that the real text covers most of it.
    text(cr, s, {W / 2.0 + 1.5, H / 2.0 + 2}, size, font, {0, 0, 0, 0.4}, {0, 0, 0, 0.3}, ow);
    text(cr, s, {W / 2.0, H / 2.0}, size, font, top, outline, ow, true, bottom);
    return img;
}

Image textImage(const char* zh, const char* en, double size, Font font, Rgb top, Rgb bottom,
                Rgb outline, double ow, int padX, int padY) {
    if (language() == Lang::Zh)
        return textImage(zh, size, font, top, bottom, outline, ow, padX, padY);
    // the picture keeps the size of the Chinese one; the English words are fitted into it
    setLanguage(Lang::Zh);
    // The Chinese picture is rendered in full, but only its size is used. The language is Zh just
    // for this call and is En again before the English words are measured and painted. An early
    // exit between the two setLanguage calls would leave the setting changed.
    Image probe = textImage(zh, size, font, top, bottom, outline, ow, padX, padY);
    setLanguage(Lang::En);
    const int W = probe.width(), H = probe.height();
    Image img(W, H);
    Ctx cr(img);
    // The same pads and outline that widened the Chinese picture are taken off again, which leaves
    // the room for the letters.
    double fitted = fitSize(cr, en, size, font, W - 2 * padX - 2 * ow);
    // The outline shrinks with the letters: size 40 fitted to 30 turns an ow of 4 into 3.
    double line = fitted / size * ow;
    text(cr, en, {W / 2.0 + 1.5, H / 2.0 + 2}, fitted, font, {0, 0, 0, 0.4}, {0, 0, 0, 0.3}, line);
    text(cr, en, {W / 2.0, H / 2.0}, fitted, font, top, outline, line, true, bottom);
    return img;
}

// The tails are painted first in a darker shade, then the band over their inner ends, then the
// text. All measures are fractions of w and h, apart from the edge line.
Image ribbon(int w, int h, const std::string& s, double size, Rgb band) {
    Image img(w, h);
    Ctx cr(img);
    // For h = 100 the band is 62 high and starts at 19. The tails hang lower, from 37.6 to 90.3,
    // and so look folded behind it.
    double bh = h * 0.62, y = (h - bh) / 2;
    for (int side = -1; side <= 1; side += 2) {
        // The inner ends of the tails lie at 0.14 w and 0.86 w, while the band begins at 0.1 w and
        // ends at 0.9 w, so the overlap hides the joints.
        double x0 = side < 0 ? 0 : w, x1 = side < 0 ? w * 0.14 : w * 0.86;
        cairo_move_to(cr, x0, y + bh * 0.3);
        cairo_line_to(cr, x1, y + bh * 0.3);
        cairo_line_to(cr, x1, y + bh * 1.15);
        cairo_line_to(cr, x0, y + bh * 1.15);
        cairo_line_to(cr, x0 - side * w * 0.05, y + bh * 0.72);
        cairo_close_path(cr);
        setColor(cr, darker(band, 0.35));
        cairo_fill(cr);
    }
    cairo_move_to(cr, w * 0.1, y);
    // Both long edges bow upwards by the same amount, which keeps the band equally thick. A
    // control offset of 0.1 h lifts the middle by three quarters of that, 7.5 px for h = 100.
    cairo_curve_to(cr, w * 0.35, y - h * 0.1, w * 0.65, y - h * 0.1, w * 0.9, y);
    cairo_line_to(cr, w * 0.9, y + bh);
    cairo_curve_to(cr, w * 0.65, y + bh - h * 0.1, w * 0.35, y + bh - h * 0.1, w * 0.1, y + bh);
    cairo_close_path(cr);
    linearSource(cr, {0, y}, {0, y + bh},
                 {{0, lighter(band, 0.35)}, {0.5, band}, {1, darker(band, 0.3)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, hex(0xffe890));
    cairo_stroke(cr);
    size = fitSize(cr, s, size, Font::Cjk, w * 0.7);
    // The text sits 0.04 h above the band's middle line, to follow the bow in part.
    text(cr, s, {w / 2.0, y + bh / 2 - h * 0.04}, size, Font::Cjk, hex(0xffffff), darker(band, 0.6),
         size * 0.08, true, hex(0xffe070));
    return img;
}

// Each ray is a triangle half as wide as the step between rays, so rays and gaps are equal: 12
// rays are 15 degrees wide and 30 degrees apart. phase turns the whole figure, in radians. With
// rays at 0 nothing is painted.
void burst(cairo_t* cr, P c, double r, int rays, Rgb col, double phase) {
    cairo_save(cr);
    for (int i = 0; i < rays; ++i) {
        double a0 = phase + 2 * kPi * i / rays, a1 = a0 + kPi / rays;
        cairo_move_to(cr, c.x, c.y);
        cairo_line_to(cr, c.x + std::cos(a0) * r, c.y + std::sin(a0) * r);
        cairo_line_to(cr, c.x + std::cos(a1) * r, c.y + std::sin(a1) * r);
        cairo_close_path(cr);
    }
    // All triangles are one path with one fill. The colour keeps half its alpha at 0.6 r and none
    // at r, so the straight outer ends hardly show.
    radialSource(cr, c, 0, c, r,
                 {{0, col}, {0.6, withAlpha(col, col.a * 0.5)}, {1, withAlpha(col, 0)}});
    cairo_fill(cr);
    cairo_restore(cr);
}

// The ball is moved left and down from c to make room for the fuse and its spark at the upper
// right.
void drawBombIcon(cairo_t* cr, P c, double r) {
    P b = c + P{-r * 0.08, r * 0.12};
    radialSource(cr, b + P{-r * 0.3, -r * 0.3}, 1, b, r * 0.75,
                 {{0, hex(0x8a94a8)}, {0.4, hex(0x343c4c)}, {1, hex(0x080a10)}});
    cairo_arc(cr, b.x, b.y, r * 0.7, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, {1, 1, 1, 0.7});
    cairo_arc(cr, b.x - r * 0.28, b.y - r * 0.28, r * 0.12, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, b.x + r * 0.42, b.y - r * 0.5);
    cairo_rotate(cr, 0.7);
    // The neck is built in a turned system, about 40 degrees. cairo_restore brings back the old
    // system but not the old path, so the rectangle is still there to be filled.
    cairo_rectangle(cr, -r * 0.14, -r * 0.12, r * 0.28, r * 0.24);
    cairo_restore(cr);
    setColor(cr, hex(0xa0a8b8));
    cairo_fill(cr);
    cairo_move_to(cr, b.x + r * 0.5, b.y - r * 0.6);
    // The curve starts in the middle of the neck's outer edge and ends at (0.72 r, -1.05 r) from
    // b. The glow and the star below use that same end point, so the three have to move together.
    cairo_curve_to(cr, b.x + r * 0.7, b.y - r * 0.9, b.x + r * 0.5, b.y - r * 0.95, b.x + r * 0.72,
                   b.y - r * 1.05);
    cairo_set_line_width(cr, r * 0.08);
    setColor(cr, hex(0xc09060));
    cairo_stroke(cr);
    glow(cr, b + P{r * 0.72, -r * 1.05}, r * 0.3, hex(0xffe060, 0.95));
    setColor(cr, hex(0xffffff));
    starPath(cr, b + P{r * 0.72, -r * 1.05}, r * 0.18, r * 0.05, 5, 0);
    cairo_fill(cr);
}

void drawLaserIcon(cairo_t* cr, P c, double r) {
    // a lightning bolt in a cyan glow (the laser / super cannon)
    glow(cr, c, r, hex(0x60e0ff, 0.6));
    cairo_move_to(cr, c.x + r * 0.15, c.y - r * 0.85);
    cairo_line_to(cr, c.x - r * 0.45, c.y + r * 0.1);
    cairo_line_to(cr, c.x - r * 0.02, c.y + r * 0.1);
    cairo_line_to(cr, c.x - r * 0.2, c.y + r * 0.85);
    cairo_line_to(cr, c.x + r * 0.45, c.y - r * 0.15);
    cairo_line_to(cr, c.x + r * 0.03, c.y - r * 0.15);
    cairo_close_path(cr);
    // Both end points have x = 0: only the height matters for the colour, wherever the icon
    // stands.
    linearSource(cr, {0, c.y - r}, {0, c.y + r},
                 {{0, hex(0xffffff)}, {0.5, hex(0x90f0ff)}, {1, hex(0x10a0e0)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, r * 0.07);
    setColor(cr, hex(0x064070));
    cairo_stroke(cr);
}

// An ellipse looks the same after half a turn, so three of them in steps of 60 degrees are evenly
// spread. The core is painted last and covers the place where they cross.
void drawEnergyIcon(cairo_t* cr, P c, double r) {
    glow(cr, c, r, hex(0xa0ff60, 0.6));
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, i * kPi / 3);
        cairo_scale(cr, 1, 0.38);
        cairo_arc(cr, 0, 0, r * 0.8, 0, 2 * kPi);
        cairo_restore(cr);
        // The stroke is made after the restore; inside the squeezed system the line would be
        // thinner in one direction.
        cairo_set_line_width(cr, r * 0.08);
        setColor(cr, hex(0xf8ffa0, 0.9));
        cairo_stroke(cr);
    }
    radialSource(cr, c + P{-r * 0.15, -r * 0.15}, 1, c, r * 0.45,
                 {{0, hex(0xffffff)}, {0.5, hex(0xd0ff70)}, {1, hex(0x309010)}});
    cairo_arc(cr, c.x, c.y, r * 0.42, 0, 2 * kPi);
    cairo_fill(cr);
}

void drawFoodIcon(cairo_t* cr, P c, double r) {
    // a little sack of fish food with pellets spilling out
    P b = c + P{0, r * 0.15};
    cairo_move_to(cr, b.x - r * 0.55, b.y + r * 0.6);
    cairo_curve_to(cr, b.x - r * 0.75, b.y - r * 0.1, b.x - r * 0.35, b.y - r * 0.45, b.x - r * 0.2,
                   b.y - r * 0.5);
    cairo_line_to(cr, b.x + r * 0.2, b.y - r * 0.5);
    cairo_curve_to(cr, b.x + r * 0.35, b.y - r * 0.45, b.x + r * 0.75, b.y - r * 0.1,
                   b.x + r * 0.55, b.y + r * 0.6);
    cairo_close_path(cr);
    linearSource(cr, {b.x - r, 0}, {b.x + r, 0},
                 {{0, hex(0xb07a40)}, {0.4, hex(0xf0c890)}, {1, hex(0x8a5420)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, r * 0.06);
    setColor(cr, hex(0x5a3010));
    cairo_stroke(cr);
    // tie and top
    cairo_move_to(cr, b.x - r * 0.25, b.y - r * 0.5);
    cairo_line_to(cr, b.x - r * 0.35, b.y - r * 0.85);
    cairo_line_to(cr, b.x + r * 0.35, b.y - r * 0.85);
    cairo_line_to(cr, b.x + r * 0.25, b.y - r * 0.5);
    cairo_close_path(cr);
    setColor(cr, hex(0xd8a868));
    cairo_fill(cr);
    // The red band spans -0.56 r to -0.46 r and so covers the seam at -0.5 r between the sack and
    // its top.
    cairo_rectangle(cr, b.x - r * 0.3, b.y - r * 0.56, r * 0.6, r * 0.1);
    setColor(cr, hex(0xe03020));
    cairo_fill(cr);
    // a fish stamp
    setColor(cr, hex(0x2a80d0));
    // The blue is set before the save, so it is still the source after the restore and serves both
    // the body and the tail of the fish.
    cairo_save(cr);
    cairo_translate(cr, b.x, b.y + r * 0.12);
    cairo_scale(cr, r * 0.28, r * 0.16);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_fill(cr);
    // The tail starts at 0.22 r, inside the ellipse that reaches 0.28 r, so no gap opens between
    // the two.
    cairo_move_to(cr, b.x + r * 0.22, b.y + r * 0.12);
    cairo_line_to(cr, b.x + r * 0.4, b.y - r * 0.02);
    cairo_line_to(cr, b.x + r * 0.4, b.y + r * 0.26);
    cairo_close_path(cr);
    cairo_fill(cr);
    // These are offsets from c in units of r, not from the shifted b. The lower two overlap the
    // bottom corners of the sack, so the pellets must be painted after it.
    for (P p : {P{-0.6, 0.75}, P{0.65, 0.7}, P{0.8, 0.5}, P{-0.8, 0.5}}) {
        P q = c + p * r;
        radialSource(cr, q + P{-1, -1}, 0.3, q, r * 0.12, {{0, hex(0xfff0c0)}, {1, hex(0xa0601a)}});
        cairo_arc(cr, q.x, q.y, r * 0.1, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void drawCoinIcon(cairo_t* cr, P c, double r) {
    radialSource(cr, c + P{-r * 0.3, -r * 0.3}, 1, c, r,
                 {{0, hex(0xfffbe0)}, {0.5, hex(0xffc820)}, {1, hex(0xa86000)}});
    cairo_arc(cr, c.x, c.y, r * 0.92, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, r * 0.08);
    setColor(cr, hex(0x9a5a00));
    cairo_arc(cr, c.x, c.y, r * 0.7, 0, 2 * kPi);
    cairo_stroke(cr);
    text(cr, "\xc2\xa5", c, r * 1.1, Font::Sans, hex(0xfff2a0), hex(0x8a4a00), r * 0.06);
}

// The fixed seed gives the same pile on each call. Rows of 5, 4, 3 and 2 coins are painted from
// the bottom up, so the upper coins overlap the lower ones.
void drawCoinPile(cairo_t* cr, P c, double w) {
    Rng rng(7);
    double r = w * 0.13;
    for (int row = 0; row < 4; ++row) {
        int n = 5 - row;
        for (int i = 0; i < n; ++i) {
            // Subtracting (n - 1) / 2 centres a row: five coins stand at -2 to 2 steps, four at
            // -1.5 to 1.5, so neighbouring rows are shifted by half a step. For w = 200 a step is
            // 40.3 px.
            double x = c.x + (i - (n - 1) / 2.0) * r * 1.55 + rng.uniform(-2, 2);
            double y = c.y + w * 0.18 - row * r * 1.05 + rng.uniform(-1, 1);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 1, 0.55);
            // A dark disc a little lower shows under the face as the coin's thickness, about 0.19
            // r after the flattening.
            cairo_arc(cr, 0, r * 0.35, r, 0, 2 * kPi);
            setColor(cr, hex(0x9a5a00));
            cairo_fill(cr);
            cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
            radialSource(cr, {-r * 0.3, -r * 0.3}, 1, {0, 0}, r,
                         {{0, hex(0xfffbe0)}, {0.5, hex(0xffc820)}, {1, hex(0xb87000)}});
            cairo_fill(cr);
            cairo_set_line_width(cr, 1.2);
            setColor(cr, hex(0xa06000));
            cairo_arc(cr, 0, 0, r * 0.7, 0, 2 * kPi);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
    for (int i = 0; i < 4; ++i) {
        setColor(cr, {1, 1, 1, 0.9});
        // The sparkles continue the number sequence of the coins, so a change in the coin loop
        // moves them too. Braces evaluate from left to right, which fixes x before y.
        starPath(cr, c + P{rng.uniform(-w * 0.4, w * 0.4), rng.uniform(-w * 0.2, w * 0.2)},
                 w * 0.05, w * 0.012, 4, 0);
        cairo_fill(cr);
    }
}

void drawVoucherIcon(cairo_t* cr, P c, double r, const std::string& amount) {
    double w = r * 1.7, h = r * 1.1;
    double x = c.x - w / 2, y = c.y - h / 2;
    cairo_save(cr);
    // Turns the system about c by some 7 degrees, right side up. All that follows can then use
    // upright coordinates.
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, -0.12);
    cairo_translate(cr, -c.x, -c.y);
    // ticket with notched sides
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    // The negative direction sends the arc through the inside of the ticket and cuts a notch;
    // cairo_arc with the same angles would make a bump. The left side works the same way.
    cairo_arc_negative(cr, x + w, y + h / 2, h * 0.16, -kPi / 2, kPi / 2);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_arc_negative(cr, x, y + h / 2, h * 0.16, kPi / 2, -kPi / 2);
    cairo_close_path(cr);
    linearSource(cr, {x, y}, {x, y + h}, {{0, hex(0xff8a70)}, {1, hex(0xd01830)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, r * 0.06);
    setColor(cr, hex(0xffe080));
    cairo_stroke(cr);
    // the stub right of the perforation holds the last character, clear of the notch
    const double perforation = x + w * 0.6, stubEnd = x + w - h * 0.16;
    double dash[] = {r * 0.08, r * 0.06};
    // The dashed line takes its colour from the border stroke above, as no new source is set.
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, perforation, y + 2);
    cairo_line_to(cr, perforation, y + h - 2);
    cairo_set_line_width(cr, r * 0.04);
    cairo_stroke(cr);
    // Dashes stay in force until reset, and the restore at the end comes only after the texts.
    cairo_set_dash(cr, nullptr, 0, 0);
    // the amount fills the body, as large as fits it
    const double body = perforation - x - h * 0.2;
    // For r = 100 the full size is 55 and the body is 80 wide, so an amount 100 wide shrinks to
    // 44. Short amounts stay at 55, and the floor of 1 keeps the division valid for an amount with
    // no width.
    const double amountSize = std::min(
        h * 0.5, h * 0.5 * body / std::max(1.0, textWidth(cr, amount, h * 0.5, Font::Cjk)));
    text(cr, amount, {(x + h * 0.16 + perforation) / 2, c.y}, amountSize, Font::Cjk, hex(0xffffff),
         hex(0x800010), h * 0.04, true, hex(0xffe080));
    const double stub = stubEnd - perforation;
    // The smaller of the height and width limits wins; for r = 100 that is the width, 42.8 against
    // 46.2.
    text(cr, tr("\xe5\x88\xb8", ""), {(perforation + stubEnd) / 2, c.y},
         std::min(h * 0.42, stub * 0.85), Font::Cjk, hex(0xffe080), hex(0x800010), h * 0.03);
    cairo_restore(cr);
}

void drawGiftIcon(cairo_t* cr, P c, double r) {
    double w = r * 1.3, h = r * 0.95;
    double x = c.x - w / 2, y = c.y - h * 0.3;
    glossyPanel(cr, x, y, w, h, r * 0.08, hex(0xff5a7a), hex(0xb0102a), hex(0x700018), r * 0.05);
    // The lid is 0.1 r wider than the box on each side and overlaps it by 0.02 r, so no gap shows.
    glossyPanel(cr, x - r * 0.1, y - r * 0.3, w + r * 0.2, r * 0.32, r * 0.06, hex(0xff7a94),
                hex(0xc01834), hex(0x700018), r * 0.05);
    setColor(cr, hex(0xffd030));
    cairo_rectangle(cr, c.x - r * 0.1, y - r * 0.3, r * 0.2, h + r * 0.3);
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, c.x, y - r * 0.3);
        // The curve leaves the knot and returns to it, which makes a closed loop; s mirrors it for
        // the other side.
        cairo_curve_to(cr, c.x + s * r * 0.5, y - r * 0.95, c.x + s * r * 0.65, y - r * 0.3, c.x,
                       y - r * 0.3);
        setColor(cr, hex(0xffd030));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x9a6a00));
        cairo_set_line_width(cr, r * 0.04);
        cairo_stroke(cr);
    }
}

// Gives fn the centre and 45 % of the size, which leaves a margin of 5 % around the radius. The
// icons read that number as a radius, but drawCoinPile reads it as the width of the pile.
Image iconImage(int size, void (*fn)(cairo_t*, P, double)) {
    Image img(size, size);
    Ctx cr(img);
    fn(cr, {size / 2.0, size / 2.0}, size * 0.45);
    return img;
}

}  // namespace ag
