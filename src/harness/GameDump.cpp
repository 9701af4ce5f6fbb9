#include "harness/GameDump.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "bonus/GameTaskLayer.h"
#include "bonus/TaskControl.h"
#include "data/GameData.h"
#include "data/GameSettings.h"
#include "data/Language.h"
#include "dialogs/FeedbackToast.h"
#include "dialogs/NamedDialog.h"
#include "engine/core/Director.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Scene.h"
#include "fish/Fish.h"
#include "fish/FishMatrix.h"
#include "play/GameLayer.h"
#include "play/PlayControls.h"
#include "weapons/BombBulletManager.h"
#include "weapons/Cannon.h"
#include "weapons/PropManager.h"

namespace {

// The shortest decimal that reads back as the float (1.2, not 1.2000000476837158).
double asDecimal(float value) {
    char text[32];
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // Nine significant digits always read back as the same float.
        if (digits == 9 || std::strtof(text, nullptr) == value) {
            return std::strtod(text, nullptr);
        }
    }
}

// FNV-1a over every fish's kind and place (to a hundredth of a unit), in list order: two runs
// with the same sea give the same text.
std::string seaHash(GameLayer::FishList* fishes) {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](int64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash ^= static_cast<uint64_t>(value >> (i * 8)) & 0xff;
            hash *= 1099511628211ull;
        }
    };
    if (fishes) {
        for (Fish* fish : *fishes) {
            mix(static_cast<int>(fish->getFishType()));
            mix(std::llround(fish->getPositionX() * 100.0));
            mix(std::llround(fish->getPositionY() * 100.0));
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace

namespace GameDump {

std::string toJson(const GameLayer* layer) {
    GameData* data = GameData::getInstance();
    nlohmann::json j;
    j["time"] = engine::Director::getInstance()->getTotalTime();
    j["play_time"] = nullptr;
    if (layer && layer->getPlayTime() >= 0) {
        j["play_time"] = layer->getPlayTime();
    }
    j["coins"] = data->getGameScore();
    j["level"] = data->getCurLevel();
    j["exp"] = data->getCurExp();
    j["title"] = GameData::getTitleForLevel(data->getCurLevel());
    // The cannon's own type (also a special mode's); without a play scene, the stored level.
    Cannon* cannon = layer ? layer->getCannon() : nullptr;
    j["cannon_type"] = cannon
                           ? cannon->getCannonType()
                           : engine::UserDefault::getInstance()->getIntegerForKey("cannon_type", 0);
    j["props"] = {{"laser", data->getLaserCount()},
                  {"bomb", data->getBombCount()},
                  {"food", data->getFoodCount()},
                  {"energy", data->getEnergyBallCount()}};
    j["power"] = data->getCurrentPower();
    j["power_charges"] = data->getCurrentPowerCount();
    j["bait"] = PropManager::getInstance()->currentBait != nullptr;
    BombBulletManager* bombs = BombBulletManager::getExistingInstance();
    j["bomb_running"] = bombs && bombs->isRunning();
    j["catch_rate_factor"] = asDecimal(data->getGlobalBitrate());

    nlohmann::json kinds = nlohmann::json::object();
    int fishCount = 0;
    int bulletCount = 0;
    bool normalSpawning = false;
    bool matrixMode = false;
    int background = 0;
    GameLayer::PlayTally tally;
    if (layer) {
        tally = layer->getPlayTally();
        if (GameLayer::FishList* fishes = layer->getFishes()) {
            for (Fish* fish : *fishes) {
                ++fishCount;
                std::string kind = std::to_string(static_cast<int>(fish->getFishType()));
                kinds[kind] = kinds.value(kind, 0) + 1;
            }
        }
        if (GameLayer::BulletList* bullets = layer->getBullets()) {
            bulletCount = static_cast<int>(bullets->size());
        }
        normalSpawning = layer->isNormalSpawning();
        if (FishMatrix* formation = layer->getCurrentFormation()) {
            j["formation"] = FishMatrix::typeName(formation->getMatrixType());
        }
        matrixMode = layer->isMatrixMode();
        background = layer->getBackgroundNumber();
    }
    if (!j.contains("formation")) {
        j["formation"] = nullptr;
    }
    j["sea_hash"] = seaHash(layer ? layer->getFishes() : nullptr);
    j["fish"] = fishCount;
    j["fish_kinds"] = kinds;
    j["bullets"] = bulletCount;
    j["normal_spawning"] = normalSpawning;
    j["matrix_mode"] = matrixMode;
    j["background"] = background;
    j["play"] = {{"shots", tally.shots},
                 {"coins_spent", tally.coinsSpent},
                 {"fish_caught", tally.fishCaught},
                 {"coins_won", tally.coinsWon}};
    // The daily login streak as stored: the streak day (1..7; 0 before the first login), whether
    // its reward was taken, and the day it was counted on (days since 1970-01-01 UTC).
    j["login"] = {{"day", data->readPlayerLoginDayNum()},
                  {"taken", data->readPlayerIsGetAward()},
                  {"last_day", data->readPlayerLoginTime()}};
    // The running catch task, or null.
    nlohmann::json task = nullptr;
    TaskControl* tasks = layer ? layer->getTaskControl() : nullptr;
    if (GameTaskLayer* panel = tasks ? tasks->getTaskLayer() : nullptr) {
        task = {{"kind", static_cast<int>(panel->getFishKind())},
                {"caught", panel->getCaught()},
                {"target", panel->getTarget()},
                {"seconds_left", panel->getSecondsLeft()}};
    }
    j["task"] = task;
    // The lottery wheel: one on screen, and the latest prize drawn (null before any).
    const int prize = layer ? layer->getLotteryPrize() : -1;
    j["lottery"] = {{"open", layer && layer->getOpenLottery() != nullptr},
                    {"prize", prize >= 0 ? nlohmann::json(prize) : nlohmann::json(nullptr)}};
    // Pause, the settings and lock-on: whether the game is paused, every setting by its key
    // (null: not stored and without a default), and the locked fish's kind (null: none).
    j["paused"] = layer && layer->isGamePaused();
    nlohmann::json settings = nlohmann::json::object();
    for (const GameSettings::Entry& entry : GameSettings::all()) {
        if (!entry.value) {
            settings[entry.key] = nullptr;
        } else if (entry.isSwitch) {
            settings[entry.key] = *entry.value != 0;
        } else {
            settings[entry.key] = *entry.value;
        }
    }
    // The language chosen for later runs (this run's is "language" above), as stored.
    const std::string language =
        engine::UserDefault::getInstance()->getStringForKey(Language::kSettingKey, "");
    settings[Language::kSettingKey] =
        language.empty() ? nlohmann::json(nullptr) : nlohmann::json(language);
    j["settings"] = settings;
    Fish* locked =
        layer && layer->getPlayControls() ? layer->getPlayControls()->getLockedFish() : nullptr;
    j["locked_fish"] =
        locked ? nlohmann::json(static_cast<int>(locked->getFishType())) : nlohmann::json();
    // The dialogs and overlays on screen, the top-most last.
    j["dialogs"] = NamedDialog::openDialogs(engine::Director::getInstance()->getRunningScene());
    // The language the game speaks, and the toast on screen now (null when there is none).
    j["language"] = Language::current();
    const std::string toast =
        FeedbackToast::currentText(engine::Director::getInstance()->getRunningScene());
    j["toast"] = toast.empty() ? nlohmann::json(nullptr) : nlohmann::json(toast);
    return j.dump(2) + "\n";
}

bool write(const std::string& path, const GameLayer* layer) {
    std::string text = toJson(layer);
    std::string temporary = path + ".tmp";
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) {
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace GameDump
