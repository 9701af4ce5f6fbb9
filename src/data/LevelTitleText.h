#pragma once

#include <string>

// The title of an experience level in the player's language: in Chinese the level table's
// own title, otherwise the text of "title.<n>", n the first level of the title's range in
// the level table, or of "title.none" outside them.
namespace LevelTitleText {

[[nodiscard]] std::string keyForLevel(int level);
[[nodiscard]] std::string forLevel(int level);

}  // namespace LevelTitleText
