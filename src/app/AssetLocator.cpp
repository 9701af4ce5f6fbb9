/*
 * Tests candidate folders on disk one after another and stops at the first that fits, handing it
 * back with an Origin that describe() turns into words for the log. The public fields are the
 * inputs and are only read here, so the caller fills them before asking. A lookup that fails
 * counts as no folder instead of throwing.
 */
#include "app/AssetLocator.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool sameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Compares what the paths lead to, not their spelling, so a symlink to the build folder still
    // matches; a path that does not exist gives false.
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

}  // namespace

AssetLocator::Result AssetLocator::locate() const {
    if (!option.empty()) {
        return {option, Origin::Option};
    }
    if (!binaryDir.empty()) {
        if (!installedPath.empty()) {
            // With "/opt/bin" and "../share/tidecatch" this gives "/opt/share/tidecatch": the ".."
            // is folded in the text, without asking the disk.
            fs::path installed = (fs::path(binaryDir) / installedPath).lexically_normal();
            if (isFolder(installed)) {
                return {installed.string(), Origin::Installed};
            }
        }
        fs::path beside = fs::path(binaryDir) / "assets";
        if (isFolder(beside)) {
            return {beside.string(), Origin::BesideBinary};
        }
    }
    if (sameFolder(binaryDir, buildDir) && isFolder(sourceAssets)) {
        return {sourceAssets, Origin::SourceTree};
    }
    return {};
}

std::string AssetLocator::whereLooked() const {
    fs::path bin(binaryDir);
    std::string places =
        (bin / installedPath).lexically_normal().string() + " and " + (bin / "assets").string();
    if (sameFolder(binaryDir, buildDir)) {
        places += " and " + sourceAssets;
    }
    return places;
}

std::string AssetLocator::runningBinaryDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    // A successful fallback clears ec, so the last line judges whichever lookup ran last.
    if (ec && argv0) {
        exe = fs::absolute(argv0, ec);
    }
    return ec ? std::string() : exe.parent_path().string();
}

const char* AssetLocator::describe(Origin origin) {
    switch (origin) {
        case Origin::Option:
            return "the --assets option";
        case Origin::Installed:
            return "the installed layout beside the binary";
        case Origin::BesideBinary:
            return "the assets folder beside the binary";
        case Origin::SourceTree:
            return "the source tree of this build";
        case Origin::None:
            break;
    }
    return "nowhere";
}
