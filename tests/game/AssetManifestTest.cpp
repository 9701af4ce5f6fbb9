// The asset manifest: every data file, sprite frame, layout node, particle file, font,
// sound and music file that the game loads, grouped by the feature that uses it, checked
// against the assets folder. Frames are looked up in the atlases' frame lists, layout
// nodes (name, type and parent) in the layout files, files on the game's search
// paths. The frames that one sprite batch draws must share its texture.
//
// Uses only GoogleTest, pugixml, nlohmann-json and the standard library, so that it does
// not depend on the engine.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Utf8.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = TIDECATCH_ASSET_DIR;

// The resource search paths, in order.
const std::vector<std::string> kSearchPaths = {"image", "music/fish", "music/bg", "music/sound",
                                               "fonts", "config",     "Particle"};

// Finds a file the way the game does: a path with a folder relative to the assets root,
// or a bare name on the search paths.
fs::path findFile(const std::string& name) {
    // The root is tried first, which serves names such as "image/Fish1.png". A bare "Dialog.png"
    // falls through to the search paths, where the first folder that has it wins.
    if (fs::exists(kAssets / name))
        return kAssets / name;
    for (const auto& sp : kSearchPaths)
        if (fs::exists(kAssets / sp / name))
            return kAssets / sp / name;
    // An empty path means not found; callers test it with empty().
    return {};
}

// Reads in binary mode so that the offsets used by the PNG, JPEG and font readers hold. A file
// that cannot be opened gives an empty string, which those readers refuse by its size.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Both ends are included: numbered("coin_d", 0, 7) gives the eight names coin_d0.png to
// coin_d7.png. With from above to the result is empty. An empty suffix serves names that are not
// files, such as layout nodes.
std::vector<std::string> numbered(const std::string& fmtPrefix, int from, int to,
                                  const std::string& suffix = ".png") {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i)
        v.push_back(fmtPrefix + std::to_string(i) + suffix);
    return v;
}

// digits("nub_") gives nub_0.png to nub_9.png, in that order.
std::vector<std::string> digits(const std::string& prefix) {
    std::vector<std::string> v;
    for (char c = '0'; c <= '9'; ++c)
        v.push_back(prefix + c + ".png");
    return v;
}

// ---- the manifest ------------------------------------------------------------------------

struct Group {
    // Appears in failure messages, to tell which part of the game lacks the asset.
    const char* feature;
    std::vector<std::string> names;
};

// Files on the search paths.
std::vector<Group> fileManifest() {
    // Names with a folder test the path from the assets root, bare names test the search paths;
    // some atlases are listed both ways because both lookups must work. The list also feeds
    // SoundsAreRealOggAndMp3, so an .ogg or .mp3 added here has its content checked too.
    return {
        {"layouts (Overview, external interfaces)",
         {"ccsResources/LoadingLayer.csb", "ccsResources/GameLayer.csb",
          "ccsResources/LotteryLayer.csb", "ccsResources/LoginLayer.csb",
          "ccsResources/ExchangeFareLayer.csb", "ccsResources/GameQuitLayer.csb",
          "ccsResources/GameToast.csb", "ccsResources/GameDialog.csb"}},
        {"loading scene atlases",
         {"Dialog.png", "Dialog.plist", "Fish_Cannon_NormalUi.png", "Fish_Cannon_NormalUi.plist",
          "Fish1.png", "Fish1.plist", "Lottery.png", "Lottery.plist", "exchangeFare.png",
          "exchangeFare.plist"}},
        {"play scene batches and atlases",
         {"image/Fish1.png", "image/Fish_Cannon_NormalUi.png", "image/addGold.plist",
          "image/number.plist"}},
        {"message dialog atlas", {"payDialog.plist"}},
        {"backgrounds", {"bg01.jpg", "bg02.jpg", "bg03.jpg"}},
        {"particles", {"paopao.plist", "lotsofgolds.plist"}},
        {"fonts", {"Arial.ttf", "chinese.ttf"}},
        {"music", {"BGMusic0.mp3", "BGMusic1.mp3", "BGMusic2.ogg"}},
        {"button sound (Overview, conventions)", {"sound_button.ogg"}},
        {"shot sounds", {"Laser.mp3", "Silo1.mp3", "Silo2.mp3", "Silo3.mp3", "bullet.ogg"}},
        {"net and bomb sounds", {"NetOpen.ogg", "boom.ogg"}},
        {"super cannon", {"laserLaunch.mp3"}},
        {"fish", {"Coin.mp3", "sound_shark.ogg"}},
        {"lottery wheel", {"prize_bg_sound.ogg", "prize_select.ogg", "prized.mp3"}},
        {"award", {"sound_tasksuccess.ogg", "sound_lotsof_coin.ogg"}},
    };
}

struct FishKind {
    const char* prefix;
    // Swim frames are numbered from 1 up to and including this count.
    int frames;
    bool deadPic;
};
// Per fish kind: file prefix, frame count, dead picture.
const FishKind kFish[14] = {
    {"fish_7", 6, true},       {"fish_6", 5, true},       {"fish_2", 5, true},
    {"fish_9", 8, true},       {"fish_3", 10, true},      {"fish_1", 10, true},
    {"fish_4", 8, true},       {"fish_8", 9, false},      {"shark_purple", 10, false},
    {"fish_10", 10, false},    {"riches_fish", 7, false}, {"fish_5", 10, true},
    {"shark_blue", 12, false}, {"gold_fish", 5, false}};

// Expands the table into file names: {"fish_7", 6, true} gives fish_7_1.png to fish_7_6.png and
// then fish_7_dead.png. The 14 rows make 115 swim frames and 8 dead pictures, 123 names.
std::vector<std::string> fishFrames() {
    std::vector<std::string> v;
    for (const auto& k : kFish) {
        for (int n = 1; n <= k.frames; ++n)
            v.push_back(std::string(k.prefix) + "_" + std::to_string(n) + ".png");
        if (k.deadPic)
            v.push_back(std::string(k.prefix) + "_dead.png");
    }
    return v;
}

// One ring, three gifts and nine bites, 13 names. Like fishFrames(), it feeds both the frame
// manifest and the fish batch, so a name added here is also held to the batch's texture.
std::vector<std::string> specialFishFrames() {
    std::vector<std::string> v = {"golden_ring.png"};
    for (auto& n : numbered("gift_", 1, 3))
        v.push_back(n);
    for (auto& n : numbered("Shark_bite_", 1, 9))
        v.push_back(n);
    return v;
}

// Concatenates in the order given and keeps duplicates. Taking an initializer list lets callers
// mix generated lists with literal ones such as {"cannon_laser.png"}.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> v;
    for (auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// Sprite frames, by the feature that shows them.
std::vector<Group> frameManifest() {
    // A frame may stand under several features, as hand.png and popup_bg.png do; if it goes
    // missing, the failure is reported once for each of them.
    return {
        {"fish swim and dead pictures", fishFrames()},
        {"coin-circle and gift fish, shark bite", specialFishFrames()},
        {"catch task icons",
         {"fish_7_1.png", "fish_6_1.png", "fish_2_1.png", "fish_9_1.png", "fish_3_1.png",
          "fish_1_1.png", "fish_4_1.png", "fish_8_1.png", "shark_purple_1.png", "fish_5_1.png",
          "shark_blue_1.png", "task_bg.png"}},
        {"cannon", join({numbered("cannon_", 1, 9),
                         numbered("bullet_", 1, 6),
                         {"cannon_laser.png"},
                         numbered("laser_fire_", 1, 3),
                         numbered("energy_fire_", 1, 6),
                         numbered("laser_", 1, 4)})},
        {"bullets and nets",
         join({numbered("fishnet_", 1, 8), numbered("boom2_", 1, 6), {"sandanbig.png"}})},
        {"bombs and bait", {"bomb_body.png", "bomb_h_1.png", "food.png"}},
        {"flying coins", numbered("coin_d", 0, 7)},
        {"number sprites", join({digits("nub_"),
                                 digits("fr"),
                                 digits("redn_"),
                                 {"X.png", "nub_X.png", "maohao.png", "nub_dot.png",
                                  "nup_colon.png", "number.png"}})},
        {"good job", {"popup_bg.png", "goodjob.png"}},
        {"timed levels and low coins",
         {"xing1.png", "xing2.png", "lingqujinbi.png", "hand.png", "moneyshort_time_bg.png"}},
        {"rate-control hint", {"hand.png"}},
        {"props",
         {"prop_boom.png", "prop_sandian.png", "prop_spread_shot.png", "prop_foods.png",
          "exchange_icon.png", "bg_num.png"}},
        {"login rewards", {"getBg.png"}},
        {"phone-credit exchange", {"exchange_phonenum_input_bg.png"}},
        {"award and tips",
         {"popup_bg.png", "taskfinish.png", "award_golden.png", "getcoin.png",
          "fishmatrix_title.png", "fishmatrix_tips.png", "finger.png", "fingerPath.png"}},
    };
}

// Holds bare pointers, so the strings behind them must outlive the manifest: literals do, anything
// built at run time needs static storage.
struct NodeSpec {
    const char* name;
    const char* type;    // the layout-format type
    const char* parent;  // the name of the parent node ("root" = the layout's root)
};
struct LayoutGroup {
    const char* file;
    const char* feature;
    std::vector<NodeSpec> nodes;
};

// Describes the nodes that must exist, not whole layouts: extra nodes in a file pass. The two
// lists with repetitive names are built first, the others are written out in place.
std::vector<LayoutGroup> layoutManifest() {
    std::vector<NodeSpec> lottery = {
        {"Image_Lottery_bg", "ImageView", "root"}, {"Image_bg", "ImageView", "Image_Lottery_bg"},
        {"Button_Start", "Button", "Image_bg"},    {"BitmapFontLabel_QQ", "TextBMFont", "root"},
        {"Node_On", "Node", "Image_bg"},           {"Button_Tariffe", "Button", "Image_Lottery_bg"},
        {"lottery_selected", "Sprite", "Image_bg"}};
    // The ten prize slots are all sprites directly under Image_bg, so they differ in name alone.
    for (const char* slot : {"lottery_2_yuan", "lottery_food", "lottery_5_yuan", "lottery_bumb",
                             "lottery_gift", "lottery_10_yuan", "lottery_2000_golden",
                             "lottery_1_yuan", "lottery_laser", "lottery_500_golden"})
        lottery.push_back({slot, "Sprite", "Image_bg"});
    // Static because the specs below keep c_str() pointers into these strings. A plain local would
    // be destroyed on return and leave the returned manifest with dangling pointers. The names are
    // CommonIconBg_0 to CommonIconBg_6, without a suffix.
    static std::vector<std::string> icons = numbered("CommonIconBg_", 0, 6, "");
    std::vector<NodeSpec> login = {{"Button_get", "Button", "root"},
                                   {"button_close", "Button", "root"}};
    // The loop must bind by reference: c_str() of a per-iteration copy would be dead after the
    // push.
    for (auto& n : icons)
        login.push_back({n.c_str(), "ImageView", "root"});
    return {
        {"LoadingLayer.csb",
         "loading scene",
         {{"Node_LOAD", "Node", "root"}, {"LoadingBar_load", "LoadingBar", "Node_LOAD"}}},
        {"GameLayer.csb",
         "play scene",
         {{"sp_bg", "Sprite", "root"},
          {"sp_bg1", "Sprite", "root"},
          {"sp_scoreboard", "Sprite", "root"},
          {"sp_power", "LoadingBar", "sp_scoreboard"},
          {"m_pBnReduce", "Button", "sp_scoreboard"},
          {"m_pBnAdd", "Button", "sp_scoreboard"},
          {"exp_bg", "Node", "root"},
          {"exp_level_prograss", "LoadingBar", "exp_bg"},
          {"exp_level_name", "TextField", "exp_bg"},
          {"sp_cannon", "Sprite", "root"},
          {"sp_fire2", "Sprite", "sp_cannon"},
          {"m_pBnBait", "Button", "root"},
          {"m_pBnBomb", "Button", "root"},
          {"m_pBnEle", "Button", "root"},
          {"m_pBnMine", "Button", "root"},
          {"Button_Lottery", "Button", "root"},
          {"Node_freeGolden", "Node", "root"},
          {"Button_light", "Button", "Node_freeGolden"},
          {"Sprite_GodeTimer", "Sprite", "Node_freeGolden"},
          {"Button_Exchange_fare", "Button", "root"}}},
        {"LotteryLayer.csb", "lottery wheel", lottery},
        {"LoginLayer.csb", "login rewards", login},
        {"ExchangeFareLayer.csb",
         "phone-credit exchange",
         {{"Button_Confirm", "Button", "root"},
          {"exchange_close", "Button", "root"},
          {"exchange_fare_twenty", "Button", "root"},
          {"exchange_fare_fifty", "Button", "root"},
          {"exchange_fare_hundred", "Button", "root"},
          {"exchange_fare_selected", "Sprite", "root"},
          {"BitmapFontLabel_fare_count", "TextBMFont", "root"}}},
        {"GameQuitLayer.csb",
         "quit dialog",
         {{"Button_Quit", "Button", "root"},
          {"Button_Continue", "Button", "root"},
          {"BitmapFontLabel_QQ", "TextBMFont", "root"}}},
        {"GameToast.csb",
         "toast",
         {{"BitmapFontLabel_Toast_text", "TextBMFont", "root"},
          {"Button_confirm", "Button", "root"}}},
        {"GameDialog.csb",
         "message dialog",
         {{"Button_Close", "Button", "root"},
          {"Button_Sure", "Button", "root"},
          {"Button_Confirm", "Button", "root"},
          {"Sprite_Goods", "Sprite", "root"},
          {"Sprite_title", "Sprite", "root"},
          {"Sprite_tip", "Sprite", "root"},
          {"BitmapFontLabel_goods", "TextBMFont", "root"},
          {"BitmapFontLabel_Title", "TextBMFont", "root"}}},
    };
}

// The frames one sprite batch draws, and the texture that batch is made on.
struct Batch {
    const char* feature;
    // Relative to the assets root, because the batch test joins it to kAssets directly and does
    // not go through findFile().
    const char* texture;
    std::vector<std::string> frames;
};
// Pairs a texture with everything drawn in one batch on it. Moving one of these frames to another
// atlas breaks FramesOfOneBatchShareItsTexture even though the frame can still be found by name.
std::vector<Batch> batchManifest() {
    return {
        {"fish batch: fish, ring, gift and bite", "image/Fish1.png",
         join({fishFrames(), specialFishFrames()})},
        {"main batch: bullets, nets, bombs, coins and number glyphs",
         "image/Fish_Cannon_NormalUi.png",
         join({numbered("bullet_", 1, 6),
               numbered("fishnet_", 1, 8),
               numbered("boom2_", 1, 6),
               {"sandanbig.png"},
               {"bomb_body.png", "bomb_h_1.png"},
               numbered("coin_d", 0, 7),
               digits("nub_"),
               {"X.png", "nub_X.png", "nub_dot.png", "nup_colon.png"},
               digits("fr"),
               digits("redn_"),
               {"maohao.png"}})},
    };
}

// The CJK characters of the game's display texts: the Chinese font must have them.
const char* kCjkTexts[] = {"兑换失败，余额不足", "请输入手机号码", "手机号码输入有误", "无"};

// ---- reading the assets ------------------------------------------------------------------

struct Rect {
    // The zeros matter: a rectangle that could not be read keeps an empty size, which
    // FrameRectsLieInsideTheirTextures rejects.
    int x = 0, y = 0, w = 0, h = 0;
};
struct FrameInfo {
    fs::path texture;  // resolved texture file
    Rect rect;
    std::string plist;
};

// "{{0,0},{22,300}}" gives x 0, y 0, w 22, h 300. The scan stops at the first mismatch and leaves
// the remaining fields at 0, so a space between the two pairs would lose the size.
Rect parseRect(const std::string& s) {
    Rect r;
    std::sscanf(s.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h);
    return r;
}

// Reads just the header. On failure w and h stay as the caller set them.
bool pngSize(const fs::path& p, int& w, int& h) {
    std::string d = readFile(p);
    // 24 bytes reach to the end of the height field, so the reads below stay in range. The
    // comparison starts at 1 because the signature's first byte is not a letter.
    if (d.size() < 24 || d.compare(1, 3, "PNG") != 0)
        return false;
    // Big-endian 32-bit read: the bytes 00 00 03 C0 give 960. The uint8_t casts are needed because
    // a signed char of C0 would extend its sign into the higher bits.
    auto be = [&](size_t o) {
        return int((uint8_t(d[o]) << 24) | (uint8_t(d[o + 1]) << 16) | (uint8_t(d[o + 2]) << 8) |
                   uint8_t(d[o + 3]));
    };
    // The IHDR chunk comes first in a PNG: 8 bytes of signature, 4 of chunk length and 4 of chunk
    // type put the width at 16 and the height at 20.
    w = be(16);
    h = be(20);
    return true;
}

// Walks the marker segments until a frame header gives the size, since a JPEG has no fixed offset
// for it.
bool jpegSize(const fs::path& p, int& w, int& h) {
    std::string d = readFile(p);
    if (d.size() < 4 || uint8_t(d[0]) != 0xFF || uint8_t(d[1]) != 0xD8)
        return false;
    // Skips the two-byte start marker FF D8 checked above.
    size_t i = 2;
    // The margin of 9 keeps i + 8, the last byte read for the width, inside the data.
    while (i + 9 < d.size()) {
        if (uint8_t(d[i]) != 0xFF)
            return false;
        uint8_t m = uint8_t(d[i + 1]);
        // The length counts its own two bytes but not the marker's two, hence the step of 2 + len
        // below. A first segment with length 16 moves i from 2 to 20.
        size_t len = (uint8_t(d[i + 2]) << 8) | uint8_t(d[i + 3]);
        // C0 to C2 are the baseline, extended and progressive frame headers. After the length
        // comes one byte of sample precision, then the height at +5 and the width at +7, height
        // first.
        if (m >= 0xC0 && m <= 0xC2) {
            h = (uint8_t(d[i + 5]) << 8) | uint8_t(d[i + 6]);
            w = (uint8_t(d[i + 7]) << 8) | uint8_t(d[i + 8]);
            return true;
        }
        i += 2 + len;
    }
    // The data ended before a frame header turned up.
    return false;
}

// All atlases (every .plist under image/ with a "frames" dictionary).
class Atlases {
public:
    // Loads the plists directly inside image/, without going into subfolders. The constructor runs
    // in whichever test asks for the atlases first, so a file that does not parse is noted in
    // errors and the rest are still read.
    Atlases() {
        for (const auto& e : fs::directory_iterator(kAssets / "image")) {
            if (e.path().extension() != ".plist")
                continue;
            pugi::xml_document doc;
            if (!doc.load_file(e.path().c_str())) {
                errors.push_back(e.path().filename().string() + ": not XML");
                continue;
            }
            // A plist dictionary is a flat run of siblings, key, value, key, value. That is why
            // the loops step from key to key and take the node after a key as its value.
            pugi::xml_node top = doc.child("plist").child("dict");
            // Both stay null nodes when their key is absent; pugixml then yields empty children
            // and text, so the loops below simply do not run.
            pugi::xml_node frames, meta;
            for (pugi::xml_node k = top.child("key"); k; k = k.next_sibling("key")) {
                std::string key = k.text().get();
                if (key == "frames")
                    frames = k.next_sibling();
                if (key == "metadata")
                    meta = k.next_sibling();
            }
            std::string texName;
            for (pugi::xml_node k = meta.child("key"); k; k = k.next_sibling("key"))
                if (std::string(k.text().get()) == "textureFileName")
                    texName = k.next_sibling().text().get();
            // The texture name is relative to the plist's own folder, not to the assets root.
            fs::path tex = e.path().parent_path() / texName;
            std::string plist = "image/" + e.path().filename().string();
            // Entered before the frames are read, so a plist without frames has a texture here but
            // no entry in perPlist.
            textures[plist] = tex;
            for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
                FrameInfo fi;
                fi.texture = tex;
                fi.plist = plist;
                // The value of a frame's key is itself a dictionary, whose "frame" member holds
                // the rectangle as text.
                pugi::xml_node d = k.next_sibling("dict");
                for (pugi::xml_node fk = d.child("key"); fk; fk = fk.next_sibling("key"))
                    if (std::string(fk.text().get()) == "frame")
                        fi.rect = parseRect(fk.next_sibling().text().get());
                // Appends, so that a name listed by two plists keeps both entries for
                // AFrameListedTwiceIsTheSamePicture to compare. A name is created together with
                // its first entry, which is why the tests may call front() on a list unchecked.
                byName[k.text().get()].push_back(fi);
                perPlist[plist].insert(k.text().get());
            }
        }
    }
    std::map<std::string, std::vector<FrameInfo>> byName;
    // Frame names by plist, for layout pictures that say which atlas they mean; byName alone would
    // accept a frame from another one.
    std::map<std::string, std::set<std::string>> perPlist;
    std::map<std::string, fs::path> textures;
    std::vector<std::string> errors;
};

// Parses the atlases on first use and shares the result between the tests, which get it as const
// and so cannot disturb one another.
const Atlases& atlases() {
    static Atlases a;
    return a;
}

// With exceptions turned off, text that is not JSON gives a discarded value instead of a throw. A
// missing file reads as empty text and ends the same way, so callers check is_discarded() before
// they touch the document.
json loadLayout(const std::string& file) {
    return json::parse(readFile(kAssets / "ccsResources" / file), nullptr, false);
}

// Finds a node by name anywhere under n; reports its parent's name.
const json* findNode(const json& n, const std::string& name, const std::string& parentName,
                     std::string& parentOut) {
    // Searches depth first, the node before its children, so the first of several nodes with one
    // name wins. The returned pointer leads into the caller's document and is valid as long as
    // that document is.
    if (n.value("name", "") == name) {
        parentOut = parentName;
        return &n;
    }
    if (n.contains("children"))
        for (const auto& c : n["children"]) {
            // Passes this node's own name down as the parent's name. A spec with the parent "root"
            // therefore needs the layout's top node to carry the name "root".
            const json* f = findNode(c, name, n.value("name", ""), parentOut);
            if (f)
                return f;
        }
    return nullptr;
}

// Every picture referenced by a layout: {"frame": ...} or {"file": ...}, with its place.
void collectPictures(const json& n, const std::string& where,
                     std::vector<std::pair<std::string, json>>& out) {
    // These are the members that can hold a picture in the layout format. The place reads like
    // "root.children[2].normal", so a failure leads straight to the entry in the file.
    for (const char* key : {"image", "normal", "pressed", "disabled", "background",
                            "backgroundSelected", "cross", "backgroundDisabled", "crossDisabled"})
        if (n.contains(key))
            out.emplace_back(where + "." + key, n[key]);
    if (n.contains("children"))
        for (size_t i = 0; i < n["children"].size(); ++i)
            collectPictures(n["children"][i], where + ".children[" + std::to_string(i) + "]", out);
}

// Minimal TrueType cmap reader: does the font map the code point?
class FontCmap {
public:
    explicit FontCmap(const fs::path& p) : d_(readFile(p)) {}
    // Looks up the table directory for "cmap", then tries its subtables until one maps the code
    // point. It answers yes or no and does not return the glyph.
    bool has(uint32_t cp) const {
        // The font header takes 12 bytes. A font file that could not be read is empty and so maps
        // nothing.
        if (d_.size() < 12)
            return false;
        uint16_t numTables = u16(4);
        for (uint16_t i = 0; i < numTables; ++i) {
            // Table records of 16 bytes follow the header, so record 2 starts at 12 + 32 = 44.
            // Within a record the tag is at 0 and the table's file offset at 8.
            size_t rec = 12 + 16 * i;
            if (d_.compare(rec, 4, "cmap") != 0)
                continue;
            size_t cmap = u32(rec + 8);
            // The subtable count is at 2 and the encoding records begin at 4, 8 bytes apart:
            // platform, encoding, then a 32-bit offset counted from the start of the cmap table,
            // not of the file.
            uint16_t n = u16(cmap + 2);
            for (uint16_t s = 0; s < n; ++s) {
                uint16_t plat = u16(cmap + 4 + 8 * s), enc = u16(cmap + 6 + 8 * s);
                size_t off = cmap + u32(cmap + 8 + 8 * s);
                // Platforms 0 (Unicode) and 3 (Windows) are the ones considered. Others, such as 1
                // for Macintosh, use character codes of their own, which a Unicode code point must
                // not be compared with.
                if (plat != 3 && plat != 0)
                    continue;
                (void)enc;
                if (u16(off) == 12 && lookup12(off, cp))
                    return true;
                // Format 4 holds 16-bit codes. Without the range test, U+1F600 would be cut down
                // to F600 and could match an unrelated character.
                if (u16(off) == 4 && cp <= 0xFFFF && lookup4(off, uint16_t(cp)))
                    return true;
            }
        }
        return false;
    }

private:
    // TrueType numbers are big-endian. A read past the end gives 0 instead of touching foreign
    // memory, so a bad offset ends in an unmapped character.
    uint16_t u16(size_t o) const {
        return o + 1 < d_.size() ? uint16_t((uint8_t(d_[o]) << 8) | uint8_t(d_[o + 1])) : 0;
    }
    uint32_t u32(size_t o) const { return (uint32_t(u16(o)) << 16) | u16(o + 2); }
    // The group count is at 12 and the groups start at 16, each 12 bytes: first code, last code,
    // first glyph. Both codes belong to the range. Lying in a group counts as mapped; the glyph
    // number is not read.
    bool lookup12(size_t off, uint32_t cp) const {
        uint32_t groups = u32(off + 12);
        for (uint32_t g = 0; g < groups; ++g) {
            size_t e = off + 16 + 12 * g;
            if (cp >= u32(e) && cp <= u32(e + 4))
                return true;
        }
        return false;
    }
    // Format 4 keeps four parallel arrays with one 16-bit entry per segment: end codes, start
    // codes, deltas and range offsets.
    bool lookup4(size_t off, uint16_t cp) const {
        // The table stores twice the segment count, which is the byte length of each array. With
        // segX2 = 8 the arrays start at 14, 24, 32 and 40; the extra 2 before the start codes
        // skips a padding word.
        uint16_t segX2 = u16(off + 6);
        size_t ends = off + 14, starts = ends + segX2 + 2, deltas = starts + segX2,
               ranges = deltas + segX2;
        for (uint16_t i = 0; i < segX2 / 2; ++i) {
            uint16_t end = u16(ends + 2 * i), start = u16(starts + 2 * i);
            // Segments do not overlap, so the first one that contains the code decides and its
            // result is returned either way.
            if (cp < start || cp > end)
                continue;
            // Zero means that the glyph is the code plus the delta, modulo 65536. The cast does
            // the wrapping: 0x41 + 0xFFC0 becomes 1, a real glyph. Glyph 0 stands for a missing
            // character and counts as unmapped.
            uint16_t ro = u16(ranges + 2 * i);
            if (ro == 0)
                return uint16_t(cp + u16(deltas + 2 * i)) != 0;
            // A range offset is counted in bytes from its own slot in the array, hence ranges + 2
            // * i in the sum. For i = 1, an offset of 6 and the fourth code of the segment, the
            // entry is at ranges + 2 + 6 + 6 = ranges + 14.
            size_t gi = ranges + 2 * i + ro + 2 * (cp - start);
            return u16(gi) != 0;
        }
        return false;
    }
    std::string d_;
};

// The code points of a text; bytes that are not UTF-8 fail the test that reads them.
std::vector<uint32_t> codePoints(const std::string& utf8) {
    std::vector<uint32_t> v;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        // The result is the number of bytes used, with 0 for bytes that do not decode: "无" gives
        // the single code point U+65E0 and moves i on by 3.
        const size_t n = engine::utf8::decode(utf8, i, cp);
        if (n == 0) {
            ADD_FAILURE() << "not UTF-8 at byte " << i << " of " << utf8;
            // Steps over one byte so that the loop makes progress; the failure is not fatal and
            // the rest of the text is still read.
            ++i;
            continue;
        }
        v.push_back(cp);
        i += n;
    }
    return v;
}

// ---- the tests ---------------------------------------------------------------------------------

TEST(AssetManifest, AssetFolderHasTheSearchPaths) {
    // Fatal, since without the root each later check would merely repeat the same failure.
    ASSERT_TRUE(fs::is_directory(kAssets)) << kAssets;
    for (const auto& sp : kSearchPaths)
        EXPECT_TRUE(fs::is_directory(kAssets / sp)) << "missing search path " << sp;
    // Checked apart because it is not a search path: layouts are named together with this folder.
    EXPECT_TRUE(fs::is_directory(kAssets / "ccsResources"));
}

TEST(AssetManifest, EveryNamedFileIsOnTheSearchPaths) {
    for (const auto& g : fileManifest())
        for (const auto& name : g.names)
            EXPECT_FALSE(findFile(name).empty()) << g.feature << ": missing file " << name;
}

TEST(AssetManifest, EveryNamedFrameIsInAnAtlas) {
    const Atlases& a = atlases();
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(a.errors.empty()) << a.errors.front();
    for (const auto& g : frameManifest())
        for (const auto& name : g.names)
            EXPECT_TRUE(a.byName.count(name)) << g.feature << ": missing sprite frame " << name;
}

TEST(AssetManifest, LoadingSceneAtlasesNameTheirOwnTextures) {
    // Each atlas is <name>.png with its description <name>.plist
    for (const char* n : {"Dialog", "Fish_Cannon_NormalUi", "Fish1", "Lottery", "exchangeFare"}) {
        std::string plist = std::string("image/") + n + ".plist";
        auto it = atlases().textures.find(plist);
        // Has to be fatal, because the next line dereferences the iterator.
        ASSERT_NE(it, atlases().textures.end()) << plist;
        EXPECT_EQ(it->second.filename().string(), std::string(n) + ".png") << plist;
        EXPECT_FALSE(atlases().perPlist.at(plist).empty()) << plist << " lists no frames";
    }
}

TEST(AssetManifest, FramesOfOneBatchShareItsTexture) {
    const Atlases& a = atlases();
    for (const auto& b : batchManifest()) {
        fs::path tex = kAssets / b.texture;
        for (const auto& f : b.frames) {
            // Uses find() because the atlases are const and operator[] is not available. A missing
            // frame is reported and skipped so that the rest of the batch is still checked.
            auto it = a.byName.find(f);
            if (it == a.byName.end()) {
                ADD_FAILURE() << b.feature << ": missing sprite frame " << f;
                continue;
            }
            // Looks at every plist that lists the name, not just the first. equivalent() compares
            // the files themselves, so two spellings of one path count as the same texture.
            for (const auto& fi : it->second)
                EXPECT_TRUE(fs::equivalent(fi.texture, tex))
                    << b.feature << ": " << f << " (in " << fi.plist << ") is on "
                    << fi.texture.filename() << ", not " << b.texture;
        }
    }
}

TEST(AssetManifest, AFrameListedTwiceIsTheSamePicture) {
    // the sprite-frame cache is keyed by name: a name in two plists must mean one picture
    for (const auto& [name, infos] : atlases().byName)
        for (const auto& fi : infos) {
            // The first entry serves as the reference for the others; a name listed once is
            // compared with itself and passes.
            EXPECT_TRUE(fs::equivalent(fi.texture, infos.front().texture))
                << name << " is on two textures";
            EXPECT_EQ(fi.rect.x, infos.front().rect.x) << name;
            EXPECT_EQ(fi.rect.y, infos.front().rect.y) << name;
        }
}

TEST(AssetManifest, FrameRectsLieInsideTheirTextures) {
    // Sizes are read up front, per atlas, so that the frame loop need not open a PNG for each of
    // its frames.
    std::map<fs::path, std::pair<int, int>> sizes;
    for (const auto& [plist, tex] : atlases().textures) {
        int w = 0, h = 0;
        EXPECT_TRUE(pngSize(tex, w, h))
            << plist << ": texture " << tex.filename() << " is missing or not a PNG";
        // Stored even when the read failed. The size is then 0 x 0 and the frames of that atlas
        // fail below as well, next to the message that names the cause.
        sizes[tex] = {w, h};
    }
    for (const auto& [name, infos] : atlases().byName)
        for (const auto& fi : infos) {
            auto [w, h] = sizes[fi.texture];
            EXPECT_GT(fi.rect.w, 0) << name;
            EXPECT_GT(fi.rect.h, 0) << name;
            // The far edge may touch the border: x 938 with a width of 22 ends at 960 and fits a
            // texture 960 wide.
            EXPECT_LE(fi.rect.x + fi.rect.w, w) << name << " in " << fi.plist;
            EXPECT_LE(fi.rect.y + fi.rect.h, h) << name << " in " << fi.plist;
        }
}

TEST(AssetManifest, CounterStripIsTenCellsOf22By30) {
    // The texture of "number.png" holds digit d at y = 30 d, cells 22 x 30
    auto it = atlases().byName.find("number.png");
    ASSERT_NE(it, atlases().byName.end());
    const FrameInfo& fi = it->second.front();
    EXPECT_EQ(fi.plist, "image/number.plist");
    EXPECT_EQ(fi.rect.x, 0);
    EXPECT_EQ(fi.rect.y, 0);
    EXPECT_EQ(fi.rect.w, 22);
    // Ten digits of 30 each. The strip is one single frame, so the cells inside it have no names
    // that the other tests could check.
    EXPECT_EQ(fi.rect.h, 300);
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(fi.texture, w, h));
    // The texture may be wider than a cell, but its height must be exactly that of the strip.
    EXPECT_GE(w, 22);
    EXPECT_EQ(h, 300);
}

TEST(AssetManifest, EveryNamedLayoutNodeHasItsTypeAndParent) {
    for (const auto& lg : layoutManifest()) {
        json doc = loadLayout(lg.file);
        // These three come in this order because each step relies on the one before: a discarded
        // document has no members to ask for, and the root is used in the loop below. A failure
        // ends the test, so later layouts are not looked at.
        ASSERT_FALSE(doc.is_discarded()) << lg.file << " is not JSON";
        ASSERT_EQ(doc.value("format", ""), "tidecatch-layout") << lg.file;
        ASSERT_TRUE(doc.contains("root")) << lg.file;
        for (const auto& n : lg.nodes) {
            std::string parent;
            // The top node has no parent, so the search starts with an empty parent name.
            const json* node = findNode(doc["root"], n.name, "", parent);
            if (!node) {
                ADD_FAILURE() << lg.feature << ": " << lg.file << " has no node " << n.name;
                continue;
            }
            // A node without a type reads as "" here and fails the comparison instead of throwing.
            EXPECT_EQ(node->value("type", ""), n.type) << lg.file << ": " << n.name;
            EXPECT_EQ(parent, n.parent)
                << lg.file << ": " << n.name << " is not a child of " << n.parent;
        }
    }
}

TEST(AssetManifest, LayoutNodesAreWellFormed) {
    const std::set<std::string> types = {"Node",   "Sprite",     "ImageView",
                                         "Button", "CheckBox",   "LoadingBar",
                                         "Text",   "TextBMFont", "TextField"};
    for (const auto& lg : layoutManifest()) {
        json doc = loadLayout(lg.file);
        ASSERT_FALSE(doc.is_discarded()) << lg.file;
        // Walks the tree with a stack of pointers into doc, which must stay unchanged during the
        // walk. The order of the visits does not matter. A layout without "root" puts a null value
        // here, and the first check below stops on it.
        std::vector<const json*> stack = {&doc["root"]};
        while (!stack.empty()) {
            const json* n = stack.back();
            stack.pop_back();
            // Must be fatal: reading a missing key through a const json, as the next line would,
            // is undefined behaviour.
            ASSERT_TRUE(n->contains("type")) << lg.file << ": a node without type";
            EXPECT_TRUE(types.count((*n)["type"].get<std::string>()))
                << lg.file << ": unknown type " << (*n)["type"];
            // The position may be left out, but if it is there it needs exactly two elements.
            if (n->contains("position")) {
                EXPECT_EQ((*n)["position"].size(), 2u) << lg.file << ": " << n->value("name", "");
            }
            if (n->contains("children"))
                for (const auto& c : (*n)["children"])
                    stack.push_back(&c);
        }
    }
}

TEST(AssetManifest, EveryLayoutPictureExists) {
    const Atlases& a = atlases();
    for (const auto& lg : layoutManifest()) {
        json doc = loadLayout(lg.file);
        ASSERT_FALSE(doc.is_discarded()) << lg.file;
        // Holds copies of the picture entries, each with the place it came from.
        std::vector<std::pair<std::string, json>> pics;
        collectPictures(doc["root"], "root", pics);
        for (const auto& [where, pic] : pics) {
            // A picture is a sprite frame, with or without the atlas it should come from, or else
            // a plain file on the search paths. One with neither is an error in the layout.
            if (pic.contains("frame")) {
                std::string f = pic["frame"];
                EXPECT_TRUE(a.byName.count(f))
                    << lg.file << ": " << where << ": no sprite frame " << f;
                if (pic.contains("plist")) {
                    std::string plist = pic["plist"];
                    // Fatal because at() below throws for an atlas that is not there.
                    ASSERT_TRUE(a.perPlist.count(plist))
                        << lg.file << ": " << where << ": no atlas " << plist;
                    // Stricter than the check by name above: the frame has to be in the very atlas
                    // the layout names, even if another one lists it too.
                    EXPECT_TRUE(a.perPlist.at(plist).count(f))
                        << lg.file << ": " << where << ": " << f << " is not in " << plist;
                }
            } else if (pic.contains("file")) {
                EXPECT_FALSE(findFile(pic["file"]).empty())
                    << lg.file << ": " << where << ": no file " << pic["file"];
            } else {
                ADD_FAILURE() << lg.file << ": " << where
                              << ": a picture needs \"frame\" or \"file\"";
            }
        }
    }
}

TEST(AssetManifest, BackgroundsAreJpegsThatCoverTheView) {
    // bg%02d.jpg, 960 wide and tall enough that the fixed-width view shows no edge
    for (const char* n : {"bg01.jpg", "bg02.jpg", "bg03.jpg"}) {
        fs::path p = findFile(n);
        ASSERT_FALSE(p.empty()) << n;
        int w = 0, h = 0;
        ASSERT_TRUE(jpegSize(p, w, h)) << n << " is not a JPEG";
        // A view kept 960 wide on a 3:2 screen is 640 tall, so these two limits cover screens up
        // to that shape.
        EXPECT_GE(w, 960) << n;
        EXPECT_GE(h, 640) << n;
    }
}

TEST(AssetManifest, ParticleFilesHaveTheirKeysAndTextures) {
    for (const char* n : {"paopao.plist", "lotsofgolds.plist"}) {
        fs::path p = findFile(n);
        ASSERT_FALSE(p.empty()) << n;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(p.c_str())) << n;
        // Gathers the flat key and value pairs as text. Colours and numbers are not converted,
        // since most of the checks ask just whether a key is there.
        std::map<std::string, std::string> values;
        pugi::xml_node d = doc.child("plist").child("dict");
        for (pugi::xml_node k = d.child("key"); k; k = k.next_sibling("key"))
            values[k.text().get()] = k.next_sibling().text().get();
        for (const char* key :
             {"maxParticles", "duration", "emitterType", "particleLifespan", "angle", "speed",
              "gravityx", "gravityy", "startParticleSize", "finishParticleSize", "startColorAlpha",
              "finishColorAlpha", "blendFuncSource", "blendFuncDestination", "textureFileName"})
            EXPECT_TRUE(values.count(key)) << n << " lacks " << key;
        EXPECT_FALSE(findFile(values["textureFileName"]).empty())
            << n << ": texture " << values["textureFileName"];
        EXPECT_GT(std::stod(values["duration"]), 0)
            << n << " must end by itself (it removes itself when finished)";
    }
}

TEST(AssetManifest, SoundsAreRealOggAndMp3) {
    for (const auto& g : fileManifest())
        for (const auto& name : g.names) {
            fs::path ext = fs::path(name).extension();
            // Skips the layouts, pictures and fonts that share the manifest with the sounds.
            if (ext != ".ogg" && ext != ".mp3")
                continue;
            fs::path p = findFile(name);
            if (p.empty())
                continue;  // reported by EveryNamedFileIsOnTheSearchPaths
            std::string d = readFile(p);
            // Stops on empty or cut-off files, and makes the reads of d[0] and d[1] below valid.
            ASSERT_GT(d.size(), 1000u) << name;
            if (ext == ".ogg") {
                // The container alone is not enough, because Ogg can carry other codecs. The word
                // "vorbis" is part of the codec's own headers.
                EXPECT_EQ(d.compare(0, 4, "OggS"), 0) << name << " is not Ogg";
                EXPECT_NE(d.find("vorbis"), std::string::npos) << name << " is not Vorbis";
            } else {
                // An MP3 begins with an ID3 tag or directly with a frame, whose first 11 bits are
                // set. FF FB passes, since FB & E0 is E0.
                bool sync = uint8_t(d[0]) == 0xFF && (uint8_t(d[1]) & 0xE0) == 0xE0;
                EXPECT_TRUE(sync || d.compare(0, 3, "ID3") == 0) << name << " is not MP3";
            }
        }
}

TEST(AssetManifest, FontsCoverTheDisplayTextsAndCarryLicences) {
    fs::path cjk = findFile("chinese.ttf"), arial = findFile("Arial.ttf");
    ASSERT_FALSE(cjk.empty());
    ASSERT_FALSE(arial.empty());
    FontCmap chinese(cjk), latin(arial);
    // Goes by code point and not by byte, as a Chinese character takes several bytes in UTF-8.
    for (const char* t : kCjkTexts)
        for (uint32_t cp : codePoints(t))
            EXPECT_TRUE(chinese.has(cp)) << "chinese.ttf lacks U+" << std::hex << cp << " of " << t;
    // The printable ASCII range, 0x20 to 0x7E, 95 characters. The Chinese font must have them as
    // well, so that a text mixing both scripts can be drawn with one font.
    for (uint32_t cp = 0x20; cp < 0x7F; ++cp) {
        EXPECT_TRUE(latin.has(cp)) << "Arial.ttf lacks U+" << std::hex << cp;
        EXPECT_TRUE(chinese.has(cp)) << "chinese.ttf lacks U+" << std::hex << cp;
    }
    // The licence texts must be found by bare name, which means beside the fonts or in another
    // search folder.
    EXPECT_FALSE(findFile("Arial.LICENSE.txt").empty());
    EXPECT_FALSE(findFile("chinese.LICENSE.txt").empty());
}

}  // namespace
