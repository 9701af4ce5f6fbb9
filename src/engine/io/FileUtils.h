#pragma once

#include <string>
#include <vector>

namespace engine {

// Finds the game's data files. A relative name is looked up under each search path in
// order (each search path relative to the assets root unless absolute), then under the
// assets root itself; the first existing regular file wins.
//
// Names come from data files, so they are kept inside: a name whose ".." segments lead out
// of the folder it is looked up in and out of the assets root is not looked up there, and
// an absolute name is accepted only inside the assets root or a search path. A name that is
// refused, and found nowhere else, gets one log line. The assets root and the search paths
// themselves are the program's own and may point anywhere. The check is on the names as
// written; links inside the assets folder are followed.
class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    // The folder that holds the shipped data (the --assets option).
    void setAssetsRoot(const std::string& directory);
    const std::string& getAssetsRoot() const { return _assetsRoot; }
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // The full path (absolute, normalised) of an existing file, or "" (no log line for a
    // missing file: callers report what is missing).
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // Contents of a file found by fullPathForFilename; empty when missing or unreadable.
    std::string getStringFromFile(const std::string& filename) const;
    // The folder part of a path ("image/Fish1.plist" -> "image/").
    static std::string directoryOf(const std::string& path);

private:
    FileUtils() = default;
    std::string _assetsRoot = ".";
    std::vector<std::string> _searchPaths;
};

}  // namespace engine
