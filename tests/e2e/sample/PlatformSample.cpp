// A small program on the engine alone: a sea-blue layer, a red square, a turned and tinted
// atlas frame, a label, a yellow marker that follows the mouse or finger, and a phone-number
// box that prints its text as it changes. The platform's end-to-end test runs it in a real
// window and checks its screenshots; --probe reads back one pixel of a PNG and
// --grab-screen writes what the X server shows, so the tests need no image tools, and
// --clipboard holds a text on the system clipboard for a while, so the test can paste
// without clipboard tools.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/SdlApplication.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Scale9Sprite.h"

using namespace engine;

namespace {

class SampleLayer : public Layer, public ui::EditBox::Delegate {
public:
    static SampleLayer* create() {
        auto* layer = new SampleLayer;
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        Size visible = Director::getInstance()->getVisibleSize();
        addChild(LayerColor::create(Color4B(0, 40, 90, 255)));

        Sprite* red = Sprite::createWithTexture(Texture2D::createSolid(80, 80, 255, 0, 0));
        red->setPosition(200, 270);
        addChild(red);

        // A two-frame "atlas": the right half is a green frame, shown turned and tinted.
        std::vector<uint8_t> pixels(64 * 32 * 4, 255);
        for (int y = 0; y < 32; ++y) {
            for (int x = 32; x < 64; ++x) {
                uint8_t* p = &pixels[(y * 64 + x) * 4];
                p[0] = 0;
                p[2] = 0;
            }
        }
        Texture2D* atlas = Texture2D::createWithPixels(pixels.data(), 64, 32);
        Sprite* frame = Sprite::createWithSpriteFrame(
            SpriteFrame::createWithTexture(atlas, Rect(32, 0, 32, 32)));
        frame->setPosition(760, 270);
        frame->setRotation(30);
        frame->setScale(3);
        frame->setColor(Color3B{128, 255, 128});
        addChild(frame);

        Label* title = Label::create("Tidecatch 捕鱼", "Arial", 36);
        title->setPosition(480, visible.height - 60);
        addChild(title);

        // Design (160, 60): window (160, 480) in a 960 x 540 window.
        ui::EditBox* phone = ui::EditBox::create(Size(240, 40), ui::Scale9Sprite::create());
        phone->setPosition(160, 60);
        phone->setInputMode(ui::EditBox::InputMode::PHONE_NUMBER);
        phone->setPlaceHolder("phone");
        phone->setDelegate(this);
        addChild(phone);

        _marker = Sprite::createWithTexture(Texture2D::createSolid(40, 40, 255, 255, 0));
        _marker->setPosition(480, 120);
        addChild(_marker);
        setTouchEnabled(true);
        setKeyboardEnabled(true);
        return true;
    }
    bool onTouchBegan(Touch* touch) override {
        _marker->setPosition(touch->getLocation());
        std::printf("sample: touch at %.0f %.0f\n", touch->getLocation().x, touch->getLocation().y);
        std::fflush(stdout);
        return true;
    }
    void onTouchMoved(Touch* touch) override { _marker->setPosition(touch->getLocation()); }
    void onKeyPressed(KeyCode key) override {
        if (key == KeyCode::BACK) {
            Director::getInstance()->end();
        }
    }

    void editBoxTextChanged(ui::EditBox*, const std::string& text) override {
        std::printf("sample: text %s\n", text.c_str());
        std::fflush(stdout);
    }

private:
    Sprite* _marker = nullptr;
};

class SampleApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->setDesignResolutionSize(960, 540);
        Scene* scene = Scene::create();
        scene->addChild(SampleLayer::create());
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        Director::getInstance()->stopAnimation();
        std::printf("sample: background\n");
        std::fflush(stdout);
    }
    void applicationWillEnterForeground() override {
        Director::getInstance()->startAnimation();
        std::printf("sample: foreground\n");
        std::fflush(stdout);
    }
};

// Prints "R G B" of pixel (x, y) of a PNG.
int probe(const char* file, int x, int y) {
    Image image;
    if (!image.loadFile(file)) {
        return 1;
    }
    Color4B c = image.pixelAt(x, y);
    std::printf("%d %d %d\n", c.r, c.g, c.b);
    return 0;
}

// Owns the system clipboard with `text` for `seconds`, answering the programs that paste it.
int holdClipboard(const char* text, double seconds) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_SetClipboardText(text) != 0) {
        std::fprintf(stderr, "sample: no clipboard (%s)\n", SDL_GetError());
        return 1;
    }
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    while (SDL_GetTicks64() < end) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_Delay(10);
    }
    SDL_Quit();
    return 0;
}

}  // namespace

// ScreenGrab.cpp (Xlib's names stay out of this file).
int grabScreen(const char* file);

int main(int argc, char** argv) {
    SdlApplicationOptions options;
    options.title = "Tidecatch platform sample";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool more = i + 1 < argc;
        if (arg == "--probe" && i + 3 < argc) {
            return probe(argv[i + 1], std::atoi(argv[i + 2]), std::atoi(argv[i + 3]));
        } else if (arg == "--grab-screen" && more) {
            return grabScreen(argv[i + 1]);
        } else if (arg == "--clipboard" && i + 2 < argc) {
            return holdClipboard(argv[i + 1], std::atof(argv[i + 2]));
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--no-focus-pause") {
            options.backgroundOnFocusLoss = false;
        } else if (arg == "--seconds" && more) {
            options.seconds = std::atof(argv[++i]);
        } else if (arg == "--screenshot" && more) {
            options.screenshotPath = argv[++i];
        } else if (arg == "--at" && more) {
            options.screenshotAt = std::atof(argv[++i]);
        } else if (arg == "--size" && more) {
            std::sscanf(argv[++i], "%dx%d", &options.width, &options.height);
        } else {
            std::fprintf(stderr,
                         "usage: %s [--headless] [--fullscreen] [--no-focus-pause] [--seconds S] "
                         "[--screenshot FILE --at S] [--size WxH] | --probe FILE X Y | "
                         "--clipboard TEXT SECONDS | --grab-screen FILE\n",
                         argv[0]);
            return 2;
        }
    }
    SampleApp app;
    SdlApplication platform(&app, options);
    return platform.run();
}
