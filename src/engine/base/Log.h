#pragma once

#include <string>

namespace engine {

// Writes one printf-style line to stderr and to the log file, if one is open.
// The log carries no behaviour: nothing reads it back.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Extra detail, written only when verbose logging is on (--verbose).
void logVerbose(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Opens (appends to) a log file beside stderr; an empty path closes it.
bool setLogFile(const std::string& path);
void setLogVerbose(bool verbose);
// Keeps stderr quiet (tests); the file and the capture still receive lines.
void setLogToStderr(bool enabled);

// Tests read what was logged: while capturing, every line is also kept in memory.
void startLogCapture();
std::string stopLogCapture();

}  // namespace engine
