// Cannons, the laser barrel and its beam, bullets, nets, the energy ball, bombs and their
// explosion, the spinning coin and the bait pellets: all on Fish_Cannon_NormalUi.

#include "Art.h"
#include "UiKit.h"

namespace ag {

namespace {

// Level colours of the nine cannons: from plain bronze to glowing violet and gold.
struct CannonLook {
    // metal is the lit surface and dark its shaded sides. The alpha of glow is the strength of the
    // halo, and 0 means none.
    Rgb metal, dark, glow;
    double width;  // barrel width
    // Rings climb from the pivot in steps of 16 px. With four, the highest spans y 25 to 35; a
    // fifth would lie within the muzzle of the top level, which spans 8 to 22.
    int rings;
};
// Indexed by level from 0 to 8 without a check. The number of rows has to agree with the loop in
// drawWeapons, and cannon also counts on 8 as the top level.
const CannonLook kCannons[9] = {
    {hex(0xc8a060), hex(0x6a4a20), hex(0xffe0a0, 0.0), 28, 1},
    {hex(0x9ac0d8), hex(0x3a5a78), hex(0x9ae0ff, 0.2), 31, 1},
    {hex(0x70d090), hex(0x207040), hex(0x80ffb0, 0.3), 34, 2},
    {hex(0x60b0f0), hex(0x1a4a90), hex(0x80d0ff, 0.4), 37, 2},
    {hex(0xe07ad8), hex(0x702a80), hex(0xff90ff, 0.45), 40, 2},
    {hex(0xf07050), hex(0x802010), hex(0xffa080, 0.5), 43, 3},
    {hex(0xa080ff), hex(0x40209a), hex(0xc0a0ff, 0.6), 46, 3},
    {hex(0x40e0e0), hex(0x107070), hex(0x90ffff, 0.7), 49, 3},
    {hex(0xffd040), hex(0x905800), hex(0xfff0a0, 0.85), 52, 4},
};

// All cannon frames share one canvas so that the child "sp_fire2" and the muzzle fit every
// level: 100 x 150, pivot at 40 % of the height (the cannon sprite's anchor).
constexpr int kCanW = 110, kCanH = 160;

// Paints an upright tube as a four-sided shape, w0 wide at y0 and w1 wide at y1. cannon also uses
// it for the rings and the muzzle, as short tubes.
void metalBarrel(cairo_t* cr, double cx, double y0, double y1, double w0, double w1, Rgb metal,
                 Rgb dark) {
    cairo_move_to(cr, cx - w0 / 2, y0);
    cairo_line_to(cr, cx - w1 / 2, y1);
    cairo_line_to(cr, cx + w1 / 2, y1);
    cairo_line_to(cr, cx + w0 / 2, y0);
    cairo_close_path(cr);
    // The gradient runs across the tube and its brightest stripe sits left of the middle, in line
    // with the highlights at the upper left of the hubs. It spans w0 only; where w1 is wider, the
    // edge colours simply continue.
    linearSource(cr, {cx - w0 / 2, 0}, {cx + w0 / 2, 0},
                 {{0, dark},
                  {0.25, metal},
                  {0.4, lighter(metal, 0.6)},
                  {0.6, metal},
                  {1, darker(dark, 0.3)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, darker(dark, 0.5));
    cairo_stroke(cr);
}

// Paints from the back to the front: halo, breech, barrel, rings, muzzle, hub, pips. Nearly all
// widths follow from L.width, so a level is mostly tuned through its table row.
Image cannon(int level) {
    const CannonLook& L = kCannons[level];
    Image img(kCanW, kCanH);
    Ctx cr(img);
    double cx = kCanW / 2.0;
    // This point is the same for all levels, at y = 96. Stronger cannons grow only upwards and
    // sideways from it, so they can replace each other without a jump.
    double pivotY = kCanH * 0.6;  // cairo y of the anchor (40 % from the bottom)
    // Each level is 1.5 px longer than the one before: the muzzle is at y = 20 for level 0 and at
    // 8 for level 8.
    double topY = 8 + (8 - level) * 1.5;
    if (L.glow.a > 0)
        glow(cr, {cx, topY + 30}, L.width * 1.4, L.glow);
    // the breech block under the pivot
    glossyPanel(cr, cx - L.width * 0.75, pivotY - 6, L.width * 1.5, 40, 8, L.metal, L.dark,
                darker(L.dark, 0.5), 1.5);
    // the barrel, widening to a muzzle
    metalBarrel(cr, cx, pivotY, topY + 12, L.width, L.width * 0.86, L.metal, L.dark);
    // rings
    for (int i = 0; i < L.rings; ++i) {
        double y = pivotY - 18 - i * 16;
        // Equal widths at both ends give a straight collar, 10 px high, which stands out 3 px on
        // each side of the barrel's base width.
        metalBarrel(cr, cx, y + 5, y - 5, L.width + 6, L.width + 6, lighter(L.metal, 0.2), L.dark);
    }
    // muzzle
    metalBarrel(cr, cx, topY + 14, topY, L.width * 1.12, L.width * 1.18, lighter(L.metal, 0.15),
                L.dark);
    setColor(cr, hex(0x101018, 0.85));
    cairo_save(cr);
    cairo_translate(cr, cx, topY + 1);
    // The bore is a flat ellipse over the muzzle's top edge, which makes the tube look open. Its
    // dark colour was set before the save and so survives the restore.
    cairo_scale(cr, L.width * 0.45, 3.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_fill(cr);
    // hub over the pivot
    radialSource(cr, {cx - 6, pivotY - 6}, 2, {cx, pivotY}, L.width * 0.7,
                 {{0, lighter(L.metal, 0.7)}, {0.6, L.metal}, {1, L.dark}});
    cairo_arc(cr, cx, pivotY, L.width * 0.62, 0, 2 * kPi);
    // The path is kept for the outline stroke.
    cairo_fill_preserve(cr);
    setColor(cr, darker(L.dark, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // level pips on the hub
    for (int i = 0; i <= level; ++i) {
        // There is one pip more than the level number, fanned around straight up in steps of 0.32
        // radians. Level 0 has a single pip at the top; level 8 has nine, out to about 73 degrees
        // on each side.
        double a = -kPi / 2 + (i - level / 2.0) * 0.32;
        P p{cx + std::cos(a) * L.width * 0.42,
            pivotY + 4 + std::sin(a) * L.width * 0.42 + L.width * 0.35};
        setColor(cr, hex(0xfff8c0));
        cairo_arc(cr, p.x, p.y - L.width * 0.35, 1.8, 0, 2 * kPi);
        cairo_fill(cr);
    }
    return img;
}

// The canvas is larger than that of the other cannons, but the pivot is again at 60 % of the
// height, here y = 120, so the same anchor fits.
Image laserCannon() {
    int W = 130, H = 200;
    Image img(W, H);
    Ctx cr(img);
    double cx = W / 2.0, pivotY = H * 0.6;
    glow(cr, {cx, 40}, 60, hex(0x60e0ff, 0.5));
    glossyPanel(cr, cx - 44, pivotY - 10, 88, 80, 14, hex(0x8090a8), hex(0x303848), hex(0x101820),
                2);
    // twin rails
    for (int s = -1; s <= 1; s += 2)
        metalBarrel(cr, cx + s * 20, pivotY, 20, 16, 14, hex(0xb8c8e0), hex(0x404860));
    // the emitter core between the rails
    cairo_rectangle(cr, cx - 12, 24, 24, pivotY - 24);
    // The core is 24 wide and the rails' inner sides are 12 from the middle at the pivot, so it
    // fills the gap between them.
    linearSource(cr, {cx - 12, 0}, {cx + 12, 0},
                 {{0, hex(0x0060a0)}, {0.5, hex(0x90f0ff)}, {1, hex(0x0060a0)}});
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        // The five clamps start at y = 36 and the last at 108. They are 60 wide, just more than
        // the rails' outer sides, and the hub painted next covers the middle of the lower ones.
        double y = 36 + i * 18;
        cairo_rectangle(cr, cx - 30, y, 60, 5);
        linearSource(cr, {cx - 30, 0}, {cx + 30, 0},
                     {{0, hex(0x404860)}, {0.5, hex(0xe0e8f0)}, {1, hex(0x404860)}});
        cairo_fill(cr);
    }
    radialSource(cr, {cx - 8, pivotY - 8}, 2, {cx, pivotY}, 34,
                 {{0, hex(0xffffff)}, {0.3, hex(0x80e0ff)}, {1, hex(0x104070)}});
    cairo_arc(cr, cx, pivotY, 30, 0, 2 * kPi);
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x0a1830));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The badge has radius 20 on a hub of radius 30 and is painted last, so a change to
    // drawLaserIcon changes this cannon too.
    drawLaserIcon(cr, {cx, pivotY}, 20);
    return img;
}

Image laserCharge(int frame) {  // 3 frames: a gathering spark at the muzzle
    int W = 60, H = 60;
    Image img(W, H);
    Ctx cr(img);
    // The spark grows over the frames 0, 1 and 2 with factors 0.6, 0.8 and 1.0, which apply to
    // both glows and to the rays.
    double k = 0.6 + 0.2 * frame;
    P c{W / 2.0, H * 0.62};
    glow(cr, c, 28 * k, hex(0x60e0ff, 0.9));
    glow(cr, c, 12 * k, hex(0xffffff, 1));
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0xe0ffff, 0.9));
    for (int i = 0; i < 8; ++i) {
        // The rays are 45 degrees apart, about 0.79 radians, and turn by 0.3 per frame. After two
        // steps the turn is 0.6, still less than the spacing, so the star never looks the same
        // twice.
        double a = i * kPi / 4 + frame * 0.3;
        cairo_move_to(cr, c.x + std::cos(a) * 8 * k, c.y + std::sin(a) * 8 * k);
        cairo_line_to(cr, c.x + std::cos(a) * 26 * k, c.y + std::sin(a) * 26 * k);
    }
    cairo_stroke(cr);
    return img;
}

Image energyCharge(int frame) {  // 6 frames: a swirling green-gold orb
    int W = 100, H = 110;
    Image img(W, H);
    Ctx cr(img);
    P c{W / 2.0, H * 0.45};
    double ph = frame * kPi / 3;
    // The halo pulses with the sine of the phase: alpha is 0.55 in frame 0 and about 0.64 in frame
    // 1. Six steps of 60 degrees make a full turn, so frame 5 leads back to frame 0.
    glow(cr, c, 46, hex(0x80ff60, 0.55 + 0.1 * std::sin(ph)));
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, ph + i * 2 * kPi / 3);
        cairo_scale(cr, 1, 0.45);
        cairo_arc(cr, 0, 0, 34, 0, 2 * kPi);
        cairo_restore(cr);
        // Width and stroke come after the restore, so the line is equally thick all around the
        // flattened ring.
        cairo_set_line_width(cr, 3);
        setColor(cr, hex(0xf0ff90, 0.8));
        cairo_stroke(cr);
    }
    radialSource(cr, c + P{-6, -6}, 2, c, 22,
                 {{0, hex(0xffffff)}, {0.4, hex(0xd0ff80)}, {1, hex(0x40a020)}});
    cairo_arc(cr, c.x, c.y, 20, 0, 2 * kPi);
    cairo_fill(cr);
    // Each frame has its own seed, so the sparkles jump from frame to frame but come out the same
    // on each run.
    Rng rng(frame + 10);
    for (int i = 0; i < 8; ++i) {
        // The distance starts at 26, outside the orb's radius of 20, and 44 plus the star's own 4
        // stays within the half width of 50.
        double a = rng.uniform(0, 2 * kPi), r = rng.uniform(26, 44);
        setColor(cr, hex(0xffffc0, 0.9));
        starPath(cr, c + P{std::cos(a) * r, std::sin(a) * r}, 4, 1, 4, 0);
        cairo_fill(cr);
    }
    return img;
}

Image laserBeam(int frame) {  // 4 frames of the beam, pointing up from the bottom centre
    int W = 84, H = 512;
    Image img(W, H);
    Ctx cr(img);
    double cx = W / 2.0;
    // Gives 0, 4, 0 and -4 over the four frames. The core is therefore 14, 18, 14 and 10 px wide,
    // and the rings swell and shrink with it.
    double wob = std::sin(frame * kPi / 2) * 4;
    // outer glow
    cairo_rectangle(cr, 0, 0, W, H);
    // Both outer stops have no alpha, so the picture's sides leave no visible edge beside the
    // beam.
    linearSource(cr, {0, 0}, {double(W), 0},
                 {{0, hex(0x00a0ff, 0)},
                  {0.3, hex(0x20c0ff, 0.35)},
                  {0.5, hex(0x80f0ff, 0.6)},
                  {0.7, hex(0x20c0ff, 0.35)},
                  {1, hex(0x00a0ff, 0)}});
    cairo_fill(cr);
    // core
    double cw = 14 + wob;
    cairo_rectangle(cr, cx - cw / 2, 0, cw, H);
    linearSource(cr, {cx - cw / 2, 0}, {cx + cw / 2, 0},
                 {{0, hex(0x80f0ff, 0.2)}, {0.5, hex(0xffffff)}, {1, hex(0x80f0ff, 0.2)}});
    cairo_fill(cr);
    // travelling rings of energy
    for (int i = 0; i < 10; ++i) {
        // Rings are 56 px apart and rise 14 px per frame, so four frames bring each to the place
        // of the next and the loop runs on. Without the added 2 * H the value could fall to -34,
        // and fmod would keep it negative; with it, rings that leave the top come back at the
        // bottom.
        double y = std::fmod(H - i * 56 - frame * 14 + 2 * H, double(H));
        cairo_save(cr);
        cairo_translate(cr, cx, y);
        cairo_scale(cr, 22 + wob, 5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        // The ring was shaped under a strong squeeze, 26 to 5 at most; stroking after the restore
        // keeps its line at 2 px.
        cairo_set_line_width(cr, 2);
        setColor(cr, hex(0xd0ffff, 0.6));
        cairo_stroke(cr);
    }
    // fade at the far end
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_rectangle(cr, 0, 0, W, H);
    // This operator multiplies what is already painted by the alpha of the source. The top 80 rows
    // fade in from nothing, and below them the last stop continues with alpha 1 and changes
    // nothing. It has to be the last step, since later drawing would use the same operator.
    linearSource(cr, {0, 0}, {0, 80}, {{0, {0, 0, 0, 0}}, {1, {0, 0, 0, 1}}});
    cairo_fill(cr);
    return img;
}

// Bullets point up; six looks from a small bronze shell to a glowing golden torpedo.
Image bullet(int n) {
    static const Rgb cols[6] = {hex(0xd0a060), hex(0x90c8f0), hex(0x70e090),
                                hex(0x60a8ff), hex(0xf080e0), hex(0xffd040)};
    // The picture grows with n, from 24 x 40 to 39 x 65. n must be 0 to 5, the range of cols.
    int W = 24 + n * 3, H = 40 + n * 5;
    Image img(W, H);
    Ctx cr(img);
    double cx = W / 2.0;
    Rgb c = cols[n];
    // The halo gets stronger with n, from alpha 0.35 to 0.65.
    glow(cr, {cx, H * 0.45}, W * 0.55, withAlpha(lighter(c, 0.3), 0.35 + n * 0.06));
    double bw = W * 0.42, top = 4, bottom = H - 10;
    // fins
    for (int s = -1; s <= 1; s += 2) {
        // The fins start at 0.4 of bw, inside the hull's 0.45, so the hull painted afterwards
        // covers their roots.
        cairo_move_to(cr, cx + s * bw * 0.4, bottom - 12);
        cairo_line_to(cr, cx + s * bw * 0.95, bottom + 4);
        cairo_line_to(cr, cx + s * bw * 0.4, bottom);
        cairo_close_path(cr);
    }
    setColor(cr, darker(c, 0.35));
    cairo_fill(cr);
    cairo_move_to(cr, cx, top);
    // The nose takes a fixed 20 px of height. At n = 0 that leaves 6 px of straight side above the
    // bottom, at n = 5 it leaves 31. The second curve repeats these offsets in reverse order, so
    // both must change together.
    cairo_curve_to(cr, cx + bw * 0.55, top + 6, cx + bw * 0.5, top + 14, cx + bw * 0.5, top + 20);
    cairo_line_to(cr, cx + bw * 0.45, bottom);
    cairo_line_to(cr, cx - bw * 0.45, bottom);
    cairo_line_to(cr, cx - bw * 0.5, top + 20);
    cairo_curve_to(cr, cx - bw * 0.5, top + 14, cx - bw * 0.55, top + 6, cx, top);
    cairo_close_path(cr);
    linearSource(cr, {cx - bw / 2, 0}, {cx + bw / 2, 0},
                 {{0, darker(c, 0.4)}, {0.35, lighter(c, 0.5)}, {0.6, c}, {1, darker(c, 0.5)}});
    cairo_fill_preserve(cr);
    setColor(cr, darker(c, 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // exhaust flame
    P f{cx, bottom + 2};
    radialSource(cr, f, 0, f, 9,
                 {{0, hex(0xffffff)}, {0.5, hex(0xffd060, 0.8)}, {1, hex(0xff6000, 0)}});
    // The disc lies 3 px lower than the gradient's centre, so less of the flame covers the hull.
    // The last stop has no alpha and the flame ends softly.
    cairo_arc(cr, f.x, f.y + 3, 9, 0, 2 * kPi);
    cairo_fill(cr);
    return img;
}

// A fishing net: a round mesh with floats on the rim, bigger and brighter per level. Drawn
// in its own square of side 120 + 14n with the origin at the top left.
int netSide(int n) {
    // The one source of the net's size: 120 for n = 0 up to 218 for n = 7. net makes its canvas
    // from it and paintNet works out its scale from it.
    return 120 + n * 14;
}

// Paints halo, mesh, knots, rope and floats in that order. n selects the colour without a check
// and must be 0 to 7.
void paintNetSquare(cairo_t* cr, int n) {
    static const Rgb cols[8] = {hex(0xf0e0a0), hex(0xa0e0ff), hex(0x90ffb0), hex(0x80c8ff),
                                hex(0xffa0f0), hex(0xffb090), hex(0xc8b0ff), hex(0xffe070)};
    int S = netSide(n);
    P c{S / 2.0, S / 2.0};
    // paintNet divides by the same 0.46 to turn a wanted radius into a scale, so the two numbers
    // must stay equal.
    double R = S * 0.46;
    Rgb col = cols[n];
    glow(cr, c, R * 1.05, withAlpha(col, 0.25));
    cairo_save(cr);
    // The mesh is laid out on a square whose corners lie outside the circle; the clip cuts it to
    // the round net.
    cairo_arc(cr, c.x, c.y, R, 0, 2 * kPi);
    cairo_clip(cr);
    // the mesh: two families of curved lines bulging outwards (a net seen from above)
    cairo_set_line_width(cr, 1.6);
    setColor(cr, withAlpha(col, 0.85));
    // Integer division adds a line for every second n: 9 for n = 0 and 1, 12 for n = 7. Each
    // family then has 2 * lines + 1 threads.
    int lines = 9 + n / 2;
    for (int fam = 0; fam < 2; ++fam) {
        for (int i = -lines; i <= lines; ++i) {
            double t = double(i) / lines;
            for (int k = 0; k <= 40; ++k) {
                double s = -1 + 2.0 * k / 40;
                // The bulge is largest at the middle of a thread and zero at its ends, and it
                // grows with the distance from the centre. The thread at t = 0.5 passes its middle
                // at 0.56 R, while the one at t = 0 stays straight.
                double x = t * R + 0.12 * R * t * (1 - s * s);
                double y = s * R;
                // Swapping x and y turns the first family into the crossing one; the rotation by
                // 45 degrees then makes the meshes stand on their points.
                double rx = fam ? y : x, ry = fam ? x : y;
                P p = c + rotate({rx, ry}, kPi / 4);
                if (k == 0)
                    cairo_move_to(cr, p.x, p.y);
                else
                    cairo_line_to(cr, p.x, p.y);
            }
        }
    }
    // All threads form one path and are stroked once, so the half-transparent colour does not get
    // denser where they cross.
    cairo_stroke(cr);
    // knots
    setColor(cr, withAlpha(lighter(col, 0.5), 0.9));
    for (int i = -lines; i <= lines; ++i)
        for (int j = -lines; j <= lines; ++j) {
            // R is a double, so these divisions keep their fraction although i, j and lines are
            // integers. Knots outside the circle fall to the clip.
            P p = c + rotate({i * R / lines, j * R / lines}, kPi / 4);
            cairo_arc(cr, p.x, p.y, 1.3, 0, 2 * kPi);
            cairo_fill(cr);
        }
    // The clip has to end here, because the rope and the floats lie partly outside the circle.
    cairo_restore(cr);
    // rim rope and floats
    cairo_set_line_width(cr, 3.5);
    setColor(cr, darker(col, 0.35));
    cairo_arc(cr, c.x, c.y, R, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, lighter(col, 0.6));
    cairo_arc(cr, c.x, c.y, R - 1, 0, 2 * kPi);
    cairo_stroke(cr);
    int floats = 10 + n;
    for (int i = 0; i < floats; ++i) {
        // The floats are spread evenly and painted over the rope, 10 for the smallest net and 17
        // for the largest.
        double a = 2 * kPi * i / floats;
        P p = c + P{std::cos(a), std::sin(a)} * R;
        radialSource(
            cr, p + P{-2, -2}, 0.5, p, 6,
            {{0, hex(0xffffff)}, {0.5, i % 2 ? hex(0xff5040) : hex(0xffd040)}, {1, hex(0x803010)}});
        cairo_arc(cr, p.x, p.y, 5, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

Image net(int n) {
    Image img(netSide(n), netSide(n));
    Ctx cr(img);
    paintNetSquare(cr, n);
    return img;
}

Image energyBall() {
    int S = 50;
    Image img(S, S);
    Ctx cr(img);
    P c{S / 2.0, S / 2.0};
    glow(cr, c, 25, hex(0x90ff60, 0.8));
    radialSource(cr, c + P{-4, -4}, 1, c, 13,
                 {{0, hex(0xffffff)}, {0.5, hex(0xe0ff80)}, {1, hex(0x30a010)}});
    cairo_arc(cr, c.x, c.y, 12, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0xffffa0, 0.9));
    // The rings are painted after the ball and pass in front of it, unlike those in
    // drawEnergyIcon, where the core covers them.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, i * kPi / 3);
        cairo_scale(cr, 1, 0.35);
        cairo_arc(cr, 0, 0, 19, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_stroke(cr);
    }
    return img;
}

Image explosion(int frame) {  // six frames: flash, fireball, ring, smoke
    int S = 200;
    Image img(S, S);
    Ctx cr(img);
    P c{S / 2.0, S / 2.0};
    // Runs from 0 to 1 over the frames 0 to 5. The divisor is one less than the number of frames,
    // so both must change together.
    double t = frame / 5.0;
    // The square root makes the blast open fast and then slow down: 30 at first, about 59 in the
    // next frame and 95 at the end.
    double r = 30 + 65 * std::sqrt(t);
    // The last frame keeps a quarter of the strength.
    double fade = 1 - t * 0.75;
    // shock ring
    cairo_set_line_width(cr, 10 * (1 - t) + 2);
    setColor(cr, hex(0xfff0c0, 0.7 * fade));
    cairo_arc(cr, c.x, c.y, r * 1.05, 0, 2 * kPi);
    cairo_stroke(cr);
    // fireball lobes
    Rng rng(300 + frame);
    for (int i = 0; i < 14; ++i) {
        double a = rng.uniform(0, 2 * kPi), d = rng.uniform(0.1, 0.55) * r;
        double rr = rng.uniform(0.35, 0.55) * r;
        P p = c + P{std::cos(a), std::sin(a)} * d;
        // Frames 0 to 2 use fire colours and 3 to 5 smoke colours. The outer stop has no alpha in
        // both cases, so the 14 lobes melt into one cloud.
        Rgb inner = frame < 3 ? hex(0xffffe0, fade) : hex(0x8a7a70, 0.7 * fade);
        Rgb mid = frame < 3 ? hex(0xffa020, fade) : hex(0x605048, 0.6 * fade);
        Rgb out = frame < 3 ? hex(0xd02000, 0) : hex(0x403030, 0);
        radialSource(cr, p, 0, p, rr, {{0, inner}, {0.55, mid}, {1, out}});
        cairo_arc(cr, p.x, p.y, rr, 0, 2 * kPi);
        cairo_fill(cr);
    }
    if (frame < 2)
        glow(cr, c, r * 0.8, hex(0xffffff, 0.9));
    // sparks
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 16; ++i) {
        double a = 2 * kPi * i / 16 + frame * 0.1;
        // The sparks fly outwards faster than the fireball, from 0.8 r to 1.1 r, while their
        // length falls from 16 to 2.
        double d0 = r * (0.8 + 0.3 * t), d1 = d0 + 14 * (1 - t) + 2;
        cairo_move_to(cr, c.x + std::cos(a) * d0, c.y + std::sin(a) * d0);
        cairo_line_to(cr, c.x + std::cos(a) * d1, c.y + std::sin(a) * d1);
    }
    cairo_set_line_width(cr, 3);
    setColor(cr, hex(0xffe080, fade));
    cairo_stroke(cr);
    return img;
}

Image bombBody() {
    int W = 56, H = 60;
    Image img(W, H);
    Ctx cr(img);
    P c{W / 2.0, H * 0.56};
    radialSource(cr, c + P{-9, -10}, 2, c, 26,
                 {{0, hex(0x8090a0)}, {0.35, hex(0x303844)}, {1, hex(0x06080c)}});
    cairo_arc(cr, c.x, c.y, 24, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, {1, 1, 1, 0.7});
    cairo_arc(cr, c.x - 9, c.y - 10, 4, 0, 2 * kPi);
    cairo_fill(cr);
    // cap with rivets
    glossyPanel(cr, c.x - 8, 3, 16, 12, 3, hex(0xc0c8d0), hex(0x505860), hex(0x202428), 1.2);
    // skull-free warning band
    cairo_set_line_width(cr, 4);
    setColor(cr, hex(0xffc020, 0.9));
    // Cairo's angles grow clockwise on the screen, so 27 to 153 degrees is the lower part of the
    // ball.
    cairo_arc(cr, c.x, c.y, 17, kPi * 0.15, kPi * 0.85);
    cairo_stroke(cr);
    return img;
}

Image bombFuse() {
    int W = 18, H = 26;
    Image img(W, H);
    Ctx cr(img);
    cairo_move_to(cr, 9, 26);
    // The cord starts on the bottom edge of the picture, so it can stand on another picture
    // without a gap, and it ends just under the spark at (9, 7).
    cairo_curve_to(cr, 4, 20, 14, 14, 9, 9);
    cairo_set_line_width(cr, 3);
    setColor(cr, hex(0xa08060));
    cairo_stroke(cr);
    glow(cr, {9, 7}, 8, hex(0xffe060, 0.95));
    setColor(cr, hex(0xffffff));
    starPath(cr, {9, 7}, 5, 1.5, 5, 0.3);
    cairo_fill(cr);
    return img;
}

// A spinning gold coin: frame i shows the coin turned by i * 45 degrees, in a 40 x 40
// square with the origin at the top left.
constexpr int kCoinSide = 40;

// Imitates the turn by squeezing a flat coin sideways. The face, the ring and the sign use the
// same sx and centre, so they stay aligned.
void paintCoinSquare(cairo_t* cr, int frame) {
    int S = kCoinSide;
    double a = frame * kPi / 4;
    // Gives 1 for frame 0, about 0.73 for frame 1 and 0.08 for frame 2. The floor keeps a thin
    // line visible when the coin is edge on, and cairo cannot work with a scale of zero.
    double sx = std::abs(std::cos(a)) * 0.92 + 0.08;
    P c{S / 2.0, S / 2.0};
    double R = 17;
    // edge (thickness) visible when turned
    cairo_save(cr);
    // The dark disc moves sideways by up to 1.5 px, more the further the coin is turned, and to
    // the other side once the cosine is negative. That is what tells frame 1 from frame 3, whose
    // widths are equal.
    cairo_translate(cr, c.x + (std::cos(a) >= 0 ? 1.5 : -1.5) * (1 - sx), c.y);
    cairo_scale(cr, sx, 1);
    cairo_arc(cr, 0, 0, R, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, hex(0xa06000));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, sx, 1);
    cairo_arc(cr, 0, 0, R, 0, 2 * kPi);
    cairo_restore(cr);
    // Set after the restore, so it is in plain coordinates; its ends use R * sx to follow the
    // visible width.
    linearSource(cr, {c.x - R * sx, c.y - R}, {c.x + R * sx, c.y + R},
                 {{0, hex(0xfff6b0)}, {0.45, hex(0xffc820)}, {1, hex(0xb87000)}});
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, sx, 1);
    cairo_arc(cr, 0, 0, R * 0.74, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, hex(0xa86800, 0.8));
    cairo_stroke(cr);
    // Only the frames 2 and 6 fall below the limit, where the sign would be a mere streak.
    if (sx > 0.35) {
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, sx, 1);
        text(cr, "\xc2\xa5", {0, 0}, 20, Font::Sans, hex(0xfff2a0), hex(0x9a5a00), 1.2);
        cairo_restore(cr);
    }
    // glint
    double gx = c.x - 6 * sx;
    setColor(cr, {1, 1, 1, 0.85});
    // The glint moves towards the middle and shrinks from 6 to about 4 as the coin turns.
    starPath(cr, {gx, c.y - 8}, 4 + 2 * sx, 1, 4, 0);
    cairo_fill(cr);
}

Image coin(int frame) {
    Image img(kCoinSide, kCoinSide);
    Ctx cr(img);
    paintCoinSquare(cr, frame);
    return img;
}

Image food() {
    int S = 18;
    Image img(S, S);
    Ctx cr(img);
    P c{S / 2.0, S / 2.0};
    // The glow's radius is half the side of the picture, so it just reaches the edges.
    glow(cr, c, 9, hex(0xffe0a0, 0.5));
    radialSource(cr, c + P{-2, -2}, 0.5, c, 6,
                 {{0, hex(0xfff0c0)}, {0.5, hex(0xd88a30)}, {1, hex(0x7a4010)}});
    cairo_arc(cr, c.x, c.y, 5.5, 0, 2 * kPi);
    cairo_fill(cr);
    return img;
}

}  // namespace

// Paints the same net as the atlas picture, but at a chosen place and size. For level 0 and a
// radius of 27.6 the scale is 0.5 and the square's corner lies 30 px left of and above the centre.
// Line widths shrink by the same factor.
void paintNet(cairo_t* cr, int level, P centre, double radius) {
    double side = netSide(level), scale = radius / (side * 0.46);  // the rim is at 0.46 S
    cairo_save(cr);
    cairo_translate(cr, centre.x - side * scale / 2, centre.y - side * scale / 2);
    cairo_scale(cr, scale, scale);
    paintNetSquare(cr, level);
    cairo_restore(cr);
}

// The 17 must stay equal to R in paintCoinSquare. A radius of 34 gives a scale of 2 and a corner
// 40 px from the centre in both directions.
void paintCoin(cairo_t* cr, int frame, P centre, double radius) {
    double scale = radius / 17;  // the coin's radius in its square
    cairo_save(cr);
    cairo_translate(cr, centre.x - kCoinSide * scale / 2, centre.y - kCoinSide * scale / 2);
    cairo_scale(cr, scale, scale);
    paintCoinSquare(cr, frame);
    cairo_restore(cr);
}

// Adds the finished pictures to the normalUi atlas under their file names. The loop limits are the
// only guard for the colour tables, which the painters index directly.
void drawWeapons(Atlases& a) {
    Atlas& t = a.normalUi;
    for (int i = 0; i < 9; ++i)
        t.add("cannon_" + std::to_string(i + 1) + ".png", cannon(i));
    t.add("cannon_laser.png", laserCannon());
    for (int i = 0; i < 3; ++i)
        t.add("laser_fire_" + std::to_string(i + 1) + ".png", laserCharge(i));
    for (int i = 0; i < 6; ++i)
        t.add("energy_fire_" + std::to_string(i + 1) + ".png", energyCharge(i));
    for (int i = 0; i < 4; ++i)
        t.add("laser_" + std::to_string(i + 1) + ".png", laserBeam(i));
    // Six passes match the six colours in bullet; the names count from 1 while the index counts
    // from 0.
    for (int i = 0; i < 6; ++i)
        t.add("bullet_" + std::to_string(i + 1) + ".png", bullet(i));
    // Eight passes match the eight colours in paintNetSquare.
    for (int i = 0; i < 8; ++i)
        t.add("fishnet_" + std::to_string(i + 1) + ".png", net(i));
    t.add("sandanbig.png", energyBall());
    // explosion relies on exactly six frames to bring its time to 1.
    for (int i = 0; i < 6; ++i)
        t.add("boom2_" + std::to_string(i + 1) + ".png", explosion(i));
    t.add("bomb_body.png", bombBody());
    t.add("bomb_h_1.png", bombFuse());
    // Eight steps of 45 degrees make a full turn. These names count from 0, unlike the other
    // numbered series here.
    for (int i = 0; i < 8; ++i)
        t.add("coin_d" + std::to_string(i) + ".png", coin(i));
    t.add("food.png", food());
}

}  // namespace ag
