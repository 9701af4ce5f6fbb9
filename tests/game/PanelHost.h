#pragma once

#include "WeaponsFixture.h"
#include "play/GameTimer.h"
#include "play/LotteryDesk.h"
#include "play/LowCoinCountdown.h"
#include "play/PropsPanel.h"
#include "play/TaskCheck.h"
#include "play/TimedLevelPanel.h"

// A play scene without its layout and set-up, with a game timer that the test ticks by hand:
// the test gives it the one panel it looks at, so that the play scene's forwarders reach
// that panel and nothing else runs.
class PanelHost : public BarePlayLayer {
public:
    static PanelHost* create() {
        auto* host = new PanelHost;
        host->engine::Layer::init();
        host->autorelease();
        host->initBareLists();
        host->_gameTimer = GameTimer::create();
        host->addChild(host->_gameTimer);
        return host;
    }

    void usePanel(PropsPanel* panel) { _props = panel; }
    void usePanel(TimedLevelPanel* panel) { _timedLevel = panel; }
    void usePanel(LowCoinCountdown* panel) { _lowCoins = panel; }
    void usePanel(TaskCheck* panel) { _tasks = panel; }
    void usePanel(LotteryDesk* panel) { _lottery = panel; }
};

// The weapons fixture's running scene, holding a panel host instead of the bare layer.
class PanelHostFixture : public WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        layer->removeFromParent();
        host = PanelHost::create();
        scene->addChild(host);
        layer = host;
        PopupManager::getInstance()->setGameLayer(host);
    }

    // Whole-second ticks of the host's game timer.
    void tick(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            host->getGameTimer()->tick(1.0f);
        }
    }

    static GameData* data() { return GameData::getInstance(); }

    PanelHost* host = nullptr;
};
