// How many sprites fit in a 60 Hz frame (16.7 ms), drawn through the engine and drawn by
// hand with SDL, on the same quads: N quads of 64 x 48 (and of 8 x 6) from one 512 x 512
// atlas on a 960 x 540 screen, each turning at its own speed and tinted anew every frame,
// sampled nearest.
//
//   engine    Scene > SpriteBatchNode > Sprites, each running
//             RepeatForever(Spawn(RotateBy, TintTo)); the Director steps and draws.
//   geometry  the quads computed by hand into one SDL_RenderGeometry call a frame.
//   copyex    one SDL_RenderCopyEx (and colour mod) a sprite.
//
// N60 is the largest N whose median frame (steps, drawing, present, and a read-back that
// waits for the GPU) is within 16.7 ms, found by bisection to 1 %. On a shared machine a
// figure moves from one measurement to the next: the three searches run side by side, their
// frames taken in turn, the whole search `--rounds` times; each figure is the median of its
// rounds, and the ratios against the geometry program are taken within each round.
//
//   bench_SpriteBench [--backend cpu|offscreen|window|all] [--size big|small|all]
//                     [--rounds R] [--frames F]
// The window backend needs a display: run it under xvfb-run (Mesa's llvmpipe), pinned with
// taskset to the cores it may use.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

using namespace engine;

namespace {

constexpr int kWidth = 960, kHeight = 540, kAtlasSide = 512;
constexpr double kBudgetMs = 1000.0 / 60;
constexpr float kStep = 1.0f / 60;
constexpr float kRoundSeconds = 1;  // one RotateBy / TintTo round

struct QuadSize {
    const char* name;
    int width, height;
    int columns() const { return kAtlasSide / width; }
    int frames() const { return columns() * (kAtlasSide / height); }
};

// One sprite of the workload: where it stands, how it turns, how its tint moves.
struct Placement {
    float x, y;
    float angle;  // degrees, clockwise
    float spin;   // degrees a round
    int frame;
    Color3B from, to;
};

// Round fish-like blobs with soft edges, one in every cell of the atlas.
std::vector<uint8_t> atlasPixels(const QuadSize& size) {
    std::vector<uint8_t> pixels(kAtlasSide * kAtlasSide * 4, 0);
    for (int f = 0; f < size.frames(); ++f) {
        int ox = (f % size.columns()) * size.width, oy = (f / size.columns()) * size.height;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                float dx = (x + 0.5f) / size.width * 2 - 1, dy = (y + 0.5f) / size.height * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                uint8_t* p = &pixels[((oy + y) * kAtlasSide + ox + x) * 4];
                p[0] = static_cast<uint8_t>(80 + f * 37);
                p[1] = static_cast<uint8_t>(255 - f * 13);
                p[2] = static_cast<uint8_t>(120 + x * 2);
                p[3] = static_cast<uint8_t>(std::clamp((1 - d) * 4, 0.0f, 1.0f) * 255);
            }
        }
    }
    return pixels;
}

std::vector<Placement> placements(int n, const QuadSize& size) {
    std::mt19937 random(42);
    std::uniform_real_distribution<float> unit(0, 1);
    auto colour = [&] {
        return Color3B{static_cast<uint8_t>(128 + unit(random) * 127),
                       static_cast<uint8_t>(128 + unit(random) * 127),
                       static_cast<uint8_t>(128 + unit(random) * 127)};
    };
    std::vector<Placement> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        out[i].x = unit(random) * kWidth;
        out[i].y = unit(random) * kHeight;
        out[i].angle = unit(random) * 360;
        out[i].spin = unit(random) * 240 - 120;
        out[i].frame = i % size.frames();
        out[i].from = colour();
        out[i].to = colour();
    }
    return out;
}

// The angle and tint a placement shows at a frame, as the engine's actions give them: the
// turn goes on round after round; the tint reaches its colour in the first round and stays.
float angleAt(const Placement& p, int frame) {
    return p.angle + p.spin * static_cast<float>(frame) * kStep / kRoundSeconds;
}

Color3B tintAt(const Placement& p, int frame) {
    float t = std::min(1.0f, static_cast<float>(frame) * kStep / kRoundSeconds);
    auto channel = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
    };
    return {channel(p.from.r, p.to.r), channel(p.from.g, p.to.g), channel(p.from.b, p.to.b)};
}

double nowMs() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

// Waits until the renderer has really drawn (a GL driver may queue the work).
void sync(SDL_Renderer* renderer) {
    uint32_t pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// Times `frames` frames after a few to warm up; the median frame in milliseconds.
double medianFrameMs(int frames, const std::function<void(int)>& frame) {
    std::vector<double> times;
    for (int i = -5; i < frames; ++i) {
        double start = nowMs();
        frame(i + 5);
        if (i >= 0) {
            times.push_back(nowMs() - start);
        }
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// What the three programs draw with: the SDL renderer, the engine's renderer on it, the
// atlas as an engine texture and as a raw SDL texture.
struct Backend {
    SDL_Renderer* sdl;
    SdlRenderer* renderer;
    RefPtr<Texture2D> atlas;
    SDL_Texture* rawAtlas = nullptr;
};

// One of the programs, set up for N sprites; frame(i) draws its i-th frame and waits for it.
class Program {
public:
    virtual ~Program() = default;
    virtual void frame(int i) = 0;
};

// The engine's side of the workload: a running scene of N sprites in one batch node, each
// turning and tinting by its own RepeatForever(Spawn(RotateBy, TintTo)).
void runEngineScene(Texture2D* atlas, const QuadSize& size, int n) {
    Scene* scene = Scene::create();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(atlas, static_cast<size_t>(n));
    scene->addChild(batch);
    std::vector<RefPtr<SpriteFrame>> cells;
    for (int f = 0; f < size.frames(); ++f) {
        cells.emplace_back(SpriteFrame::createWithTexture(
            atlas, Rect(static_cast<float>((f % size.columns()) * size.width),
                        static_cast<float>((f / size.columns()) * size.height),
                        static_cast<float>(size.width), static_cast<float>(size.height))));
    }
    for (const Placement& p : placements(n, size)) {
        Sprite* sprite = Sprite::createWithSpriteFrame(cells[p.frame]);
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.angle);
        sprite->setColor(p.from);
        batch->addChild(sprite);
        sprite->runAction(RepeatForever::create(
            Spawn::create(RotateBy::create(kRoundSeconds, p.spin),
                          TintTo::create(kRoundSeconds, p.to.r, p.to.g, p.to.b))));
    }
    Director::getInstance()->runWithScene(scene);
    AutoreleasePool::getInstance()->clear();
}

class EngineProgram : public Program {
public:
    EngineProgram(Backend& b, const QuadSize& size, int n) : _b(b) {
        Director::getInstance()->setRenderer(b.renderer);
        runEngineScene(b.atlas, size, n);
    }
    ~EngineProgram() override {
        Director::getInstance()->setRenderer(nullptr);
        Director::destroyInstance();
    }
    void frame(int) override {
        Director::getInstance()->mainLoop(kStep);
        sync(_b.sdl);
    }

private:
    Backend& _b;
};

// The corners of a placement's quad in pixels (bl br tl tr) and their texture coordinates.
void cornersOf(const Placement& p, const QuadSize& size, int frame, SDL_Vertex out[4]) {
    float radians = -angleAt(p, frame) * 3.14159265f / 180;
    float c = std::cos(radians), s = std::sin(radians);
    float hw = size.width / 2.0f, hh = size.height / 2.0f;
    float u0 = static_cast<float>((p.frame % size.columns()) * size.width) / kAtlasSide;
    float v0 = static_cast<float>((p.frame / size.columns()) * size.height) / kAtlasSide;
    float du = static_cast<float>(size.width) / kAtlasSide;
    float dv = static_cast<float>(size.height) / kAtlasSide;
    const float corner[4][4] = {{-hw, -hh, u0, v0 + dv},
                                {hw, -hh, u0 + du, v0 + dv},
                                {-hw, hh, u0, v0},
                                {hw, hh, u0 + du, v0}};
    Color3B tint = tintAt(p, frame);
    for (int k = 0; k < 4; ++k) {
        float x = p.x + c * corner[k][0] - s * corner[k][1];
        float y = p.y + s * corner[k][0] + c * corner[k][1];
        out[k] = {{x, kHeight - y}, {tint.r, tint.g, tint.b, 255}, {corner[k][2], corner[k][3]}};
    }
}

class GeometryProgram : public Program {
public:
    GeometryProgram(Backend& b, const QuadSize& size, int n)
        : _b(b),
          _size(size),
          _n(n),
          _place(placements(n, size)),
          _vertices(static_cast<size_t>(n) * 4) {
        _indices.reserve(static_cast<size_t>(n) * 6);
        for (int q = 0; q < n; ++q) {
            int i = q * 4;
            _indices.insert(_indices.end(), {i, i + 1, i + 2, i + 2, i + 1, i + 3});
        }
    }
    void frame(int i) override {
        for (int q = 0; q < _n; ++q) {
            cornersOf(_place[q], _size, i, &_vertices[static_cast<size_t>(q) * 4]);
        }
        SDL_SetRenderDrawColor(_b.sdl, 0, 0, 0, 255);
        SDL_RenderClear(_b.sdl);
        SDL_RenderGeometry(_b.sdl, _b.rawAtlas, _vertices.data(), _n * 4, _indices.data(), _n * 6);
        SDL_RenderPresent(_b.sdl);
        sync(_b.sdl);
    }

private:
    Backend& _b;
    QuadSize _size;
    int _n;
    std::vector<Placement> _place;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

class CopyExProgram : public Program {
public:
    CopyExProgram(Backend& b, const QuadSize& size, int n)
        : _b(b), _size(size), _place(placements(n, size)) {}
    void frame(int i) override {
        SDL_SetRenderDrawColor(_b.sdl, 0, 0, 0, 255);
        SDL_RenderClear(_b.sdl);
        for (const Placement& p : _place) {
            SDL_Rect source{(p.frame % _size.columns()) * _size.width,
                            (p.frame / _size.columns()) * _size.height, _size.width, _size.height};
            SDL_FRect dest{p.x - _size.width / 2.0f, kHeight - p.y - _size.height / 2.0f,
                           static_cast<float>(_size.width), static_cast<float>(_size.height)};
            Color3B tint = tintAt(p, i);
            SDL_SetTextureColorMod(_b.rawAtlas, tint.r, tint.g, tint.b);
            SDL_RenderCopyExF(_b.sdl, _b.rawAtlas, &source, &dest, angleAt(p, i), nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_RenderPresent(_b.sdl);
        sync(_b.sdl);
    }

private:
    Backend& _b;
    QuadSize _size;
    std::vector<Placement> _place;
};

// The search for one program's N60: doubling until a frame is over budget, then halving the
// bracket down to 1 %.
struct Search {
    int good = 0;
    int bad = 64;
    bool bracketing = true;

    bool done() const { return !bracketing && bad - good <= std::max(1, good / 100); }
    int next() const { return bracketing ? bad : good + (bad - good) / 2; }
    void record(int n, double ms) {
        if (ms <= kBudgetMs) {
            good = n;
            if (bracketing) {
                bad = n >= (1 << 21) ? n : n * 2;
                bracketing = n < (1 << 21);
            }
        } else {
            bad = n;
            bracketing = false;
        }
    }
};

using MakeProgram = std::function<std::unique_ptr<Program>(int)>;

// The N60 of every program, searched side by side: each measurement sets up every program
// still searching at its next N and draws their frames in turn (one of each, then again), so
// that a machine that is busier for a while slows them all alike.
std::vector<int> n60s(const std::vector<MakeProgram>& makers, int frames) {
    std::vector<Search> searches(makers.size());
    while (
        std::any_of(searches.begin(), searches.end(), [](const Search& s) { return !s.done(); })) {
        std::vector<std::unique_ptr<Program>> programs(makers.size());
        std::vector<int> ns(makers.size(), 0);
        for (size_t i = 0; i < makers.size(); ++i) {
            if (!searches[i].done()) {
                ns[i] = searches[i].next();
                programs[i] = makers[i](ns[i]);
            }
        }
        std::vector<std::vector<double>> times(makers.size());
        for (int f = -5; f < frames; ++f) {
            for (size_t i = 0; i < makers.size(); ++i) {
                if (programs[i]) {
                    double start = nowMs();
                    programs[i]->frame(f + 5);
                    if (f >= 0) {
                        times[i].push_back(nowMs() - start);
                    }
                }
            }
        }
        for (size_t i = 0; i < makers.size(); ++i) {
            if (programs[i]) {
                auto& t = times[i];
                std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
                searches[i].record(ns[i], t[t.size() / 2]);
            }
        }
    }
    std::vector<int> out;
    for (const Search& s : searches) {
        out.push_back(s.good);
    }
    return out;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void measure(const char* backendName, SDL_Renderer* sdl, SdlRenderer* renderer,
             const QuadSize& size, int rounds, int frames) {
    Backend b{sdl, renderer, nullptr, nullptr};
    std::vector<uint8_t> pixels = atlasPixels(size);
    b.atlas = Texture2D::createWithPixels(pixels.data(), kAtlasSide, kAtlasSide);
    b.atlas->setAntiAliased(false);
    b.rawAtlas = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                   kAtlasSide, kAtlasSide);
    SDL_UpdateTexture(b.rawAtlas, nullptr, pixels.data(), kAtlasSide * 4);
    SDL_SetTextureBlendMode(b.rawAtlas, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(b.rawAtlas, SDL_ScaleModeNearest);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl, &info);

    const std::vector<MakeProgram> makers = {
        [&](int n) { return std::make_unique<EngineProgram>(b, size, n); },
        [&](int n) { return std::make_unique<GeometryProgram>(b, size, n); },
        [&](int n) { return std::make_unique<CopyExProgram>(b, size, n); },
    };
    std::vector<double> engineN, geometryN, copyExN, engineRatio, copyExRatio;
    for (int round = 0; round < rounds; ++round) {
        std::vector<int> n = n60s(makers, frames);
        int e = n[0], g = n[1], c = n[2];
        std::printf(
            "  %-9s %-8s %-6s round %d: engine %7d  geometry %7d  copyex %7d  "
            "engine/geometry %.3f\n",
            backendName, info.name, size.name, round + 1, e, g, c,
            g > 0 ? static_cast<double>(e) / g : 0.0);
        std::fflush(stdout);
        engineN.push_back(e);
        geometryN.push_back(g);
        copyExN.push_back(c);
        engineRatio.push_back(g > 0 ? static_cast<double>(e) / g : 0);
        copyExRatio.push_back(g > 0 ? static_cast<double>(c) / g : 0);
    }
    auto [lo, hi] = std::minmax_element(engineRatio.begin(), engineRatio.end());
    std::printf(
        "%-9s %-8s %-6s N60 engine %7.0f  geometry %7.0f  copyex %7.0f  "
        "engine/geometry %.3f (%.3f..%.3f)  copyex/geometry %.3f\n",
        backendName, info.name, size.name, median(engineN), median(geometryN), median(copyExN),
        median(engineRatio), *lo, *hi, median(copyExRatio));
    std::fflush(stdout);
    SDL_DestroyTexture(b.rawAtlas);
}

// The CPU's share alone, without SDL: microseconds a sprite a frame for the engine (actions,
// visit, batching into a null renderer that maps to the screen's pixels and saves fill as a
// window's does) and for the hand-made quads of the geometry program.
void measureCpu(const QuadSize& size, int rounds) {
    constexpr int n = 20000, frames = 60;
    std::vector<double> engineUs, handUs;
    for (int round = 0; round < rounds; ++round) {
        NullRenderer null;
        null.setOutputPixels(kWidth, kHeight);
        null.setSavingFill(true);
        RefPtr<Texture2D> atlas =
            Texture2D::createSolid(kAtlasSide, kAtlasSide, 255, 255, 255, 200);
        atlas->setAntiAliased(false);
        Director* director = Director::getInstance();
        director->setRenderer(&null);
        runEngineScene(atlas, size, n);
        engineUs.push_back(medianFrameMs(frames, [&](int) { director->mainLoop(kStep); }) * 1000 /
                           n);
        director->setRenderer(nullptr);
        Director::destroyInstance();

        std::vector<Placement> place = placements(n, size);
        std::vector<SDL_Vertex> vertices(static_cast<size_t>(n) * 4);
        handUs.push_back(medianFrameMs(frames,
                                       [&](int frame) {
                                           for (int q = 0; q < n; ++q) {
                                               cornersOf(place[q], size, frame,
                                                         &vertices[static_cast<size_t>(q) * 4]);
                                           }
                                       }) *
                         1000 / n);
    }
    std::printf("cpu       -        %-6s us a sprite a frame: engine %.3f  geometry's own %.3f\n",
                size.name, median(engineUs), median(handUs));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string backend = "all", sizeName = "all";
    int rounds = 3, frames = 31;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--backend") == 0) {
            backend = argv[i + 1];
        } else if (std::strcmp(argv[i], "--size") == 0) {
            sizeName = argv[i + 1];
        } else if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--frames") == 0) {
            frames = std::max(5, std::atoi(argv[i + 1]));
        }
    }
    const QuadSize sizes[] = {{"64x48", 64, 48}, {"8x6", 8, 6}};
    std::printf(
        "N quads from one %dx%d atlas on %dx%d, turned and tinted every frame, "
        "nearest; N60: the largest N with a median frame within %.1f ms\n",
        kAtlasSide, kAtlasSide, kWidth, kHeight, kBudgetMs);
    auto run = [&](const char* name, SDL_Renderer* sdl, SdlRenderer* renderer) {
        for (const QuadSize& size : sizes) {
            bool wanted = sizeName == "all" || (sizeName == "big" && size.width == 64) ||
                          (sizeName == "small" && size.width == 8);
            if (wanted) {
                measure(name, sdl, renderer, size, rounds, frames);
            }
        }
    };
    if (backend == "cpu" || backend == "all") {
        for (const QuadSize& size : sizes) {
            measureCpu(size, rounds);
        }
    }
    if (backend == "offscreen" || backend == "all") {
        std::unique_ptr<OffscreenRenderer> offscreen(OffscreenRenderer::create(kWidth, kHeight));
        if (offscreen) {
            run("offscreen", offscreen->getSdlRenderer(), offscreen.get());
        }
    }
    if (backend == "window" || backend == "all") {
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::printf("window    no display (%s); run under xvfb-run\n", SDL_GetError());
            return backend == "window" ? 1 : 0;
        }
        SDL_Window* window = SDL_CreateWindow("sprite bench", SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
        SDL_Renderer* sdl =
            window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!sdl) {
            std::printf("window    cannot draw into a window (%s)\n", SDL_GetError());
            return 1;
        }
        {
            SdlRenderer renderer(sdl);
            run("window", sdl, &renderer);
        }
        SDL_DestroyRenderer(sdl);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    return 0;
}
