// The three sea backgrounds (bg01.jpg - bg03.jpg), the loading screen pictures and the
// particle textures. Backgrounds are 960 x 720: the play scene anchors them at the bottom,
// so any window from 16:9 up to 4:3 sees sea without an edge.

#include "Art.h"
#include "UiKit.h"

namespace ag {

namespace {

// The drawing below is in y-down pixels, with heights near the floor written from the bottom: kH -
// 120 is row 600.
constexpr int kW = 960, kH = 720;

// The palette and random seed of one picture. kMoods fills it by position, so a field added or
// moved here must be added or moved in each entry there too.
struct Mood {
    Rgb top, mid, deep;    // water, from the surface down
    Rgb sandTop, sandBot;  // the sea floor
    Rgb rock, rockLit;
    Rgb ray;  // light shafts
    Rgb plantA, plantB, coralA, coralB;
    // Seeds the random generator and also shifts the wave of the sand horizon, so a new value
    // changes both the scatter and the shape of the floor.
    uint64_t seed;
};

// Each shaft starts above the picture and widens as it leans right: x = 100, w = 50 and lean = 100
// give a foot from 200 to 310. The colour fades to nothing at row 612, where the shape ends, so no
// lower edge shows.
void lightRays(cairo_t* cr, const Mood& m, Rng& rng) {
    for (int i = 0; i < 9; ++i) {
        // The range reaches past both sides so that shafts also enter from outside the picture.
        double x = rng.uniform(-100, kW + 100.0), w = rng.uniform(40, 120),
               lean = rng.uniform(80, 240);
        cairo_move_to(cr, x, -10);
        cairo_line_to(cr, x + w, -10);
        cairo_line_to(cr, x + w * 2.2 + lean, kH * 0.85);
        cairo_line_to(cr, x + lean, kH * 0.85);
        cairo_close_path(cr);
        linearSource(cr, {0, 0}, {0, kH * 0.85},
                     {{0, withAlpha(m.ray, rng.uniform(0.12, 0.22))}, {1, withAlpha(m.ray, 0)}});
        cairo_fill(cr);
    }
}

// Scatters short wavy strokes with their starts between y0 and y1. The given alpha is an upper
// limit: each stroke takes 0.4 to 1 times it, so 0.18 gives 0.072 to 0.18.
void caustics(cairo_t* cr, const Mood& m, Rng& rng, double y0, double y1, double alpha) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 140; ++i) {
        double x = rng.uniform(0, kW), y = rng.uniform(y0, y1), l = rng.uniform(20, 60);
        double a = rng.uniform(-0.5, 0.5);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + l * 0.3, y - 6 + a * 10, x + l * 0.7, y + 6, x + l, y + a * 12);
        cairo_set_line_width(cr, rng.uniform(1, 3));
        setColor(cr, withAlpha(lighter(m.ray, 0.5), alpha * rng.uniform(0.4, 1)));
        cairo_stroke(cr);
    }
}

// A rock outline with lit top and shaded base.
void rock(cairo_t* cr, const Mood& m, Rng& rng, double cx, double base, double w, double h,
          double haze) {
    std::vector<P> pts;
    int n = 9;
    // The two foot points lie 10 below the base, so the outline closes under the line the rock
    // stands on.
    pts.push_back({cx - w / 2, base + 10});
    for (int i = 1; i < n; ++i) {
        double t = double(i) / n;
        double x = cx - w / 2 + w * t;
        // The power below 1 makes the sides steep and the top broad: a third of the way across,
        // the height is already about 0.9 h before the random factor. That factor can lift a peak
        // to 1.05 h.
        double y = base - h * std::pow(std::sin(kPi * t), 0.7) * rng.uniform(0.75, 1.05);
        pts.push_back({x, y});
    }
    pts.push_back({cx + w / 2, base + 10});
    Poly p = spline(pts, true, 8);
    // Haze blends the rock towards the water colours: 0 keeps its own colours, and the far layer
    // uses 0.7.
    Rgb rc = mix(m.rock, m.deep, haze), lit = mix(m.rockLit, m.mid, haze);
    pathPoly(cr, p);
    linearSource(cr, {cx - w * 0.3, base - h}, {cx + w * 0.2, base},
                 {{0, lit}, {0.45, rc}, {1, darker(rc, 0.45)}});
    cairo_fill(cr);
    // Distant rocks get no detail. They also draw no random numbers for it, so moving a rock's
    // haze across 0.5 changes everything that is drawn after it.
    if (haze < 0.5) {
        // cracks and moss
        cairo_set_line_width(cr, 1.5);
        setColor(cr, withAlpha(darker(rc, 0.5), 0.5));
        for (int i = 0; i < 4; ++i) {
            double x = cx + rng.uniform(-w * 0.35, w * 0.35),
                   y = base - rng.uniform(h * 0.1, h * 0.7);
            // The cracks are gathered as separate pieces of one path and stroked together after
            // the loop.
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + rng.uniform(-12, 12), y + rng.uniform(8, 20));
            cairo_line_to(cr, x + rng.uniform(-12, 12), y + rng.uniform(20, 34));
        }
        cairo_stroke(cr);
        for (int i = 0; i < 10; ++i) {
            // Stays within the middle 80 percent of the width, which keeps the sine below
            // positive, as the fractional power needs. The 0.85 puts the moss near the average
            // outline.
            double x = cx + rng.uniform(-w * 0.4, w * 0.4);
            double y = base - h * std::pow(std::sin(kPi * (x - cx + w / 2) / w), 0.7) * 0.85 +
                       rng.uniform(0, 12);
            setColor(cr, withAlpha(m.plantA, 0.55));
            cairo_arc(cr, x, y, rng.uniform(3, 8), 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
}

void seaweed(cairo_t* cr, Rng& rng, double x, double base, double h, Rgb a, Rgb b, double haze,
             Rgb deep) {
    int blades = rng.range(3, 6);
    for (int k = 0; k < blades; ++k) {
        double bx = x + rng.uniform(-14, 14), bh = h * rng.uniform(0.6, 1.0),
               sway = rng.uniform(-40, 40);
        double w = rng.uniform(6, 12);
        Poly left, right;
        for (int i = 0; i <= 24; ++i) {
            double t = i / 24.0;
            // The sway grows with t squared and the ripple with t, so the foot stays at bx while
            // the tip takes the full swing.
            double cx = bx + sway * t * t + std::sin(t * 6 + k) * 8 * t;
            double y = base - bh * t;
            // Narrows towards the tip: a blade with w = 10 ends between 0.9 and 1.5 wide.
            double ww = w * (1 - t * 0.85) * (0.8 + 0.2 * std::sin(t * 14 + k));
            left.push_back({cx - ww / 2, y});
            right.push_back({cx + ww / 2, y});
        }
        // Runs up the left edge and back down the right one. Without the reversed order the
        // outline would cross itself.
        Poly p = left;
        p.insert(p.end(), right.rbegin(), right.rend());
        pathPoly(cr, p);
        Rgb ca = mix(a, deep, haze), cb = mix(b, deep, haze);
        linearSource(cr, {bx - w, 0}, {bx + w, 0},
                     {{0, darker(ca, 0.3)}, {0.5, lighter(cb, 0.15)}, {1, darker(ca, 0.4)}});
        cairo_fill(cr);
    }
}

void coral(cairo_t* cr, Rng& rng, double x, double base, double h, Rgb a, Rgb b) {
    // Held in a std::function because the lambda calls itself. Starting at depth 3 it draws 1 + 2
    // + 4 + 8 = 15 segments with 8 rounded tips, and the line width falls from 10.5 to 3.
    std::function<void(P, double, double, int)> branch = [&](P p, double ang, double len,
                                                             int depth) {
        P q = p + P{std::cos(ang), std::sin(ang)} * len;
        // Each segment is stroked before the recursion, so the branches don't share a path and
        // each has its own gradient.
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, q.x, q.y);
        cairo_set_line_width(cr, 3 + depth * 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        linearSource(cr, p, q, {{0, mix(a, b, 0.2)}, {1, b}});
        cairo_stroke(cr);
        if (depth == 0) {
            setColor(cr, lighter(b, 0.4));
            cairo_arc(cr, q.x, q.y, 3, 0, 2 * kPi);
            cairo_fill(cr);
            return;
        }
        // The two forks turn to opposite sides and shorten to 0.6 to 0.85 of their parent. The
        // first is finished with all its twigs before the second draws its random numbers.
        branch(q, ang - rng.uniform(0.3, 0.6), len * rng.uniform(0.6, 0.85), depth - 1);
        branch(q, ang + rng.uniform(0.3, 0.6), len * rng.uniform(0.6, 0.85), depth - 1);
    };
    // With y pointing down, -pi/2 is straight up. A height of 180 gives a trunk of 63.
    branch({x, base}, -kPi / 2 + rng.uniform(-0.2, 0.2), h * 0.35, 3);
}

void brainCoral(cairo_t* cr, Rng& rng, double x, double base, double r, Rgb a, Rgb b) {
    cairo_save(cr);
    // From pi to 2 pi is the upper half of the circle here, so the dome's flat side rests on the
    // base.
    cairo_arc(cr, x, base, r, kPi, 2 * kPi);
    cairo_close_path(cr);
    radialSource(cr, {x - r * 0.3, base - r * 0.6}, 2, {x, base}, r,
                 {{0, lighter(b, 0.3)}, {0.6, b}, {1, darker(a, 0.3)}});
    // Keeps the path, which the next call turns into the clip. The clip trims the grooves to the
    // dome, and the restore at the end lifts it for later drawing.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, withAlpha(darker(a, 0.4), 0.5));
    for (int i = 0; i < 8; ++i) {
        // Spreads eight grooves evenly from the top of the dome, base - r, to its foot at i = 7.
        double yy = base - r + i * r / 7;
        cairo_move_to(cr, x - r, yy);
        for (double xx = x - r; xx <= x + r; xx += 8)
            cairo_line_to(cr, xx, yy + std::sin(xx * 0.3 + i) * 3 + rng.uniform(-1, 1));
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void sandFloor(cairo_t* cr, const Mood& m, Rng& rng) {
    // the floor occupies the bottom of the picture, with a wavy horizon
    Poly p;
    // Starts and ends in the bottom corners so that the area under the wavy line is closed. The
    // two waves move the horizon around row 600 by at most 28.
    p.push_back({0, double(kH)});
    for (int x = 0; x <= kW; x += 20)
        p.push_back(
            {double(x), kH - 120 + 18 * std::sin(x * 0.008 + m.seed) + 10 * std::sin(x * 0.021)});
    p.push_back({double(kW), double(kH)});
    pathPoly(cr, p);
    linearSource(cr, {0, kH - 140.0}, {0, double(kH)}, {{0, m.sandTop}, {1, m.sandBot}});
    cairo_fill(cr);
    // ripples
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 60; ++i) {
        double x = rng.uniform(0, kW), y = rng.uniform(kH - 95, kH - 5.0), l = rng.uniform(30, 90);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + l * 0.3, y - 4, x + l * 0.7, y - 4, x + l, y);
        setColor(cr, withAlpha(lighter(m.sandTop, 0.3), 0.35));
        cairo_stroke(cr);
    }
    // grains and pebbles
    for (int i = 0; i < 1800; ++i) {
        double x = rng.uniform(0, kW), y = rng.uniform(kH - 100, double(kH));
        setColor(cr, withAlpha(
                         rng.uniform(0, 1) < 0.5 ? darker(m.sandBot, 0.3) : lighter(m.sandTop, 0.4),
                         0.4));
        cairo_rectangle(cr, x, y, 1.5, 1.5);
        cairo_fill(cr);
    }
    for (int i = 0; i < 25; ++i) {
        double x = rng.uniform(0, kW), y = rng.uniform(kH - 80, kH - 10.0), r = rng.uniform(3, 8);
        radialSource(cr, {x - r * 0.3, y - r * 0.3}, 0.5, {x, y}, r,
                     {{0, lighter(m.rockLit, 0.3)}, {1, darker(m.rock, 0.2)}});
        // The squashed matrix applies while the arc is built, making an ellipse: r = 5 is 10 wide
        // and 6 high. The restore does not drop the path, and the gradient, set earlier, stays
        // unsquashed.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.6);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

void shell(cairo_t* cr, P c, double r, Rgb col) {
    for (int i = 0; i < 7; ++i) {
        // The centres of seven wedges fanned over the upper half circle, with i = 3 straight up.
        // They are pi / 7, about 0.449, apart and 0.44 wide, so thin gaps separate the ribs.
        double a = kPi + kPi * (i + 0.5) / 7;
        cairo_move_to(cr, c.x, c.y);
        cairo_line_to(cr, c.x + std::cos(a - 0.22) * r, c.y + std::sin(a - 0.22) * r);
        cairo_arc(cr, c.x, c.y, r, a - 0.22, a + 0.22);
        cairo_close_path(cr);
    }
    linearSource(cr, {0, c.y - r}, {0, c.y}, {{0, lighter(col, 0.4)}, {1, col}});
    // The path is kept so that the same wedges are outlined after the fill.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    setColor(cr, darker(col, 0.4));
    cairo_stroke(cr);
}

void starfish(cairo_t* cr, P c, double r, Rgb col) {
    starPath(cr, c, r, r * 0.42, 5, -kPi / 2 + 0.2);
    radialSource(cr, c, 1, c, r, {{0, lighter(col, 0.3)}, {1, darker(col, 0.25)}});
    cairo_fill(cr);
    setColor(cr, withAlpha(lighter(col, 0.6), 0.8));
    for (int i = 0; i < 5; ++i) {
        // Uses the same start angle as the star path above, so the dots run along the arms; change
        // both together. They sit at about 0.22, 0.44 and 0.67 of r.
        double a = -kPi / 2 + 0.2 + i * 2 * kPi / 5;
        for (int k = 1; k < 4; ++k) {
            cairo_arc(cr, c.x + std::cos(a) * r * k / 4.5, c.y + std::sin(a) * r * k / 4.5, 1.3, 0,
                      2 * kPi);
            cairo_fill(cr);
        }
    }
}

void motes(cairo_t* cr, Rng& rng, Rgb col) {
    for (int i = 0; i < 160; ++i) {
        // Ends at row 600, about where the sand begins, so that the specks float mostly in the
        // water.
        double x = rng.uniform(0, kW), y = rng.uniform(0, kH - 120.0), r = rng.uniform(0.6, 2.2);
        setColor(cr, withAlpha(col, rng.uniform(0.15, 0.5)));
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void ruins(cairo_t* cr, const Mood& m, Rng& rng) {
    // a broken temple pillar and an old anchor, half sunk in the sand
    Rgb stone = mix(hex(0x9a8ab8), m.deep, 0.35);
    double x = 700, base = kH - 100;
    for (int i = 0; i < 5; ++i) {
        // The blocks are 44 high and 48 apart, which leaves seams of 4. The fifth starts at base -
        // 232, the line from which the broken top rises.
        double y = base - 40 - i * 48;
        double w = 70;
        cairo_rectangle(cr, x - w / 2, y, w, 44);
        linearSource(
            cr, {x - w / 2, 0}, {x + w / 2, 0},
            {{0, darker(stone, 0.4)}, {0.3, lighter(stone, 0.2)}, {1, darker(stone, 0.5)}});
        cairo_fill(cr);
        // Four darker grooves, 16 apart, make the block look fluted.
        for (int k = 0; k < 4; ++k) {
            cairo_rectangle(cr, x - w / 2 + 8 + k * 16, y + 2, 5, 40);
            setColor(cr, withAlpha(darker(stone, 0.5), 0.35));
            cairo_fill(cr);
        }
    }
    // broken top
    cairo_move_to(cr, x - 35, base - 232);
    cairo_line_to(cr, x - 20, base - 260);
    cairo_line_to(cr, x, base - 240);
    cairo_line_to(cr, x + 20, base - 268);
    cairo_line_to(cr, x + 35, base - 232);
    cairo_close_path(cr);
    setColor(cr, stone);
    cairo_fill(cr);
    // capital lying on the floor
    cairo_save(cr);
    cairo_translate(cr, x + 120, base + 10);
    cairo_rotate(cr, 0.25);
    roundRect(cr, -50, -22, 100, 30, 6);
    linearSource(cr, {0, -22}, {0, 8}, {{0, lighter(stone, 0.2)}, {1, darker(stone, 0.4)}});
    cairo_fill(cr);
    cairo_restore(cr);
    // anchor
    Rgb iron = mix(hex(0x5a4a40), m.deep, 0.2);
    double ax = 210, ay = base - 10;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 12);
    setColor(cr, iron);
    cairo_move_to(cr, ax, ay - 150);
    cairo_line_to(cr, ax + 20, ay);
    cairo_stroke(cr);
    cairo_move_to(cr, ax - 40, ay - 120);
    cairo_line_to(cr, ax + 40, ay - 108);
    cairo_stroke(cr);
    // From 0.2 to pi - 0.2 the arc passes through the bottom, so the arms open upwards.
    cairo_arc(cr, ax + 10, ay - 20, 60, 0.2, kPi - 0.2);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 6);
    cairo_arc(cr, ax - 2, ay - 162, 14, 0, 2 * kPi);
    cairo_stroke(cr);
    (void)rng;
}

// Paints from back to front, each layer over the one before. A single generator runs through all
// the helpers, so the result repeats for a given seed, but adding, removing or reordering a random
// draw changes everything after it.
Image background(const Mood& m, int variant) {
    Image img(kW, kH);
    Ctx cr(img);
    Rng rng(m.seed);
    linearSource(cr, {0, 0}, {0, double(kH)}, {{0, m.top}, {0.45, m.mid}, {1, m.deep}});
    cairo_paint(cr);
    lightRays(cr, m, rng);
    caustics(cr, m, rng, 0, 260, 0.18);
    // far layer: hazy rocks and weeds
    for (int i = 0; i < 7; ++i)
        rock(cr, m, rng, rng.uniform(0, kW), kH - 150 + rng.uniform(-10, 20), rng.uniform(140, 300),
             rng.uniform(80, 200), 0.7);
    for (int i = 0; i < 8; ++i)
        seaweed(cr, rng, rng.uniform(0, kW), kH - 130, rng.uniform(120, 260), m.plantA, m.plantB,
                0.6, m.deep);
    // Has to come before the sand floor, which then covers the foot of the pillar and the anchor.
    if (variant == 2)
        ruins(cr, m, rng);
    sandFloor(cr, m, rng);
    // A second set of light strokes, this time on the sand; drawn earlier, the floor would have
    // hidden it.
    caustics(cr, m, rng, kH - 115, kH - 10, 0.22);
    // near layer: lit rocks, plants and corals at the sides (the middle stays open for play)
    rock(cr, m, rng, 70, kH - 30, 220, 170, 0.0);
    rock(cr, m, rng, kW - 90, kH - 25, 260, 190, 0.0);
    rock(cr, m, rng, kW * 0.58, kH - 40, 150, 70, 0.1);
    // Chooses the plants and animals of the near layer; any variant other than 0 or 1 gets the
    // glowing reef.
    if (variant == 0) {
        for (double x : {30.0, 150.0, 820.0, 930.0})
            seaweed(cr, rng, x, kH - 60, rng.uniform(260, 380), m.plantA, m.plantB, 0, m.deep);
        coral(cr, rng, 230, kH - 60, 180, m.coralA, m.coralB);
        coral(cr, rng, 760, kH - 70, 200, m.coralA, lighter(m.coralB, 0.2));
        brainCoral(cr, rng, 340, kH - 45, 50, m.coralA, hex(0xf0a060));
        brainCoral(cr, rng, 640, kH - 48, 40, m.coralA, hex(0xe080b0));
        shell(cr, {450, kH - 30.0}, 18, hex(0xffd0b0));
        starfish(cr, {560, kH - 24.0}, 20, hex(0xff7040));
    } else if (variant == 1) {
        // kelp forest: tall dark strands
        for (int i = 0; i < 9; ++i) {
            // Five strands go to the left and four to the right, so the stretch between 260 and
            // 700 gets none.
            double x = i < 5 ? rng.uniform(0, 260) : rng.uniform(700, kW);
            seaweed(cr, rng, x, kH - 50, rng.uniform(380, 620), m.plantA, m.plantB, 0.1, m.deep);
        }
        coral(cr, rng, 300, kH - 55, 150, m.coralA, m.coralB);
        starfish(cr, {520, kH - 30.0}, 22, hex(0xffb020));
        starfish(cr, {860, kH - 60.0}, 16, hex(0xff5070));
        shell(cr, {390, kH - 22.0}, 16, hex(0xe0e8ff));
    } else {
        // glowing reef in the dark
        for (double x : {60.0, 880.0})
            seaweed(cr, rng, x, kH - 60, rng.uniform(240, 320), m.plantA, m.plantB, 0, m.deep);
        for (int i = 0; i < 4; ++i) {
            // Gives 160 and 300 on the left, then 560 and 820 on the right.
            double x = i < 2 ? 160 + i * 140 : 560 + (i - 2) * 260;
            coral(cr, rng, x, kH - 55, rng.uniform(140, 200), m.coralA, m.coralB);
        }
        for (int i = 0; i < 26; ++i) {
            P p{rng.uniform(0, kW), rng.uniform(kH - 240, kH - 40.0)};
            glow(cr, p, rng.uniform(6, 16), withAlpha(m.coralB, 0.6));
        }
        shell(cr, {480, kH - 24.0}, 16, hex(0xd0b0ff));
    }
    motes(cr, rng, lighter(m.ray, 0.5));
    // vignette
    cairo_rectangle(cr, 0, 0, kW, kH);
    // Clear within 216 pixels of the centre, then darker towards 0.35 at 720. The lower corners,
    // about 622 away, reach roughly 0.28.
    radialSource(cr, {kW / 2.0, kH * 0.45}, kH * 0.3, {kW / 2.0, kH * 0.45}, kW * 0.75,
                 {{0, {0, 0, 0, 0}}, {1, {0, 0, 0, 0.35}}});
    cairo_fill(cr);
    return img;
}

// The position in this table also serves as the variant number in drawBackgrounds, so reordering
// the entries would pair colours with the wrong scenery.
const Mood kMoods[3] = {
    // bg01: sunlit turquoise shallows with coral
    {hex(0x6ae0f0), hex(0x1a9ac8), hex(0x0a4a80), hex(0xf0dca0), hex(0xb89a60), hex(0x6a7a88),
     hex(0xb8c8d0), hex(0xf0ffff), hex(0x2a9a50), hex(0x8ae070), hex(0xd04060), hex(0xff8aa0), 101},
    // bg02: deep green-blue kelp forest
    {hex(0x3ab0b0), hex(0x0e6a8a), hex(0x06284a), hex(0xc8c090), hex(0x786a48), hex(0x4a5a60),
     hex(0x8aa0a0), hex(0xd0fff0), hex(0x4a6a20), hex(0x9ab040), hex(0xe07030), hex(0xffb060), 202},
    // bg03: violet twilight reef with ruins
    {hex(0x6a60c8), hex(0x2a2a80), hex(0x0a0a30), hex(0x9a90b8), hex(0x4a4068), hex(0x3a3a5a),
     hex(0x7a78a8), hex(0xd0c0ff), hex(0x2a6a80), hex(0x50c0c0), hex(0x8a30c0), hex(0x60f0e0), 303},
};

Image bubble() {
    Image img(32, 32);
    Ctx cr(img);
    // Nearly clear in the middle and bright at the rim, so that whatever lies behind shows
    // through. The circle filled is 14.5 in radius, which keeps its soft edge inside the 32
    // pixels.
    radialSource(cr, {16, 16}, 8, {16, 16}, 15,
                 {{0, hex(0xffffff, 0.05)}, {0.8, hex(0xd0f4ff, 0.35)}, {1, hex(0xffffff, 0.9)}});
    cairo_arc(cr, 16, 16, 14.5, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, {1, 1, 1, 0.9});
    cairo_arc(cr, 11, 10, 3.5, 0, 2 * kPi);
    cairo_fill(cr);
    return img;
}

Image goldParticle() {
    Image img(32, 32);
    Ctx cr(img);
    drawCoinIcon(cr, {16, 16}, 15);
    return img;
}

}  // namespace

// The index picks both the palette and the variant, and files count from 1: entry 0 becomes
// bg01.jpg. The name begins with a slash because it is appended directly to root.
void drawBackgrounds(const std::string& root) {
    for (int i = 0; i < 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/image/bg%02d.jpg", i + 1);
        writeJpeg(background(kMoods[i], i), root + name, 86);
    }
}

void drawLooseImages(const std::string& root) {
    // loading screen: a sea with the title, a bar frame and the bar
    {
        // A copy, so the seed can change while the table stays as it is. The scene keeps the
        // colours and plants of the first background but scatters them differently.
        Mood m = kMoods[0];
        m.seed = 404;
        Image bg = background(m, 0);
        Ctx cr(bg);
        // fish swimming behind the title (the screen shows the bottom 540 rows)
        struct F {
            int kind;
            double x, y, s;
        } fish[] = {{12, 700, 520, 1.0}, {10, 200, 470, 0.9}, {8, 380, 545, 0.8},
                    {5, 840, 420, 1.0},  {0, 130, 560, 1.0},  {2, 470, 465, 1.0},
                    {3, 80, 420, 0.9},   {13, 860, 600, 0.9}};
        for (auto& f : fish) {
            Image fi = fishImage(f.kind, 1.0, false);
            cairo_save(cr);
            // x and y name the centre of the fish, so half its scaled size is taken off.
            cairo_translate(cr, f.x - fi.width() * f.s / 2, f.y - fi.height() * f.s / 2);
            cairo_scale(cr, f.s, f.s);
            cairo_set_source_surface(cr, fi.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        Image title = textImage("TIDECATCH", 92, Font::Sans, hex(0xffffff), hex(0xffc020),
                                hex(0x0a3a7a), 7, 12, 8);
        // Centred across the width. Of the 720 rows the bottom 540 are shown, so row 250 is 70
        // below the top of the visible part.
        cairo_set_source_surface(cr, title.surface(), (960 - title.width()) / 2.0, 250);
        cairo_paint(cr);
        Image sub = textImage(
            "\xe6\xb7\xb1\xe6\xb5\xb7\xe6\x8d\x95\xe9\xb1\xbc\xe8\xbe\xbe\xe4\xba\xba",
            "Deep-sea fishing", 44, Font::Cjk, hex(0xffffff), hex(0x9ae8ff), hex(0x06306a), 4);
        cairo_set_source_surface(cr, sub.surface(), (960 - sub.width()) / 2.0, 370);
        cairo_paint(cr);
        writeJpeg(bg, root + "/image/loading_bg.jpg", 86);
    }
    {
        Image frame(640, 44);
        Ctx cr(frame);
        glossyPanel(cr, 2, 2, 636, 38, 19, hex(0x0a2a58), hex(0x041430), hex(0xffd040), 3);
        writePng(frame, root + "/image/loading_bar_bg.png");
        // The bar is 24 narrower than its frame, which leaves 12 on each side when it is centred.
        Image bar(616, 24);
        Ctx cb(bar);
        roundRect(cb, 0, 0, 616, 24, 12);
        linearSource(cb, {0, 0}, {0, 24},
                     {{0, hex(0xc0ffff)}, {0.5, hex(0x20c0f0)}, {1, hex(0x0a60b0)}});
        cairo_fill(cb);
        // Slanted stripes, 8 wide and repeating every 24, are collected in one path and filled
        // once. The last starts at 600 and is cut by the picture's edge at 616.
        for (int x = 0; x < 616; x += 24) {
            cairo_move_to(cb, x, 24);
            cairo_line_to(cb, x + 12, 0);
            cairo_line_to(cb, x + 20, 0);
            cairo_line_to(cb, x + 8, 24);
            cairo_close_path(cb);
        }
        setColor(cb, {1, 1, 1, 0.18});
        cairo_fill(cb);
        roundRect(cb, 4, 2, 608, 7, 4);
        setColor(cb, {1, 1, 1, 0.45});
        cairo_fill(cb);
        writePng(bar, root + "/image/loading_bar.png");
    }
    writePng(bubble(), root + "/Particle/paopao_bubble.png");
    writePng(goldParticle(), root + "/Particle/lotsofgolds_coin.png");
}

}  // namespace ag
