/*
 * Formats printf-style messages and hands each finished line to stderr, the log file and an
 * in-memory capture, as far as each is in use. One shared state holds all three, and its mutex is
 * held while a line goes out, so lines from several threads do not mix.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/base/LogFile.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogFile file;
    bool verbose = false;
    bool toStderr = true;
    bool capturing = false;
    std::string captured;
};

LogState& state() {
    // Built on first use, so logging works even from the constructors of other static objects.
    static LogState s;
    return s;
}

void writeLine(const char* format, va_list args) {
    // Longer messages are cut to 2047 characters plus the terminator. Formatting happens before
    // the lock is taken.
    char buffer[2048];
    vsnprintf(buffer, sizeof buffer, format, args);
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.toStderr) {
        fprintf(stderr, "%s\n", buffer);
    }
    s.file.writeLine(buffer);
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
    // Skips the formatting, though the caller's arguments have been evaluated by then.
    if (!state().verbose) {
        return;
    }
    va_list args;
    va_start(args, format);
    writeLine(format, args);
    va_end(args);
}

bool setLogFile(const std::string& path, bool holdForHeader) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Closing first lets the old file write any lines still waiting for its header.
    s.file.close();
    if (path.empty()) {
        return true;
    }
    return s.file.open(path, holdForHeader);
}

void setLogHeader(const std::string& text) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.file.setHeader(text);
}

void writeLogHeader(const std::string& more) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.file.isOpen() || s.file.headerWritten()) {
        return;  // without a file (tests, tools) or once written, the header stays as it is
    }
    if (!more.empty()) {
        // "a" with `more` "b" becomes "a, b"; an empty header takes `more` without the comma.
        s.file.setHeader(s.file.header().empty() ? more : s.file.header() + ", " + more);
    }
    s.file.writeHeader();
}

void setLogVerbose(bool verbose) {
    state().verbose = verbose;
}

void setLogToStderr(bool enabled) {
    state().toStderr = enabled;
}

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
