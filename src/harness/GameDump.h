#pragma once

#include <string>

class GameLayer;

// A JSON snapshot of the game for testers (--dump): the player record and what is on the
// sea. Keys of subsystems that are not in the game yet read zero or false.
namespace GameDump {

std::string toJson(const GameLayer* layer);
// Writes the snapshot through a temporary file and a rename, so a reader never sees half.
bool write(const std::string& path, const GameLayer* layer);

}  // namespace GameDump
