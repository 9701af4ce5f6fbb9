/*
 * The handler does no more than store a number, which SdlApplication polls through received()
 * before and after handling a frame's events.
 */
#include "engine/platform/QuitSignals.h"

#include <signal.h>

#include <csignal>

namespace engine {
namespace {

constexpr int kSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};

// The handler may interrupt any instruction, so the flag needs a type whose store cannot be seen
// half done.
volatile std::sig_atomic_t g_received = 0;
bool g_caught = false;

void note(int signal) {
    if (g_received == 0) {
        g_received = signal;
    }
}

}  // namespace

void QuitSignals::catchAll() {
    // Cleared even when the handlers are already in place, or a second run would end at once.
    g_received = 0;
    if (g_caught) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    // Restartable system calls resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals) {
        sigaction(signal, &action, nullptr);
    }
    g_caught = true;
}

int QuitSignals::received() {
    return g_received;
}

const char* QuitSignals::name(int signal) {
    switch (signal) {
        case SIGHUP:
            return "SIGHUP";
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGQUIT:
            return "SIGQUIT";
        default:
            return "a signal";
    }
}

}  // namespace engine
