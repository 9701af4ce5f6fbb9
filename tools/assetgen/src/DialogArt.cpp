// Dialog pictures: the Dialog atlas (award, tips, good job, quit, toast, login), the
// Lottery atlas (board, slots, lights), exchangeFare (voucher dialog) and payDialog
// (the message dialog).

#include "Art.h"
#include "UiKit.h"

namespace ag {

namespace {

// Draws img with its centre, not its corner, at (cx, cy). A 100 by 40 picture at scale 0.9 centred
// on (240, 166) starts at (195, 148).
void paste(cairo_t* cr, const Image& img, double cx, double cy, double scale = 1) {
    cairo_save(cr);
    cairo_translate(cr, cx - img.width() * scale / 2, cy - img.height() * scale / 2);
    // The move comes before the scaling, otherwise the offset would be scaled too. The source is
    // set after both, because cairo ties a source to the matrix in force when it is set.
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, img.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// getCoin and the pay_title frame share these three, so a change here recolours both headings.
const Rgb kGold1 = hex(0xfffbd0), kGold2 = hex(0xffb800), kBrown = hex(0x6a2a00);

// ---- award, tips, good job ------------------------------------------------------------

Image popupBg() {
    const int W = 460, H = 320;
    Image img(W, H);
    Ctx cr(img);
    P c{W / 2.0, H / 2.0};
    burst(cr, c, 200, 18, hex(0xfff0a0, 0.65));
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, 200, 125);
    // A unit circle under a 200 by 125 scale becomes an ellipse from x = 30 to 430 and y = 35 to
    // 285.
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The scale is undone before the rim is stroked. The path keeps its stretched shape, but a pen
    // used under that scale would be stretched as well, and 6 units would become 1200 by 750.
    cairo_restore(cr);
    // The gradient is round while the shape is flat: at the top and bottom it gets to 125 / 200 =
    // 0.625 of the way, so the darkest stop shows at the left and right ends.
    radialSource(cr, c, 10, c, 200,
                 {{0, hex(0x2a8ad8, 0.95)}, {0.75, hex(0x0c3a7a, 0.95)}, {1, hex(0x061a40, 0.9)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    linearSource(cr, {0, 30}, {0, H - 30.0},
                 {{0, hex(0xfff6c0)}, {0.5, hex(0xe0a020)}, {1, hex(0x8a5200)}});
    cairo_stroke(cr);
    Rng rng(21);
    for (int i = 0; i < 14; ++i) {
        setColor(cr, {1, 1, 0.85, rng.uniform(0.5, 0.95)});
        starPath(cr, {rng.uniform(40, W - 40.0), rng.uniform(20, H - 20.0)}, rng.uniform(4, 9), 1.5,
                 4, 0);
        cairo_fill(cr);
    }
    return img;
}

Image goodJob() {
    const int W = 320, H = 120;
    Image img(W, H);
    Ctx cr(img);
    burst(cr, {W / 2.0, H / 2.0}, 150, 14, hex(0xffe070, 0.4));
    const char* cheer = tr("GOOD JOB!", "NICE CATCH!");
    // The shadow and the letters use one fitted size so that they line up. The limit of W - 24
    // leaves 12 units on both sides for the outline and the shifted shadow.
    const double size = fitSize(cr, cheer, 52, Font::Sans, W - 24);
    // The shadow goes first, 3 right and 4 down, so that the letters drawn next cover it except
    // along its lower right edge.
    text(cr, cheer, {W / 2.0 + 3, H / 2.0 + 4}, size, Font::Sans, {0, 0, 0, 0.4}, {0, 0, 0, 0.3},
         5);
    text(cr, cheer, {W / 2.0, H / 2.0}, size, Font::Sans, hex(0xffffff), hex(0xb03000), 5, true,
         hex(0xffc020));
    setColor(cr, {1, 1, 1, 0.95});
    starPath(cr, {28, 26}, 12, 3, 4, 0);
    starPath(cr, {W - 26.0, H - 30.0}, 10, 2.5, 4, 0);
    cairo_fill(cr);
    return img;
}

// Painted from back to front: glow, chest body, metal bands, coins, lid, more coins, lock.
// Changing the order would put the lid over the front coins or hide the lock.
Image awardGolden() {
    const int W = 200, H = 130;
    Image img(W, H);
    Ctx cr(img);
    glow(cr, {W / 2.0, H * 0.55}, 100, hex(0xfff0a0, 0.5));
    // an open treasure chest full of coins
    double x = 40, y = 58, w = 120, h = 58;
    glossyPanel(cr, x, y, w, h, 8, hex(0xc06a20), hex(0x6a3008), hex(0x3a1800), 2);
    // Both bands are 8 wide and 14 from their side of the chest: they start at x = 54 and x = 138,
    // and the second ends at 146 of 160.
    for (double bx : {x + 14, x + w - 22}) {
        cairo_rectangle(cr, bx, y, 8, h);
        linearSource(cr, {bx, 0}, {bx + 8, 0}, {{0, hex(0xffe080)}, {1, hex(0xa06000)}});
        cairo_fill(cr);
    }
    drawCoinPile(cr, {W / 2.0, y - 6}, 130);
    // lid, tilted back
    cairo_move_to(cr, x - 4, y - 24);
    // The lid is a trapezoid, 128 wide at its lower edge (y = 34) and 108 wide at its upper edge
    // (y = 6). The narrower far edge makes it look tilted back.
    cairo_line_to(cr, x + w + 4, y - 24);
    cairo_line_to(cr, x + w - 6, y - 52);
    cairo_line_to(cr, x + 6, y - 52);
    cairo_close_path(cr);
    linearSource(cr, {0, y - 52}, {0, y - 24}, {{0, hex(0x8a4a10)}, {1, hex(0xd07a28)}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x3a1800));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // This narrower pile comes after the lid, so it lies in front of it, while the first pile lies
    // behind.
    drawCoinPile(cr, {W / 2.0, y + 4}, 110);
    // lock
    glossyPanel(cr, W / 2.0 - 10, y + 12, 20, 20, 4, hex(0xfff0a0), hex(0xc08000), hex(0x603000),
                1.5);
    return img;
}

// The award shows the chest 52 units below this headline's centre, so the ribbon sits in the
// top of a taller, otherwise empty frame, clear of the chest.
Image taskFinish() {
    const int W = 340, H = 230;
    Image img(W, H);
    Ctx cr(img);
    // The middle of the picture is at y = 115, so a ribbon centred on 45 sits 70 units above it.
    // With its height of 90 it takes rows 0 to 90 and leaves 140 rows empty.
    paste(cr,
          ribbon(W, 90, tr("\xe4\xbb\xbb\xe5\x8a\xa1\xe5\xae\x8c\xe6\x88\x90", "TASK COMPLETE"), 40,
                 hex(0xd02818)),
          W / 2.0, 45);
    return img;
}

// textImage gets both wordings and no width or height, so tr and fitSize are not called here.
Image getCoin() {
    return textImage("\xe8\x8e\xb7\xe5\xbe\x97\xe9\x87\x91\xe5\xb8\x81", "COINS!", 40, Font::Cjk,
                     kGold1, kGold2, kBrown, 3.5);
}

Image fishMatrixTitle() {
    const int W = 460, H = 120;
    Image img(W, H);
    Ctx cr(img);
    burst(cr, {W / 2.0, H / 2.0}, 220, 16, hex(0x80e0ff, 0.35));
    const char* title = tr("\xe9\xb1\xbc\xe9\x98\xb5\xe6\x9d\xa5\xe8\xa2\xad", "FISH TIDE!");
    // The two wordings differ in length but share one frame size, so the text is fitted to 430 of
    // the 460 units, which leaves 15 on both sides for outline and shadow.
    const double size = fitSize(cr, title, 76, Font::Cjk, W - 30);
    text(cr, title, {W / 2.0 + 3, H / 2.0 + 4}, size, Font::Cjk, {0, 0, 0, 0.45}, {0, 0, 0, 0.3},
         6);
    text(cr, title, {W / 2.0, H / 2.0}, size, Font::Cjk, hex(0xffffff), hex(0x0a3a8a), 6, true,
         hex(0x80e0ff));
    return img;
}

Image fishMatrixTips() {
    const int W = 500, H = 56;
    Image img(W, H);
    Ctx cr(img);
    // The panel runs from y = 4 to 50, with its middle at 27. The text is therefore centred at H /
    // 2 - 2 = 26 and not at the middle of the image, 28.
    glossyPanel(cr, 4, 4, W - 8, H - 10, 22, hex(0x1a6ab0, 0.9), hex(0x08285a, 0.9), hex(0x80e0ff),
                2);
    const char* tips =
        tr("\xe5\xa4\xa7\xe6\x89\xb9\xe9\xb1\xbc\xe7\xbe\xa4\xe6\x9d\xa5\xe4\xba\x86\xef\xbc\x8c"
           "\xe5\xbf\xab\xe6\x8d\x95\xe8\x8e\xb7\xe5\xae\x83\xe4\xbb\xac\xef\xbc\x81",
           "A huge school is coming. Catch them all!");
    text(cr, tips, {W / 2.0, H / 2.0 - 2}, fitSize(cr, tips, 26, Font::Cjk, W - 50), Font::Cjk,
         hex(0xffffff), hex(0x062050), 2, true, hex(0xfff0a0));
    return img;
}

Image finger() {
    const int W = 64, H = 76;
    Image img(W, H);
    Ctx cr(img);
    // index finger pointing up, the hand below
    Poly p = spline({{26, 4},
                     {34, 4},
                     {36, 30},
                     {50, 30},
                     {58, 38},
                     {58, 60},
                     {48, 72},
                     {24, 72},
                     {12, 58},
                     {8, 44},
                     {16, 40},
                     {24, 46},
                     {24, 10}},
                    true, 8);
    // The outline's top two points, at x = 26 and x = 34, form the fingertip, so the finger points
    // at roughly (30, 4), slightly left of the image's middle.
    pathPoly(cr, p);
    linearSource(cr, {0, 0}, {double(W), 0}, {{0, hex(0xfff0e0)}, {1, hex(0xf0c0a0)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.2);
    setColor(cr, hex(0x7a4020));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 2; ++i) {
        // Two short creases at x = 36 and x = 44 part the folded fingers. Both go into one path
        // that is stroked once after the loop.
        cairo_move_to(cr, 36 + i * 8, 32);
        cairo_line_to(cr, 36 + i * 8, 44);
    }
    cairo_stroke(cr);
    setColor(cr, {1, 1, 1, 0.7});
    cairo_arc(cr, 30, 9, 3, 0, 2 * kPi);
    cairo_fill(cr);
    return img;
}

// The arc along which the guide's finger swings (drawn at scale 2 by the tips layer).
Image fingerPath() {
    const int W = 400, H = 130;
    Image img(W, H);
    Ctx cr(img);
    // layer coordinates X in [-400, 400], Y in [20, 280] (centre 150, y up)
    auto F = [](double X, double Y) { return P{(X + 400) / 2, (280 - Y) / 2}; };
    // The layer is drawn at half size, so the ends at (-380, 100) and (380, 100) land on (10, 90)
    // and (390, 90). The control point at (200, -110) lies far above the image because a curve
    // only leans towards it: the arc peaks at about y = 1, near x = 207.
    auto curve = [&](double sx) {
        P a = F(-380 * sx, 100), c1 = F(-380 * sx, 100), c2 = F(0, 500), b = F(380 * sx, 100);
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, b.x, b.y);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    curve(1);
    cairo_set_line_width(cr, 12);
    setColor(cr, hex(0x80e0ff, 0.25));
    cairo_stroke(cr);
    // Stroking clears the path, so the arc is built again for the dashed line that goes over the
    // wide, faint one.
    curve(1);
    // Round caps add half the line width at both ends, so a dash of 8 looks 12 long and the gap of
    // 10 looks 6.
    double dash[] = {8, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 4);
    setColor(cr, hex(0xffffff, 0.9));
    cairo_stroke(cr);
    // A dash pattern stays set on the context, so it is cleared here or later strokes would come
    // out broken too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // One arrowhead near both ends of the arc, mirrored by s. For s = 1 the tip is at (385, 84),
    // with the other corners at (371, 72) and (383, 68); for s = -1 the tip is at (15, 84).
    for (int s = -1; s <= 1; s += 2) {
        P t = F(s * 370, 112);
        cairo_move_to(cr, t.x, t.y);
        cairo_line_to(cr, t.x - s * 14, t.y - 12);
        cairo_line_to(cr, t.x - s * 2, t.y - 16);
        cairo_close_path(cr);
        setColor(cr, hex(0xffffff, 0.95));
        cairo_fill(cr);
    }
    const char* hint =
        tr("\xe6\xbb\x91\xe5\x8a\xa8\xe6\x89\x8b\xe6\x8c\x87\xef\xbc\x8c\xe6\x8c\xa5\xe5\x8a\xa8"
           "\xe6\xbf\x80\xe5\x85\x89",
           "Drag to sweep the laser");
    text(cr, hint, {W / 2.0, 108}, fitSize(cr, hint, 17, Font::Cjk, 230), Font::Cjk, hex(0xffffff),
         hex(0x063060), 1.6);
    return img;
}

// ---- quit, toast ------------------------------------------------------------------------

Image quitBg() {
    const int W = 480, H = 300;
    Image img =
        panelImage(W, H, tr("\xe9\x80\x80\xe5\x87\xba\xe6\xb8\xb8\xe6\x88\x8f", "Quit Game"), 28);
    // Drawing goes on over the finished panel. The quit and continue buttons are frames of their
    // own because they need a pressed picture, so they are not painted here.
    Ctx cr(img);
    const char* question =
        tr("\xe7\xa1\xae\xe5\xae\x9a\xe8\xa6\x81\xe7\xa6\xbb\xe5\xbc\x80\xe6\xb8\x94\xe5\x9c\xba"
           "\xe5\x90\x97\xef\xbc\x9f",
           "Leave the fishing grounds?");
    text(cr, question, {W / 2.0, 118}, fitSize(cr, question, 28, Font::Cjk, W - 60), Font::Cjk,
         hex(0xffffff), hex(0x041a40), 2);
    // a sad little fish
    Image f = fishImage(0, 0, false);
    paste(cr, f, W / 2.0, 166, 0.9);
    return img;
}

Image toastBg() {
    const int W = 440, H = 210;
    Image img(W, H);
    Ctx cr(img);
    drawPanel(cr, 0, 0, W, H, 20);
    // a small title tab: "notice"
    glossyPanel(cr, W / 2.0 - 60, 10, 120, 34, 16, hex(0xff8a50), hex(0xc02a10), hex(0xfff0a0), 2);
    // The tab spans x = 160 to 280 and y = 10 to 44, so its middle is (220, 27). The word is
    // fitted to 100 of its 120 units.
    const char* notice = tr("\xe6\x8f\x90\xe7\xa4\xba", "Notice");
    text(cr, notice, {W / 2.0, 27}, fitSize(cr, notice, 20, Font::Cjk, 100), Font::Cjk,
         hex(0xffffff), hex(0x6a0a00), 1.6);
    return img;
}

// ---- login ---------------------------------------------------------------------------------

void dayCardBase(cairo_t* cr, int W, int H, int day, bool claimed) {
    // The grey colours for a claimed day are the ones claimedCard uses; change them in both places
    // or the two looks drift apart.
    glossyPanel(cr, 2, 2, W - 4, H - 6, 12, claimed ? hex(0x8090a0) : hex(0x3a9ae8),
                claimed ? hex(0x404a58) : hex(0x0c3a80), claimed ? hex(0xc0c8d0) : hex(0xffd040),
                3);
    char buf[64];
    // Both wordings must keep exactly one %d, since the text picked by tr is the format string. A
    // result longer than 63 bytes would be cut off.
    std::snprintf(buf, sizeof buf, tr("\xe7\xac\xac%d\xe5\xa4\xa9", "Day %d"), day);
    roundRect(cr, 8, 6, W - 16, 24, 8);
    setColor(cr, claimed ? hex(0x2a3440, 0.8) : hex(0x06204a, 0.8));
    cairo_fill(cr);
    text(cr, buf, {W / 2.0, 18}, 16, Font::Cjk, hex(0xffffff), hex(0x000000), 1.2, true,
         hex(0xffe070));
}

// Takes the day counted from 0, so day 0 prints "Day 1". It must stay within 0 to 6: the switch
// has a default, but labels has seven entries and is indexed directly.
Image dayCard(int day) {
    const int W = 92, H = 118;
    Image img(W, H);
    Ctx cr(img);
    dayCardBase(cr, W, H, day + 1, false);
    // The literals are split after the multiplication sign because a hex escape takes in any hex
    // digits that follow: \x97 joined to 2 would be read as one escape. The labels in slotPicture
    // are split for the same reason.
    static const char* labels[7] = {"450",
                                    "600",
                                    "\xc3\x97"
                                    "2",
                                    "900",
                                    "\xc3\x97"
                                    "1",
                                    "\xc3\x97"
                                    "1",
                                    "\xc3\x97"
                                    "1"};
    P c{W / 2.0, 62};
    switch (day) {
        case 0:
            // The pile grows with the amount: 60 for 450 coins, 66 for 600 and 74 for 900.
            drawCoinPile(cr, c + P{0, 4}, 60);
            break;
        case 1:
            drawCoinPile(cr, c + P{0, 4}, 66);
            break;
        case 2:
            drawFoodIcon(cr, c, 24);
            break;
        case 3:
            drawCoinPile(cr, c + P{0, 4}, 74);
            break;
        case 4:
            drawEnergyIcon(cr, c, 24);
            break;
        case 5:
            drawBombIcon(cr, c + P{0, 3}, 24);
            break;
        default:
            drawLaserIcon(cr, c, 26);
            break;
    }
    text(cr, labels[day], {W / 2.0, 98}, 18, Font::Sans, hex(0xffffff), hex(0x4a2000), 2, true,
         hex(0xffd040));
    return img;
}

// Same size and panel box as a day card, so it can take the place of one without a shift.
Image claimedCard() {
    const int W = 92, H = 118;
    Image img(W, H);
    Ctx cr(img);
    glossyPanel(cr, 2, 2, W - 4, H - 6, 12, hex(0x8090a0), hex(0x404a58), hex(0xc0c8d0), 3);
    // a big check mark and "claimed"
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, 24, 56);
        cairo_line_to(cr, 40, 72);
        cairo_line_to(cr, 70, 38);
        cairo_set_line_width(cr, pass ? 7 : 12);
        setColor(cr, pass ? hex(0x60f060) : hex(0x104010));
        cairo_stroke(cr);
    }
    const char* claimed = tr("\xe5\xb7\xb2\xe9\xa2\x86\xe5\x8f\x96", "Claimed");
    text(cr, claimed, {W / 2.0, 96}, fitSize(cr, claimed, 18, Font::Cjk, W - 14), Font::Cjk,
         hex(0xffffff), hex(0x202830), 1.6);
    return img;
}

Image loginBg() {
    const int W = 780, H = 400;
    Image img =
        panelImage(W, H,
                   tr("\xe6\xaf\x8f\xe6\x97\xa5\xe7\x99\xbb\xe5\xbd\x95\xe5\xa5\x96\xe5\x8a\xb1",
                      "Daily Rewards"),
                   30);
    // The day cards, the claim button and the close button are separate frames, so the panel
    // carries nothing but its title and this line.
    Ctx cr(img);
    text(cr,
         tr("\xe8\xbf\x9e\xe7\xbb\xad\xe7\x99\xbb\xe5\xbd\x95\xe5\xa5\x96\xe5\x8a\xb1\xe6\x9b\xb4"
            "\xe4\xb8\xb0\xe5\x8e\x9a\xef\xbc\x81",
            "Come back every day for bigger rewards!"),
         {W / 2.0, 86}, 22, Font::Cjk, hex(0xfff0b0), hex(0x041a40), 1.6);
    return img;
}

// ---- lottery -----------------------------------------------------------------------------

Image lotteryBoard() {
    const int W = 640, H = 470;
    Image img(W, H);
    Ctx cr(img);
    // marquee frame with light sockets
    roundRect(cr, 4, 40, W - 8, H - 44, 30);
    setColor(cr, {0, 0, 0, 0.45});
    cairo_fill(cr);
    // The frame sits 6 higher than its shadow and ends at y = 462 against 466, so a strip of 4
    // shows below it.
    roundRect(cr, 0, 34, W - 4, H - 42, 30);
    linearSource(cr, {0, 34}, {0, double(H)},
                 {{0, hex(0xff6a4a)}, {0.5, hex(0xc01818)}, {1, hex(0x6a0808)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    linearSource(cr, {0, 34}, {0, double(H)}, {{0, hex(0xfff6c0)}, {1, hex(0xa06000)}});
    cairo_stroke(cr);
    // sockets (unlit bulbs) all round; the lit ones are the "Node_On" children
    for (int i = 0; i < 36; ++i) {
        P p;
        // The sockets sit on a rectangle of 596 by 392 with a perimeter of 1976, so they are about
        // 54.9 apart. s is the distance walked clockwise from the top left corner, (22, 52). It
        // stays below the full perimeter, so the first socket is not drawn twice.
        double per = 2.0 * ((W - 44) + (H - 78));
        double s = per * i / 36;
        double w = W - 44, h = H - 78;
        // The four branches are the top, right, bottom and left sides. Socket 10 is at s = 548.9
        // and lands on (570.9, 52); socket 11 is at 603.8, which is 7.8 past the corner, and lands
        // on (618, 59.8).
        if (s < w)
            p = {22 + s, 52};
        else if (s < w + h)
            p = {22 + w, 52 + (s - w)};
        else if (s < 2 * w + h)
            p = {22 + w - (s - w - h), 52 + h};
        else
            p = {22, 52 + h - (s - 2 * w - h)};
        radialSource(cr, p + P{-1.5, -1.5}, 0.5, p, 6, {{0, hex(0xf8f0d8)}, {1, hex(0x8a6a40)}});
        cairo_arc(cr, p.x, p.y, 5.5, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // title plate
    Image title = ribbon(
        360, 80, tr("\xe5\xb9\xb8\xe8\xbf\x90\xe5\xa4\xa7\xe8\xbd\xac\xe7\x9b\x98", "LUCKY WHEEL"),
        36, hex(0xe89a10));
    // Pasted last because the plate, centred on the frame's top edge, has to cover the sockets
    // behind it.
    paste(cr, title, W / 2.0, 34);
    return img;
}

Image lotteryInner() {
    const int W = 560, H = 360;
    Image img(W, H);
    Ctx cr(img);
    roundRect(cr, 0, 0, W, H, 20);
    linearSource(cr, {0, 0}, {0, double(H)}, {{0, hex(0x1a5aa0)}, {1, hex(0x06204a)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, hex(0xffd040));
    cairo_stroke(cr);
    // slot wells: 4 top, 1 right, 4 bottom, 1 left (clockwise from top left)
    for (int i = 0; i < 10; ++i) {
        double x, y;
        // Wells 0 to 3 go right along y = 60, well 4 is at (490, 180), wells 5 to 8 go back left
        // along y = 300 and well 9 is at (70, 180).
        if (i < 4)
            x = 70 + i * 140, y = 60;
        else if (i == 4)
            x = 490, y = 180;
        else if (i < 9)
            x = 490 - (i - 5) * 140, y = 300;
        else
            x = 70, y = 180;
        // A well is 104 by 92 around its centre, so a slot picture of 96 by 84 leaves a margin of
        // 4 on all sides.
        roundRect(cr, x - 52, y - 46, 104, 92, 14);
        setColor(cr, hex(0x000000, 0.35));
        cairo_fill(cr);
    }
    return img;
}

// The case numbers follow the slots name list in drawDialogs: case 3 is the bomb saved as
// lottery_bumb, and slot 9 falls to the default, 500 coins. Reordering one without the other would
// save a prize under the wrong name.
Image slotPicture(int slot) {
    const int W = 96, H = 84;
    Image img(W, H);
    Ctx cr(img);
    glossyPanel(cr, 2, 2, W - 4, H - 6, 12, hex(0xfff6d8), hex(0xe8c88a), hex(0xb07820), 2.5);
    P c{W / 2.0, 34};
    std::string label;
    switch (slot) {
        case 0:
            drawVoucherIcon(cr, c, 30,
                            tr("2\xe5\x85\x83",
                               "\xc2\xa5"
                               "2"));
            label = tr("2\xe5\x85\x83\xe8\xaf\x9d\xe8\xb4\xb9",
                       "\xc2\xa5"
                       "2 Credit");
            break;
        case 1:
            drawFoodIcon(cr, c, 24);
            label =
                tr("\xe9\xb1\xbc\xe9\xa5\xb5\xc3\x97"
                   "1",
                   "Bait \xc3\x97"
                   "1");
            break;
        case 2:
            drawVoucherIcon(cr, c, 30,
                            tr("5\xe5\x85\x83",
                               "\xc2\xa5"
                               "5"));
            label = tr("5\xe5\x85\x83\xe8\xaf\x9d\xe8\xb4\xb9",
                       "\xc2\xa5"
                       "5 Credit");
            break;
        case 3:
            drawBombIcon(cr, c + P{0, 2}, 22);
            label =
                tr("\xe7\x82\xb8\xe5\xbc\xb9\xc3\x97"
                   "1",
                   "Bomb \xc3\x97"
                   "1");
            break;
        case 4:
            drawGiftIcon(cr, c + P{0, 4}, 24);
            label = tr("\xe8\xb0\xa2\xe8\xb0\xa2\xe5\x8f\x82\xe4\xb8\x8e", "Try Again");
            break;
        case 5:
            drawVoucherIcon(cr, c, 30,
                            tr("10\xe5\x85\x83",
                               "\xc2\xa5"
                               "10"));
            label = tr("10\xe5\x85\x83\xe8\xaf\x9d\xe8\xb4\xb9",
                       "\xc2\xa5"
                       "10 Credit");
            break;
        case 6:
            drawCoinPile(cr, c + P{0, 4}, 70);
            label = tr("2000\xe9\x87\x91\xe5\xb8\x81", "2000 Coins");
            break;
        case 7:
            drawVoucherIcon(cr, c, 30,
                            tr("1\xe5\x85\x83",
                               "\xc2\xa5"
                               "1"));
            label = tr("1\xe5\x85\x83\xe8\xaf\x9d\xe8\xb4\xb9",
                       "\xc2\xa5"
                       "1 Credit");
            break;
        case 8:
            drawLaserIcon(cr, c, 24);
            label =
                tr("\xe6\xbf\x80\xe5\x85\x89\xc3\x97"
                   "1",
                   "Laser \xc3\x97"
                   "1");
            break;
        default:
            drawCoinPile(cr, c + P{0, 4}, 58);
            label = tr("500\xe9\x87\x91\xe5\xb8\x81", "500 Coins");
            break;
    }
    text(cr, label, {W / 2.0, 66}, fitSize(cr, label, 14, Font::Cjk, W - 10), Font::Cjk,
         hex(0x8a2a00), hex(0xffffff), 1.5);
    return img;
}

// At 112 by 100 it is 16 larger than a slot picture both ways, so when centred on one it reaches 8
// beyond every side. A wide faint line under a thin bright one gives the glow.
Image slotHighlight() {
    const int W = 112, H = 100;
    Image img(W, H);
    Ctx cr(img);
    roundRect(cr, 4, 4, W - 8, H - 8, 16);
    cairo_set_line_width(cr, 10);
    setColor(cr, hex(0xfff080, 0.35));
    cairo_stroke(cr);
    roundRect(cr, 5, 5, W - 10, H - 10, 15);
    cairo_set_line_width(cr, 4.5);
    linearSource(cr, {0, 0}, {double(W), double(H)},
                 {{0, hex(0xffffff)}, {0.5, hex(0xffe040)}, {1, hex(0xff8a00)}});
    cairo_stroke(cr);
    // The stars sit 8 in from the sides, as far as their own size of 8, so their points just reach
    // the image edge.
    for (P p : {P{8, 8}, P{W - 8.0, 8}, P{8, H - 8.0}, P{W - 8.0, H - 8.0}}) {
        setColor(cr, hex(0xffffff));
        starPath(cr, p, 8, 2, 4, 0);
        cairo_fill(cr);
    }
    return img;
}

// The bulb has the same radius, 5.5, as a socket in lotteryBoard, so it covers one exactly when
// centred on it. The glow fills the rest of the 20 by 20 picture.
Image lightOn() {
    Image img(20, 20);
    Ctx cr(img);
    glow(cr, {10, 10}, 10, hex(0xfff080, 0.9));
    radialSource(cr, {9, 9}, 0.5, {10, 10}, 6, {{0, hex(0xffffff)}, {1, hex(0xffd020)}});
    cairo_arc(cr, 10, 10, 5.5, 0, 2 * kPi);
    cairo_fill(cr);
    return img;
}

Image startButton(bool pressed, bool disabled) {
    const int W = 190, H = 96;
    Image img(W, H);
    Ctx cr(img);
    Tone t = disabled ? Tone::Grey : Tone::Gold;
    // The button is made without words because it needs two lines of different sizes, which are
    // drawn below. It is 80 high in a picture of 96, so 8 units stay free above and below.
    Image b = buttonImage(W, H - 16, "", t, 10, pressed);
    paste(cr, b, W / 2.0, H / 2.0);
    // Both lines move down by 2 when pressed, to go with the pressed button: the upper one from y
    // = 42 to 44, the lower one from 70 to 72. The disabled state changes the colours but not the
    // positions.
    text(cr, tr("\xe5\xbc\x80\xe5\xa7\x8b", "SPIN"), {W / 2.0, H / 2.0 - 6 + (pressed ? 2 : 0)}, 34,
         Font::Cjk, hex(0xffffff), disabled ? hex(0x303840) : hex(0xa03000), 3, true,
         disabled ? hex(0xd0d0d0) : hex(0xfff0a0));
    text(cr, tr("\xe6\x8a\xbd\xe5\xa5\x96", "Try your luck"),
         {W / 2.0, H / 2.0 + 22 + (pressed ? 2 : 0)}, 16, Font::Cjk, hex(0xffffff),
         disabled ? hex(0x303840) : hex(0xa03000), 1.5);
    return img;
}

// ---- exchange ------------------------------------------------------------------------------

Image exchangeBg() {
    const int W = 620, H = 420;
    Image img = panelImage(
        W, H, tr("\xe8\xaf\x9d\xe8\xb4\xb9\xe5\x85\x91\xe6\x8d\xa2", "Phone Credit"), 30);
    // The labels become part of the picture at fixed points, so moving a row in the layout means
    // moving its label here as well.
    Ctx cr(img);
    // labels of the rows (the layout puts the buttons and the input box beside them)
    text(cr,
         tr("\xe6\x88\x91\xe7\x9a\x84\xe8\xaf\x9d\xe8\xb4\xb9\xe5\x88\xb8\xef\xbc\x9a",
            "My vouchers:"),
         {150, 88}, 22, Font::Cjk, hex(0xfff0b0), hex(0x041a40), 1.6);
    text(cr, tr("\xe9\x80\x89\xe6\x8b\xa9\xe9\x9d\xa2\xe9\xa2\x9d\xef\xbc\x9a", "Amount:"),
         {110, 166}, 22, Font::Cjk, hex(0xfff0b0), hex(0x041a40), 1.6);
    text(cr, tr("\xe6\x89\x8b\xe6\x9c\xba\xe5\x8f\xb7\xef\xbc\x9a", "Phone no.:"), {110, 272}, 22,
         Font::Cjk, hex(0xfff0b0), hex(0x041a40), 1.6);
    return img;
}

Image inputBg() {
    const int W = 60, H = 40;
    Image img(W, H);
    Ctx cr(img);
    roundRect(cr, 1, 1, W - 2, H - 2, 10);
    // The blue-grey at the top turns white within the first 8 of 40 units, a thin inner shadow
    // that makes the box look sunk in.
    linearSource(cr, {0, 0}, {0, double(H)},
                 {{0, hex(0xdde6f0)}, {0.2, hex(0xffffff)}, {1, hex(0xf4f8fc)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0x2a6ab0));
    cairo_stroke(cr);
    return img;
}

Image fareCard(const std::string& amount, const std::string& cost) {
    const int W = 130, H = 76;
    Image img(W, H);
    Ctx cr(img);
    glossyPanel(cr, 2, 2, W - 4, H - 6, 12, hex(0xff8a6a), hex(0xc01830), hex(0xffe080), 2.5);
    // Both lines are fitted to 114 of the 130 units, so that a longer wording gets smaller instead
    // of running over the border.
    text(cr, amount, {W / 2.0, 26}, fitSize(cr, amount, 26, Font::Cjk, W - 16), Font::Cjk,
         hex(0xffffff), hex(0x800010), 2, true, hex(0xffe080));
    text(cr, cost, {W / 2.0, 54}, fitSize(cr, cost, 13, Font::Cjk, W - 16), Font::Cjk,
         hex(0xfff0d0), hex(0x600010), 1);
    return img;
}

Image fareSelected() {
    const int W = 144, H = 90;
    Image img(W, H);
    Ctx cr(img);
    // The picture is 14 larger than a fare card both ways, so 7 units stick out on every side. The
    // line is 5 wide and centred 4 from the edge, so it covers 1.5 to 6.5 and stays clear of the
    // card.
    roundRect(cr, 4, 4, W - 8, H - 8, 16);
    cairo_set_line_width(cr, 5);
    setColor(cr, hex(0x60ff60));
    cairo_stroke(cr);
    P c{W - 14.0, 14};
    setColor(cr, hex(0x20a020));
    cairo_arc(cr, c.x, c.y, 11, 0, 2 * kPi);
    cairo_fill(cr);
    // The tick is drawn around the badge's centre c, so it moves along if the badge is moved.
    cairo_move_to(cr, c.x - 6, c.y);
    cairo_line_to(cr, c.x - 1, c.y + 5);
    cairo_line_to(cr, c.x + 6, c.y - 5);
    cairo_set_line_width(cr, 3);
    setColor(cr, hex(0xffffff));
    cairo_stroke(cr);
    return img;
}

// ---- message dialog (payDialog) -----------------------------------------------------------

Image payBg() {
    const int W = 540, H = 330;
    Image img =
        panelImage(W, H, tr("\xe5\x85\x8d\xe8\xb4\xb9\xe9\x87\x91\xe5\xb8\x81", "Free Coins"), 28);
    Ctx cr(img);
    // The "You won" heading, the goods picture, the tip and the buttons are separate frames of the
    // same atlas, so they can be shown or changed without redrawing this background.
    drawCoinPile(cr, {W / 2.0, 120}, 120);
    return img;
}

}  // namespace

// Fills four atlases: dialog, lottery, exchangeFare and payDialog. It draws and adds frames but
// does not pack or write them; that is left to Atlas::write. The frame names are what the plist
// lists, so renaming one here also changes the name it has to be looked up by.
void drawDialogs(Atlases& a) {
    Atlas& d = a.dialog;
    d.add("popup_bg.png", popupBg());
    d.add("goodjob.png", goodJob());
    d.add("award_golden.png", awardGolden());
    d.add("taskfinish.png", taskFinish());
    d.add("getcoin.png", getCoin());
    d.add("fishmatrix_title.png", fishMatrixTitle());
    d.add("fishmatrix_tips.png", fishMatrixTips());
    d.add("finger.png", finger());
    d.add("fingerPath.png", fingerPath());
    d.add("quit_bg.png", quitBg());
    // The normal and the pressed picture of a button are made with the same size, text and tone,
    // and differ in the final flag alone. Keep the sizes equal, or the button would jump when the
    // two are swapped.
    d.add("btn_quit.png",
          buttonImage(170, 62, tr("\xe9\x80\x80\xe5\x87\xba", "Quit"), Tone::Red, 26));
    d.add("btn_quit_p.png",
          buttonImage(170, 62, tr("\xe9\x80\x80\xe5\x87\xba", "Quit"), Tone::Red, 26, true));
    d.add(
        "btn_continue.png",
        buttonImage(170, 62, tr("\xe7\xbb\xa7\xe7\xbb\xad\xe6\xb8\xb8\xe6\x88\x8f", "Keep Playing"),
                    Tone::Green, 26));
    d.add(
        "btn_continue_p.png",
        buttonImage(170, 62, tr("\xe7\xbb\xa7\xe7\xbb\xad\xe6\xb8\xb8\xe6\x88\x8f", "Keep Playing"),
                    Tone::Green, 26, true));
    d.add("toast_bg.png", toastBg());
    d.add("btn_toast_confirm.png",
          buttonImage(150, 56, tr("\xe7\xa1\xae\xe5\xae\x9a", "OK"), Tone::Blue, 24));
    d.add("btn_toast_confirm_p.png",
          buttonImage(150, 56, tr("\xe7\xa1\xae\xe5\xae\x9a", "OK"), Tone::Blue, 24, true));
    d.add("login_bg.png", loginBg());
    // File names count from 1 while dayCard counts from 0: login_day_1.png holds dayCard(0), which
    // prints "Day 1".
    for (int i = 0; i < 7; ++i)
        d.add("login_day_" + std::to_string(i + 1) + ".png", dayCard(i));
    d.add("getBg.png", claimedCard());
    d.add("btn_login_get.png",
          buttonImage(190, 64, tr("\xe9\xa2\x86\xe5\x8f\x96", "Claim"), Tone::Gold, 30));
    d.add("btn_login_get_p.png",
          buttonImage(190, 64, tr("\xe9\xa2\x86\xe5\x8f\x96", "Claim"), Tone::Gold, 30, true));
    d.add("btn_login_close.png", closeButton(52));
    d.add("btn_login_close_p.png", closeButton(52, true));

    Atlas& l = a.lottery;
    l.add("lottery_board.png", lotteryBoard());
    l.add("lottery_inner.png", lotteryInner());
    // The position in this list is the number passed to slotPicture, so the order has to follow
    // its cases. The spelling of the names matters as well, since they become the frame names.
    static const char* slots[10] = {"lottery_2_yuan",      "lottery_food",   "lottery_5_yuan",
                                    "lottery_bumb",        "lottery_gift",   "lottery_10_yuan",
                                    "lottery_2000_golden", "lottery_1_yuan", "lottery_laser",
                                    "lottery_500_golden"};
    for (int i = 0; i < 10; ++i)
        l.add(std::string(slots[i]) + ".png", slotPicture(i));
    l.add("lottery_selected.png", slotHighlight());
    l.add("lottery_light_on.png", lightOn());
    // Three states: normal, pressed (_p) and disabled (_d). Pressed and disabled are not asked for
    // together.
    l.add("btn_lottery_start.png", startButton(false, false));
    l.add("btn_lottery_start_p.png", startButton(true, false));
    l.add("btn_lottery_start_d.png", startButton(false, true));
    l.add(
        "btn_tariffe.png",
        buttonImage(170, 54, tr("\xe8\xaf\x9d\xe8\xb4\xb9\xe5\x85\x91\xe6\x8d\xa2", "Phone Credit"),
                    Tone::Purple, 22));
    l.add(
        "btn_tariffe_p.png",
        buttonImage(170, 54, tr("\xe8\xaf\x9d\xe8\xb4\xb9\xe5\x85\x91\xe6\x8d\xa2", "Phone Credit"),
                    Tone::Purple, 22, true));

    Atlas& e = a.exchangeFare;
    e.add("exchange_bg.png", exchangeBg());
    e.add("exchange_phonenum_input_bg.png", inputBg());
    // The amount and the price are separate texts that nothing checks against each other. A card
    // of 20 costs 20 vouchers, and the same one-to-one rate holds for 50 and 100, so change both
    // together.
    e.add("exchange_fare_20.png",
          fareCard(tr("20\xe5\x85\x83",
                      "\xc2\xa5"
                      "20"),
                   tr("20\xe5\xbc\xa0\xe8\xaf\x9d\xe8\xb4\xb9\xe5\x88\xb8", "for 20 vouchers")));
    e.add("exchange_fare_50.png",
          fareCard(tr("50\xe5\x85\x83",
                      "\xc2\xa5"
                      "50"),
                   tr("50\xe5\xbc\xa0\xe8\xaf\x9d\xe8\xb4\xb9\xe5\x88\xb8", "for 50 vouchers")));
    e.add("exchange_fare_100.png",
          fareCard(tr("100\xe5\x85\x83",
                      "\xc2\xa5"
                      "100"),
                   tr("100\xe5\xbc\xa0\xe8\xaf\x9d\xe8\xb4\xb9\xe5\x88\xb8", "for 100 vouchers")));
    e.add("exchange_fare_selected.png", fareSelected());
    e.add("btn_exchange_confirm.png",
          buttonImage(200, 64, tr("\xe7\xa1\xae\xe8\xae\xa4\xe5\x85\x91\xe6\x8d\xa2", "Exchange"),
                      Tone::Green, 26));
    e.add("btn_exchange_confirm_p.png",
          buttonImage(200, 64, tr("\xe7\xa1\xae\xe8\xae\xa4\xe5\x85\x91\xe6\x8d\xa2", "Exchange"),
                      Tone::Green, 26, true));
    e.add("btn_exchange_close.png", closeButton(52));
    e.add("btn_exchange_close_p.png", closeButton(52, true));

    Atlas& p = a.payDialog;
    p.add("pay_dialog_bg.png", payBg());
    p.add("pay_btn_close.png", closeButton(52));
    p.add("pay_btn_close_p.png", closeButton(52, true));
    p.add("pay_btn_sure.png",
          buttonImage(170, 60, tr("\xe7\xa1\xae\xe5\xae\x9a", "OK"), Tone::Blue, 26));
    p.add("pay_btn_sure_p.png",
          buttonImage(170, 60, tr("\xe7\xa1\xae\xe5\xae\x9a", "OK"), Tone::Blue, 26, true));
    p.add("pay_btn_confirm.png",
          buttonImage(170, 60, tr("\xe9\xa2\x86\xe5\x8f\x96", "Claim"), Tone::Gold, 26));
    p.add("pay_btn_confirm_p.png",
          buttonImage(170, 60, tr("\xe9\xa2\x86\xe5\x8f\x96", "Claim"), Tone::Gold, 26, true));
    {
        Image g(90, 90);
        Ctx cr(g);
        // A pile 80 wide in a square of 90 leaves about 5 units at the sides; its centre is 3
        // below the middle of the picture.
        drawCoinPile(cr, {45, 48}, 80);
        p.add("pay_goods.png", g);
    }
    // Uses the same gold and brown as getCoin, with a thinner outline of 2.5 to suit the smaller
    // letters (30 against 40).
    p.add("pay_title.png", textImage("\xe6\x81\xad\xe5\x96\x9c\xe8\x8e\xb7\xe5\xbe\x97", "You won",
                                     30, Font::Cjk, kGold1, kGold2, kBrown, 2.5));
    p.add(
        "pay_tip.png",
        textImage("\xe7\x82\xb9\xe5\x87\xbb\xe9\xa2\x86\xe5\x8f\x96\xe5\xa5\x96\xe5\x8a\xb1",
                  "Tap to claim", 18, Font::Cjk, hex(0xffffff), hex(0xd0e8ff), hex(0x062050), 1.5));
}

}  // namespace ag
