// assetgen: writes the whole assets/ tree of Tidecatch from scratch, deterministically.
//   assetgen --out DIR [--icons DIR] [--preview DIR] [--no-audio]
// --icons also writes the desktop icons (hicolor layout) into DIR.
// --preview also renders contact sheets of every atlas and a picture of every layout.

#include "Art.h"
#include "Audio.h"
#include "Fonts.h"
#include "Layouts.h"
#include "Particles.h"
#include "Preview.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace ag;
namespace fs = std::filesystem;

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: assetgen --out ASSETS_DIR [--icons DIR] [--keep CJK_KEEP_FILE] [--preview "
                 "DIR] [--no-audio]\n");
}

// The desktop's name for the game: the icons, the menu entry and the AppStream data use it.
constexpr const char* kAppId = "org.tidecatch.Tidecatch";

// Frames that the play scene's "image/addGold.plist" lists: the coin and number pictures of
// the main batch, on the same texture (Fish_Cannon_NormalUi.png).
std::vector<std::string> addGoldFrames() {
    std::vector<std::string> v;
    for (int i = 0; i < 8; ++i)
        v.push_back("coin_d" + std::to_string(i) + ".png");
    for (int d = 0; d <= 9; ++d)
        v.push_back("nub_" + std::to_string(d) + ".png");
    v.push_back("nub_X.png");
    v.push_back("X.png");
    return v;
}

std::string configJson(const Atlases& a) {
    std::string s =
        "{\n  \"generator\": \"tidecatch tools/assetgen\",\n  \"fonts\": { \"Arial\": "
        "\"fonts/Arial.ttf\", \"chinese\": "
        "\"fonts/chinese.ttf\" },\n  \"atlases\": [";
    const Atlas* list[] = {&a.dialog,       &a.normalUi,  &a.fish1,  &a.lottery,
                           &a.exchangeFare, &a.payDialog, &a.number, &a.controls};
    for (size_t i = 0; i < 8; ++i) {
        char buf[200];
        std::snprintf(
            buf, sizeof buf,
            "%s\n    { \"plist\": \"image/%s.plist\", \"frames\": %zu, \"size\": [%d, %d] }",
            i ? "," : "", list[i]->name().c_str(), list[i]->frames().size(), list[i]->texWidth(),
            list[i]->texHeight());
        s += buf;
    }
    s += "\n  ]\n}\n";
    return s;
}

// The customer-service line of the lottery wheel and the quit dialog, in English.
constexpr const char* kEnglishServiceLine = "Support QQ: 800012345  (9:00-21:00 daily)\n";

// The English picture set under lang/en/ (with --preview, its contact sheets as atlas_en_*): every
// picture with words in it drawn again with the English words, under the same file and frame names
// and in frames of the same sizes. Only the files that differ from the Chinese (common) set are
// kept; the atlases' plists are shared, so each English atlas texture must have the Chinese one's
// size and frame rects.
bool writeEnglishSet(const std::string& out, const Atlases& zh, const std::string& preview) {
    const fs::path root = fs::path(out) / "lang" / "en";
    fs::remove_all(root / "image");
    fs::remove_all(root / "config");
    setLanguage(Lang::En);
    Atlases en;
    drawFish(en);
    drawWeapons(en);
    drawDigits(en);
    drawGameUi(en);
    drawDialogs(en);
    drawControls(en);
    const Atlas* zhAll[] = {&zh.dialog,       &zh.normalUi,  &zh.fish1,  &zh.lottery,
                            &zh.exchangeFare, &zh.payDialog, &zh.number, &zh.controls};
    Atlas* enAll[] = {&en.dialog,       &en.normalUi,  &en.fish1,  &en.lottery,
                      &en.exchangeFare, &en.payDialog, &en.number, &en.controls};
    for (size_t i = 0; i < 8; ++i) {
        if (!enAll[i]->write(root.string()))
            return false;
        if (enAll[i]->rects().size() != zhAll[i]->rects().size() ||
            enAll[i]->texWidth() != zhAll[i]->texWidth() ||
            enAll[i]->texHeight() != zhAll[i]->texHeight()) {
            std::fprintf(stderr,
                         "assetgen: the English %s atlas is not packed like the Chinese one\n",
                         enAll[i]->name().c_str());
            return false;
        }
        for (const auto& [name, rect] : zhAll[i]->rects()) {
            auto it = enAll[i]->rects().find(name);
            if (it == enAll[i]->rects().end() || it->second.x != rect.x || it->second.y != rect.y ||
                it->second.w != rect.w || it->second.h != rect.h) {
                std::fprintf(stderr,
                             "assetgen: the English frame %s differs in place or size from the "
                             "Chinese one\n",
                             name.c_str());
                return false;
            }
        }
    }
    drawLooseImages(root.string());
    setLanguage(Lang::Zh);
    if (!preview.empty()) {
        makeDirs(preview);
        for (Atlas* at : enAll)
            contactSheet(*at, preview + "/atlas_en_" + at->name() + ".png", 1.0);
    }
    if (!writeText((root / "config" / "service_line.txt").string(), kEnglishServiceLine))
        return false;
    // keep only what differs from the common set
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().parent_path().filename() != "config")
            files.push_back(entry.path());
    }
    for (const fs::path& file : files) {
        const fs::path common = fs::path(out) / fs::relative(file, root);
        std::ifstream a(file, std::ios::binary), b(common, std::ios::binary);
        std::string x((std::istreambuf_iterator<char>(a)), {}),
            y((std::istreambuf_iterator<char>(b)), {});
        if (x == y)
            fs::remove(file);
    }
    for (const char* dir : {"Particle"}) {
        if (fs::exists(root / dir) && fs::is_empty(root / dir))
            fs::remove(root / dir);
    }
    size_t kept = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        kept += entry.is_regular_file();
    std::printf("assetgen: lang/en: %zu files differ from the common set\n", kept);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, preview, keep, icons;
    bool audio = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--preview" && i + 1 < argc)
            preview = argv[++i];
        else if (a == "--keep" && i + 1 < argc)
            keep = argv[++i];
        else if (a == "--icons" && i + 1 < argc)
            icons = argv[++i];
        else if (a == "--no-audio")
            audio = false;
        else {
            usage();
            return 2;
        }
    }
    if (out.empty()) {
        usage();
        return 2;
    }
    if (keep.empty())
        keep = (fs::path(argv[0]).parent_path() / "cjk-keep.txt").string();
    // from scratch: the generated folders are removed first (nothing else is touched)
    for (const char* d : {"image", "music", "fonts", "config", "Particle", "ccsResources"})
        fs::remove_all(fs::path(out) / d);
    if (!audio)
        std::fprintf(stderr, "assetgen: --no-audio: the music folders are left empty\n");

    FontSources fonts = findFontSources();
    if (!writeFonts(out, fonts, keep))
        return 1;
    setFontFiles(fonts.sansBold, out + "/fonts/chinese.ttf");

    Atlases a;
    drawFish(a);
    drawWeapons(a);
    drawDigits(a);
    drawGameUi(a);
    drawDialogs(a);
    drawControls(a);
    Atlas* all[] = {&a.dialog,       &a.normalUi,  &a.fish1,  &a.lottery,
                    &a.exchangeFare, &a.payDialog, &a.number, &a.controls};
    FrameIndex index;
    for (Atlas* at : all) {
        if (!at->write(out))
            return 1;
        index.addAtlas(*at);
        std::printf("assetgen: image/%s.png %dx%d, %zu frames\n", at->name().c_str(),
                    at->texWidth(), at->texHeight(), at->frames().size());
    }
    if (!writeAliasPlist(out, "image/addGold.plist", a.normalUi, addGoldFrames()))
        return 1;
    drawBackgrounds(out);
    drawLooseImages(out);
    if (!writeLayouts(out) || !writeParticles(out))
        return 1;
    if (!writeText(out + "/config/assets.json", configJson(a)))
        return 1;
    // The usage-statistics settings live beside it; the game reads them at start-up.
    if (!writeText(
            out + "/config/analytics.json",
            "{\n  \"app_key\": \"tidecatch-local-analytic\",\n  \"channel\": \"desktop\"\n}\n"))
        return 1;
    // The customer-service line of the lottery wheel and the quit dialog, a GB2312 text
    // ("客服QQ：800012345  工作时间 9:00-21:00").
    if (!writeText(out + "/config/service_line.txt",
                   "\xBF\xCD\xB7\xFE"
                   "QQ\xA3\xBA"
                   "800012345  "
                   "\xB9\xA4\xD7\xF7\xCA\xB1\xBC\xE4"
                   " 9:00-21:00\n"))
        return 1;
    if (audio)
        writeSounds(out);
    if (!icons.empty()) {
        if (!writeIcons(icons, kAppId))
            return 1;
        std::printf("assetgen: icons in %s\n", icons.c_str());
    }
    // after the icons: the icon's SVG numbers its surfaces, and so stays as it was
    drawHelpButton(out);
    if (!writeEnglishSet(out, a, preview))
        return 1;

    if (!preview.empty()) {
        makeDirs(preview);
        for (Atlas* at : all)
            contactSheet(*at, preview + "/atlas_" + at->name() + ".png",
                         at == &a.number ? 1.0 : 1.0);
        for (const std::string& l : layoutNames()) {
            bool over = l != "LoadingLayer.csb" && l != "GameLayer.csb";
            layoutPreview(out, l, index, preview + "/layout_" + l.substr(0, l.size() - 4) + ".png",
                          over);
        }
        playScenePreview(out, index, preview + "/play_scene.png");
        for (int k = 0; k < 14; ++k)
            fishKindSheet(
                k, preview + "/fish_" + std::to_string(k) + "_" + kFishKinds[k].prefix + ".png");
        for (const char* bg : {"bg01", "bg02", "bg03", "loading_bg"})
            jpegPreview(out + "/image/" + bg + ".jpg", preview + "/" + bg + ".png", 0.75);
        std::printf("assetgen: previews in %s\n", preview.c_str());
    }
    return 0;
}
