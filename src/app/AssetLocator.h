#pragma once

#include <string>

// Finds the assets folder the game runs from. In order: the folder given with --assets;
// the installed layout, relative to the binary (bin/../share/tidecatch), so that an install
// under any prefix or DESTDIR, or an unpacked package, finds its own; an "assets" folder
// beside the binary (a portable copy); and, only for a binary that still sits in its build
// tree, the source tree's folder. Nothing else, so that an installed binary never picks up a
// source tree it happens to have been built from.
class AssetLocator {
public:
    // Where the folder was found, for the log line that names it.
    enum class Origin { Option, Installed, BesideBinary, SourceTree, None };

    std::string option;         // --assets; empty when not given
    std::string binaryDir;      // the folder of the running binary
    std::string installedPath;  // the data folder relative to the binary's folder
    std::string buildDir;       // the folder the build tree puts the binary in
    std::string sourceAssets;   // the source tree's assets folder

    struct Result {
        std::string path;  // "" when there is none (Origin::None)
        Origin origin = Origin::None;
    };
    // The first existing folder, in the order above; --assets is taken as given (the
    // caller reports it when it is missing).
    [[nodiscard]] Result locate() const;
    // The folders looked at beside the binary, for the message when none is there.
    [[nodiscard]] std::string whereLooked() const;
    // The folder of the running binary, from /proc/self/exe (else argv[0]).
    [[nodiscard]] static std::string runningBinaryDir(const char* argv0);
    // "the --assets option", "the installed layout", ... for the log.
    [[nodiscard]] static const char* describe(Origin origin);
};
