#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    bool verbose = false;
    bool toStderr = true;
    bool capturing = false;
    std::string captured;
};

LogState& state() {
    static LogState s;
    return s;
}

void writeLine(const char* format, va_list args) {
    char buffer[2048];
    vsnprintf(buffer, sizeof buffer, format, args);
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.toStderr) {
        fprintf(stderr, "%s\n", buffer);
    }
    if (s.file) {
        fprintf(s.file, "%s\n", buffer);
        fflush(s.file);
    }
    if (s.capturing) {
        s.captured += buffer;
        s.captured += '\n';
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(format, args);
    va_end(args);
}

void logVerbose(const char* format, ...) {
    if (!state().verbose) {
        return;
    }
    va_list args;
    va_start(args, format);
    writeLine(format, args);
    va_end(args);
}

bool setLogFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) {
        fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) {
        return true;
    }
    s.file = fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void setLogVerbose(bool verbose) { state().verbose = verbose; }

void setLogToStderr(bool enabled) { state().toStderr = enabled; }

void startLogCapture() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.capturing = true;
    s.captured.clear();
}

std::string stopLogCapture() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.capturing = false;
    std::string out;
    out.swap(s.captured);
    return out;
}

}  // namespace engine
