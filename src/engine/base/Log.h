#pragma once

#include <string>

namespace engine {

// Writes one printf-style line to stderr and to the log file, if one is open.
// The log carries no behaviour: nothing reads it back.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Extra detail, written only when verbose logging is on (--verbose).
void logVerbose(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Opens (appends to) a log file beside stderr; an empty path closes it. Lines in the file
// carry a time stamp; the file is bounded in size (see LogFile). With `holdForHeader`,
// lines logged from now on wait for the run's header line (writeLogHeader) before they
// reach the file.
bool setLogFile(const std::string& path, bool holdForHeader = false);
// The header line of this run in the log file: what runs and with what.
void setLogHeader(const std::string& text);
// Adds to the header what the platform knows once it has started (", " + more, when not
// empty) and writes it, followed by the lines that waited. A file closed before this
// gets the header as it stands.
void writeLogHeader(const std::string& more);
void setLogVerbose(bool verbose);
// Keeps stderr quiet (tests); the file and the capture still receive lines.
void setLogToStderr(bool enabled);

// Tests read what was logged: while capturing, every line is also kept in memory.
void startLogCapture();
std::string stopLogCapture();

}  // namespace engine
