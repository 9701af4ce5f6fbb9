#include "app/AppDelegate.h"

#include <filesystem>
#include <system_error>

#include "app/DesktopToast.h"
#include "app/LoadingLayer.h"
#include "data/GameData.h"
#include "data/GameSettings.h"
#include "data/Language.h"
#include "data/TextTable.h"
#include "dialogs/NamedDialog.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TextInput.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/WindowControl.h"
#include "engine/scene/Scene.h"
#include "fish/FishMatrix.h"
#include "harness/GameDump.h"
#include "play/GameLayer.h"
#include "play/PlayControls.h"
#include "services/DataStatistics.h"
#include "services/DesktopThirdParty.h"
#include "services/Sound.h"
#include "services/ThirdPartyFactory.h"

namespace {

constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 540;
constexpr const char* kSearchPaths[] = {"image", "music/fish", "music/bg", "music/sound",
                                        "fonts", "config",     "Particle"};

}  // namespace

AppDelegate::~AppDelegate() {
    if (engine::Director* director = engine::Director::existingInstance()) {
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getScheduler()->unscheduleUpdate(GameData::getInstance());
    }
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
    // The language decides the search paths (its pictures come first) and the texts; the
    // analytics settings live on the search paths, so they come before the client.
    Language::setCurrent(Language::choose(_languageOption));
    engine::log("tidecatch: playing in %s",
                Language::current() == Language::kChinese ? "Chinese" : "English");
    addResourceSearchPaths();
    TextTable::getInstance()->load(Language::current());
    DataStatistics::umengInit();
    ThirdPartyFactory::Inst()->desktop()->setToastPresenter(DesktopToast::show);
    director->setAnimationInterval(1.0f / 60);
    Sound::getInstance()->initSound();
    applyStoredSettings();
    // The player record's saves follow game time.
    GameData* data = GameData::getInstance();
    director->getScheduler()->scheduleUpdate([data](float dt) { data->update(dt); }, data, 0,
                                             false);

    // The M key switches the sound, wherever the game is: it is asked before every node, so
    // a dialog that consumes keys does not keep it.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::KeyCode key) {
        // While a text box takes typing, M is a letter.
        if (key == engine::KeyCode::M && !engine::TextInput::getInstance()->isActive()) {
            Sound::getInstance()->switchSound();
        }
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, -1);
    _navigator.install();

    if (!_script.finished()) {
        director->getScheduler()->scheduleUpdate([this](float dt) { playScript(dt); }, this, 1,
                                                 false);
    }
    director->runWithScene(LoadingLayer::createScene(1));
    return true;
}

double AppDelegate::clock() const {
    if (!_fromPlay) {
        return engine::Director::getInstance()->getTotalTime();
    }
    GameLayer* layer = findGameLayer();
    return layer ? layer->getPlayTime() : -1;
}

std::string AppDelegate::describeScreen() {
    GameLayer* layer = findGameLayer();
    if (!layer) {
        return "loading";
    }
    std::string what = "sea";
    if (FishMatrix* formation = layer->getCurrentFormation()) {
        what = FishMatrix::typeName(formation->getMatrixType());
    } else if (layer->isSwitchingBackground()) {
        what = "switch";
    } else if (layer->isMatrixMode()) {
        what = "waiting";
    }
    for (const std::string& dialog :
         NamedDialog::openDialogs(engine::Director::getInstance()->getRunningScene())) {
        what += "+" + dialog;
    }
    return what;
}

void AppDelegate::playScript(float) {
    _script.play(clock());
    if (_script.finished()) {
        engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    }
}

void AppDelegate::applyStoredSettings() {
    Sound* sound = Sound::getInstance();
    sound->setMusicVolume(GameSettings::getMusicVolume());
    sound->setEffectsVolume(GameSettings::getEffectsVolume());
    // Whoever switches fullscreen (a key, the settings screen), the setting follows the window.
    engine::WindowControl::setFullscreenListener([](bool fullscreen) {
        GameSettings::setFullscreen(fullscreen);
        GameSettings::flush();
    });
}

void AppDelegate::applicationDidEnterBackground() {
    // The player comes back to a paused game, with its pause screen.
    if (GameLayer* layer = findGameLayer(); layer && layer->getPlayControls()) {
        layer->getPlayControls()->pause();
    }
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    director->pause();
    Sound::getInstance()->pauseMusic();
    GameData::getInstance()->save();
    DataStatistics::umengEnterBackGround();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    director->resume();
    Sound::getInstance()->resumeMusic();
    // A paused game keeps its effects paused until play goes on.
    if (GameLayer* layer = findGameLayer(); layer && layer->isGamePaused()) {
        engine::AudioEngine::getInstance()->pauseAllEffects();
    }
    DataStatistics::umengEnterForeground();
}

void AppDelegate::applicationWillTerminate() {
    if (_terminated) {
        return;
    }
    _terminated = true;
    _navigator.reset();
    engine::WindowControl::setFullscreenListener(nullptr);
    GameData::getInstance()->save();
    if (!_dumpFile.empty() && !GameDump::write(_dumpFile, findGameLayer())) {
        engine::log("AppDelegate: cannot write the dump to %s", _dumpFile.c_str());
        _dumpFailed = true;
    }
    DataStatistics::umengEnd();
    // The journal folded into the file: after the run the file alone is the whole save.
    if (!engine::UserDefault::getInstance()->flushAndClose()) {
        engine::log("AppDelegate: the last save did not reach the disk; see the lines above");
    }
}

void AppDelegate::addResourceSearchPaths() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The language's folder holds its own copies of pictures with words in them (and its
    // service line) under the common names, so it is searched before the common folders.
    // Only the folders the language has are searched.
    const std::string language = Language::folder(Language::current());
    const std::filesystem::path root(files->getAssetsRoot());
    std::error_code error;
    if (std::filesystem::is_directory(root / language, error)) {
        files->addSearchPath(language);
    }
    for (const char* path : kSearchPaths) {
        if (std::filesystem::is_directory(root / language / path, error)) {
            files->addSearchPath(language + "/" + path);
        }
    }
    for (const char* path : kSearchPaths) {
        files->addSearchPath(path);
    }
}

GameLayer* AppDelegate::findGameLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<GameLayer*>(child)) {
            return layer;
        }
    }
    return nullptr;
}
