// Pause, settings, auto-fire, lock-on and the game controller: the play scene's side. The
// work is PlayControls'; the touch handlers (GameLayerFiring.cpp) report the touch that fires.
#include "engine/base/Log.h"
#include "play/GameLayer.h"
#include "play/PlayControls.h"

void GameLayer::initControls() {
    _playControls = PlayControls::create(this);
    if (!_playControls) {
        engine::log("GameLayer: no pause, settings or controller play this time");
        return;
    }
    addChild(_playControls, -1);
}

bool GameLayer::isGamePaused() const {
    return _playControls && _playControls->isPaused();
}
