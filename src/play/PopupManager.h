#pragma once

#include <cstddef>
#include <deque>

class GameLayer;

// Game events that deserve a popup.
enum EventType {
    EVENT_LEVEL_UP = 0,
    EVENT_GIFT_FISH = 2,
    EVENT_TASK_FINISHED = 3,
};

// Turns game events into what the play scene shows, and holds them back while a big effect
// (the beam, a bomb salvo) is on screen, showing them in order once it is over.
class PopupManager {
public:
    static PopupManager* getInstance();
    // Drops the singleton (tests).
    static void destroyInstance();

    void setGameLayer(GameLayer* layer) { _gameLayer = layer; }
    GameLayer* getGameLayer() const { return _gameLayer; }
    // Shows the event now, or queues it while delay show is on.
    void showPopup(int event);
    void enableDelayShow(bool delay) { _delayShow = delay; }
    bool isDelayShow() const { return _delayShow; }
    // Clears delay show, then shows every queued event in order.
    void disableDelayAndShowAll();
    void showAll();
    void dealPopup(int event);
    void catchGiftFish();
    size_t getQueuedCount() const { return _queue.size(); }

private:
    PopupManager() = default;

    GameLayer* _gameLayer = nullptr;  // the play scene; not kept
    bool _delayShow = false;
    std::deque<int> _queue;
};
