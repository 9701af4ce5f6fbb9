#include "engine/platform/QuitSignals.h"

#include <signal.h>

#include <csignal>

namespace engine {
namespace {

constexpr int kSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

volatile std::sig_atomic_t g_received = 0;
struct sigaction g_previous[kSignalCount];
bool g_caught = false;

void note(int signal) {
    if (g_received == 0) {
        g_received = signal;
    }
}

}  // namespace

void QuitSignals::catchAll() {
    if (g_caught) {
        return;
    }
    g_received = 0;
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kSignalCount; ++i) {
        sigaction(kSignals[i], &action, &g_previous[i]);
    }
    g_caught = true;
}

void QuitSignals::release() {
    if (!g_caught) {
        return;
    }
    for (int i = 0; i < kSignalCount; ++i) {
        sigaction(kSignals[i], &g_previous[i], nullptr);
    }
    g_caught = false;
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
