/*
 * Gathers named images into atlases, packs each atlas into one texture and writes it as a PNG with
 * a plist of frame rectangles. Frames are added first; Atlas::write then packs, draws and saves
 * them. Packing is what fills in the rectangles and the texture size, so writeAliasPlist needs a
 * source that has already been written. FrameIndex looks frames up by name across atlases, and a
 * repeated name ends the program, within one atlas or between two. The remaining functions write
 * single files and make the parent folders as needed.
 */
#include "Atlas.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>

namespace ag {

namespace fs = std::filesystem;

namespace {

// The frame lists of the atlases, in the plist form the engine reads: the head, one entry
// per frame and the tail that names the texture and its size.
std::string plistHead() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
}

// Frames are neither trimmed nor rotated, so the offset is zero and the source size equals the
// frame's own size.
std::string plistFrame(const std::string& name, const FrameRect& r) {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "    <key>%s</key>\n    <dict>\n"
                  "      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
                  "      <key>offset</key><string>{0,0}</string>\n"
                  "      <key>rotated</key><false/>\n"
                  "      <key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>\n"
                  "      <key>sourceSize</key><string>{%d,%d}</string>\n    </dict>\n",
                  name.c_str(), r.x, r.y, r.w, r.h, r.w, r.h, r.w, r.h);
    return buf;
}

std::string plistTail(const std::string& texture, int width, int height) {
    char meta[512];
    std::snprintf(meta, sizeof meta,
                  "  </dict>\n  <key>metadata</key>\n  <dict>\n"
                  "    <key>format</key><integer>2</integer>\n"
                  "    <key>textureFileName</key><string>%s.png</string>\n"
                  "    <key>realTextureFileName</key><string>%s.png</string>\n"
                  "    <key>size</key><string>{%d,%d}</string>\n  </dict>\n</dict>\n</plist>\n",
                  texture.c_str(), texture.c_str(), width, height);
    return meta;
}

}  // namespace

Atlas::Atlas(std::string dir, std::string name, int maxWidth, int padding)
    : dir_(std::move(dir)), name_(std::move(name)), maxWidth_(maxWidth), padding_(padding) {}

void Atlas::add(const std::string& frame, const Image& img) {
    for (auto& f : frames_)
        if (f.first == frame) {
            std::fprintf(stderr, "assetgen: frame %s added twice to %s\n", frame.c_str(),
                         name_.c_str());
            // Rectangles are stored by name, so a second frame of the same name would replace the
            // first one's place.
            std::exit(1);
        }
    frames_.emplace_back(frame, img);
}

// Shelf packing, tallest first, 2 px of transparent padding around every frame.
void Atlas::pack() {
    const int pad = padding_;
    // Sorts indices, leaving the frames themselves in the order they were added.
    std::vector<size_t> order(frames_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Image& ia = frames_[a].second;
        const Image& ib = frames_[b].second;
        if (ia.height() != ib.height())
            return ia.height() > ib.height();
        // Names are unique within an atlas, so this tie-break makes the layout independent of the
        // order of adding.
        return frames_[a].first < frames_[b].first;
    });
    int widest = 0;
    for (auto& f : frames_)
        widest = std::max(widest, f.second.width() + 2 * pad);
    int W = 64;
    long area = 0;
    for (auto& f : frames_)
        area += long(f.second.width() + 2 * pad) * (f.second.height() + 2 * pad);
    // Doubles the width until a square of that side could hold the total area and the widest frame
    // fits, or the limit is reached. With an area of 50000 and a widest frame of 200, it passes 64
    // and 128 (16384) and stops at 256 (65536).
    while (W < maxWidth_ && (long(W) * W < area || W < widest))
        W *= 2;
    int x = 0, y = 0, shelfH = 0;
    for (size_t i : order) {
        const Image& img = frames_[i].second;
        int w = img.width() + 2 * pad, h = img.height() + 2 * pad;
        // The frame does not fit on this shelf, so a new one starts below it. With the tallest
        // frames first, a shelf's height is set by its first frame.
        if (x + w > W) {
            x = 0;
            y += shelfH;
            shelfH = 0;
        }
        // The rectangle leaves the padding out. With a padding of 2, a 30 x 20 frame in the first
        // cell gets {2, 2, 30, 20}, and the next cell starts at x = 34.
        rects_[frames_[i].first] = {x + pad, y + pad, img.width(), img.height()};
        x += w;
        shelfH = std::max(shelfH, h);
    }
    texW_ = W;
    texH_ = y + shelfH;
    // Rounds the height up to a multiple of 4: 301 becomes 304, 300 stays.
    texH_ = (texH_ + 3) / 4 * 4;
    // A lone frame without padding gets a texture of exactly its own size, so a 22 x 300 strip is
    // not widened to the starting 64.
    if (pad == 0 && frames_.size() == 1) {
        texW_ = frames_[0].second.width();
        texH_ = frames_[0].second.height();
    }
}

bool Atlas::write(const std::string& root) {
    pack();
    texture_ = Image(texW_, texH_);
    {
        Ctx cr(texture_);
        // Copies pixels with their alpha instead of blending them. Under this operator the
        // rectangle below matters: it keeps the fill from overwriting neighbouring frames.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        for (auto& [name, img] : frames_) {
            const FrameRect& r = rects_[name];
            cairo_set_source_surface(cr, img.surface(), r.x, r.y);
            cairo_rectangle(cr, r.x, r.y, r.w, r.h);
            cairo_fill(cr);
        }
    }
    std::string base = root + "/" + dir_ + "/" + name_;
    if (!writePng(texture_, base + ".png"))
        return false;
    std::string s = plistHead();
    for (auto& [name, r] : rects_) {
        s += plistFrame(name, r);
    }
    s += plistTail(name_, texW_, texH_);
    return writeText(base + ".plist", s);
}

// Writes only a frame list, which points at the source atlas's texture and so lets the same
// picture be used under a second plist.
bool writeAliasPlist(const std::string& root, const std::string& plistPath, const Atlas& source,
                     const std::vector<std::string>& names) {
    std::string s = plistHead();
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    for (auto& name : sorted) {
        auto it = source.rects().find(name);
        if (it == source.rects().end()) {
            std::fprintf(stderr, "assetgen: %s lists unknown frame %s\n", plistPath.c_str(),
                         name.c_str());
            // The file is written last, so an unknown name leaves no partial plist.
            return false;
        }
        const FrameRect& r = it->second;
        s += plistFrame(name, r);
    }
    s += plistTail(source.name(), source.texWidth(), source.texHeight());
    return writeText(root + "/" + plistPath, s);
}

// The index keeps a pointer to the atlas, which must therefore outlive it.
void FrameIndex::addAtlas(const Atlas& a) {
    for (auto& [name, img] : a.frames()) {
        if (frames_.count(name)) {
            std::fprintf(stderr, "assetgen: frame %s is in two atlases (%s, %s)\n", name.c_str(),
                         frames_[name].atlas->name().c_str(), a.name().c_str());
            std::exit(1);
        }
        frames_[name] = {&a, img};
    }
}

// Gives null for an unknown name; the pointer otherwise leads into the index itself.
const FrameRef* FrameIndex::find(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : &it->second;
}

void makeDirs(const std::string& path) {
    fs::create_directories(fs::path(path));
}

bool writePng(const Image& img, const std::string& path) {
    makeDirs(fs::path(path).parent_path().string());
    // Finishes any pending cairo drawing before the pixels are read.
    cairo_surface_flush(img.surface());
    if (cairo_surface_write_to_png(img.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool writeJpeg(const Image& img, const std::string& path, int quality) {
    makeDirs(fs::path(path).parent_path().string());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The standard handler prints a libjpeg error and exits the program, so the false result here
    // covers only a file that cannot be opened.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = img.width();
    c.image_height = img.height();
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    c.optimize_coding = TRUE;
    jpeg_start_compress(&c, TRUE);
    cairo_surface_flush(img.surface());
    const unsigned char* data = cairo_image_surface_get_data(img.surface());
    int stride = cairo_image_surface_get_stride(img.surface());
    std::vector<unsigned char> row(img.width() * 3);
    while (c.next_scanline < c.image_height) {
        // Rows are found by stride, in bytes, because cairo may pad them beyond the width of the
        // pixels.
        const uint32_t* src = reinterpret_cast<const uint32_t*>(data + c.next_scanline * stride);
        for (int x = 0; x < img.width(); ++x) {
            uint32_t p = src[x];  // premultiplied over black = the stored values
            // Red, green and blue are taken from the 32-bit value and alpha is dropped: 0xFF204060
            // gives 32, 64, 96.
            row[x * 3 + 0] = (p >> 16) & 255;
            row[x * 3 + 1] = (p >> 8) & 255;
            row[x * 3 + 2] = p & 255;
        }
        JSAMPROW rp = row.data();
        // Also advances next_scanline, which is what ends the loop.
        jpeg_write_scanlines(&c, &rp, 1);
    }
    // Writes out the remaining compressed data, so it must come before the file is closed.
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
    return true;
}

bool writeText(const std::string& path, const std::string& content) {
    makeDirs(fs::path(path).parent_path().string());
    // Binary mode keeps line ends as they are on every platform.
    std::ofstream out(path, std::ios::binary);
    out << content;
    return bool(out);
}

bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    makeDirs(fs::path(path).parent_path().string());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A file that could not be opened leaves the stream in a failed state, which gives false here.
    return bool(out);
}

}  // namespace ag
