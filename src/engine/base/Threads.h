#pragma once

namespace engine {

// Whether the platform can start threads. The web version runs without them (threads in a
// page need headers that a static web host cannot be relied on to send), so the engine's
// background work (picture decoding, saving) runs on the main thread there.
constexpr bool kPlatformHasThreads =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    false;
#else
    true;
#endif

}  // namespace engine
