#pragma once

#include <map>
#include <string>

// The game's way to the analytics client: each operation forwards to it. No state of its
// own.
class DataStatistics {
public:
    // At start-up: registers the client's per-frame hook with the engine's scheduler, then
    // starts the client with the analytics key and channel of the platform bridge.
    static void umengInit();
    // An event with text attributes.
    static void umengEvent(const std::string& name,
                           const std::map<std::string, std::string>& attributes = {});
    static void umengEnterBackGround();
    static void umengEnterForeground();
    // The program is closing: the end of the run is recorded and everything written.
    static void umengEnd();
};
