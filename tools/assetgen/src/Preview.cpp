/*
 * Draws packed frames and JSON layouts with Cairo and writes the results as PNG pictures. The two
 * sheets first measure their frames, then draw them into a canvas of the size found. A layout is
 * parsed from its file, and Renderer walks its nodes recursively in a y-up space, taking pictures
 * from the borrowed frame index or from disk. The play scene starts from a layout picture that is
 * written to a temporary file and read back, then adds frames in Cairo's own y-down space, so its
 * helpers convert y themselves.
 */
#include "Preview.h"

#include "Art.h"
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

// Works in two passes because the sheet's height is known only once all cells are placed. The
// second pass takes cells by position, so both loops must visit atlas.frames() in the same order.
void contactSheet(const Atlas& atlas, const std::string& path, double scale) {
    // frames flow left to right in rows, each with its name under it
    const double maxW = 1800, gap = 8, labelH = 16;
    struct Cell {
        double x, y, w, h;
    };
    std::vector<Cell> cells;
    double x = gap, y = gap, rowH = 0;
    for (auto& [n, img] : atlas.frames()) {
        // A cell is at least 80 wide to give the name some room: a frame 50 wide at scale 1 gets a
        // cell of 80 and is centred in it later.
        double w = std::max(img.width() * scale, 80.0), h = img.height() * scale + labelH;
        // With x = 1700 and w = 100 the right edge plus gap would be 1808, over 1800, so the cell
        // starts a new row below the tallest cell of the row just ended.
        if (x + w + gap > maxW) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        cells.push_back({x, y, w, h});
        x += w + gap;
        rowH = std::max(rowH, h);
    }
    // y is still the top of the last row, so that row's height has to be added. An atlas without
    // frames gives 8 + 0 + 8 = 16.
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
        // The shift comes before the scaling, so it is in sheet pixels; that is why the image
        // width is multiplied by scale here.
        cairo_translate(cr, c.x + (c.w - img.width() * scale) / 2, c.y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, img.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        text(cr, name, {c.x + c.w / 2, c.y + c.h - 7}, 10, Font::Sans, hex(0xffffff), hex(0x000000),
             1);
    }
    writePng(sheet, path);
}

namespace {

// Returns an empty Image when the file can't be opened, which callers test for. Otherwise the
// picture is decoded row by row into Cairo's 32-bit pixels.
Image loadJpeg(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return {};
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, f);
    jpeg_read_header(&d, TRUE);
    // Has to stand between reading the header, which sets the defaults, and starting the
    // decompression, which fixes the output format. The row buffer and the loop below count on
    // three bytes per pixel.
    d.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d);
    Image img(d.output_width, d.output_height);
    unsigned char* data = cairo_image_surface_get_data(img.surface());
    int stride = cairo_image_surface_get_stride(img.surface());
    std::vector<unsigned char> row(d.output_width * 3);
    while (d.output_scanline < d.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        int y = d.output_scanline;
        JSAMPROW rp = row.data();
        jpeg_read_scanlines(&d, &rp, 1);
        // The stride is in bytes and may be larger than width * 4, so the row address is worked
        // out on the byte pointer before the cast.
        uint32_t* dst = reinterpret_cast<uint32_t*>(data + y * stride);
        for (unsigned x = 0; x < d.output_width; ++x)
            dst[x] = 0xff000000u | (row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
    }
    // The pixels were written directly, not through Cairo, so Cairo must be told before the
    // surface is used as a source.
    cairo_surface_mark_dirty(img.surface());
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    std::fclose(f);
    return img;
}

// Folders below the assets root, tried in this order; the first one that holds the file wins, so
// the order decides between files of the same name.
const char* kSearch[] = {"image", "music/fish", "music/bg", "music/sound",
                         "fonts", "config",     "Particle", ""};

// Holds what one drawing of a layout needs. The index is only pointed to and must outlive the
// Renderer.
struct Renderer {
    std::string root;
    const FrameIndex* index;
    // Pictures already loaded, keyed by the name as the layout spells it. Names that were not
    // found are not stored, so each use of one searches and reports again.
    std::map<std::string, Image> files;

    // Gives an empty Image for a missing or unusable reference; node then has no picture size to
    // fall back on and draws no picture, but still handles its children.
    Image picture(const json& pic) {
        if (!pic.is_object())
            return {};
        // A frame takes precedence over a file, and a frame that is not in the index does not fall
        // back to the file entry.
        if (pic.contains("frame")) {
            const FrameRef* f = index->find(pic["frame"].get<std::string>());
            if (!f) {
                std::fprintf(stderr, "preview: missing frame %s\n",
                             pic["frame"].get<std::string>().c_str());
                return {};
            }
            return f->image;
        }
        if (pic.contains("file")) {
            std::string name = pic["file"];
            if (files.count(name))
                return files[name];
            for (const char* sp : kSearch) {
                fs::path p = fs::path(root) / sp / name;
                if (!fs::exists(p))
                    continue;
                Image img;
                // The comparison is exact: only ".jpg" goes to the JPEG decoder, and other
                // extensions are read as PNG.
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

    // Anything but an array of two elements yields the default, so absent keys can be passed in as
    // null json.
    static P vec(const json& j, P def) {
        if (!j.is_array() || j.size() != 2)
            return def;
        return {j[0].get<double>(), j[1].get<double>()};
    }

    // draws an image so that it fills (0,0)-(w,h) in the current y-up space
    static void blit(cairo_t* cr, const Image& img, double w, double h, double alpha,
                     bool flipX = false) {
        // Also keeps the divisions by the image size below away from an empty image.
        if (!img)
            return;
        cairo_save(cr);
        // Image rows run downwards while the space is y-up, so the origin moves to the top edge
        // and y is negated. A 100 x 50 image drawn at 200 x 100 gets scales 2 and -2: its top left
        // lands on (0, 100) and its bottom right on (200, 0). With flipX the origin starts at w
        // and x runs back to 0.
        cairo_translate(cr, flipX ? w : 0, h);
        cairo_scale(cr, (flipX ? -w : w) / img.width(), -h / img.height());
        cairo_set_source_surface(cr, img.surface(), 0, 0);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }

    static void blitPart(cairo_t* cr, const Image& img, double w, double h, double frac,
                         bool fromRight, double alpha) {
        // The image is drawn at full size behind a clip, so a bar is cut off and not squeezed.
        // With w = 200 and frac = 0.25 the visible part is 0 to 50, or 150 to 200 when it fills
        // from the right.
        cairo_save(cr);
        if (fromRight)
            cairo_rectangle(cr, w * (1 - frac), 0, w * frac, h);
        else
            cairo_rectangle(cr, 0, 0, w * frac, h);
        cairo_clip(cr);
        blit(cr, img, w, h, alpha);
        cairo_restore(cr);
    }

    void label(cairo_t* cr, const std::string& s, double size, Rgb col, P at,
               const std::string& font) {
        cairo_save(cr);
        // The move happens while y still points up; only then is y turned back, as the glyphs
        // would otherwise come out upside down.
        cairo_translate(cr, at.x, at.y);
        cairo_scale(cr, 1, -1);
        text(cr, s, {0, 0}, size, font == "chinese" ? Font::Cjk : Font::Sans, col, {0, 0, 0, 0.6},
             size * 0.06);
        cairo_restore(cr);
    }

    // Expects at least three components from 0 to 255; {255, 128, 0} becomes about {1, 0.5, 0}.
    // The result is opaque, since the node's opacity is not applied to text.
    static Rgb color(const json& n, const char* key, Rgb def) {
        if (!n.contains(key))
            return def;
        auto& c = n[key];
        return {c[0].get<double>() / 255, c[1].get<double>() / 255, c[2].get<double>() / 255, 1};
    }

    // Draws one node and then its children inside the same transform. On entry the origin is the
    // parent's lower left corner.
    void node(cairo_t* cr, const json& n, double parentAlpha) {
        // Returning here also hides the whole subtree.
        if (n.value("visible", true) == false)
            return;
        std::string type = n["type"];
        // Opacity multiplies down the tree: 128 under a parent alpha of 0.5 gives 0.5 * 128 / 255,
        // about 0.25.
        double alpha = parentAlpha * n.value("opacity", 255) / 255.0;
        Image img;
        if (type == "Sprite" || type == "ImageView" || type == "LoadingBar")
            img = picture(n.value("image", json()));
        if (type == "Button")
            img = picture(n.value("normal", json()));
        if (type == "CheckBox")
            img = picture(n.value("background", json()));
        // A size given in the layout stretches the picture; without one the picture's pixel size
        // is used, or zero when there is no picture.
        P size = vec(n.value("size", json()),
                     img ? P{double(img.width()), double(img.height())} : P{0, 0});
        // The default anchor depends on the type: the lower left corner for a plain Node, the
        // centre for the rest.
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
        // The order matters: rotation and scale turn about the anchor point, and the last shift
        // makes the lower left corner the origin for the picture and the children. Position (100,
        // 50), size 40 x 20 and anchor 0.5 put that corner at (80, 40) when there is no rotation
        // or scale.
        cairo_translate(cr, pos.x, pos.y);
        // Layout angles run clockwise, whereas a positive Cairo angle in this y-up space turns
        // counterclockwise.
        cairo_rotate(cr, -rot * kPi / 180);
        cairo_scale(cr, scale.x, scale.y);
        cairo_translate(cr, -anchor.x * size.x, -anchor.y * size.y);
        if (img) {
            if (type == "LoadingBar")
                blitPart(cr, img, size.x, size.y, n.value("percent", 100.0) / 100,
                         n.value("direction", "left") == "right", alpha);
            else
                blit(cr, img, size.x, size.y, alpha, n.value("flipX", false));
        }
        if (type == "Button" && n.contains("title"))
            label(cr, n["title"], n.value("titleFontSize", 20.0),
                  color(n, "titleColor", {1, 1, 1, 1}), {size.x / 2, size.y / 2},
                  n.value("titleFont", "chinese"));
        if (type == "Text" || type == "TextBMFont" || type == "TextField") {
            // The first non-empty one is shown: the text, the placeholder, then a sample looked up
            // by node name.
            std::string s = n.value("text", "");
            if (s.empty())
                s = n.value("placeholder", "");
            // what the game writes into the empty labels, to see it in place
            static const std::map<std::string, std::string> samples = {
                {"BitmapFontLabel_goods", "Congratulations to get 200 gold coins"},
                {"BitmapFontLabel_Toast_text",
                 "\xe5\x85\x91\xe6\x8d\xa2\xe5\xa4\xb1\xe8\xb4\xa5\xef\xbc\x8c\xe4\xbd\x99\xe9\xa2"
                 "\x9d\xe4\xb8\x8d\xe8\xb6\xb3"}};
            auto it = samples.find(n.value("name", ""));
            if (s.empty() && it != samples.end())
                s = it->second;
            label(cr, s, n.value("fontSize", 20.0), color(n, "textColor", {1, 1, 1, 1}),
                  {size.x / 2, size.y / 2}, n.value("font", "Arial"));
        }
        if (n.contains("children")) {
            // children in z order, stable
            std::vector<const json*> kids;
            // Pointers are sorted so that no subtree is copied. A child without z counts as 0, and
            // even one with a negative z is drawn over this node's own picture.
            for (auto& c : n["children"])
                kids.push_back(&c);
            std::stable_sort(kids.begin(), kids.end(), [](const json* a, const json* b) {
                return a->value("z", 0) < b->value("z", 0);
            });
            for (auto* c : kids)
                node(cr, *c, alpha);
        }
        cairo_restore(cr);
    }
};

}  // namespace

// The kind indexes kFishKinds directly and must be in its range. The last cell shows the image
// made with the flag set; the cells before it step through one full turn of the phase, so 5 frames
// give 0, 72, 144, 216 and 288 degrees.
void fishKindSheet(int k, const std::string& path) {
    int n = kFishKinds[k].frames + 1;
    // Used only for its size: it grows to the largest width and the largest height seen, which may
    // come from different frames.
    Image probe(1, 1);
    for (int i = 0; i < n; ++i) {
        Image f = fishImage(k, 2 * kPi * i / (n - 1), i == n - 1);
        probe = Image(std::max(probe.width(), f.width()), std::max(probe.height(), f.height()));
    }
    // A widest frame of 240 gives 3 columns and a scale of min(3, 1500 / 750) = 2, so the sheet is
    // 3 * 490 = 1470 wide. The cap of 3 takes effect for small fish.
    int cols = probe.width() > 200 ? 3 : 4;
    double s = std::min(3.0, 1500.0 / (cols * (probe.width() + 10)));
    // Rounds up, so a partly filled last row still gets its space: 13 cells in 4 columns make 4
    // rows.
    int rows = (n + cols - 1) / cols;
    Image sheet(int(cols * (probe.width() * s + 10)), int(rows * (probe.height() * s + 10)));
    Ctx cr(sheet);
    setColor(cr, hex(0x165a80));
    cairo_paint(cr);
    for (int i = 0; i < n; ++i) {
        Image f = fishImage(k, 2 * kPi * i / (n - 1), i == n - 1);
        cairo_save(cr);
        cairo_translate(cr, (i % cols) * (probe.width() * s + 10),
                        (i / cols) * (probe.height() * s + 10));
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, f.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    writePng(sheet, path);
}

void jpegPreview(const std::string& jpeg, const std::string& png, double scale) {
    Image src = loadJpeg(jpeg);
    if (!src)
        return;
    Image dst(int(src.width() * scale), int(src.height() * scale));
    Ctx cr(dst);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, src.surface(), 0, 0);
    cairo_paint(cr);
    writePng(dst, png);
}

void layoutPreview(const std::string& root, const std::string& layout, const FrameIndex& index,
                   const std::string& path, bool overPlay) {
    std::ifstream in(root + "/ccsResources/" + layout);
    // Parsing without exceptions returns a discarded value on failure; a file that can't be opened
    // reads as empty input and ends in the same message.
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
    // Puts the origin at the lower left with y upwards, which Renderer relies on; it must come
    // before the first call of node.
    cairo_translate(cr, 0, H);
    cairo_scale(cr, 1, -1);
    if (overPlay) {
        // The play layout goes underneath and is dimmed by 35 percent black. If it can't be
        // parsed, the black ground stays and the requested layout is still drawn.
        std::ifstream g(root + "/ccsResources/GameLayer.csb");
        json game = json::parse(g, nullptr, false);
        if (!game.is_discarded())
            r.node(cr, game["root"], 1.0);
        cairo_rectangle(cr, 0, 0, W, H);
        setColor(cr, {0, 0, 0, 0.35});
        cairo_fill(cr);
    }
    // the game places the toast's root at the screen centre
    if (layout == "GameToast.csb")
        cairo_translate(cr, W / 2.0, H / 2.0);
    r.node(cr, doc["root"], 1.0);
    writePng(img, path);
}

}  // namespace ag

namespace ag {

void playScenePreview(const std::string& root, const FrameIndex& index, const std::string& path) {
    // A scratch file beside the target. It can be deleted as soon as the surface is loaded, since
    // the pixels are then in memory.
    const std::string tmp = path + ".base.png";
    layoutPreview(root, "GameLayer.csb", index, tmp, false);
    Image img(cairo_image_surface_create_from_png(tmp.c_str()));
    std::filesystem::remove(tmp);
    Ctx cr(img);
    const double H = 540;
    // draws a frame centred at (x, y) in y-up design coordinates, rotated clockwise
    auto put = [&](const std::string& name, double x, double y, double rot = 0, double scale = 1,
                   bool flip = false, double alpha = 1) {
        // A frame that is not in the index is skipped silently, so the rest of the scene still
        // appears.
        const FrameRef* f = index.find(name);
        if (!f)
            return;
        cairo_save(cr);
        cairo_translate(cr, x, H - y);
        cairo_rotate(cr, rot * kPi / 180);
        cairo_scale(cr, flip ? -scale : scale, scale);
        cairo_set_source_surface(cr, f->image.surface(), -f->image.width() / 2.0,
                                 -f->image.height() / 2.0);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    };
    auto number = [&](const std::string& prefix, const std::string& digits, double x, double y,
                      double scale) {
        // The total width comes first so that the number can be centred on x: three digits 20 wide
        // at scale 1.5 take 90, and their centres fall at x - 30, x and x + 30. Each digit must
        // have its frame in the index.
        double w = 0;
        for (char c : digits)
            w += index.find(prefix + c + ".png")->image.width() * scale;
        double cx = x - w / 2;
        for (char c : digits) {
            const FrameRef* f = index.find(prefix + c + ".png");
            put(prefix + c + ".png", cx + f->image.width() * scale / 2, y, 0, scale);
            cx += f->image.width() * scale;
        }
    };
    // fish, a few of each size, heading in different directions
    put("shark_blue_3.png", 300, 300, 10);
    put("fish_5_2.png", 720, 360, 180 - 200, 1, false);
    put("shark_purple_4.png", 640, 200, 0, 1, true);
    put("fish_8_5.png", 160, 420, -20);
    put("fish_3_4.png", 830, 250, 15);
    put("riches_fish_2.png", 520, 440, -5);
    put("fish_10_3.png", 420, 150, 8);
    put("gold_fish_2.png", 120, 220, 0, 1, true);
    put("gift_1.png", 120 - 0.2 * 122, 220 + 0.15 * 106 + 40, 0);
    put("fish_4_3.png", 580, 300, 0, 0.9);
    put("golden_ring.png", 580, 300, 30, 1.5 * 146 * 0.9 / 200);
    // Repeats the fish at the same spot so that it lies over the ring.
    put("fish_4_3.png", 580, 300, 0, 0.9);
    for (int i = 0; i < 4; ++i)
        put("fish_7_" + std::to_string(i + 1) + ".png", 250 + i * 40, 470 - i * 12, 12);
    for (int i = 0; i < 5; ++i)
        put("fish_6_" + std::to_string(i % 5 + 1) + ".png", 700 + i * 34, 120 + (i % 2) * 20,
            190 - 180, 1, false);
    put("fish_2_3.png", 880, 420, 0);
    put("fish_9_2.png", 380, 380, 5);
    put("fish_1_5.png", 200, 120, -10);
    // a shot, an open net with the fish under it, coins and the number
    put("bullet_2.png", 470, 160, -12);
    put("fishnet_3.png", 300, 300, 40, 0.9, false, 0.95);
    for (int i = 0; i < 3; ++i)
        put("coin_d" + std::to_string(i * 3) + ".png", 330 + i * 18, 250 - i * 6);
    put("X.png", 280, 350, 0, 0.8 * 1.5);
    number("nub_", "400", 320, 350, 1.5);
    put("boom2_2.png", 760, 470, 0, 0.8);
    // the amount popup beside the counter and the counter itself
    number("nub_", "200", 275, 80, 0.8);
    // the rolling counter: eight digits, 14 apart, at scoreboard + (-185, -24)
    const FrameRef* strip = index.find("number.png");
    std::string coins = "00012480";
    for (int i = 0; i < 8; ++i) {
        // Digits are taken from the right: i = 0 is the last character and sits at x = 295, and
        // each further one is 14 to the left.
        int d = coins[7 - i] - '0';
        cairo_save(cr);
        double x = 480 - 185 - 14 * i, y = 41 - 24;
        cairo_translate(cr, x - 11 * 0.6, H - y - 15 * 0.6);
        cairo_scale(cr, 0.6, 0.6);
        // The clip shows one 22 x 30 cell of a strip whose digits are stacked downwards; digit 8
        // moves the strip up by 240. At scale 0.6 the window is 13.2 x 18, centred on (x, y).
        cairo_rectangle(cr, 0, 0, 22, 30);
        cairo_clip(cr);
        cairo_set_source_surface(cr, strip->image.surface(), 0, -30.0 * d);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // the level number on the experience badge, prop badges, timed-level stars and clock
    number("nub_", "7", 150 - 81, 480 + 4, 0.8);
    for (double y : {120.0, 220.0, 320.0, 420.0}) {
        put("bg_num.png", 885 + 23, y + 20, 0, 0.6);
        number("redn_", y == 320 ? "2" : "1", 885 + 23, y + 20, 0.6);
    }
    const FrameRef* timer = index.find("ui_free_gold_treasure.png");
    double tx = 390, ty = 478, sw = index.find("xing1.png")->image.width();
    for (int i = 0; i < 5; ++i)
        put(i < 2 ? "xing2.png" : "xing1.png", tx + (i - 1) * sw - 17,
            ty - 0.4 * timer->image.height() - 11);
    double ny = ty - 0.4 * timer->image.height() - 22 - 10;
    put("fr0.png", tx - 22, ny);
    put("fr4.png", tx - 8, ny);
    put("maohao.png", tx + 4, ny);
    put("fr5.png", tx + 15, ny);
    put("fr9.png", tx + 30, ny);
    put("task_bg.png", 120, 390);
    // Scaled to a width of 60 whatever the frame's own size.
    put("fish_8_1.png", 120 - 100 + 42, 390, 0, 60.0 / index.find("fish_8_1.png")->image.width());
    number("nub_", "03", 120 - 100 + 120 - 14, 390 - 40 + 55, 0.8);
    put("nub_dot.png", 120 - 100 + 120 + 1, 390 - 40 + 55, 0, 0.8);
    number("nub_", "10", 120 - 100 + 120 + 16, 390 - 40 + 55, 0.8);
    number("nub_", "0045", 120 - 100 + 120, 390 - 40 + 25, 0.8);
    // Must be written before the weapons part, which reads this file back as its background.
    writePng(img, path);

    // the special weapons: the laser barrel and its beam, the energy charge, bombs falling
    Image w(cairo_image_surface_create_from_png(path.c_str()));
    {
        Ctx c2(w);
        cairo_set_source_surface(c2, img.surface(), 0, 0);
        cairo_paint(c2);
    }
    Image keep = img;
    img = w;
    Ctx cw(img);
    // Like put, but with separate scales and a chosen anchor, given as fractions from the lower
    // left. The anchor is the point that lands on (x, y) and about which the frame turns; ay = 0
    // makes it the bottom edge.
    auto putw = [&](const std::string& name, double x, double y, double rot = 0, double sx = 1,
                    double sy = 1, double ax = 0.5, double ay = 0.5) {
        const FrameRef* f = index.find(name);
        if (!f)
            return;
        cairo_save(cw);
        cairo_translate(cw, x, H - y);
        cairo_rotate(cw, rot * kPi / 180);
        cairo_scale(cw, sx, sy);
        cairo_set_source_surface(cw, f->image.surface(), -f->image.width() * ax,
                                 -f->image.height() * (1 - ay));
        cairo_paint(cw);
        cairo_restore(cw);
    };
    const FrameRef* barrel = index.find("cannon_laser.png");
    double bh = barrel->image.height();
    putw("cannon_laser.png", 480, 0.4 * bh, -25, 1, 1, 0.5, 0.4);
    double rad = -25 * kPi / 180;
    // Steps from the barrel's pivot along its tilted axis to place the beam. For a barrel 100
    // high, dx = trunc(-21.1 - 5) = -26 and dy = trunc(45.3) = 45, so the beam starts at (464.4,
    // 67).
    double dx = std::trunc(bh * 0.5 * std::sin(rad) - 5), dy = std::trunc(bh * 0.5 * std::cos(rad));
    putw("laser_2.png", 480 + 0.6 * dx, 0.4 * bh + 0.6 * dy, -25, 1, 1.5, 0.5, 0.0);
    putw("energy_fire_3.png", 180, 300);
    putw("laser_fire_2.png", 780, 300);
    putw("bomb_body.png", 650, 380);
    putw("bomb_h_1.png", 650, 380 + 28, 0, 1, 1, 0.5, 0.0);
    putw("boom2_3.png", 800, 180, 0, 0.8, 0.8);
    putw("sandanbig.png", 300, 200);
    putw("fishnet_7.png", 380, 420, 30, 1.0, 1.0);
    // The multiplications and remainders scatter the pieces the same way in each run: i = 3 gives
    // offsets -24 and 24 and scale 1.1.
    for (int i = 0; i < 10; ++i)
        putw("food.png", 560 + (i * 37) % 90 - 45, 250 + (i * 53) % 90 - 45, 0, 0.5 + (i % 4) * 0.2,
             0.5 + (i % 4) * 0.2);
    // Drops the last four characters, so the path has to end in an extension such as ".png":
    // "a.png" becomes "a_weapons.png".
    std::string wpath = path.substr(0, path.size() - 4) + "_weapons.png";
    writePng(img, wpath);
    img = keep;
}

}  // namespace ag
