/*
 * Maps data file names to existing files and reads them. fullPathForFilename() does the work: it
 * builds the ordered list of folders, joins the name to each, and checks the resulting path
 * against the allowed folders before it touches the disk. isFileExist() and getStringFromFile()
 * both go through it, so the same rules hold for them. Nothing is cached, so a change of the root
 * or the search paths counts from the next call.
 */
#include "engine/io/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

FileUtils* g_fileUtils = nullptr;

// Absolute and lexically normal, without a trailing separator; "" when the working
// directory cannot be read.
fs::path normalized(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) {
        return {};
    }
    fs::path normal = absolute.lexically_normal();
    // A trailing separator leaves an empty last component ("/g/assets/"), which would make the
    // comparison in isInside() fail. A bare root such as "/" has no relative part and is kept.
    if (normal.filename().empty() && normal.has_relative_path()) {
        normal = normal.parent_path();
    }
    return normal;
}

// Whether a normalized path is the folder or lies below it.
bool isInside(const fs::path& path, const fs::path& folder) {
    // An empty folder, which normalized() gives on failure, would otherwise match every path.
    if (folder.empty()) {
        return false;
    }
    // Compares whole components, not characters, so "/g/assets2" is not taken to be inside
    // "/g/assets".
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first ==
           folder.end();
}

bool isRegularFile(const fs::path& path) {
    // With an error code the check does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!g_fileUtils) {
        g_fileUtils = new FileUtils;
    }
    return g_fileUtils;
}

void FileUtils::destroyInstance() {
    delete g_fileUtils;
    g_fileUtils = nullptr;
}

void FileUtils::setAssetsRoot(const std::string& directory) {
    _assetsRoot = directory;
}

void FileUtils::addSearchPath(const std::string& path) {
    // A path that is already listed keeps its place in the order.
    if (std::find(_searchPaths.begin(), _searchPaths.end(), path) == _searchPaths.end()) {
        _searchPaths.push_back(path);
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths = paths;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return {};
    }
    // System calls end a path at the first NUL, so the file opened could differ from the name
    // checked.
    if (filename.find('\0') != std::string::npos) {
        log("FileUtils: refused the data file name \"%s\": it holds a NUL byte", filename.c_str());
        return {};
    }
    fs::path root = normalized(_assetsRoot);
    // The folders a name is looked up in, in order: the search paths, then the root.
    std::vector<fs::path> folders;
    for (const std::string& searchPath : _searchPaths) {
        fs::path folder(searchPath);
        folders.push_back(normalized(folder.is_absolute() ? folder : root / folder));
    }
    folders.push_back(root);

    fs::path name(filename);
    bool refused = false;
    if (name.is_absolute()) {
        fs::path path = normalized(name);
        refused = std::none_of(folders.begin(), folders.end(),
                               [&](const fs::path& folder) { return isInside(path, folder); });
        if (!refused && isRegularFile(path)) {
            return path.string();
        }
    } else {
        for (const fs::path& folder : folders) {
            fs::path path = (folder / name).lexically_normal();
            // Leaving the search folder is fine while the path stays under the root: with root /g
            // and search path "image", "../snd/a.wav" becomes /g/snd/a.wav and is looked up, while
            // "../../a.wav" becomes /a.wav and is not.
            if (!isInside(path, folder) && !isInside(path, root)) {
                // Not looked up here; a later folder may still hold it.
                refused = true;
            } else if (isRegularFile(path)) {
                return path.string();
            }
        }
    }
    // Reached only when no folder had the file, so a name refused in one folder and found in
    // another is not logged.
    if (refused) {
        log("FileUtils: refused the data file name \"%s\": it points outside the assets folder",
            filename.c_str());
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::string contents;
    if (in) {
        contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // An empty file passes this check and gives "" without a log line.
    if (!in.is_open() || in.bad()) {
        log("FileUtils: cannot read %s; using nothing in its place", path.c_str());
        return {};
    }
    return contents;
}

std::string FileUtils::directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly; a path without one gives "".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace engine
