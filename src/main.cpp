#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/AppDelegate.h"
#include "app/AssetLocator.h"
#include "app/GameIdentity.h"
#include "data/GameSettings.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/StateDirectory.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/SdlApplication.h"
#include "harness/CommandLine.h"
#include "harness/InputScript.h"
#include "harness/UsageReport.h"
#include "services/RandomSeed.h"

namespace {

// The assets folder: see AssetLocator for the order. The build tree's values come from CMake.
AssetLocator assetLocator(const CommandLine& options, const char* argv0) {
    AssetLocator locator;
    locator.option = options.assetsDir;
    locator.binaryDir = AssetLocator::runningBinaryDir(argv0);
    locator.installedPath = TIDECATCH_INSTALLED_ASSETS;
    locator.buildDir = TIDECATCH_BUILD_DIR;
    locator.sourceAssets = TIDECATCH_ASSET_DIR;
    return locator;
}

// The log file lives in the user's state folder; without one the log stays on stderr. Its
// lines wait for the run's header, which the platform writes once it has started.
void openLogFile() {
    std::string directory = engine::StateDirectory::pathFor("tidecatch");
    std::string error;
    if (!engine::StateDirectory::create(directory, error) ||
        !engine::setLogFile((std::filesystem::path(directory) / "tidecatch.log").string(), true)) {
        std::fprintf(stderr, "tidecatch: no log file (%s); the log goes to stderr only\n",
                     error.empty() ? "cannot open tidecatch.log" : error.c_str());
    }
}

}  // namespace

// Command line of the game; the application object takes over from here.
int main(int argc, char** argv) {
    GameIdentity::install();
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
        // Reads the stores and changes nothing on disk.
        return UsageReport::print(stdout, stderr);
    }

    // A script that cannot be played refuses the run before anything is written.
    InputScript script;
    if (!options.scriptFile.empty() && !script.load(options.scriptFile, error)) {
        std::fprintf(stderr, "tidecatch: %s: %s\n", options.scriptFile.c_str(), error.c_str());
        return 2;
    }

    // The log opens before the store does, so that what the store says on opening (a file
    // moved aside, saving that waits) is in it too.
    openLogFile();
    std::string save = engine::UserDefault::resolveFilePath();
    std::string saveDir;
    if (!save.empty()) {
        saveDir = std::filesystem::path(save).parent_path().string();
    }
    // The platform adds its renderer and sound device, then writes the line.
    engine::setLogHeader(std::string("=== tidecatch ") + TIDECATCH_VERSION + " starts: seed " +
                         (options.seed ? std::to_string(*options.seed) : "from the clock") +
                         ", data folder " + (saveDir.empty() ? "none (kept in memory)" : saveDir));

    AssetLocator locator = assetLocator(options, argv[0]);
    AssetLocator::Result assets = locator.locate();
    std::error_code ec;
    if (assets.path.empty()) {
        engine::log("tidecatch: no assets folder (looked in %s); use --assets DIR",
                    locator.whereLooked().c_str());
        return 1;
    }
    if (!std::filesystem::is_directory(assets.path, ec)) {
        engine::log("tidecatch: the assets folder %s is missing (use --assets DIR)",
                    assets.path.c_str());
        return 1;
    }
    engine::log("tidecatch: assets from %s (%s)", assets.path.c_str(),
                AssetLocator::describe(assets.origin));
    engine::FileUtils::getInstance()->setAssetsRoot(assets.path);
    engine::UserDefault::getInstance();  // opens the store, after the log

    AppDelegate app;
    if (!options.scriptFile.empty()) {
        app.setScript(script);
    }
    app.setDumpFile(options.dumpFile);
    app.setCountFromPlay(options.fromPlay);
    app.setLanguageOption(options.language);
    if (options.seed) {
        RandomSeed::setOverride(*options.seed);
    }

    engine::SdlApplicationOptions run;
    run.title = "Fish";
    run.appName = "Tidecatch";
    // The command line first, else the way the last run left the window.
    run.fullscreen = options.windowed     ? false
                     : options.fullscreen ? true
                                          : GameSettings::isFullscreen();
    if (std::optional<GameSettings::WindowPlace> place = GameSettings::getWindowPlace()) {
        run.placement = engine::WindowPlacement{place->x, place->y, place->width, place->height};
    }
    run.placementChanged = [](const engine::WindowPlacement& p) {
        GameSettings::setWindowPlace({p.x, p.y, p.width, p.height});
    };
    run.headless = options.headless;
    run.seconds = options.seconds;
    run.screenshotPath = options.screenshotFile;
    run.screenshotAt = options.screenshotAt.value_or(options.seconds.value_or(0));
    run.screenshotDirectory = saveDir;
    if (options.fromPlay) {
        run.clock = [&app] { return app.clock(); };
    }
    run.fastForward = options.fastForward.value_or(0);
    run.frameLog = options.frameLog;
    run.frameLabel = AppDelegate::describeScreen;
    run.drawAll = options.drawAll;
    // Losing the focus pauses unless the option or the stored setting says otherwise.
    run.backgroundOnFocusLoss = !options.noFocusPause && GameSettings::isPauseOnFocusLoss();
    int code = engine::SdlApplication(&app, run).run();
    // A dump asked for and not written fails the run, as a screenshot does.
    return app.dumpFailed() && code == 0 ? 1 : code;
}
