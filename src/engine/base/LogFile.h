#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace engine {

// The log file of a run, as the engine's log writes it: every line starts with a local time
// stamp ("2026-12-24 12:52:06.123 "). A run may open it holding its lines for the header:
// then what start-up says before it knows its renderer and sound device waits in memory
// and follows the header line when that comes (or when the file closes), so that a run's
// lines follow its header. The file's size is bounded: past `limitBytes` it moves to
// "<path>.1" (an older ".1" to ".2" and so on, the oldest of `keep` dropped) and a fresh
// file starts, with the header again when there is one. Not thread-safe: the log
// serialises its calls.
class LogFile {
public:
    static constexpr long kDefaultLimit = 1024 * 1024;  // bytes
    static constexpr int kDefaultKeep = 3;              // older files kept beside the current

    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Opens (appends to) the file; one that has already reached the limit is moved aside
    // first. With `holdForHeader`, lines wait for writeHeader(). False when it cannot be
    // opened (the log stays on stderr).
    [[nodiscard]] bool open(const std::string& path, bool holdForHeader = true,
                            long limitBytes = kDefaultLimit, int keep = kDefaultKeep);
    // Writes what still waits (with the header) and closes the file.
    void close();
    bool isOpen() const { return _file != nullptr; }
    const std::string& path() const { return _path; }

    // The header line's text so far; writeHeader() puts it at the top of this run.
    void setHeader(const std::string& text) { _header = text; }
    const std::string& header() const { return _header; }
    // Writes the header line, then the lines that waited for it (if they did). Once per run.
    void writeHeader();
    bool headerWritten() const { return _headerWritten; }

    // One line without its newline.
    void writeLine(const std::string& line);

    // "2026-12-24 12:52:06.123": the local time, to the millisecond.
    static std::string timeStamp();

private:
    void put(const std::string& line);
    // Moves the current file aside and opens a fresh one.
    void rotate();
    void shiftOldFiles();

    FILE* _file = nullptr;
    std::string _path;
    long _limit = kDefaultLimit;
    int _keep = kDefaultKeep;
    std::string _header;
    std::string _startedAt;  // time stamp of open(): the header's, as the run began then
    bool _headerWritten = false;
    bool _holding = false;              // lines wait for the header
    std::vector<std::string> _waiting;  // stamped lines before the header
};

}  // namespace engine
