// Play-scene operations whose subsystems are still being built. Each moves to its own
// source (see GameLayer.h) with the subsystem, and this file goes when it is empty.
#include "play/GameLayer.h"

void GameLayer::countCatchForTask(Fish*) {}
