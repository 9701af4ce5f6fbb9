#pragma once

#include <string>

#include "dialogs/DialogNavigator.h"
#include "engine/platform/Application.h"
#include "harness/InputScript.h"

class GameLayer;

// The game's application object: sets up the engine at start-up, runs the first scene, and
// pauses and saves when the window goes to the background. For testers it also plays an
// input script and writes a snapshot of the game when the run ends.
class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;

    // Timed input to play (--script); empty plays none. Its times are on clock().
    void setScript(const InputScript& script) { _script = script; }
    // Times count from the play scene's first entry instead of the start (--from-play): a
    // run in a window, whose loading takes longer, then plays as a headless one does.
    void setCountFromPlay(bool fromPlay) { _fromPlay = fromPlay; }
    // Seconds of game time since the start, or since the play scene's entry (below 0 before
    // it) when counting from there.
    double clock() const;
    // What is on screen, as one word for the frame log: "loading", "sea", "switch" (the
    // background cross-fades), "waiting" (for a formation), or the formation's name, then
    // "+Name" for each dialog on screen.
    static std::string describeScreen();
    // The --language option ("en", "zh"; empty: the stored or the system's language).
    void setLanguageOption(const std::string& code) { _languageOption = code; }
    // Where the snapshot goes when the run ends (--dump); empty writes none.
    void setDumpFile(const std::string& path) { _dumpFile = path; }
    // The snapshot asked for could not be written.
    bool dumpFailed() const { return _dumpFailed; }

    // The play layer of the running scene, or nullptr.
    static GameLayer* findGameLayer();
    // Adds the game's resource folders to the search paths, in the order they are searched:
    // the current language's folders first.
    static void addResourceSearchPaths();
    // Applies the stored volumes, and keeps the fullscreen setting in step with the window
    // from now on. Start-up calls it once the sound is up.
    static void applyStoredSettings();

private:
    void playScript(float dt);

    InputScript _script;
    std::string _dumpFile;
    bool _fromPlay = false;
    DialogNavigator _navigator;  // the controller's and the arrow keys' way through dialogs
    std::string _languageOption;
    bool _terminated = false;
    bool _dumpFailed = false;
};
