#pragma once
// Drawing helpers on top of cairo: owned surfaces, colours, smooth outlines that can be
// bent by a warp function, gradients and text with the bundled fonts.

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ag {

constexpr double kPi = 3.14159265358979323846;

// An owned cairo image surface (ARGB32, premultiplied).
class Image {
public:
    Image() = default;
    Image(int w, int h);
    explicit Image(cairo_surface_t* s);  // takes ownership
    int width() const { return surface_ ? cairo_image_surface_get_width(surface_.get()) : 0; }
    int height() const { return surface_ ? cairo_image_surface_get_height(surface_.get()) : 0; }
    cairo_surface_t* surface() const { return surface_.get(); }
    explicit operator bool() const { return bool(surface_); }

private:
    std::shared_ptr<cairo_surface_t> surface_;
};

// A cairo context on an image, destroyed with the object.
class Ctx {
public:
    explicit Ctx(const Image& img) : cr_(cairo_create(img.surface())) {}
    ~Ctx() { cairo_destroy(cr_); }
    Ctx(const Ctx&) = delete;
    Ctx& operator=(const Ctx&) = delete;
    operator cairo_t*() const { return cr_; }
    cairo_t* get() const { return cr_; }

private:
    cairo_t* cr_;
};

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};
Rgb hex(uint32_t rgb, double a = 1.0);
Rgb mix(const Rgb& x, const Rgb& y, double t);
Rgb lighter(const Rgb& c, double t);  // towards white
Rgb darker(const Rgb& c, double t);   // towards black
Rgb withAlpha(const Rgb& c, double a);
Rgb pale(const Rgb& c, double t);  // desaturate and lighten (dead fish)
void setColor(cairo_t* cr, const Rgb& c);

struct P {
    double x = 0, y = 0;
};
inline P operator+(P a, P b) {
    return {a.x + b.x, a.y + b.y};
}
inline P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
inline P operator*(P a, double k) {
    return {a.x * k, a.y * k};
}
inline P lerp(P a, P b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
inline double len(P a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
P rotate(P p, double radians);

using Poly = std::vector<P>;
using Warp = std::function<P(P)>;

// Catmull-Rom spline through the points, sampled densely (closed or open).
Poly spline(const std::vector<P>& pts, bool closed, int samplesPerSegment = 10);
// Cubic bezier sampled.
Poly bezier(P a, P c1, P c2, P b, int samples = 24);
Poly ellipsePoly(P c, double rx, double ry, int samples = 48, double rot = 0);
Poly warp(const Poly& poly, const Warp& w);
Poly transform(const Poly& poly, P offset, double scale, double rot);
void pathPoly(cairo_t* cr, const Poly& poly, bool close = true);

// Gradient helpers; each returns a pattern set as the source (the caller fills).
void linearSource(cairo_t* cr, P a, P b, const std::vector<std::pair<double, Rgb>>& stops);
void radialSource(cairo_t* cr, P c0, double r0, P c1, double r1,
                  const std::vector<std::pair<double, Rgb>>& stops);

// Shapes used everywhere in the interface art.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, P c, double rOuter, double rInner, int points, double rot = -kPi / 2);

// A glossy rounded panel: gradient fill, light top sheen, outline.
void glossyPanel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom,
                 Rgb rim, double rimWidth = 3);
// A soft glow disc.
void glow(cairo_t* cr, P c, double r, Rgb col);

// Text with the bundled fonts ("sans" = Liberation Sans Bold, "cjk" = the Chinese font).
// Fonts are loaded from the files given once by setFontFiles.
void setFontFiles(const std::string& sansBold, const std::string& cjk);
enum class Font { Sans, Cjk };
// Draws text centred at c, filled with fill and outlined with outline (width 0 = none).
void text(cairo_t* cr, const std::string& utf8, P c, double size, Font font, Rgb fill,
          Rgb outline = {}, double outlineWidth = 0, bool gradient = false, Rgb fill2 = {});
double textWidth(cairo_t* cr, const std::string& utf8, double size, Font font);

// The language whose words the pictures are drawn with. Chinese is the game's own set; the
// English set is drawn into frames of the same names and sizes, and its texts use the sans
// font wherever the Chinese ones use the Chinese font.
enum class Lang { Zh, En };
void setLanguage(Lang lang);
Lang language();
// The Chinese text, or its English counterpart while the English set is drawn.
const char* tr(const char* zh, const char* en);
// The size at which utf8 fits in maxWidth: size itself for the Chinese set (its pictures stay
// as they are), at most size for the English one.
double fitSize(cairo_t* cr, const std::string& utf8, double size, Font font, double maxWidth);

// A box in the pixels of a surface: x to the right, y down.
struct InkBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
};
// One call of text(), as it landed on the surface it was drawn on.
struct DrawnText {
    std::string utf8;
    Image target;                  // the surface drawn on (kept alive by the record)
    std::vector<InkBox> glyphs;    // the fill of each inked glyph (spaces have none), in order
    std::vector<InkBox> outlined;  // the same glyphs with their outline stroke
};
// While one exists, text() notes every text it draws, so that the tests can hold what a
// picture's labels cover against what must stay clear of them. One at a time.
class TextRecorder {
public:
    TextRecorder();
    ~TextRecorder();
    TextRecorder(const TextRecorder&) = delete;
    TextRecorder& operator=(const TextRecorder&) = delete;
    // Every text drawn, in drawing order.
    const std::vector<DrawnText>& texts() const { return texts_; }
    // The texts drawn with exactly this string, in drawing order.
    std::vector<const DrawnText*> find(const std::string& utf8) const;
    // text() notes what it drew.
    void add(DrawnText t) { texts_.push_back(std::move(t)); }

private:
    std::vector<DrawnText> texts_;
};

// Deterministic random numbers for the generator (one stream per seed).
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next();
    double uniform(double a = 0, double b = 1) { return a + (b - a) * (next() / 4294967296.0); }
    int range(int a, int b) { return a + int(next() % uint32_t(b - a + 1)); }

private:
    uint64_t s_;
};

}  // namespace ag
