// The play scene's own pictures on Fish_Cannon_NormalUi: scoreboard, level buttons, power
// gauge, experience panel, prop buttons and icons, badges, lottery and exchange buttons,
// the timed-level panel with its stars, the hand and the low-coin countdown background.

#include "GameUiArt.h"

#include "Art.h"
#include "UiKit.h"

namespace ag {

namespace {

// Paints from back to front: plate, dome, turret ring, the two windows, then the rivets. Later
// shapes cover earlier ones, so the order of the blocks matters.
Image scoreboard() {
    const int W = 700, H = 82;
    Image img(W, H);
    Ctx cr(img);
    // base plate
    cairo_move_to(cr, 0, H);
    cairo_line_to(cr, 14, 34);
    cairo_curve_to(cr, 18, 28, 22, 26, 30, 26);
    cairo_line_to(cr, W - 30, 26);
    cairo_curve_to(cr, W - 22, 26, W - 18, 28, W - 14, 34);
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    linearSource(cr, {0, 26}, {0, double(H)},
                 {{0, hex(0x3a6a9a)}, {0.15, hex(0x24507e)}, {1, hex(0x0a1e3c)}});
    // The preserve variant keeps the path for the stroke that follows; plain cairo_fill would
    // clear it and the gold outline would be lost. The same pairing recurs in the functions below.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    linearSource(cr, {0, 26}, {0, double(H)}, {{0, hex(0xfff0a0)}, {1, hex(0x8a5200)}});
    cairo_stroke(cr);
    // central dome (the cannon's turret)
    cairo_save(cr);
    // Half a unit circle scaled to 100 by 66 gives a half ellipse from x 250 to 450 with its top
    // at y 82 - 66 = 16. The scale is undone before the stroke, so the outline keeps an even width
    // of 4; stroking under the scale would stretch the pen.
    cairo_translate(cr, W / 2.0, H);
    cairo_scale(cr, 100, 66);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
    radialSource(cr, {W / 2.0 - 20, 30}, 4, {W / 2.0, double(H)}, 100,
                 {{0, hex(0x9ad8ff)}, {0.45, hex(0x2a70b0)}, {1, hex(0x0a2850)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    linearSource(cr, {0, 16}, {0, double(H)}, {{0, hex(0xfff6b0)}, {1, hex(0xa06000)}});
    cairo_stroke(cr);
    // An inner arch, 74 by 48, with its top at y 34. Its path is left open, so no line is drawn
    // along the bottom edge.
    cairo_save(cr);
    cairo_translate(cr, W / 2.0, H);
    cairo_scale(cr, 74, 48);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_restore(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0xffe080, 0.6));
    cairo_stroke(cr);
    // the turret ring the barrel turns in
    radialSource(cr, {W / 2.0, 42}, 10, {W / 2.0, 42}, 34,
                 {{0, hex(0x0a1830)}, {0.7, hex(0x1a3a60)}, {1, hex(0x6aa0d0)}});
    // A radius of 32 around y 42 covers y 10 to 74, so the ring stands 6 pixels above the dome's
    // top at 16.
    cairo_arc(cr, W / 2.0, 42, 32, 0, 2 * kPi);
    cairo_fill(cr);
    // counter window with a coin (the coins fly to it)
    glossyPanel(cr, 22, 40, 160, 36, 10, hex(0x102040), hex(0x050c1c), hex(0xd8a030), 2.5);
    drawCoinIcon(cr, {40, 58}, 15);
    roundRect(cr, 56, 48, 122, 22, 5);
    setColor(cr, hex(0x000000, 0.55));
    cairo_fill(cr);
    // power gauge slot on the right
    // (the label stands left of the bar, at the height of the coin counter's digits)
    glossyPanel(cr, 462, 40, 218, 36, 10, hex(0x102040), hex(0x050c1c), hex(0xd8a030), 2.5);
    // The slot is 134 by 18, one pixel more on each side than the 132 by 16 picture from powerBar.
    // Change the two sizes together.
    roundRect(cr, 523, 53, 134, 18, 6);
    setColor(cr, hex(0x000000, 0.6));
    cairo_fill(cr);
    const char* power = tr("\xe8\x83\xbd\xe9\x87\x8f", "Power");
    // The wording differs in length between languages, hence fitSize with a width of 54: that much
    // around x 492 runs from 465 to 519, between the panel's edge at 462 and the slot at 523.
    text(cr, power, {492, 59}, fitSize(cr, power, 17, Font::Cjk, 54), Font::Cjk, hex(0xfff0b0),
         hex(0x302000), 1.2);
    // rivets
    for (double x : {40.0, 200.0, 500.0, 660.0}) {
        // The gradient's inner circle lies one pixel up and left of the rivet's centre, which puts
        // the highlight there. The rivets mirror each other around x 350 (40 with 660, 200 with
        // 500) and stay clear of the dome.
        radialSource(cr, {x - 1, 33}, 0.5, {x, 34}, 4,
                     {{0, hex(0xffffff)}, {0.5, hex(0xffd040)}, {1, hex(0x8a5200)}});
        cairo_arc(cr, x, 34, 3.5, 0, 2 * kPi);
        cairo_fill(cr);
    }
    return img;
}

// The sign is drawn on an icon as large as the button, and roundButton combines it with the gold
// face and the pressed state. A minus is the horizontal bar alone; a plus adds the vertical one.
Image levelButton(bool plus, bool pressed) {
    const int D = 44;
    Image icon(D, D);
    {
        Ctx cr(icon);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Pass 0 strokes the sign dark and 9 wide, pass 1 white and 5 wide, which leaves a dark
        // edge of (9 - 5) / 2 = 2 pixels. The path is built again in each pass because
        // cairo_stroke clears it.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, 11, 22);
            cairo_line_to(cr, 33, 22);
            if (plus) {
                cairo_move_to(cr, 22, 11);
                cairo_line_to(cr, 22, 33);
            }
            cairo_set_line_width(cr, pass ? 5 : 9);
            setColor(cr, pass ? hex(0xffffff) : hex(0x603000));
            cairo_stroke(cr);
        }
    }
    return roundButton(D, Tone::Gold, icon, pressed);
}

Image powerBar() {
    Image img(132, 16);
    Ctx cr(img);
    roundRect(cr, 0, 0, 132, 16, 7);
    linearSource(cr, {0, 0}, {0, 16},
                 {{0, hex(0xfff6a0)}, {0.4, hex(0xffb020)}, {1, hex(0xd04000)}});
    cairo_fill(cr);
    // Ten ticks at x 12, 24 and so on up to 120 split the 132 pixels into eleven parts of 12. The
    // ends get no tick.
    for (int i = 1; i < 11; ++i) {
        cairo_rectangle(cr, i * 12, 2, 1.2, 12);
        setColor(cr, {1, 1, 1, 0.35});
        cairo_fill(cr);
    }
    roundRect(cr, 3, 2, 126, 5, 3);
    setColor(cr, {1, 1, 1, 0.45});
    cairo_fill(cr);
    return img;
}

// The panel starts at x 30 so that the badge can stick out to its left: the star's tips reach from
// 36 - 26 = 10 to 36 + 26 = 62, and the bar slot begins after them at 74.
Image expPanel() {
    const int W = 250, H = 54;
    Image img(W, H);
    Ctx cr(img);
    glossyPanel(cr, 30, 8, W - 34, H - 16, 14, hex(0x1e5a90), hex(0x08244a), hex(0xd8a030), 2.5);
    // bar slot
    roundRect(cr, 74, 30, 158, 12, 5);
    setColor(cr, hex(0x000000, 0.6));
    cairo_fill(cr);
    // level badge at the left end (the level number sits on it)
    starPath(cr, {36, 27}, 26, 20, 12, 0);
    linearSource(cr, {0, 0}, {0, double(H)}, {{0, hex(0xfff2a0)}, {1, hex(0xc07000)}});
    cairo_fill(cr);
    radialSource(cr, {32, 22}, 2, {36, 27}, 19, {{0, hex(0x4aa0e8)}, {1, hex(0x0a2a60)}});
    // The disc's radius of 18 stays below the star's inner radius of 20, so a gold rim shows all
    // round it.
    cairo_arc(cr, 36, 27, 18, 0, 2 * kPi);
    cairo_fill(cr);
    // Placed near the disc's top, which is at y 9, to leave the middle free for the number.
    text(cr, "LV", {36, 13}, 9, Font::Sans, hex(0xfff0a0), hex(0x302000), 1);
    return img;
}

// Sized to lie in expPanel's slot of 158 by 12 with 2 pixels free at each end and 1 above and
// below.
Image expBar() {
    Image img(154, 10);
    Ctx cr(img);
    roundRect(cr, 0, 0, 154, 10, 4);
    linearSource(cr, {0, 0}, {0, 10},
                 {{0, hex(0xb0ffb0)}, {0.5, hex(0x30d040)}, {1, hex(0x108020)}});
    cairo_fill(cr);
    roundRect(cr, 2, 1, 150, 3, 2);
    setColor(cr, {1, 1, 1, 0.5});
    cairo_fill(cr);
    return img;
}

// The icon argument is a drawing function that iconImage uses to make a 64 pixel picture, which
// roundButton then sets on a 76 pixel button. Both states of a prop therefore share one drawing.
Image propButton(void (*icon)(cairo_t*, P, double), Tone tone, bool pressed) {
    Image ic = iconImage(64, icon);
    return roundButton(76, tone, ic, pressed);
}

Image badge() {
    Image img(36, 36);
    Ctx cr(img);
    radialSource(cr, {14, 13}, 1, {18, 18}, 17,
                 {{0, hex(0xff8a70)}, {0.6, hex(0xe01818)}, {1, hex(0x800000)}});
    // The ring's outer edge is at 15.5 + 2.5 / 2 = 16.75 from the centre, within the 18 available,
    // so it is not cut off.
    cairo_arc(cr, 18, 18, 15.5, 0, 2 * kPi);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, hex(0xffffff));
    cairo_stroke(cr);
    return img;
}

Image lotteryButton(bool pressed) {
    const int D = 92;
    Image img(D, D);
    Ctx cr(img);
    // The wheel's centre is at (46, 40), 6 pixels above the button's middle, to make room for the
    // label below.
    P c{D / 2.0, D / 2.0 - 6};
    if (!pressed)
        burst(cr, c, 46, 12, hex(0xfff0a0, 0.55));
    // a small prize wheel
    double r = 30;
    // Each wedge covers 45 degrees. cairo_arc joins the current point, the centre, to the start of
    // the arc, and closing the path leads back to it. The even count keeps the two colours
    // alternating across the seam: wedge 7 is red and wedge 0 yellow.
    for (int i = 0; i < 8; ++i) {
        double a0 = i * kPi / 4, a1 = a0 + kPi / 4;
        cairo_move_to(cr, c.x, c.y);
        cairo_arc(cr, c.x, c.y, r, a0, a1);
        cairo_close_path(cr);
        setColor(cr, i % 2 ? hex(0xff4a4a) : hex(0xffd84a));
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 5);
    linearSource(cr, {0, c.y - r}, {0, c.y + r}, {{0, hex(0xfff6c0)}, {1, hex(0xb07000)}});
    cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
    cairo_stroke(cr);
    // The studs sit on the middle of the rim at multiples of 45 degrees, the same angles as the
    // borders of the wedges.
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        setColor(cr, hex(0xffffff));
        cairo_arc(cr, c.x + std::cos(a) * r, c.y + std::sin(a) * r, 2.2, 0, 2 * kPi);
        cairo_fill(cr);
    }
    radialSource(cr, c + P{-2, -2}, 1, c, 9, {{0, hex(0xffffff)}, {1, hex(0xd08000)}});
    cairo_arc(cr, c.x, c.y, 8, 0, 2 * kPi);
    cairo_fill(cr);
    // pointer
    cairo_move_to(cr, c.x - 6, c.y - r - 6);
    cairo_line_to(cr, c.x + 6, c.y - r - 6);
    // The tip ends at y 40 - 30 + 8 = 18, past the rim and inside the wedges, so the pointer has
    // to be painted after the wheel.
    cairo_line_to(cr, c.x, c.y - r + 8);
    cairo_close_path(cr);
    setColor(cr, hex(0xe02020));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xffffff));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // label
    Image lab = buttonImage(76, 28, tr("\xe6\x8a\xbd\xe5\xa5\x96", "Spin"),
                            pressed ? Tone::Red : Tone::Orange, 16, pressed);
    // The label covers x 8 to 84 and y 62 to 90. The wheel reaches down to y 70, so the label
    // overlaps it and must come later.
    cairo_set_source_surface(cr, lab.surface(), (D - 76) / 2.0, D - 30);
    cairo_paint(cr);
    return img;
}

Image exchangeButton(bool pressed) {
    const int D = 84;
    // The inner block ends the icon's context, which frees the name cr for the button's own
    // context further down.
    Image icon(64, 64);
    {
        Ctx cr(icon);
        drawVoucherIcon(cr, {32, 31}, 30, tr("\xe8\xaf\x9d\xe8\xb4\xb9", "\xc2\xa5"));
    }
    Image img = roundButton(D, Tone::Purple, icon, pressed);
    Ctx cr(img);
    Image lab = textImage(tr("\xe5\x85\x91\xe6\x8d\xa2", "Redeem"), 15, Font::Cjk, hex(0xffffff),
                          hex(0xffe070), hex(0x400060), 1.5, 4, 2);
    // The label's width follows from the wording that tr returns, so the position is computed from
    // the finished picture: a label 60 wide starts at (84 - 60) / 2 = 12. Its bottom stays 2
    // pixels above the button's edge.
    cairo_set_source_surface(cr, lab.surface(), (D - lab.width()) / 2.0, D - lab.height() - 2);
    cairo_paint(cr);
    return img;
}

Image freeGoldPanel() {
    const int W = 200, H = 140;
    Image img(W, H);
    Ctx cr(img);
    // hangs from the top edge: straight top, rounded bottom
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, W, 0);
    cairo_line_to(cr, W - 6, H - 30);
    // The bottom edge runs at H - 4 = 136, which leaves room for the outer half of the 3 pixel
    // outline. Along the top edge that half falls outside the picture and is cut.
    cairo_curve_to(cr, W - 8, H - 6, W - 22, H - 4, W - 40, H - 4);
    cairo_line_to(cr, 40, H - 4);
    cairo_curve_to(cr, 22, H - 4, 8, H - 6, 6, H - 30);
    cairo_close_path(cr);
    linearSource(cr, {0, 0}, {0, double(H)}, {{0, hex(0x0a2a58, 0.92)}, {1, hex(0x1a5a98, 0.92)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    linearSource(cr, {0, 0}, {0, double(H)}, {{0, hex(0x8a5200)}, {1, hex(0xfff0a0)}});
    cairo_stroke(cr);
    return img;
}

Image freeGoldLight() {
    // the light behind the treasure: it spins while the coins can be collected
    const int D = 110;
    Image img(D, D);
    Ctx cr(img);
    P c{D / 2.0, D / 2.0};
    // Rays and glow share the picture's middle, (55, 55), so turning the picture about that point
    // does not make the light wobble.
    burst(cr, c, 55, 12, hex(0xfff2a0, 0.85));
    glow(cr, c, 34, hex(0xffffff, 0.6));
    return img;
}

// The layers give the depth: the first coin pile lies behind, the bowl's body hides its lower
// part, the opening is laid over the body, and a second, smaller pile on top makes the coins seem
// to rise out of it.
Image freeGoldTreasure() {
    // a treasure bowl brimming with gold
    const int W = 70, H = 58;
    Image img(W, H);
    Ctx cr(img);
    drawCoinPile(cr, {W / 2.0, 26}, 56);
    cairo_move_to(cr, 6, 30);
    cairo_curve_to(cr, 8, 52, 20, 56, 35, 56);
    cairo_curve_to(cr, 50, 56, 62, 52, 64, 30);
    cairo_close_path(cr);
    linearSource(cr, {0, 30}, {0, 56},
                 {{0, hex(0xffe070)}, {0.5, hex(0xe09000)}, {1, hex(0x8a4a00)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0x5a2a00));
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 35, 30);
    // A unit circle scaled to 30 by 6 is the opening seen at a slant. It spans x 5 to 65, one
    // pixel beyond the body's upper corners at 6 and 64.
    cairo_scale(cr, 30, 6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    linearSource(cr, {0, 24}, {0, 36}, {{0, hex(0xfff6c0)}, {1, hex(0xd08000)}});
    cairo_fill(cr);
    drawCoinPile(cr, {W / 2.0, 20}, 44);
    const char* luck = tr("\xe7\xa6\x8f", "FREE");
    text(cr, luck, {35, 45}, fitSize(cr, luck, 14, Font::Cjk, 34), Font::Cjk, hex(0xff3020),
         hex(0xfff0a0), 1.2);
    return img;
}

// Both states use the same outline and line width and differ in colour alone, so one can replace
// the other without a visible shift.
Image star(bool lit) {
    Image img(22, 22);
    Ctx cr(img);
    starPath(cr, {11, 11.5}, 10, 4.4, 5);
    if (lit)
        linearSource(cr, {0, 1}, {0, 21},
                     {{0, hex(0xfffbd0)}, {0.5, hex(0xffd020)}, {1, hex(0xd07800)}});
    else
        linearSource(cr, {0, 1}, {0, 21}, {{0, hex(0x8a96a8)}, {1, hex(0x3a4658)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, lit ? hex(0x7a3a00) : hex(0x1a2230));
    cairo_stroke(cr);
    return img;
}

Image hand() {
    // a cartoon hand pointing left (the hint mirrors it to point right)
    const int W = 62, H = 46;
    Image img(W, H);
    Ctx cr(img);
    // The points run from the fingertip at x 4 along the top, over the bump at (34, 8), round the
    // wrist side at x 60 and back along the underside. Their order is the order of the outline, so
    // swapping two would make it cross itself.
    Poly p = spline({{4, 18},
                     {14, 15},
                     {30, 14},
                     {34, 8},
                     {44, 9},
                     {56, 14},
                     {60, 26},
                     {54, 38},
                     {40, 42},
                     {28, 40},
                     {22, 34},
                     {26, 29},
                     {20, 24},
                     {6, 24}},
                    true, 8);
    pathPoly(cr, p);
    linearSource(cr, {0, 6}, {0, 42}, {{0, hex(0xfff0e0)}, {1, hex(0xf0c0a0)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.2);
    setColor(cr, hex(0x7a4020));
    cairo_stroke(cr);
    // folded fingers
    cairo_set_line_width(cr, 1.6);
    // Three creases start at y 24, 30 and 36. Each move_to begins a new subpath, so the single
    // stroke after the loop draws them without joining them.
    for (int i = 0; i < 3; ++i) {
        double y = 24 + i * 6;
        cairo_move_to(cr, 30, y);
        cairo_curve_to(cr, 36, y - 1, 40, y + 1, 44, y + 2);
    }
    cairo_stroke(cr);
    // cuff
    roundRect(cr, 50, 12, 10, 28, 3);
    // The cuff is filled last to cover the hand's fill and outline between x 50 and 60. Its
    // gradient runs sideways, unlike the hand's.
    linearSource(cr, {50, 0}, {60, 0}, {{0, hex(0x4aa0ff)}, {1, hex(0x1a50b0)}});
    cairo_fill(cr);
    return img;
}

Image collectLabel() {
    return textImage("\xe9\xa2\x86\xe5\x8f\x96\xe9\x87\x91\xe5\xb8\x81", "Collect!", 18, Font::Cjk,
                     hex(0xffffff), hex(0xffd040), hex(0x7a2a00), 2, 6, 3);
}

Image moneyShortBg() {
    const int W = 132, H = 64;
    Image img(W, H);
    Ctx cr(img);
    glossyPanel(cr, 4, 6, W - 8, H - 12, 16, hex(0x2a6ab0), hex(0x0a2a58), hex(0xffd040), 2.5);
    drawCoinIcon(cr, {24, H / 2.0}, 14);
    // The play scene draws the countdown's digits over the top middle of the panel (from 40
    // to 80 across, down to 28): the label goes below them.
    const char* relief = tr("\xe6\x95\x91\xe6\xb5\x8e\xe9\x87\x91", "Free top-up");
    // A width of 84 around x 80 runs from 38 to 122, inside the panel's 4 to 128.
    text(cr, relief, {80, 42}, fitSize(cr, relief, 15, Font::Cjk, 84), Font::Cjk, hex(0xfff0b0),
         hex(0x402000), 1.2);
    return img;
}

// The paytable's small round "?" button of the top panel (a picture of its own, outside the
// atlases, so that the atlases stay as they were).
Image helpButton(bool pressed) {
    const int D = 40;
    // The button is made with an empty icon and the sign is drawn on the finished picture. It
    // therefore has to follow the pressed state itself, which it does by moving down one pixel.
    Image img = roundButton(D, Tone::Blue, Image(), pressed);
    Ctx cr(img);
    text(cr, "?", {D / 2.0, D / 2.0 + (pressed ? 1 : 0)}, 24, Font::Sans, hex(0xffffff),
         hex(0x063060), 2);
    return img;
}

Image taskBg() {
    // The game puts the fish at half the height and the two counters 55 and 25 above the
    // bottom: the title keeps to the strip above them.
    const int W = 200, H = 100;
    Image img(W, H);
    Ctx cr(img);
    glossyPanel(cr, 2, 2, W - 4, H - 6, 14, hex(0x2a70b8), hex(0x0a2a5a), hex(0xffd040), 3);
    // the fish window
    radialSource(cr, {42, 48}, 2, {42, 50}, 32, {{0, hex(0x6ad0ff)}, {1, hex(0x0a3a70)}});
    // The window's centre at y 50 is half of H, where the game puts the fish. The radius of 31
    // covers x 11 to 73.
    cairo_arc(cr, 42, 50, 31, 0, 2 * kPi);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0xffe080));
    cairo_stroke(cr);
    const char* task = tr("\xe6\x8d\x95\xe9\xb1\xbc\xe4\xbb\xbb\xe5\x8a\xa1", "Catch Task");
    // Measured from the top, the counters are at y 100 - 55 = 45 and 100 - 25 = 75, well below the
    // title at 14. Moving the title down would bring it closer to the first one.
    text(cr, task, {120, 14}, fitSize(cr, task, 13, Font::Cjk, 110), Font::Cjk, hex(0xfff0b0),
         hex(0x402000), 1);
    return img;
}

}  // namespace

// This and the two functions after it give other sources access to pictures whose drawing code is
// local to the unnamed namespace. Each call draws the picture anew, the same way as for the atlas.
Image scoreboardImage() {
    return scoreboard();
}
Image exchangeButtonImage(bool pressed) {
    return exchangeButton(pressed);
}
Image moneyShortImage() {
    return moneyShortBg();
}

// Draws each picture and adds it to the normalUi atlas under its file name. Names ending in _p
// take the pressed state, so the flag and the suffix of a pair have to agree.
void drawGameUi(Atlases& a) {
    Atlas& t = a.normalUi;
    t.add("ui_scoreboard.png", scoreboard());
    t.add("btn_cannon_minus.png", levelButton(false, false));
    t.add("btn_cannon_minus_p.png", levelButton(false, true));
    t.add("btn_cannon_plus.png", levelButton(true, false));
    t.add("btn_cannon_plus_p.png", levelButton(true, true));
    t.add("ui_power_bar.png", powerBar());
    t.add("ui_exp_panel.png", expPanel());
    t.add("ui_exp_bar.png", expBar());
    t.add("btn_prop_laser.png", propButton(drawLaserIcon, Tone::Blue, false));
    t.add("btn_prop_laser_p.png", propButton(drawLaserIcon, Tone::Blue, true));
    t.add("btn_prop_energy.png", propButton(drawEnergyIcon, Tone::Green, false));
    t.add("btn_prop_energy_p.png", propButton(drawEnergyIcon, Tone::Green, true));
    t.add("btn_prop_bait.png", propButton(drawFoodIcon, Tone::Orange, false));
    t.add("btn_prop_bait_p.png", propButton(drawFoodIcon, Tone::Orange, true));
    t.add("btn_prop_bomb.png", propButton(drawBombIcon, Tone::Red, false));
    t.add("btn_prop_bomb_p.png", propButton(drawBombIcon, Tone::Red, true));
    // The prop icons use the same drawing functions as the prop buttons, but under other names:
    // energy is prop_sandian, laser is prop_spread_shot and bait is prop_foods. A change to
    // drawFoodIcon thus shows in three pictures, the icon and both button states.
    t.add("prop_boom.png", iconImage(64, drawBombIcon));
    t.add("prop_sandian.png", iconImage(64, drawEnergyIcon));
    t.add("prop_spread_shot.png", iconImage(64, drawLaserIcon));
    t.add("prop_foods.png", iconImage(64, drawFoodIcon));
    {
        Image ex(64, 48);
        Ctx cr(ex);
        // Uses the same pair of wordings as exchangeButton, so the icon and the button show the
        // same voucher text.
        drawVoucherIcon(cr, {32, 24}, 28, tr("\xe8\xaf\x9d\xe8\xb4\xb9", "\xc2\xa5"));
        t.add("exchange_icon.png", ex);
    }
    t.add("bg_num.png", badge());
    t.add("btn_lottery.png", lotteryButton(false));
    t.add("btn_lottery_p.png", lotteryButton(true));
    t.add("btn_exchange_fare.png", exchangeButton(false));
    t.add("btn_exchange_fare_p.png", exchangeButton(true));
    t.add("ui_free_gold_panel.png", freeGoldPanel());
    t.add("btn_free_gold_light.png", freeGoldLight());
    t.add("ui_free_gold_treasure.png", freeGoldTreasure());
    // The number in the name tells the state: 1 is the unlit star, 2 the lit one.
    t.add("xing1.png", star(false));
    t.add("xing2.png", star(true));
    t.add("lingqujinbi.png", collectLabel());
    t.add("hand.png", hand());
    t.add("moneyshort_time_bg.png", moneyShortBg());
    t.add("task_bg.png", taskBg());
}

// Writes both states as PNG files under root/image. It takes no Atlases, so it can run
// independently of drawGameUi.
void drawHelpButton(const std::string& root) {
    writePng(helpButton(false), root + "/image/btn_help.png");
    writePng(helpButton(true), root + "/image/btn_help_p.png");
}

}  // namespace ag
