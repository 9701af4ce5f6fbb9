#pragma once

#include <optional>
#include <string>

// What the player or a tester asked for on the command line.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool fullscreen = false;  // --fullscreen
    bool windowed = false;    // --windowed; with neither, the stored setting decides
    bool headless = false;
    bool usageReport = false;
    bool noFocusPause = false;
    bool verbose = false;
    bool fromPlay = false;  // times count from the play scene's entry
    bool drawAll = false;   // no fill saving: the reference picture
    std::string dataDir;    // empty: the default data directory
    std::string assetsDir;  // empty: the installed one (see AssetLocator)
    std::optional<long> seed;
    std::optional<double> seconds;  // game seconds until the run ends; 0: after one frame
    std::string screenshotFile;
    std::optional<double> screenshotAt;  // seconds; default: the end of the run
    std::string scriptFile;
    std::string dumpFile;
    std::optional<double> fastForward;  // seconds stepped without drawing first
    std::string frameLog;
    std::string language;  // "en" or "zh"; another value is reported and passed over at start

    // Parses argv; on a wrong option returns false and sets `error` to one line saying why.
    bool parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();
};
