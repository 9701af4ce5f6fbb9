#include "engine/base/LogFile.h"

#include <sys/time.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// Start-up says a few dozen lines before its header; past this many, a run that never
// writes its header gets them written without further waiting.
constexpr size_t kMaxWaiting = 256;

std::string numbered(const std::string& path, int n) {
    return path + "." + std::to_string(n);
}

}  // namespace

LogFile::~LogFile() {
    close();
}

bool LogFile::open(const std::string& path, bool holdForHeader, long limitBytes, int keep) {
    close();
    _path = path;
    _limit = limitBytes > 0 ? limitBytes : kDefaultLimit;
    _keep = keep >= 0 ? keep : 0;
    _headerWritten = false;
    _holding = holdForHeader;
    _waiting.clear();
    _startedAt = timeStamp();
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size >= static_cast<std::uintmax_t>(_limit)) {
        shiftOldFiles();
    }
    _file = std::fopen(path.c_str(), "a");
    return _file != nullptr;
}

void LogFile::close() {
    if (!_file) {
        return;
    }
    if (_holding) {
        writeHeader();
    }
    std::fclose(_file);
    _file = nullptr;
}

void LogFile::writeHeader() {
    if (_headerWritten || !_file) {
        return;
    }
    _headerWritten = true;
    // A held header stands where the run began; one that came later, where it came.
    put((_holding ? _startedAt : timeStamp()) + " " + _header);
    _holding = false;
    for (const std::string& line : _waiting) {
        put(line);
    }
    _waiting.clear();
}

void LogFile::writeLine(const std::string& line) {
    if (!_file) {
        return;
    }
    std::string stamped = timeStamp() + " " + line;
    if (!_holding) {
        put(stamped);
        return;
    }
    _waiting.push_back(std::move(stamped));
    if (_waiting.size() > kMaxWaiting) {
        writeHeader();
    }
}

std::string LogFile::timeStamp() {
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    char text[32];
    size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(now.tv_usec / 1000));
    return text;
}

void LogFile::put(const std::string& line) {
    if (!_file) {
        return;  // a rotation could not open the new file
    }
    std::fputs(line.c_str(), _file);
    std::fputc('\n', _file);
    std::fflush(_file);
    if (std::ftell(_file) >= _limit) {
        rotate();
    }
}

void LogFile::rotate() {
    std::fclose(_file);
    shiftOldFiles();
    _file = std::fopen(_path.c_str(), "a");
    if (_file && _headerWritten) {
        // The run goes on in the new file: it starts with the run's header too.
        std::string header = timeStamp() + " " + _header + " (continued)\n";
        std::fputs(header.c_str(), _file);
        std::fflush(_file);
    }
}

void LogFile::shiftOldFiles() {
    std::error_code ec;
    if (_keep == 0) {
        std::filesystem::remove(_path, ec);
        return;
    }
    std::filesystem::remove(numbered(_path, _keep), ec);
    for (int n = _keep - 1; n >= 1; --n) {
        std::filesystem::rename(numbered(_path, n), numbered(_path, n + 1), ec);
    }
    std::filesystem::rename(_path, numbered(_path, 1), ec);
}

}  // namespace engine
