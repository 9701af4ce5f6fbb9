// The X screen grab of the platform sample: Xlib stays in this file, away from the
// engine's names (Xlib has a KeyCode of its own).
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/render/Image.h"

#ifdef TIDECATCH_SAMPLE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

// The whole X screen ($DISPLAY) as a PNG: what a player sees, whatever draws it.
int grabScreen(const char* file) {
#ifdef TIDECATCH_SAMPLE_X11
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "sample: no X display to grab\n");
        return 1;
    }
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* shot =
        XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!shot) {
        XCloseDisplay(display);
        return 1;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(shot->width) * shot->height * 4);
    for (int y = 0; y < shot->height; ++y) {
        for (int x = 0; x < shot->width; ++x) {
            unsigned long p = XGetPixel(shot, x, y);
            uint8_t* out = &pixels[(static_cast<size_t>(y) * shot->width + x) * 4];
            out[0] = static_cast<uint8_t>((p & shot->red_mask) >> 16);
            out[1] = static_cast<uint8_t>((p & shot->green_mask) >> 8);
            out[2] = static_cast<uint8_t>(p & shot->blue_mask);
            out[3] = 255;
        }
    }
    engine::Image image;
    image.assign(shot->width, shot->height, std::move(pixels));
    XDestroyImage(shot);
    XCloseDisplay(display);
    return image.savePng(file) ? 0 : 1;
#else
    std::fprintf(stderr, "sample: built without Xlib; cannot grab %s\n", file);
    return 1;
#endif
}
