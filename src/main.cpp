#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "app/RandomSeed.h"
#include "app/UsageReport.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/SdlApplication.h"

namespace {

// The assets folder: the option, else one beside the binary, else the source tree's.
std::string findAssets(const CommandLine& options, const char* argv0) {
    if (!options.assetsDir.empty()) {
        return options.assetsDir;
    }
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) {
        exe = std::filesystem::absolute(argv0, ec);
    }
    std::filesystem::path beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec)) {
        return beside.string();
    }
    return TIDECATCH_ASSET_DIR;
}

}  // namespace

// Command line of the game; the application object takes over from here.
int main(int argc, char** argv) {
    CommandLine options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "tidecatch: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tidecatch %s\n", TIDECATCH_VERSION);
        return 0;
    }
    engine::setLogVerbose(options.verbose);
    if (!options.dataDir.empty()) {
        engine::UserDefault::setStoragePath(options.dataDir);
    }
    if (options.usageReport) {
        return UsageReport::print(stdout, stderr);
    }

    std::string assets = findAssets(options, argv[0]);
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        std::fprintf(stderr, "tidecatch: the assets folder %s is missing (use --assets DIR)\n",
                     assets.c_str());
        return 1;
    }
    engine::FileUtils::getInstance()->setAssetsRoot(assets);

    // The log file sits beside the save.
    std::string save = engine::UserDefault::getInstance()->getFilePath();
    std::string saveDir;
    if (!save.empty()) {
        saveDir = std::filesystem::path(save).parent_path().string();
        engine::setLogFile((std::filesystem::path(saveDir) / "tidecatch.log").string());
    }

    AppDelegate app;
    if (!options.scriptFile.empty()) {
        InputScript script;
        if (!script.load(options.scriptFile, error)) {
            std::fprintf(stderr, "tidecatch: %s: %s\n", options.scriptFile.c_str(), error.c_str());
            return 2;
        }
        app.setScript(script);
    }
    app.setDumpFile(options.dumpFile);
    app.setCountFromPlay(options.fromPlay);
    if (options.seed) {
        RandomSeed::setOverride(*options.seed);
    }

    engine::SdlApplicationOptions run;
    run.title = "Fish";
    run.fullscreen = options.fullscreen;
    run.headless = options.headless;
    run.seconds = options.seconds.value_or(0);
    run.screenshotPath = options.screenshotFile;
    run.screenshotAt = options.screenshotAt.value_or(run.seconds);
    run.screenshotDirectory = saveDir;
    if (options.fromPlay) {
        run.clock = [&app] { return app.clock(); };
    }
    run.fastForward = options.fastForward.value_or(0);
    run.frameLog = options.frameLog;
    run.frameLabel = AppDelegate::describeScreen;
    run.drawAll = options.drawAll;
    // Losing the focus pauses unless the option or the stored setting says otherwise.
    run.backgroundOnFocusLoss =
        !options.noFocusPause &&
        engine::UserDefault::getInstance()->getBoolForKey("pauseOnFocusLoss", true);
    return engine::SdlApplication(&app, run).run();
}
