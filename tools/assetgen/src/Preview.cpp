#include "Preview.h"

#include "Draw.h"

#include <jpeglib.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace ag {

namespace fs = std::filesystem;
using nlohmann::json;

void contactSheet(const Atlas& atlas, const std::string& path, double scale) {
    // frames flow left to right in rows, each with its name under it
    const double maxW = 1800, gap = 8, labelH = 16;
    struct Cell {
        double x, y, w, h;
    };
    std::vector<Cell> cells;
    double x = gap, y = gap, rowH = 0;
    for (auto& [n, img] : atlas.frames()) {
        double w = std::max(img.width() * scale, 80.0), h = img.height() * scale + labelH;
        if (x + w + gap > maxW) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        cells.push_back({x, y, w, h});
        x += w + gap;
        rowH = std::max(rowH, h);
    }
    double H = y + rowH + gap;
    Image sheet{int(maxW), int(H)};
    Ctx cr(sheet);
    linearSource(cr, {0, 0}, {0, H}, {{0, hex(0x1a5a80)}, {1, hex(0x0a2a48)}});
    cairo_paint(cr);
    size_t i = 0;
    for (auto& [name, img] : atlas.frames()) {
        const Cell& c = cells[i++];
        cairo_rectangle(cr, c.x, c.y, c.w, c.h - labelH);
        setColor(cr, {1, 1, 1, 0.07});
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, c.x + (c.w - img.width() * scale) / 2, c.y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, img.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        text(cr, name, {c.x + c.w / 2, c.y + c.h - 7}, 10, Font::Sans, hex(0xffffff), hex(0x000000), 1);
    }
    writePng(sheet, path);
}

namespace {

Image loadJpeg(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, f);
    jpeg_read_header(&d, TRUE);
    d.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d);
    Image img(d.output_width, d.output_height);
    unsigned char* data = cairo_image_surface_get_data(img.surface());
    int stride = cairo_image_surface_get_stride(img.surface());
    std::vector<unsigned char> row(d.output_width * 3);
    while (d.output_scanline < d.output_height) {
        int y = d.output_scanline;
        JSAMPROW rp = row.data();
        jpeg_read_scanlines(&d, &rp, 1);
        uint32_t* dst = reinterpret_cast<uint32_t*>(data + y * stride);
        for (unsigned x = 0; x < d.output_width; ++x)
            dst[x] = 0xff000000u | (row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
    }
    cairo_surface_mark_dirty(img.surface());
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    std::fclose(f);
    return img;
}

const char* kSearch[] = {"image", "music/fish", "music/bg", "music/sound", "fonts", "config", "Particle", ""};

struct Renderer {
    std::string root;
    const FrameIndex* index;
    std::map<std::string, Image> files;

    Image picture(const json& pic) {
        if (!pic.is_object()) return {};
        if (pic.contains("frame")) {
            const FrameRef* f = index->find(pic["frame"].get<std::string>());
            if (!f) {
                std::fprintf(stderr, "preview: missing frame %s\n", pic["frame"].get<std::string>().c_str());
                return {};
            }
            return f->image;
        }
        if (pic.contains("file")) {
            std::string name = pic["file"];
            if (files.count(name)) return files[name];
            for (const char* sp : kSearch) {
                fs::path p = fs::path(root) / sp / name;
                if (!fs::exists(p)) continue;
                Image img;
                if (p.extension() == ".jpg")
                    img = loadJpeg(p.string());
                else
                    img = Image(cairo_image_surface_create_from_png(p.string().c_str()));
                files[name] = img;
                return img;
            }
            std::fprintf(stderr, "preview: missing file %s\n", name.c_str());
        }
        return {};
    }

    static P vec(const json& j, P def) {
        if (!j.is_array() || j.size() != 2) return def;
        return {j[0].get<double>(), j[1].get<double>()};
    }

    // draws an image so that it fills (0,0)-(w,h) in the current y-up space
    static void blit(cairo_t* cr, const Image& img, double w, double h, double alpha, bool flipX = false) {
        if (!img) return;
        cairo_save(cr);
        cairo_translate(cr, flipX ? w : 0, h);
        cairo_scale(cr, (flipX ? -w : w) / img.width(), -h / img.height());
        cairo_set_source_surface(cr, img.surface(), 0, 0);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }

    static void blitPart(cairo_t* cr, const Image& img, double w, double h, double frac, bool fromRight, double alpha) {
        cairo_save(cr);
        if (fromRight)
            cairo_rectangle(cr, w * (1 - frac), 0, w * frac, h);
        else
            cairo_rectangle(cr, 0, 0, w * frac, h);
        cairo_clip(cr);
        blit(cr, img, w, h, alpha);
        cairo_restore(cr);
    }

    void label(cairo_t* cr, const std::string& s, double size, Rgb col, P at, const std::string& font) {
        cairo_save(cr);
        cairo_translate(cr, at.x, at.y);
        cairo_scale(cr, 1, -1);
        text(cr, s, {0, 0}, size, font == "chinese" ? Font::Cjk : Font::Sans, col, {0, 0, 0, 0.6}, size * 0.06);
        cairo_restore(cr);
    }

    static Rgb color(const json& n, const char* key, Rgb def) {
        if (!n.contains(key)) return def;
        auto& c = n[key];
        return {c[0].get<double>() / 255, c[1].get<double>() / 255, c[2].get<double>() / 255, 1};
    }

    void node(cairo_t* cr, const json& n, double parentAlpha) {
        if (n.value("visible", true) == false) return;
        std::string type = n["type"];
        double alpha = parentAlpha * n.value("opacity", 255) / 255.0;
        Image img;
        if (type == "Sprite" || type == "ImageView" || type == "LoadingBar") img = picture(n.value("image", json()));
        if (type == "Button") img = picture(n.value("normal", json()));
        if (type == "CheckBox") img = picture(n.value("background", json()));
        P size = vec(n.value("size", json()), img ? P{double(img.width()), double(img.height())} : P{0, 0});
        P anchor = vec(n.value("anchor", json()), type == "Node" ? P{0, 0} : P{0.5, 0.5});
        P pos = vec(n.value("position", json()), {0, 0});
        P scale{1, 1};
        if (n.contains("scale")) {
            if (n["scale"].is_number())
                scale = {n["scale"].get<double>(), n["scale"].get<double>()};
            else
                scale = vec(n["scale"], {1, 1});
        }
        double rot = n.value("rotation", 0.0);
        cairo_save(cr);
        cairo_translate(cr, pos.x, pos.y);
        cairo_rotate(cr, -rot * kPi / 180);
        cairo_scale(cr, scale.x, scale.y);
        cairo_translate(cr, -anchor.x * size.x, -anchor.y * size.y);
        if (img) {
            if (type == "LoadingBar")
                blitPart(cr, img, size.x, size.y, n.value("percent", 100.0) / 100, n.value("direction", "left") == "right", alpha);
            else
                blit(cr, img, size.x, size.y, alpha, n.value("flipX", false));
        }
        if (type == "Button" && n.contains("title"))
            label(cr, n["title"], n.value("titleFontSize", 20.0), color(n, "titleColor", {1, 1, 1, 1}), {size.x / 2, size.y / 2},
                  n.value("titleFont", "chinese"));
        if (type == "Text" || type == "TextBMFont" || type == "TextField") {
            std::string s = n.value("text", "");
            if (s.empty()) s = n.value("placeholder", "");
            label(cr, s, n.value("fontSize", 20.0), color(n, "textColor", {1, 1, 1, 1}), {size.x / 2, size.y / 2},
                  n.value("font", "Arial"));
        }
        if (n.contains("children")) {
            // children in z order, stable
            std::vector<const json*> kids;
            for (auto& c : n["children"]) kids.push_back(&c);
            std::stable_sort(kids.begin(), kids.end(), [](const json* a, const json* b) { return a->value("z", 0) < b->value("z", 0); });
            for (auto* c : kids) node(cr, *c, alpha);
        }
        cairo_restore(cr);
    }
};

} // namespace

void layoutPreview(const std::string& root, const std::string& layout, const FrameIndex& index, const std::string& path,
                   bool overPlay) {
    std::ifstream in(root + "/ccsResources/" + layout);
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        std::fprintf(stderr, "preview: %s is not JSON\n", layout.c_str());
        return;
    }
    const int W = 960, H = 540;
    Image img(W, H);
    Ctx cr(img);
    Renderer r{root, &index, {}};
    setColor(cr, hex(0x000000));
    cairo_paint(cr);
    cairo_translate(cr, 0, H);
    cairo_scale(cr, 1, -1);
    if (overPlay) {
        std::ifstream g(root + "/ccsResources/GameLayer.csb");
        json game = json::parse(g, nullptr, false);
        if (!game.is_discarded()) r.node(cr, game["root"], 1.0);
        cairo_rectangle(cr, 0, 0, W, H);
        setColor(cr, {0, 0, 0, 0.35});
        cairo_fill(cr);
    }
    // the game places the toast's root at the screen centre (Part 7.2)
    if (layout == "GameToast.csb") cairo_translate(cr, W / 2.0, H / 2.0);
    r.node(cr, doc["root"], 1.0);
    writePng(img, path);
}

} // namespace ag
