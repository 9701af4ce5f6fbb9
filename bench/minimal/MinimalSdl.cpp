// The smallest SDL program the game can be held against: it opens a 960 x 540 window with
// an accelerated, vsynced renderer (as the game asks for) and shows cleared frames at
// 60 a second for a number of seconds. It prints the seconds to its first presented frame
// and its peak resident memory, the baselines of the start-up and memory benchmarks.
//
//   bench_MinimalSdl [kSeconds]     (default 10; run under xvfb-run without a display)

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double secondsNow() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// VmHWM of /proc/self/status, in kB; -1 when it cannot be read.
long peakResidentKb() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) {
        return -1;
    }
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kb = std::strtol(line + 6, nullptr, 10);
        }
    }
    std::fclose(status);
    return kb;
}

}  // namespace

int main(int argc, char** argv) {
    const double start = secondsNow();
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "bench_MinimalSdl: SDL does not start (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Fish", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 540,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bench_MinimalSdl: no window to draw in (%s)\n", SDL_GetError());
        return 1;
    }
    double firstFrame = -1;
    const double interval = 1.0 / 60;
    double next = secondsNow();
    bool quit = false;
    while (!quit && (firstFrame < 0 || secondsNow() - firstFrame < seconds)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            quit = quit || event.type == SDL_QUIT;
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (firstFrame < 0) {
            firstFrame = secondsNow();
        }
        next += interval;
        double wait = next - secondsNow();
        if (wait > 0) {
            SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    std::printf("first_frame_s %.3f\npeak_rss_kb %ld\n", firstFrame - start, peakResidentKb());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
