#include "app/AppDelegate.h"

#include "app/DataStatistics.h"
#include "app/DesktopThirdParty.h"
#include "app/DesktopToast.h"
#include "app/GameDump.h"
#include "app/LoadingLayer.h"
#include "app/Sound.h"
#include "app/ThirdPartyFactory.h"
#include "data/GameData.h"
#include "dialogs/NamedDialog.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TextInput.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "fish/FishMatrix.h"
#include "play/GameLayer.h"

namespace {

constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 540;
constexpr const char* kSearchPaths[] = {"image", "music/fish", "music/bg", "music/sound",
                                        "fonts", "config",     "Particle"};

}  // namespace

AppDelegate::~AppDelegate() {
    if (engine::Director* director = engine::Director::existingInstance()) {
        director->getScheduler()->unscheduleAllForTarget(this);
    }
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
    // The analytics settings live on the search paths, so they come before the client.
    addResourceSearchPaths();
    DataStatistics::umengInit();
    ThirdPartyFactory::Inst()->desktop()->setToastPresenter(DesktopToast::show);
    director->setAnimationInterval(1.0f / 60);
    Sound::getInstance()->initSound();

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

void AppDelegate::applicationDidEnterBackground() {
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
    DataStatistics::umengEnterForeground();
}

void AppDelegate::applicationWillTerminate() {
    if (_terminated) {
        return;
    }
    _terminated = true;
    GameData::getInstance()->save();
    if (!_dumpFile.empty() && !GameDump::write(_dumpFile, findGameLayer())) {
        engine::log("AppDelegate: cannot write the dump to %s", _dumpFile.c_str());
    }
    DataStatistics::umengEnd();
}

void AppDelegate::addResourceSearchPaths() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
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
