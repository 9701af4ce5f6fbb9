/*
 * Keeps one process-wide PropManager, made by the first getInstance(); after destroyInstance() the
 * next call makes a new one.
 */
#include "weapons/PropManager.h"

namespace {
PropManager* g_props = nullptr;
}

PropManager* PropManager::getInstance() {
    if (!g_props) {
        g_props = new PropManager;
    }
    return g_props;
}

void PropManager::destroyInstance() {
    delete g_props;
    g_props = nullptr;
}

void PropManager::forgetBait(const PropBait* bait) {
    if (g_props && g_props->currentBait == bait) {
        g_props->currentBait = nullptr;
    }
}
