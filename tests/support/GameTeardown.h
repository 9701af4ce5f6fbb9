#pragma once

#include "data/GameClock.h"
#include "data/GameData.h"
#include "data/Language.h"
#include "data/TextTable.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/SpriteFrameCache.h"
#include "fish/Fish.h"
#include "play/PopupManager.h"
#include "services/AnalyticsClient.h"
#include "services/RandomSeed.h"
#include "services/Sound.h"

// Puts away what a play scene and the game's singletons leave behind, so that the next
// scene starts as the first one did: the seed override and the held clock go, then the
// scene's nodes while the singletons they may call on are still there, then the singletons.
inline void tearDownTheGame() {
    RandomSeed::clearOverride();
    GameClock::useSystemClock();
    engine::Director::destroyInstance();
    engine::AutoreleasePool::getInstance()->clear();
    PopupManager::destroyInstance();
    Sound::destroyInstance();
    AnalyticsClient::destroyInstance();
    GameData::destroyInstance();
    engine::UserDefault::destroyInstance();
    engine::NotificationCenter::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::FileUtils::destroyInstance();
    TextTable::destroyInstance();
    Language::setCurrent(Language::kEnglish);
    engine::AudioEngine::destroyInstance();
    Fish::resetFishLocks();
    engine::AutoreleasePool::getInstance()->clear();
}
