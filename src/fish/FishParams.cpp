/*
 * Copies a kind's table row into the parameters; the table has no delay for death frames, so that
 * stays at its default, and swim and death share one frame count.
 */
#include "fish/FishParams.h"

#include "engine/base/Log.h"
#include "fish/FishKindTable.h"

FishParams::FishParams(int kind) {
    if (kind < 0 || kind >= kFishKindCount) {
        engine::log("FishParams: no fish kind %d; only the defaults are set", kind);
        return;
    }
    const FishKindRow& row = kFishKindTable[kind];
    _activeFrameDelay = row.frameDelay;
    _activeFrameCount = row.frames;
    _deadFrameCount = row.frames;
    _frameSpeedTime = static_cast<float>(row.frameSpeedTime);
    _coins = row.coins;
    _catchRate = static_cast<float>(row.catchRate);
    _deadPic = row.deadPic;
}
