// The eight layout files (ccsResources/*.csb, JSON of docs/layout-format.md). Positions are
// design units, origin bottom left; each named node is the one its Part looks up.

#include "Layouts.h"

#include "Atlas.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace ag {

namespace {

using J = nlohmann::ordered_json;

// Atlas paths that frame() writes beside a frame name. Nothing here checks that the named frame is
// in that atlas, so a button moved to another dialog needs both its frame names and its plist
// argument changed together.
const char* kUi = "image/Fish_Cannon_NormalUi.plist";
const char* kDialog = "image/Dialog.plist";
const char* kLottery = "image/Lottery.plist";
const char* kExchange = "image/exchangeFare.plist";
const char* kPay = "image/payDialog.plist";

// The library turns a braced list into an object when every item is a pair that starts with a
// string, so this gives {"frame": ..., "plist": ...}.
J frame(const std::string& name, const char* plist) {
    return J{{"frame", name}, {"plist", plist}};
}
// An image that stands alone on disk: it has no plist key, and that is what tells it from an atlas
// frame.
J file(const std::string& name) {
    return J{{"file", name}};
}

// Base of all the helpers below. The JSON type keeps insertion order, so the keys reach the file
// in the order they are set here, and the output stays the same from run to run.
J node(const std::string& type, const std::string& name, double x, double y) {
    J n;
    n["type"] = type;
    // An empty name leaves the key out altogether; the lottery's bulbs are built that way, as a
    // group under one named node.
    if (!name.empty())
        n["name"] = name;
    // Two numbers in braces do not form a string-led pair, so this becomes the array [x, y]. For a
    // child node the numbers are in its parent's space, not the screen's.
    n["position"] = {x, y};
    return n;
}

// The image is either a frame() or a file() object; it is taken by value and moved in.
J sprite(const std::string& name, double x, double y, J image) {
    J n = node("Sprite", name, x, y);
    n["image"] = std::move(image);
    return n;
}

J imageView(const std::string& name, double x, double y, J image) {
    J n = node("ImageView", name, x, y);
    n["image"] = std::move(image);
    return n;
}

// An empty pressed name means there is no pressed picture, and the key is left out. The calls
// below that do so also pass zoom = false, so those buttons carry neither form of press feedback.
J button(const std::string& name, double x, double y, const std::string& normal,
         const std::string& pressed, const char* plist, bool zoom = true) {
    J n = node("Button", name, x, y);
    n["normal"] = frame(normal, plist);
    if (!pressed.empty())
        n["pressed"] = frame(pressed, plist);
    n["pressedZoom"] = zoom;
    return n;
}

// The type is a parameter because text comes as Text, TextField or TextBMFont nodes, which share
// these keys. The colour is red, green, blue from 0 to 255, with no alpha.
J label(const std::string& type, const std::string& name, double x, double y,
        const std::string& text, const std::string& font, double size, std::array<int, 3> color) {
    J n = node(type, name, x, y);
    n["text"] = text;
    n["font"] = font;
    n["fontSize"] = size;
    n["textColor"] = {color[0], color[1], color[2]};
    return n;
}

// Wraps the children in the envelope that all eight files share. The default size is the full 960
// x 540 design screen; the toast alone passes 0 x 0.
J root(J children, double w = 960, double h = 540) {
    J r;
    r["type"] = "Node";
    r["name"] = "root";
    r["size"] = {w, h};
    r["children"] = std::move(children);
    return J{{"format", "tidecatch-layout"}, {"version", 1}, {"root", r}};
}

// The literal is split on purpose: a hex escape takes in every hex digit after it, so joining the
// two halves would pull the first digits of the number into the last escape. The bytes must stay
// valid UTF-8, or dump() throws when the layout is written.
const char* kQQ =
    "\xe5\xae\xa2\xe6\x9c\x8d QQ\xef\xbc\x9a"
    "800 820 8820";

J loadingLayer() {
    J bg = imageView("Image_loading_bg", 480, 0, file("loading_bg.jpg"));
    // Anchored at the middle of the bottom edge, so the picture stands on the screen's lower edge
    // at x = 480 whatever its height.
    bg["anchor"] = {0.5, 0};
    // The bar and its text hang from this node and move with it: the text at (0, 40) lands at
    // (480, 140) on the screen.
    J load = node("Node", "Node_LOAD", 480, 100);
    J barBg = imageView("Image_bar_bg", 0, 0, file("loading_bar_bg.png"));
    J bar = node("LoadingBar", "LoadingBar_load", 0, 1);
    bar["image"] = file("loading_bar.png");
    bar["percent"] = 0;
    bar["direction"] = "left";
    J tip = label(
        "Text", "Text_loading", 0, 40,
        "\xe6\xad\xa3\xe5\x9c\xa8\xe8\xbf\x9b\xe5\x85\xa5\xe6\xb8\x94\xe5\x9c\xba\xe2\x80\xa6",
        "chinese", 22, {230, 250, 255});
    load["children"] = {barBg, bar, tip};
    return root({bg, load});
}

J gameLayer() {
    J bgA = sprite("sp_bg", 480, 0, file("bg01.jpg"));
    bgA["anchor"] = {0.5, 0};
    J bgB = sprite("sp_bg1", 480, 0, file("bg02.jpg"));
    bgB["anchor"] = {0.5, 0};
    // Both backgrounds share one place and only the first is visible at the start.
    bgB["visible"] = false;

    J board = sprite("sp_scoreboard", 480, 41, frame("ui_scoreboard.png", kUi));
    board["z"] = 4;
    J power = node("LoadingBar", "sp_power", 590, 20);
    power["image"] = frame("ui_power_bar.png", kUi);
    power["percent"] = 0;
    J minus = button("m_pBnReduce", 272, 22, "btn_cannon_minus.png", "btn_cannon_minus_p.png", kUi);
    minus["z"] = 4;
    J plus = button("m_pBnAdd", 428, 22, "btn_cannon_plus.png", "btn_cannon_plus_p.png", kUi);
    plus["z"] = 4;
    // These three are placed in the scoreboard's own space, so moving the board carries them
    // along. The minus and plus buttons sit 78 units either side of x = 350.
    board["children"] = {power, minus, plus};

    // The group's origin is at (150, 480), so the bar at (36, -5) appears at (186, 475).
    J exp = node("Node", "exp_bg", 150, 480);
    exp["z"] = 4;
    J expPanel = imageView("Image_exp_panel", 8, 4, frame("ui_exp_panel.png", kUi));
    J expBar = node("LoadingBar", "exp_level_prograss", 36, -5);
    expBar["image"] = frame("ui_exp_bar.png", kUi);
    expBar["percent"] = 0;
    J expName =
        label("TextField", "exp_level_name", 36, 12, "Fisherman", "Arial", 16, {255, 240, 180});
    expName["size"] = {150, 20};
    expName["placeholder"] = "";
    exp["children"] = {expPanel, expBar, expName};

    J cannon = sprite("sp_cannon", 480, 60, frame("cannon_1.png", kUi));
    // The point 40% up the sprite, not its middle, is what sits at (480, 60).
    cannon["anchor"] = {0.5, 0.4};
    cannon["z"] = 4;
    // Placed in the cannon's space, so it follows the cannon.
    J fire = sprite("sp_fire2", 55, 112, frame("bullet_1.png", kUi));
    fire["scale"] = 0.55;
    cannon["children"] = {fire};

    J props = J::array();
    // One row per prop button; img is the stem from which both the normal and the "_p" frame names
    // are made. The rows are not in screen order: from the top the column runs bomb, bait, mine,
    // ele, 100 units apart.
    struct PropBtn {
        const char* name;
        const char* img;
        double y;
    } btns[] = {{"m_pBnBait", "btn_prop_bait", 320},
                {"m_pBnBomb", "btn_prop_bomb", 420},
                {"m_pBnEle", "btn_prop_laser", 120},
                {"m_pBnMine", "btn_prop_energy", 220}};
    for (auto& b : btns) {
        J n = button(b.name, 885, b.y, std::string(b.img) + ".png", std::string(b.img) + "_p.png",
                     kUi);
        n["z"] = 5;
        props.push_back(n);
    }
    J lottery = button("Button_Lottery", 690, 490, "btn_lottery.png", "btn_lottery_p.png", kUi);
    lottery["z"] = 5;

    J freeGold = node("Node", "Node_freeGolden", 390, 478);
    freeGold["z"] = 3;
    J panel = imageView("Image_freeGolden_bg", 0, -8, frame("ui_free_gold_panel.png", kUi));
    J light = button("Button_light", 0, 0, "btn_free_gold_light.png", "", kUi, false);
    J timer = sprite("Sprite_GodeTimer", 0, 0, frame("ui_free_gold_treasure.png", kUi));
    freeGold["children"] = {panel, light, timer};

    J exchange = button("Button_Exchange_fare", 795, 490, "btn_exchange_fare.png",
                        "btn_exchange_fare_p.png", kUi);
    exchange["z"] = 3;

    // Items that are not string-led pairs make an array, which the later push_back calls extend.
    // Where z values differ they state the stacking: 3 for the free gold and exchange groups, 4
    // for the board, cannon and level panel, 5 for the props and lottery.
    J kids = {bgA, bgB, board, exp, cannon};
    for (auto& p : props)
        kids.push_back(p);
    kids.push_back(lottery);
    kids.push_back(freeGold);
    kids.push_back(exchange);
    return root(kids);
}

J lotteryLayer() {
    J board = imageView("Image_Lottery_bg", 480, 262, frame("lottery_board.png", kLottery));
    J inner = imageView("Image_bg", 320, 215, frame("lottery_inner.png", kLottery));
    // slots[i] is both the node's name and the stem of its frame, and it belongs to pos[i], so the
    // two tables must keep the same order and length.
    static const char* slots[10] = {"lottery_2_yuan",      "lottery_food",   "lottery_5_yuan",
                                    "lottery_bumb",        "lottery_gift",   "lottery_10_yuan",
                                    "lottery_2000_golden", "lottery_1_yuan", "lottery_laser",
                                    "lottery_500_golden"};
    // The ring runs clockwise from the top left over a 4 x 3 grid, leaving the two middle cells
    // free for the start button, centred between them at x = 280.
    static const double pos[10][2] = {{70, 300}, {210, 300}, {350, 300}, {490, 300}, {490, 180},
                                      {490, 60}, {350, 60},  {210, 60},  {70, 60},   {70, 180}};
    J kids = J::array();
    for (int i = 0; i < 10; ++i)
        kids.push_back(sprite(slots[i], pos[i][0], pos[i][1],
                              frame(std::string(slots[i]) + ".png", kLottery)));
    J start = button("Button_Start", 280, 180, "btn_lottery_start.png", "btn_lottery_start_p.png",
                     kLottery);
    start["disabled"] = frame("btn_lottery_start_d.png", kLottery);
    kids.push_back(start);
    // the lit bulbs over every other socket of the board's marquee (board -> inner coordinates)
    J on = node("Node", "Node_On", 0, 0);
    J lights = J::array();
    // The sockets lie on a rectangle inset in the 640 x 470 board: w = 596, h = 392, so the
    // perimeter is 1976. These numbers must match the board picture, or the lit bulbs miss their
    // sockets.
    const double W = 640, H = 470, w = W - 44, h = H - 78, per = 2.0 * (w + h);
    // A step of 2 over 36 sockets lights 18 of them.
    for (int i = 0; i < 36; i += 2) {
        // s is the distance walked clockwise from the top left corner, with y counted downwards.
        // For i = 12, s = 658.67, which is past the top edge, so px = 618 and py = 52 + 62.67 =
        // 114.67.
        double s = per * i / 36, px, py;
        if (s < w)
            px = 22 + s, py = 52;
        else if (s < w + h)
            px = 22 + w, py = 52 + (s - w);
        else if (s < 2 * w + h)
            px = 22 + w - (s - w - h), py = 52 + h;
        else
            px = 22, py = 52 + h - (s - 2 * w - h);
        // H - py turns y upwards, and (40, 35) is then taken off to move from the board's space to
        // the inner panel's. The i = 12 bulb ends at (578, 320.33).
        lights.push_back(
            sprite("", px - 40, (H - py) - 35, frame("lottery_light_on.png", kLottery)));
    }
    on["children"] = lights;
    kids.push_back(on);
    // Starts on the first prize; z = 5 keeps the highlight above the prize pictures.
    J sel =
        sprite("lottery_selected", pos[0][0], pos[0][1], frame("lottery_selected.png", kLottery));
    sel["z"] = 5;
    kids.push_back(sel);
    inner["children"] = kids;
    J tariffe =
        button("Button_Tariffe", 565, 430, "btn_tariffe.png", "btn_tariffe_p.png", kLottery);
    tariffe["scale"] = 0.8;
    board["children"] = {inner, tariffe};
    J qq = label("TextBMFont", "BitmapFontLabel_QQ", 480, 12, kQQ, "chinese", 48, {185, 243, 230});
    // A font size of 48 scaled by 0.3 comes out at about 14.4 units.
    qq["scale"] = 0.3;
    return root({board, qq});
}

J loginLayer() {
    J bg = imageView("Image_login_bg", 480, 270, frame("login_bg.png", kDialog));
    J kids = {bg};
    // Seven pictures 104 apart, centred on day four: x runs from 168 through 480 to 792. Node
    // names count from 0 but frame names from 1, so CommonIconBg_0 shows login_day_1.png.
    for (int i = 0; i < 7; ++i)
        kids.push_back(imageView("CommonIconBg_" + std::to_string(i), 480 + (i - 3) * 104, 262,
                                 frame("login_day_" + std::to_string(i + 1) + ".png", kDialog)));
    kids.push_back(
        button("Button_get", 480, 128, "btn_login_get.png", "btn_login_get_p.png", kDialog));
    kids.push_back(
        button("button_close", 838, 432, "btn_login_close.png", "btn_login_close_p.png", kDialog));
    return root(kids);
}

J exchangeLayer() {
    J bg = imageView("Image_exchange_bg", 480, 270, frame("exchange_bg.png", kExchange));
    J kids = {bg};
    kids.push_back(label("TextBMFont", "BitmapFontLabel_fare_count", 460, 392, "0", "Arial", 30,
                         {253, 109, 3}));
    kids.push_back(
        button("exchange_fare_twenty", 420, 314, "exchange_fare_20.png", "", kExchange, false));
    kids.push_back(
        button("exchange_fare_fifty", 560, 314, "exchange_fare_50.png", "", kExchange, false));
    kids.push_back(
        button("exchange_fare_hundred", 700, 314, "exchange_fare_100.png", "", kExchange, false));
    // The marker starts on the twenty button by sharing its position, so the two must be moved
    // together.
    J sel =
        sprite("exchange_fare_selected", 420, 314, frame("exchange_fare_selected.png", kExchange));
    sel["z"] = 2;
    kids.push_back(sel);
    kids.push_back(button("Button_Confirm", 480, 118, "btn_exchange_confirm.png",
                          "btn_exchange_confirm_p.png", kExchange));
    kids.push_back(button("exchange_close", 758, 452, "btn_exchange_close.png",
                          "btn_exchange_close_p.png", kExchange));
    return root(kids);
}

J quitLayer() {
    J bg = imageView("Image_quit_bg", 480, 280, frame("quit_bg.png", kDialog));
    J kids = {bg};
    kids.push_back(button("Button_Quit", 385, 206, "btn_quit.png", "btn_quit_p.png", kDialog));
    kids.push_back(
        button("Button_Continue", 575, 206, "btn_continue.png", "btn_continue_p.png", kDialog));
    // the service line sits in the panel, under the buttons
    J qq = label("TextBMFont", "BitmapFontLabel_QQ", 480, 160, kQQ, "chinese", 36, {255, 212, 60});
    qq["scale"] = 0.55;
    kids.push_back(qq);
    return root(kids);
}

// The toast's root is placed at (480, 270) by the game, so its content is centred on (0, 0).
J toastLayer() {
    J bg = imageView("Image_toast_bg", 0, 0, frame("toast_bg.png", kDialog));
    J txt = label("TextBMFont", "BitmapFontLabel_Toast_text", 0, 18, "", "chinese", 26,
                  {255, 255, 255});
    J ok = button("Button_confirm", 0, -56, "btn_toast_confirm.png", "btn_toast_confirm_p.png",
                  kDialog);
    // Zero size goes with the centred content: there is no area of its own to measure from.
    return root({bg, txt, ok}, 0, 0);
}

J dialogLayer() {
    J bg = imageView("Image_dialog_bg", 480, 270, frame("pay_dialog_bg.png", kPay));
    J kids = {bg};
    // the message form hides these four; they start hidden here as well
    for (J n : {sprite("Sprite_title", 480, 402, frame("pay_title.png", kPay)),
                sprite("Sprite_Goods", 480, 318, frame("pay_goods.png", kPay)),
                sprite("Sprite_tip", 480, 206, frame("pay_tip.png", kPay)),
                label("TextBMFont", "BitmapFontLabel_Title", 480, 420, "", "chinese", 40,
                      {255, 255, 255})}) {
        // n has to be a copy, as the elements of a braced list are const; the hidden copy is what
        // goes into kids.
        n["visible"] = false;
        kids.push_back(n);
    }
    // Unlike the four above, this label starts visible, though with empty text.
    J goods =
        label("TextBMFont", "BitmapFontLabel_goods", 480, 236, "", "Arial", 44, {255, 228, 79});
    goods["scale"] = 0.45;
    kids.push_back(goods);
    kids.push_back(
        button("Button_Close", 722, 408, "pay_btn_close.png", "pay_btn_close_p.png", kPay));
    kids.push_back(button("Button_Sure", 385, 150, "pay_btn_sure.png", "pay_btn_sure_p.png", kPay));
    kids.push_back(
        button("Button_Confirm", 575, 150, "pay_btn_confirm.png", "pay_btn_confirm_p.png", kPay));
    return root(kids);
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// list repeats the names in writeLayouts, and a new layout has to be added to both.
const std::vector<std::string>& layoutNames() {
    static const std::vector<std::string> names = {
        "LoadingLayer.csb",      "GameLayer.csb",     "LotteryLayer.csb", "LoginLayer.csb",
        "ExchangeFareLayer.csb", "GameQuitLayer.csb", "GameToast.csb",    "GameDialog.csb"};
    return names;
}

bool writeLayouts(const std::string& rootDir) {
    // All eight documents are built in memory before the first is written, so an exception while
    // building leaves the disk untouched.
    std::pair<const char*, J> files[] = {
        {"LoadingLayer.csb", loadingLayer()},
        {"GameLayer.csb", gameLayer()},
        {"LotteryLayer.csb", lotteryLayer()},
        {"LoginLayer.csb", loginLayer()},
        {"ExchangeFareLayer.csb", exchangeLayer()},
        {"GameQuitLayer.csb", quitLayer()},
        {"GameToast.csb", toastLayer()},
        {"GameDialog.csb", dialogLayer()},
    };
    // Stops at the first file that cannot be written; those already written stay.
    for (auto& [name, j] : files)
        if (!writeText(rootDir + "/ccsResources/" + name, j.dump(2) + "\n"))
            return false;
    return true;
}

}  // namespace ag
