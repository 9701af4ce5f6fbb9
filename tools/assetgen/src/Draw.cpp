/*
 * Drawing toolkit on cairo and FreeType: colour arithmetic, point lists that are generated, bent
 * or moved before being fed to cairo as paths, gradient sources, a few finished shapes, and
 * outlined text. The font faces, the language and the active text recorder are file-level state
 * shared by the text functions, so fonts and language have to be set before anything is measured
 * or drawn. Measuring and drawing select the font through the same helper, which keeps their sizes
 * consistent. While a recorder exists, each text call also reports where its glyphs landed on the
 * target.
 */
#include "Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ag {

// Sizes below 1 are raised to 1, so a zero-sized request still yields a valid surface. Cairo
// clears a new ARGB32 surface, so it starts fully transparent.
Image::Image(int w, int h)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, w), std::max(1, h)),
               cairo_surface_destroy) {}

// Takes over the caller's reference and drops it on destruction; a caller that only borrows the
// surface must add a reference first, as recordText does.
Image::Image(cairo_surface_t* s) : surface_(s, cairo_surface_destroy) {}

// Unpacks 0xRRGGBB into 0..1 channels: 0xffb800 gives 1.0, 184/255 = 0.72 and 0.
Rgb hex(uint32_t rgb, double a) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
// t is not clamped, and alpha is blended as well; lighter and darker pass c's own alpha in the
// second colour to keep it unchanged.
Rgb mix(const Rgb& x, const Rgb& y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}
Rgb lighter(const Rgb& c, double t) {
    return mix(c, {1, 1, 1, c.a}, t);
}
Rgb darker(const Rgb& c, double t) {
    return mix(c, {0, 0, 0, c.a}, t);
}
Rgb withAlpha(const Rgb& c, double a) {
    return {c.r, c.g, c.b, a};
}
// Moves the colour towards a grey of equal luma, then towards white by 0.45 t. At t = 1 the hue is
// gone and the grey is 45% of the way to white.
Rgb pale(const Rgb& c, double t) {
    double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    Rgb grey{l, l, l, c.a};
    return lighter(mix(c, grey, t), t * 0.45);
}
void setColor(cairo_t* cr, const Rgb& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// With y pointing down, a positive angle turns clockwise on the image: (1, 0) turned by pi/2
// becomes (0, 1).
P rotate(P p, double a) {
    double c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Catmull-Rom curve through every input point, with n samples per segment. Four points at n = 8
// give 32 samples when closed and 3 * 8 + 1 = 25 when open.
Poly spline(const std::vector<P>& pts, bool closed, int n) {
    Poly out;
    int m = int(pts.size());
    if (m < 2)
        return pts;
    auto at = [&](int i) {
        // A closed curve wraps its neighbours, the added m keeping index -1 from going negative
        // (with m = 4 it becomes 3). An open one repeats its end points instead.
        if (closed)
            return pts[((i % m) + m) % m];
        return pts[std::clamp(i, 0, m - 1)];
    };
    int segs = closed ? m : m - 1;
    for (int i = 0; i < segs; ++i) {
        P p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        for (int k = 0; k < n; ++k) {
            double t = double(k) / n, t2 = t * t, t3 = t2 * t;
            P q;
            q.x = 0.5 *
                  (2 * p1.x + (-p0.x + p2.x) * t + (2 * p0.x - 5 * p1.x + 4 * p2.x - p3.x) * t2 +
                   (-p0.x + 3 * p1.x - 3 * p2.x + p3.x) * t3);
            q.y = 0.5 *
                  (2 * p1.y + (-p0.y + p2.y) * t + (2 * p0.y - 5 * p1.y + 4 * p2.y - p3.y) * t2 +
                   (-p0.y + 3 * p1.y - 3 * p2.y + p3.y) * t3);
            out.push_back(q);
        }
    }
    // Each segment stops short of t = 1 because the next one starts there; an open curve has no
    // next segment, so its last point is added here.
    if (!closed)
        out.push_back(pts.back());
    return out;
}

// Yields n + 1 points including both ends; n must be at least 1, since it is the divisor.
Poly bezier(P a, P c1, P c2, P b, int n) {
    Poly out;
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n, u = 1 - t;
        out.push_back(a * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                      b * (t * t * t));
    }
    return out;
}

// The first point is not repeated at the end, so the path has to be closed when it is drawn.
Poly ellipsePoly(P c, double rx, double ry, int n, double rot) {
    Poly out;
    for (int i = 0; i < n; ++i) {
        double a = 2 * kPi * i / n;
        out.push_back(c + rotate({rx * std::cos(a), ry * std::sin(a)}, rot));
    }
    return out;
}

Poly warp(const Poly& poly, const Warp& w) {
    Poly out;
    out.reserve(poly.size());
    for (const P& p : poly)
        out.push_back(w ? w(p) : p);
    return out;
}

// Scaling and rotation act about the poly's own origin, and only then is the offset added.
Poly transform(const Poly& poly, P offset, double scale, double rot) {
    Poly out;
    for (const P& p : poly)
        out.push_back(offset + rotate(p * scale, rot));
    return out;
}

void pathPoly(cairo_t* cr, const Poly& poly, bool close) {
    if (poly.empty())
        return;
    cairo_move_to(cr, poly[0].x, poly[0].y);
    for (size_t i = 1; i < poly.size(); ++i)
        cairo_line_to(cr, poly[i].x, poly[i].y);
    if (close)
        cairo_close_path(cr);
}

static void addStops(cairo_pattern_t* pat, const std::vector<std::pair<double, Rgb>>& stops) {
    for (auto& [o, c] : stops)
        cairo_pattern_add_color_stop_rgba(pat, o, c.r, c.g, c.b, c.a);
}

// The context holds its own reference to the pattern after cairo_set_source, so the local one can
// be released at once.
void linearSource(cairo_t* cr, P a, P b, const std::vector<std::pair<double, Rgb>>& stops) {
    cairo_pattern_t* pat = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);
    addStops(pat, stops);
    cairo_set_source(cr, pat);
    cairo_pattern_destroy(pat);
}

void radialSource(cairo_t* cr, P c0, double r0, P c1, double r1,
                  const std::vector<std::pair<double, Rgb>>& stops) {
    cairo_pattern_t* pat = cairo_pattern_create_radial(c0.x, c0.y, r0, c1.x, c1.y, r1);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
    addStops(pat, stops);
    cairo_set_source(cr, pat);
    cairo_pattern_destroy(pat);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that opposite arcs cannot overlap: 100 x 20
    // with r = 15 uses 10.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path cairo would draw a line from the current point to the first arc. The
    // straight edges come from cairo joining each arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

// Alternates outer and inner radius over 2n corners, starting with a tip at angle rot. For n = 5
// the corners are 36 degrees apart, and rot = -pi/2 points the first tip up.
void starPath(cairo_t* cr, P c, double ro, double ri, int n, double rot) {
    for (int i = 0; i < 2 * n; ++i) {
        double a = rot + kPi * i / n;
        double r = (i % 2) ? ri : ro;
        if (i == 0)
            cairo_move_to(cr, c.x + r * std::cos(a), c.y + r * std::sin(a));
        else
            cairo_line_to(cr, c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void glossyPanel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom,
                 Rgb rim, double rimWidth) {
    cairo_save(cr);
    // drop shadow
    roundRect(cr, x + 1, y + 3, w, h, r);
    setColor(cr, {0, 0, 0, 0.35});
    cairo_fill(cr);
    roundRect(cr, x, y, w, h, r);
    linearSource(cr, {x, y}, {x, y + h}, {{0, top}, {1, bottom}});
    // The path is kept so that the rim follows the same outline; the stroke is centred on it, so
    // half of rimWidth falls outside the panel.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, rimWidth);
    setColor(cr, rim);
    cairo_stroke(cr);
    // sheen on the upper half
    double inset = rimWidth + 1;
    roundRect(cr, x + inset, y + inset, w - 2 * inset, (h - 2 * inset) * 0.45,
              std::max(1.0, r - inset));
    linearSource(cr, {x, y}, {x, y + h * 0.5}, {{0, {1, 1, 1, 0.45}}, {1, {1, 1, 1, 0.05}}});
    cairo_fill(cr);
    cairo_restore(cr);
}

// Fades to zero alpha at r, so the disc shows no edge. The gradient stays behind as the context's
// source.
void glow(cairo_t* cr, P c, double r, Rgb col) {
    radialSource(cr, c, 0, c, r,
                 {{0, col}, {0.35, withAlpha(col, col.a * 0.55)}, {1, withAlpha(col, 0)}});
    cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
    cairo_fill(cr);
}

namespace {
FT_Library gFt = nullptr;
cairo_font_face_t* gSans = nullptr;
cairo_font_face_t* gCjk = nullptr;
Lang gLanguage = Lang::Zh;

cairo_font_face_t* loadFace(const std::string& file) {
    // FreeType is started on the first load and shared by later ones. Failure here or in opening
    // the font ends the program, so callers never get a null face.
    if (!gFt && FT_Init_FreeType(&gFt) != 0) {
        std::fprintf(stderr, "assetgen: cannot start FreeType\n");
        std::exit(1);
    }
    FT_Face face = nullptr;
    if (FT_New_Face(gFt, file.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "assetgen: cannot open font %s\n", file.c_str());
        std::exit(1);
    }
    // The cairo face refers to the FT_Face rather than copying it, so the FT_Face is left open.
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

void useFont(cairo_t* cr, Font f, double size) {
    // In English the sans face serves both font kinds; the CJK face is used only for the other
    // kind in Chinese.
    cairo_set_font_face(cr, f == Font::Sans || gLanguage == Lang::En ? gSans : gCjk);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    // Hinting is off for outlines and metrics so that widths grow in proportion to size, which
    // fitSize relies on.
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}
}  // namespace

void setFontFiles(const std::string& sansBold, const std::string& cjk) {
    gSans = loadFace(sansBold);
    gCjk = loadFace(cjk);
}

double textWidth(cairo_t* cr, const std::string& s, double size, Font font) {
    cairo_save(cr);
    useFont(cr, font, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_restore(cr);
    // This is the advance, not the ink width: side bearings and trailing spaces count, and an
    // outline does not.
    return e.x_advance;
}

namespace {
TextRecorder* gRecorder = nullptr;

// The box in the target's pixels that filling (or stroking, with a line `width` wide in user
// space) the current path covers.
InkBox deviceBox(cairo_t* cr, bool stroke, double width) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // the path is kept in device space: under the identity matrix its extents are the device's
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // Under the identity matrix the line width is in pixels, so it is multiplied by the matrix's
    // mean scale: at a uniform scale of 2, a width of 3 becomes 6. For uneven scaling this is an
    // approximation.
    cairo_set_line_width(cr, width * std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx)));
    InkBox b;
    if (stroke)
        cairo_stroke_extents(cr, &b.x0, &b.y0, &b.x1, &b.y1);
    else
        cairo_fill_extents(cr, &b.x0, &b.y0, &b.x1, &b.y1);
    cairo_restore(cr);
    return b;
}

// Notes where each glyph of s, set from (x, y) in the current font, lands on the target.
void recordText(cairo_t* cr, const std::string& s, double x, double y, double outlineWidth) {
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), x, y, s.c_str(), int(s.size()),
                                         &glyphs, &count, nullptr, nullptr,
                                         nullptr) != CAIRO_STATUS_SUCCESS)
        return;
    DrawnText t;
    t.utf8 = s;
    // The extra reference is for Image, which releases one when destroyed. The record therefore
    // keeps the target alive and shares its pixels rather than copying them.
    t.target = Image(cairo_surface_reference(cairo_get_target(cr)));
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < count; ++i) {
        cairo_new_path(cr);
        cairo_glyph_path(cr, &glyphs[i], 1);
        InkBox ink = deviceBox(cr, false, 0);
        if (ink.width() <= 0 && ink.height() <= 0)
            continue;  // a space
        t.glyphs.push_back(ink);
        // Doubled like the stroke in text(), so the box matches what was painted. Both lists grow
        // together, so index i means the same glyph in each; without an outline the two boxes are
        // equal.
        t.outlined.push_back(outlineWidth > 0 ? deviceBox(cr, true, outlineWidth * 2) : ink);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
    cairo_glyph_free(glyphs);
    gRecorder->add(std::move(t));
}
}  // namespace

// Recording lasts as long as the object does. Only one may exist at a time, because text() reports
// to a single global pointer.
TextRecorder::TextRecorder() {
    if (gRecorder) {
        std::fprintf(stderr, "assetgen: a second TextRecorder while one is recording\n");
        std::abort();
    }
    gRecorder = this;
}

TextRecorder::~TextRecorder() {
    gRecorder = nullptr;
}

// Returns exact matches, in stored order. The pointers refer to the recorder's own entries and
// must not outlive it.
std::vector<const DrawnText*> TextRecorder::find(const std::string& utf8) const {
    std::vector<const DrawnText*> found;
    for (const DrawnText& t : texts_)
        if (t.utf8 == utf8)
            found.push_back(&t);
    return found;
}

void text(cairo_t* cr, const std::string& s, P c, double size, Font font, Rgb fill, Rgb outline,
          double ow, bool gradient, Rgb fill2) {
    cairo_save(cr);
    useFont(cr, font, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    double x = c.x - e.x_advance / 2;
    // Centres the ascent-to-descent band on c.y, then lifts it by 4% of the size. With ascent 24,
    // descent 6 and size 25 the baseline is 9 - 1 = 8 below the centre.
    double y = c.y + (fe.ascent - fe.descent) / 2 - size * 0.04;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    if (ow > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Half the stroke lies inside the glyph and is covered by the fill painted afterwards, so
        // a double width leaves ow visible outside.
        cairo_set_line_width(cr, ow * 2);
        setColor(cr, outline);
        cairo_stroke_preserve(cr);
    }
    // The gradient runs from the ascent line to the baseline; anything below the baseline keeps
    // fill2.
    if (gradient)
        linearSource(cr, {0, y - fe.ascent}, {0, y}, {{0, fill}, {1, fill2}});
    else
        setColor(cr, fill);
    cairo_fill(cr);
    // Must come before the restore, since recordText reads the font and matrix still set on the
    // context.
    if (gRecorder)
        recordText(cr, s, x, y, ow);
    cairo_restore(cr);
}

void setLanguage(Lang lang) {
    gLanguage = lang;
}

Lang language() {
    return gLanguage;
}

// Chooses at the time of the call, so a string fetched before setLanguage does not change
// afterwards.
const char* tr(const char* zh, const char* en) {
    return gLanguage == Lang::En ? en : zh;
}

// Chinese text keeps its size even when too wide. Otherwise the size shrinks in proportion: 120
// wide at size 20 with a limit of 90 gives 15. Text that already fits is never enlarged.
double fitSize(cairo_t* cr, const std::string& s, double size, Font font, double maxWidth) {
    if (gLanguage == Lang::Zh)
        return size;
    double w = textWidth(cr, s, size, font);
    return w > maxWidth && w > 0 ? size * maxWidth / w : size;
}

// An xorshift64* step: the state advances by shifts and the upper half of the product is returned.
// The same seed repeats the same sequence; a zero state would stay zero for good.
uint32_t Rng::next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return uint32_t((s_ * 2685821657736338717ull) >> 32);
}

}  // namespace ag
