#pragma once

#include "engine/core/Touch.h"
#include "fish/Fish.h"
#include "play/GameLayer.h"

// One shot at a fish of the sea (the n-th, round the list), or across the sea if it is empty:
// the scripted shooter of the gameplay benchmarks.
inline void shootAtTheSea(GameLayer* layer, int n) {
    engine::Vec2 at(120 + (n * 97) % 720, 200 + (n * 53) % 260);
    GameLayer::FishList* fishes = layer->getFishes();
    if (fishes && !fishes->empty()) {
        at = fishes->at(static_cast<size_t>(n) % fishes->size())->getPosition();
    }
    engine::Touch* touch = engine::Touch::create(0, at);
    if (layer->onTouchBegan(touch)) {
        layer->onTouchEnded(touch);
    }
}
