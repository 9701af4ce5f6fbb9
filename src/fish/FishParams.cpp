#include "fish/FishParams.h"

#include "engine/base/Log.h"
#include "fish/FishKindTable.h"

FishParams::FishParams(int kind) {
    if (kind < 0 || kind >= FISH_KIND_COUNT) {
        engine::log("FishParams: no fish kind %d; only the defaults are set", kind);
        return;
    }
    const FishKindRow& row = FISH_KIND_TABLE[kind];
    _activeFrameDelay = row.frameDelay;
    _activeFrameCount = row.frames;
    _deadFrameCount = row.frames;
    _frameSpeedTime = static_cast<float>(row.frameSpeedTime);
    _coins = row.coins;
    _catchRate = static_cast<float>(row.catchRate);
    _deadPic = row.deadPic;
}
