// How many rotated, scaled, tinted sprites of one atlas fit in a 60 Hz frame (16.7 ms),
// drawn through the engine (scene graph, sprites, batching renderer), against a raw loop
// that fills one SDL_RenderGeometry call with the same quads. Backends: the offscreen
// software surface, and a window (run under xvfb-run for Mesa's llvmpipe).
//
//   bench_SpriteBench [--backend offscreen|window|all] [--frames N]

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

using namespace engine;

namespace {

constexpr int kWidth = 960, kHeight = 540;
constexpr int kAtlasSide = 256, kFrameSide = 64, kFramesPerRow = kAtlasSide / kFrameSide;
constexpr double kBudgetMs = 1000.0 / 60;

// One sprite's look, shared by both paths.
struct Placement {
    float x, y, scale, rotation, spin;
    int frame;
    Color3B tint;
};

std::vector<uint8_t> atlasPixels() {
    // Sixteen round "fish" of different colours with soft edges.
    std::vector<uint8_t> pixels(kAtlasSide * kAtlasSide * 4, 0);
    for (int f = 0; f < kFramesPerRow * kFramesPerRow; ++f) {
        int ox = (f % kFramesPerRow) * kFrameSide, oy = (f / kFramesPerRow) * kFrameSide;
        for (int y = 0; y < kFrameSide; ++y) {
            for (int x = 0; x < kFrameSide; ++x) {
                float dx = (x - 31.5f) / 32, dy = (y - 31.5f) / 20;
                float d = std::sqrt(dx * dx + dy * dy);
                uint8_t* p = &pixels[((oy + y) * kAtlasSide + ox + x) * 4];
                p[0] = static_cast<uint8_t>(80 + f * 10);
                p[1] = static_cast<uint8_t>(255 - f * 12);
                p[2] = static_cast<uint8_t>(120 + x * 2);
                p[3] = static_cast<uint8_t>(std::clamp((1 - d) * 4, 0.0f, 1.0f) * 255);
            }
        }
    }
    return pixels;
}

std::vector<Placement> placements(int n) {
    std::mt19937 random(42);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Placement> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        out[i] = {unit(random) * kWidth,
                  unit(random) * kHeight,
                  0.5f + unit(random),
                  unit(random) * 360,
                  unit(random) * 4 - 2,
                  i % (kFramesPerRow * kFramesPerRow),
                  Color3B{static_cast<uint8_t>(128 + unit(random) * 127),
                          static_cast<uint8_t>(128 + unit(random) * 127),
                          static_cast<uint8_t>(128 + unit(random) * 127)}};
    }
    return out;
}

double nowMs() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

// Waits until the renderer has really drawn (a GL driver may queue work).
void sync(SDL_Renderer* renderer) {
    uint32_t pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// Average milliseconds a frame through the engine.
double engineFrameMs(SDL_Renderer* sdl, SdlRenderer* renderer, Texture2D* atlas, int n,
                     int frames) {
    Director* director = Director::getInstance();
    director->setRenderer(renderer);
    Scene* scene = Scene::create();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(atlas, static_cast<size_t>(n));
    scene->addChild(batch);
    std::vector<SpriteFrame*> frameList;
    for (int f = 0; f < kFramesPerRow * kFramesPerRow; ++f) {
        frameList.push_back(SpriteFrame::createWithTexture(
            atlas, Rect((f % kFramesPerRow) * kFrameSide, (f / kFramesPerRow) * kFrameSide,
                        kFrameSide, kFrameSide)));
    }
    std::vector<Placement> place = placements(n);
    std::vector<Sprite*> sprites;
    for (const Placement& p : place) {
        Sprite* s = Sprite::createWithSpriteFrame(frameList[p.frame]);
        s->setPosition(p.x, p.y);
        s->setScale(p.scale);
        s->setRotation(p.rotation);
        s->setColor(p.tint);
        batch->addChild(s);
        sprites.push_back(s);
    }
    director->runWithScene(scene);
    AutoreleasePool::getInstance()->clear();
    double start = 0;
    for (int frame = -5; frame < frames; ++frame) {
        if (frame == 0) {
            start = nowMs();
        }
        for (size_t i = 0; i < sprites.size(); ++i) {
            sprites[i]->setRotation(place[i].rotation + place[i].spin * static_cast<float>(frame));
        }
        director->drawScene();
        sync(sdl);
    }
    double ms = (nowMs() - start) / frames;
    Director::destroyInstance();
    return ms;
}

// Average milliseconds a frame of the raw loop: the same quads, one SDL_RenderGeometry.
double rawFrameMs(SDL_Renderer* sdl, SDL_Texture* atlas, int n, int frames) {
    std::vector<Placement> place = placements(n);
    std::vector<SDL_Vertex> vertices(static_cast<size_t>(n) * 4);
    std::vector<int> indices;
    for (int q = 0; q < n; ++q) {
        int b = q * 4;
        indices.insert(indices.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(sdl, &outW, &outH);
    float scale = static_cast<float>(outW) / kWidth;
    double start = 0;
    for (int frame = -5; frame < frames; ++frame) {
        if (frame == 0) {
            start = nowMs();
        }
        for (int q = 0; q < n; ++q) {
            const Placement& p = place[q];
            float radians = -(p.rotation + p.spin * static_cast<float>(frame)) * 3.14159265f / 180;
            float c = std::cos(radians) * p.scale, s = std::sin(radians) * p.scale;
            float h = kFrameSide / 2.0f;
            float u0 = static_cast<float>((p.frame % kFramesPerRow) * kFrameSide) / kAtlasSide;
            float v0 = static_cast<float>((p.frame / kFramesPerRow) * kFrameSide) / kAtlasSide;
            float du = static_cast<float>(kFrameSide) / kAtlasSide;
            const float corner[4][4] = {{-h, -h, u0, v0 + du},
                                        {h, -h, u0 + du, v0 + du},
                                        {-h, h, u0, v0},
                                        {h, h, u0 + du, v0}};
            for (int k = 0; k < 4; ++k) {
                float x = p.x + c * corner[k][0] - s * corner[k][1];
                float y = p.y + s * corner[k][0] + c * corner[k][1];
                vertices[q * 4 + k] = {{x * scale, outH - y * scale},
                                       {p.tint.r, p.tint.g, p.tint.b, 255},
                                       {corner[k][2], corner[k][3]}};
            }
        }
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, atlas, vertices.data(), n * 4, indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderPresent(sdl);
        sync(sdl);
    }
    return (nowMs() - start) / frames;
}

// The median of three measurements: on a shared machine (and with llvmpipe's own
// threads) single runs jump by a fifth.
template <typename FrameMs>
double medianMs(FrameMs frameMs, int n) {
    double a = frameMs(n), b = frameMs(n), c = frameMs(n);
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// N where a straight line through (N, ms) points reaches the budget. Frame time grows
// linearly with the sprite count, and a fit over many points is steadier than a search on
// a machine whose load comes and goes.
int budgetN(const std::vector<std::pair<int, double>>& points) {
    double sn = 0, sm = 0, snn = 0, snm = 0, k = static_cast<double>(points.size());
    for (auto [n, ms] : points) {
        sn += n;
        sm += ms;
        snn += static_cast<double>(n) * n;
        snm += n * ms;
    }
    double slope = (k * snm - sn * sm) / (k * snn - sn * sn);
    double base = (sm - slope * sn) / k;
    return slope > 0 ? static_cast<int>((kBudgetMs - base) / slope) : 0;
}

void measure(const char* name, SDL_Renderer* sdl, SdlRenderer* renderer, int frames) {
    std::vector<uint8_t> pixels = atlasPixels();
    RefPtr<Texture2D> atlas = Texture2D::createWithPixels(pixels.data(), kAtlasSide, kAtlasSide);
    // The raw loop's texture in the same pixel format as the engine's upload.
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl, &info);
    Uint32 format = info.num_texture_formats > 0 ? info.texture_formats[0]
                                                 : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    std::vector<uint8_t> converted(pixels.size());
    SDL_ConvertPixels(kAtlasSide, kAtlasSide, SDL_PIXELFORMAT_RGBA32, pixels.data(), kAtlasSide * 4,
                      format, converted.data(), kAtlasSide * 4);
    SDL_Texture* raw =
        SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_STATIC, kAtlasSide, kAtlasSide);
    SDL_UpdateTexture(raw, nullptr, converted.data(), kAtlasSide * 4);
    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(raw, SDL_ScaleModeLinear);

    auto engineMs = [&](int n) { return engineFrameMs(sdl, renderer, atlas, n, frames); };
    auto rawMs = [&](int n) { return rawFrameMs(sdl, raw, n, frames); };
    // Bracket the raw loop's N by doubling, then measure both paths, turn about, at seven
    // counts across the bracket.
    int high = 64;
    while (medianMs(rawMs, high) <= kBudgetMs && high < 1000000) {
        high *= 2;
    }
    std::vector<std::pair<int, double>> enginePoints, rawPoints;
    for (int k = 0; k <= 6; ++k) {
        int n = std::max(1, high / 4 + (high - high / 4) * k / 6);
        enginePoints.emplace_back(n, medianMs(engineMs, n));
        rawPoints.emplace_back(n, medianMs(rawMs, n));
    }
    int engineN = budgetN(enginePoints), rawN = budgetN(rawPoints);
    std::printf("%-10s %-10s engine N = %6d   raw N = %6d   engine/raw = %.2f\n", name, info.name,
                engineN, rawN, rawN > 0 ? static_cast<double>(engineN) / rawN : 0.0);
    for (size_t i = 0; i < enginePoints.size(); ++i) {
        std::printf("           N = %6d: engine %6.2f ms, raw %6.2f ms a frame\n",
                    enginePoints[i].first, enginePoints[i].second, rawPoints[i].second);
    }
    std::fflush(stdout);
    SDL_DestroyTexture(raw);
}

}  // namespace

int main(int argc, char** argv) {
    std::string backend = "all";
    int frames = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--backend") == 0) {
            backend = argv[i + 1];
        } else if (std::strcmp(argv[i], "--frames") == 0) {
            frames = std::max(5, std::atoi(argv[i + 1]));
        }
    }
    std::printf(
        "sprites of one 256x256 atlas, 64x64 frames, scale 0.5-1.5, turned and tinted; "
        "%dx%d; frame budget %.1f ms\n",
        kWidth, kHeight, kBudgetMs);
    if (backend == "offscreen" || backend == "all") {
        std::unique_ptr<OffscreenRenderer> offscreen(OffscreenRenderer::create(kWidth, kHeight));
        if (offscreen) {
            measure("offscreen", offscreen->getSdlRenderer(), offscreen.get(), frames);
        }
    }
    if (backend == "window" || backend == "all") {
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::printf("window     no display (%s); run under xvfb-run\n", SDL_GetError());
            return backend == "window" ? 1 : 0;
        }
        SDL_Window* window = SDL_CreateWindow("sprite bench", SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
        SDL_Renderer* sdl =
            window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!sdl && window) {
            sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!sdl) {
            std::printf("window     cannot draw into a window (%s)\n", SDL_GetError());
            return 1;
        }
        {
            SdlRenderer renderer(sdl);
            measure("window", sdl, &renderer, frames);
        }
        SDL_DestroyRenderer(sdl);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    return 0;
}
