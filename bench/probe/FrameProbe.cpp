// Times the frames of any SDL program from outside, for benchmarks that compare programs
// that cannot report on themselves (an older build of the game, the minimal SDL program):
// loaded with LD_PRELOAD, it wraps SDL_RenderPresent, SDL_Delay and SDL_RenderGeometry.
//
//   FRAME_PROBE_LOG=frames.txt LD_PRELOAD=libframe_probe.so program ...
//
// One line per present: seconds since the first present, milliseconds since the previous
// present, milliseconds of that spent outside SDL_Delay (busy), the geometry's quads
// (indices / 6) and its screens of fill (triangle areas inside the output, summed). The
// first line after the program's start gives the time to the first presented frame.

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using Present = void (*)(SDL_Renderer*);
using Delay = void (*)(Uint32);
using Geometry = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);

double now() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// When the library was loaded: about when the program started.
const double g_loaded = now();

struct Probe {
    FILE* log = nullptr;
    double started = g_loaded;
    double firstPresent = -1;
    double lastPresent = -1;
    double delayed = 0;  // seconds in SDL_Delay since the last present
    long quads = 0;
    double fill = 0;  // pixels

    Probe() {
        if (const char* path = std::getenv("FRAME_PROBE_LOG")) {
            log = std::fopen(path, "w");
        }
    }
    ~Probe() {
        if (log) {
            std::fclose(log);
        }
    }
};

Probe& probe() {
    static Probe p;
    return p;
}

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Area of a triangle inside 0..w x 0..h (a polygon cut by the four edges in turn).
double clippedTriangle(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, float w,
                       float h) {
    double xs[12] = {a.x, b.x, c.x}, ys[12] = {a.y, b.y, c.y};
    int n = 3;
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
        double nx[12], ny[12];
        int k = 0;
        auto inside = [&](double x, double y) {
            return edge == 0 ? x : edge == 1 ? w - x : edge == 2 ? y : h - y;
        };
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            double di = inside(xs[i], ys[i]), dj = inside(xs[j], ys[j]);
            if (di >= 0) {
                nx[k] = xs[i];
                ny[k++] = ys[i];
            }
            if ((di >= 0) != (dj >= 0)) {
                double t = di / (di - dj);
                nx[k] = xs[i] + (xs[j] - xs[i]) * t;
                ny[k++] = ys[i] + (ys[j] - ys[i]) * t;
            }
        }
        n = k;
        for (int i = 0; i < n; ++i) {
            xs[i] = nx[i];
            ys[i] = ny[i];
        }
    }
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        twice += xs[i] * ys[j] - xs[j] * ys[i];
    }
    return std::fabs(twice) / 2;
}

}  // namespace

extern "C" {

void SDL_Delay(Uint32 ms) {
    static Delay delay = real<Delay>("SDL_Delay");
    double start = now();
    delay(ms);
    probe().delayed += now() - start;
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                       int numVertices, const int* indices, int numIndices) {
    static Geometry geometry = real<Geometry>("SDL_RenderGeometry");
    Probe& p = probe();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    int count = indices ? numIndices : numVertices;
    p.quads += count / 6;
    for (int i = 0; i + 2 < count; i += 3) {
        const SDL_Vertex& a = vertices[indices ? indices[i] : i];
        const SDL_Vertex& b = vertices[indices ? indices[i + 1] : i + 1];
        const SDL_Vertex& c = vertices[indices ? indices[i + 2] : i + 2];
        p.fill += clippedTriangle(a.position, b.position, c.position, static_cast<float>(w),
                                  static_cast<float>(h));
    }
    return geometry(renderer, texture, vertices, numVertices, indices, numIndices);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static Present present = real<Present>("SDL_RenderPresent");
    present(renderer);
    Probe& p = probe();
    double t = now();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (p.log) {
        if (p.firstPresent < 0) {
            p.firstPresent = t;
            std::fprintf(p.log, "# first present %.3f s after the probe loaded\n", t - p.started);
            std::fprintf(p.log, "# seconds frame_ms busy_ms quads fill_screens\n");
        }
        double frame = p.lastPresent < 0 ? 0 : t - p.lastPresent;
        double busy = p.lastPresent < 0 ? 0 : frame - p.delayed;
        std::fprintf(p.log, "%.4f %.3f %.3f %ld %.3f\n", t - p.firstPresent, frame * 1000,
                     busy * 1000, p.quads, w > 0 && h > 0 ? p.fill / (w * h) : 0.0);
    }
    p.lastPresent = t;
    p.delayed = 0;
    p.quads = 0;
    p.fill = 0;
}

}  // extern "C"
