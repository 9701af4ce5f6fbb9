/*
 * Chooses a per-user state folder from the environment and creates it on disk. Choosing touches
 * nothing on disk and gives an empty string when no base is known, which the creating step turns
 * into an error, so the result of one can go straight into the other.
 */
#include "engine/io/StateDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && *home == '/') {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The password database is asked only when HOME is unset or not absolute, since a relative
    // path would depend on the working directory.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir == '/') {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

std::string StateDirectory::pathFor(const std::string& program) {
    namespace fs = std::filesystem;
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/') {
        return (fs::path(state) / program).string();
    }
    std::string home = homeDirectory();
    if (home.empty()) {
        return {};
    }
    return (fs::path(home) / ".local" / "state" / program).string();
}

bool StateDirectory::create(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    if (path.empty()) {
        error = "no home folder";
        return false;
    }
    // Folders made here are the user's alone (mode 0700), as the XDG rules ask.
    fs::path made;
    for (const fs::path& part : fs::path(path)) {
        made /= part;
        // EEXIST is normal here: for "/home/u/.local" the first two parts, "/" and "/home",
        // usually exist already and keep their own modes.
        if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            error = made.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    std::error_code ec;
    // EEXIST also comes back for a plain file of that name, so the loop alone does not prove that
    // a folder is there.
    if (!fs::is_directory(path, ec)) {
        error = path + ": not a folder";
        return false;
    }
    return true;
}

}  // namespace engine
