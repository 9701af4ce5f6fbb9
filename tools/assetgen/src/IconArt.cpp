// The desktop icon: the game's own art on a tile of sea. A goldfish swims up through a
// golden net, coins tumble below it, bubbles rise. Drawn once as vectors, so the scalable
// SVG and the PNG sizes of the hicolor theme are the same picture.

#include "Art.h"

#include <cairo-svg.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace ag {

namespace {

constexpr double kSide = 256;  // the design square

void seaTile(cairo_t* cr) {
    const double m = 12, r = 52, w = kSide - 2 * m;
    roundRect(cr, m, m, w, w, r);
    linearSource(cr, {0, m}, {0, m + w},
                 {{0, hex(0x5fd8f0)}, {0.45, hex(0x1b86c8)}, {1, hex(0x0a2f6e)}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // light shafts from the surface, leaning right
    for (int i = 0; i < 3; ++i) {
        double x = 30 + i * 70;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 34, 0);
        cairo_line_to(cr, x + 110, kSide);
        cairo_line_to(cr, x + 60, kSide);
        cairo_close_path(cr);
        linearSource(cr, {0, 0}, {0, kSide * 0.9},
                     {{0, hex(0xffffff, 0.22)}, {1, hex(0xffffff, 0)}});
        cairo_fill(cr);
    }
    // the sea floor
    cairo_move_to(cr, 0, 214);
    cairo_curve_to(cr, 70, 196, 150, 226, kSide, 204);
    cairo_line_to(cr, kSide, kSide);
    cairo_line_to(cr, 0, kSide);
    cairo_close_path(cr);
    linearSource(cr, {0, 200}, {0, kSide}, {{0, hex(0xe8c980)}, {1, hex(0x9a7038)}});
    cairo_fill(cr);
    cairo_restore(cr);
    // rim: a dark edge and a light inner line
    roundRect(cr, m, m, w, w, r);
    cairo_set_line_width(cr, 5);
    setColor(cr, hex(0x062050, 0.9));
    cairo_stroke(cr);
    roundRect(cr, m + 5, m + 5, w - 10, w - 10, r - 5);
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0xffffff, 0.35));
    cairo_stroke(cr);
}

void bubble(cairo_t* cr, P c, double r) {
    cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
    setColor(cr, hex(0xffffff, 0.18));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(1.5, r * 0.18));
    setColor(cr, hex(0xffffff, 0.8));
    cairo_stroke(cr);
    cairo_arc(cr, c.x - r * 0.35, c.y - r * 0.35, r * 0.25, 0, 2 * kPi);
    setColor(cr, hex(0xffffff, 0.9));
    cairo_fill(cr);
}

void paintIcon(cairo_t* cr, double size) {
    cairo_save(cr);
    cairo_scale(cr, size / kSide, size / kSide);
    seaTile(cr);
    paintNet(cr, 7, {136, 112}, 84);
    cairo_save(cr);
    cairo_translate(cr, 132, 112);
    cairo_rotate(cr, 0.32);
    paintFish(cr, 13, 1.0, {0, 0}, 160);
    cairo_restore(cr);
    paintCoin(cr, 0, {62, 204}, 22);
    paintCoin(cr, 1, {108, 214}, 19);
    paintCoin(cr, 7, {196, 208}, 17);
    bubble(cr, {206, 54}, 11);
    bubble(cr, {186, 32}, 6);
    bubble(cr, {48, 66}, 7);
    cairo_restore(cr);
}

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Cairo names an SVG's groups after the serial numbers of their surfaces, which count every
// surface the process made before, so any change to the other art would change the icon's
// file. Numbered from 1 in the order they appear, the names depend on the icon alone.
std::string renumberSurfaces(const std::string& svg) {
    const std::string key = "surface";
    std::map<std::string, int> numbers;
    std::string out;
    size_t from = 0;
    for (size_t at = svg.find(key); at != std::string::npos; at = svg.find(key, from)) {
        size_t digits = at + key.size(), end = digits;
        while (end < svg.size() && std::isdigit(static_cast<unsigned char>(svg[end])))
            ++end;
        out.append(svg, from, digits - from);
        if (end > digits)
            out += std::to_string(
                numbers.emplace(svg.substr(digits, end - digits), int(numbers.size()) + 1)
                    .first->second);
        from = end;
    }
    out.append(svg, from, std::string::npos);
    return out;
}

}  // namespace

bool writeIcons(const std::string& dir, const std::string& name) {
    // from scratch, as the assets: the size folders it owns go first
    for (const char* d : {"64x64", "128x128", "256x256", "scalable"})
        std::filesystem::remove_all(std::filesystem::path(dir) / d);
    for (int size : {64, 128, 256}) {
        std::string folder =
            dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        makeDirs(folder);
        Image img(size, size);
        {
            Ctx cr(img);
            paintIcon(cr, size);
        }
        if (!writePng(img, folder + "/" + name + ".png"))
            return false;
    }
    std::string folder = dir + "/scalable/apps";
    makeDirs(folder);
    std::string path = folder + "/" + name + ".svg";
    std::string document;
    cairo_surface_t* svg =
        cairo_svg_surface_create_for_stream(appendToString, &document, kSide, kSide);
    cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(svg);
    paintIcon(cr, kSide);
    cairo_destroy(cr);
    cairo_surface_finish(svg);
    cairo_status_t status = cairo_surface_status(svg);
    cairo_surface_destroy(svg);
    if (status != CAIRO_STATUS_SUCCESS || !writeText(path, renumberSurfaces(document))) {
        std::fprintf(stderr, "assetgen: cannot write %s (%s)\n", path.c_str(),
                     status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status)
                                                    : "the file cannot be written");
        return false;
    }
    return true;
}

}  // namespace ag
