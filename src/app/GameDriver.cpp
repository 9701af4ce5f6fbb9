/*
 * Runs one headless game on behalf of a caller. start() sets up the engine's process-wide state
 * (names, storage, log, assets, seed, audio, director) and then launches the delegate; advance,
 * click, clickNode and dump work on that running game, and stop() shuts it down. These all pass
 * through usable(), so a call without a game or from another thread only logs. _running tells
 * whether a game is up, while _ran stays set once start() has got past its checks.
 */
#include "app/GameDriver.h"

#include <filesystem>
#include <system_error>

#include "app/GameIdentity.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TextureCache.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/HeadlessApplication.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Scene.h"
#include "harness/GameDump.h"
#include "services/RandomSeed.h"

namespace {

// The screen a headless run pretends to have, in pixels.
constexpr float kFrameWidth = 960;
constexpr float kFrameHeight = 540;
// The touch id of the driver's clicks.
constexpr int kDriverTouchId = 0;

}  // namespace

GameDriver::GameDriver() = default;

GameDriver::~GameDriver() {
    if (_running) {
        stop();
    }
}

bool GameDriver::start(const std::string& assetsDir, const std::string& dataDir, long seed) {
    if (_ran) {
        engine::log("GameDriver: this driver ran a game already; another one needs a new driver");
        return false;
    }
    std::error_code ec;
    // With the error code, is_directory returns false on a bad path instead of throwing. This
    // refusal comes before _ran is set, so the same driver can still be started with a correct
    // folder.
    if (assetsDir.empty() || !std::filesystem::is_directory(assetsDir, ec)) {
        engine::log("GameDriver: the assets folder \"%s\" is missing; the game does not start",
                    assetsDir.c_str());
        return false;
    }
    _ran = true;
    _thread = std::this_thread::get_id();
    GameIdentity::install();
    if (!dataDir.empty()) {
        engine::UserDefault::setStoragePath(dataDir);
        std::filesystem::create_directories(dataDir, ec);
        // The log sits beside the save, in the folder the host's tests own.
        if (!engine::setLogFile((std::filesystem::path(dataDir) / "tidecatch.log").string())) {
            engine::log("GameDriver: cannot write the log in %s; it goes to stderr only",
                        dataDir.c_str());
        }
    }
    engine::FileUtils::getInstance()->setAssetsRoot(assetsDir);
    // Until stop() clears it, seedNow() uses this value instead of the clock.
    RandomSeed::setOverride(seed);
    engine::AudioEngine::setInstance(std::make_unique<engine::NullAudioEngine>());
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(kFrameWidth, kFrameHeight);
    director->setDrawingEnabled(false);
    _app = std::make_unique<engine::HeadlessApplication>(&_delegate);
    // Set before the launch, because the stop() below goes through usable() and would otherwise be
    // refused, leaving the seed override and the log file in place after a failed start.
    _running = true;
    if (!_app->start()) {
        engine::log("GameDriver: the game did not start; see the lines above");
        stop();
        return false;
    }
    return true;
}

void GameDriver::advance(double seconds) {
    if (usable("advance") && seconds > 0) {
        _app->advance(seconds);
    }
}

bool GameDriver::click(const engine::Vec2& point) {
    if (!usable("click")) {
        return false;
    }
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // Both phases go out in one call, so no game time passes between them. The result says that
    // the touch was sent, not that something reacted to it.
    events->dispatchTouch(engine::TouchPhase::Began, kDriverTouchId, point);
    events->dispatchTouch(engine::TouchPhase::Ended, kDriverTouchId, point);
    return true;
}

bool GameDriver::clickNode(const std::string& name) {
    if (!usable("clickNode")) {
        return false;
    }
    engine::Node* node = findShown(name);
    if (!node) {
        engine::log("GameDriver: no visible node \"%s\" to click", name.c_str());
        return false;
    }
    // The middle is taken in the node's own coordinates and then converted: a node of 200 by 80 is
    // clicked at its local (100, 40). Only the point is passed on, not the node.
    const engine::Size& size = node->getContentSize();
    return click(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

std::string GameDriver::dump() const {
    if (!usable("dump")) {
        return "";
    }
    return GameDump::toJson(AppDelegate::findGameLayer());
}

void GameDriver::stop() {
    if (!usable("stop")) {
        return;
    }
    // Cleared first, so a second stop() or the destructor finds nothing left to end.
    _running = false;
    // The game saves here, so this must run while the director and its scenes still exist.
    _delegate.applicationWillTerminate();
    // Scenes first (their nodes may still reach the caches), then what they used.
    engine::Director::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::AudioEngine::destroyInstance();
    engine::TextRenderer::destroyInstance();
    _app.reset();
    RandomSeed::clearOverride();
    engine::setLogFile("");
}

engine::Node* GameDriver::findShown(const std::string& name) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* node = scene ? scene->findDescendantByName(name) : nullptr;
    // Starts at the node itself, and one hidden parent is enough to refuse it. Only the node the
    // search returned is tested; a visible one of the same name further on is not tried.
    for (const engine::Node* up = node; up; up = up->getParent()) {
        if (!up->isVisible()) {
            return nullptr;
        }
    }
    return node;
}

bool GameDriver::usable(const char* operation) const {
    if (!_running) {
        engine::log("GameDriver: %s without a running game is ignored", operation);
        return false;
    }
    if (std::this_thread::get_id() != _thread) {
        engine::log("GameDriver: %s from a thread other than the game's is ignored", operation);
        return false;
    }
    return true;
}
