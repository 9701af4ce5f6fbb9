// The pictures of the pause and settings screens and of aiming on Controls: the pause
// button of the top panel, the two panels, their buttons, the volume slider, the on/off
// switch, the controller's crosshair, the lock-on marker and the focus ring that shows
// which button a controller or the arrow keys would press. Words come in both languages.

#include "Art.h"
#include "UiKit.h"

namespace ag {

namespace {

// The words of the pictures: the Chinese set's, or the English set's while that is drawn.
const char* paused() {
    return tr("\xe6\x9a\x82\xe5\x81\x9c", "PAUSED");
}  // 暂停
const char* settings() {
    return tr("\xe8\xae\xbe\xe7\xbd\xae", "SETTINGS");
}  // 设置
const char* resume() {
    return tr("\xe7\xbb\xa7\xe7\xbb\xad\xe6\xb8\xb8\xe6\x88\x8f", "Resume");
}  // 继续游戏
const char* back() {
    return tr("\xe8\xbf\x94\xe5\x9b\x9e", "Back");
}  // 返回
const char* settingsButton() {
    return tr("\xe8\xae\xbe\xe7\xbd\xae", "Settings");
}  // 设置
const char* on() {
    return tr("\xe5\xbc\x80", "ON");
}  // 开
const char* off() {
    return tr("\xe5\x85\xb3", "OFF");
}  // 关

Image pauseIcon() {
    const int D = 40;
    Image icon(D, D);
    Ctx cr(icon);
    for (double x : {11.0, 23.0}) {
        roundRect(cr, x + 1, 8 + 2, 7, 24, 2.5);
        setColor(cr, {0, 0, 0, 0.35});
        cairo_fill(cr);
        roundRect(cr, x, 8, 7, 24, 2.5);
        linearSource(cr, {0, 8}, {0, 32}, {{0, hex(0xffffff)}, {1, hex(0xffe39a)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, hex(0x5a3a00));
        cairo_stroke(cr);
    }
    return icon;
}

Image sliderBar() {
    const int W = 260, H = 22;
    Image img(W, H);
    Ctx cr(img);
    glossyPanel(cr, 1, 1, W - 2, H - 2, (H - 2) / 2.0, hex(0x06122a), hex(0x0c2448), hex(0xd8a030),
                2);
    return img;
}

Image sliderFill() {
    const int W = 252, H = 14;
    Image img(W, H);
    Ctx cr(img);
    roundRect(cr, 0, 0, W, H, H / 2.0);
    linearSource(cr, {0, 0}, {0, double(H)},
                 {{0, hex(0x9effd0)}, {0.5, hex(0x2fd08a)}, {1, hex(0x0f8a56)}});
    cairo_fill(cr);
    roundRect(cr, 4, 2, W - 8, H * 0.35, H * 0.2);
    setColor(cr, {1, 1, 1, 0.35});
    cairo_fill(cr);
    return img;
}

Image sliderBall() {
    const int D = 36;
    Image img(D, D);
    Ctx cr(img);
    P c{D / 2.0, D / 2.0};
    setColor(cr, {0, 0, 0, 0.35});
    cairo_arc(cr, c.x + 1, c.y + 2, 15, 0, 2 * kPi);
    cairo_fill(cr);
    radialSource(cr, c + P{-5, -6}, 2, c, 15,
                 {{0, hex(0xfffbe0)}, {0.5, hex(0xffd040)}, {1, hex(0xa06000)}});
    cairo_arc(cr, c.x, c.y, 15, 0, 2 * kPi);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0x6a3c00));
    cairo_stroke(cr);
    cairo_arc(cr, c.x, c.y, 5, 0, 2 * kPi);
    setColor(cr, hex(0xb07000, 0.8));
    cairo_fill(cr);
    return img;
}

// The on/off switch: a pill with its knob on the right (on, green) or the left (off, grey).
Image toggle(bool isOn) {
    const int W = 100, H = 42;
    Image img(W, H);
    Ctx cr(img);
    Tone tone = isOn ? Tone::Green : Tone::Grey;
    glossyPanel(cr, 2, 2, W - 4, H - 4, (H - 4) / 2.0, toneTop(tone), toneBottom(tone),
                hex(0xd8a030), 2.5);
    double kx = isOn ? W - H / 2.0 - 1 : H / 2.0 + 1;
    const char* word = isOn ? on() : off();
    double size = fitSize(cr, word, 19, Font::Cjk, 40);
    text(cr, word, {isOn ? 32.0 : W - 32.0, H / 2.0}, size, Font::Cjk, hex(0xffffff), hex(0x1a1a1a),
         1.4);
    setColor(cr, {0, 0, 0, 0.3});
    cairo_arc(cr, kx + 1, H / 2.0 + 2, H / 2.0 - 5, 0, 2 * kPi);
    cairo_fill(cr);
    radialSource(cr, {kx - 4, H / 2.0 - 5}, 2, {kx, H / 2.0}, H / 2.0 - 5,
                 {{0, hex(0xffffff)}, {0.6, hex(0xe8eef8)}, {1, hex(0x8a9ab0)}});
    cairo_arc(cr, kx, H / 2.0, H / 2.0 - 5, 0, 2 * kPi);
    cairo_fill(cr);
    return img;
}

// The controller's aim: a ring with four ticks and a dot, light with a dark edge so that
// it reads over any water.
Image crosshair() {
    const int D = 72;
    Image img(D, D);
    Ctx cr(img);
    P c{D / 2.0, D / 2.0};
    for (int pass = 0; pass < 2; ++pass) {
        bool edge = pass == 0;
        cairo_set_line_width(cr, edge ? 6 : 3);
        setColor(cr, edge ? hex(0x0a1a30, 0.75) : hex(0xfff4c0));
        cairo_arc(cr, c.x, c.y, 22, 0, 2 * kPi);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 4; ++k) {
            P d = rotate({1, 0}, k * kPi / 2);
            cairo_move_to(cr, c.x + d.x * 14, c.y + d.y * 14);
            cairo_line_to(cr, c.x + d.x * 32, c.y + d.y * 32);
        }
        cairo_stroke(cr);
        cairo_arc(cr, c.x, c.y, edge ? 4.5 : 2.5, 0, 2 * kPi);
        cairo_fill(cr);
    }
    return img;
}

// The locked fish's marker: a red reticle with gold corner brackets.
Image lockMarker() {
    const int D = 128;
    Image img(D, D);
    Ctx cr(img);
    P c{D / 2.0, D / 2.0};
    glow(cr, c, 58, hex(0xff3020, 0.18));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        bool edge = pass == 0;
        cairo_set_line_width(cr, edge ? 7 : 3.5);
        setColor(cr, edge ? hex(0x400000, 0.7) : hex(0xff4a30));
        // a broken circle: four arcs between the ticks
        for (int k = 0; k < 4; ++k) {
            double a0 = k * kPi / 2 + 0.25, a1 = (k + 1) * kPi / 2 - 0.25;
            cairo_new_sub_path(cr);
            cairo_arc(cr, c.x, c.y, 44, a0, a1);
        }
        cairo_stroke(cr);
        for (int k = 0; k < 4; ++k) {
            P d = rotate({1, 0}, k * kPi / 2);
            cairo_move_to(cr, c.x + d.x * 36, c.y + d.y * 36);
            cairo_line_to(cr, c.x + d.x * 54, c.y + d.y * 54);
        }
        cairo_stroke(cr);
        // gold brackets at the corners
        cairo_set_line_width(cr, edge ? 6 : 3);
        setColor(cr, edge ? hex(0x3a2000, 0.7) : hex(0xffd860));
        for (int sx = -1; sx <= 1; sx += 2) {
            for (int sy = -1; sy <= 1; sy += 2) {
                P k{c.x + sx * 58, c.y + sy * 58};
                cairo_move_to(cr, k.x - sx * 14, k.y);
                cairo_line_to(cr, k.x, k.y);
                cairo_line_to(cr, k.x, k.y - sy * 14);
            }
        }
        cairo_stroke(cr);
    }
    return img;
}

// A glowing gold frame; drawn stretched around a button (its corners 20 px).
Image focusRing() {
    const int D = 64;
    Image img(D, D);
    Ctx cr(img);
    for (int i = 4; i >= 1; --i) {
        roundRect(cr, 8 - i, 8 - i, D - 16 + 2 * i, D - 16 + 2 * i, 14 + i);
        cairo_set_line_width(cr, 2);
        setColor(cr, hex(0xffe070, 0.12 * (5 - i)));
        cairo_stroke(cr);
    }
    roundRect(cr, 8, 8, D - 16, D - 16, 14);
    cairo_set_line_width(cr, 4);
    linearSource(cr, {0, 0}, {0, double(D)}, {{0, hex(0xfffbd0)}, {1, hex(0xffb020)}});
    cairo_stroke(cr);
    return img;
}

}  // namespace

void drawControls(Atlases& a) {
    Atlas& c = a.controls;
    for (bool down : {false, true}) {
        const char* suffix = down ? "_down.png" : ".png";
        c.add(std::string("btn_pause") + suffix, roundButton(60, Tone::Blue, pauseIcon(), down));
        c.add(std::string("btn_resume") + suffix,
              buttonImage(230, 66, resume(), Tone::Green, 28, down));
        c.add(std::string("btn_settings") + suffix,
              buttonImage(230, 66, settingsButton(), Tone::Blue, 28, down));
        c.add(std::string("btn_back") + suffix,
              buttonImage(200, 60, back(), Tone::Orange, 26, down));
        // a plain pill the game writes a choice on (the language)
        c.add(std::string("btn_choice") + suffix, buttonImage(150, 48, "", Tone::Purple, 20, down));
    }
    c.add("pause_panel.png", panelImage(460, 330, paused(), 30));
    c.add("settings_panel.png", panelImage(600, 520, settings(), 30));
    c.add("slider_bar.png", sliderBar());
    c.add("slider_fill.png", sliderFill());
    c.add("slider_ball.png", sliderBall());
    c.add("toggle_off.png", toggle(false));
    c.add("toggle_on.png", toggle(true));
    c.add("crosshair.png", crosshair());
    c.add("lock_marker.png", lockMarker());
    c.add("focus_ring.png", focusRing());
}

}  // namespace ag
