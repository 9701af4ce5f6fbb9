#pragma once

#include <string>
#include <vector>

namespace engine {

// Finds the game's data files. A relative name is looked up under each search path in
// order (each search path relative to the assets root unless absolute), then under the
// assets root itself; the first existing file wins.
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

    // The full path of an existing file, or "" (no log line: callers report what is missing).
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
