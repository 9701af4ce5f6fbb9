#pragma once

#include <string>

// A display text that the game holds in GB2312, in the player's language: for a Chinese
// player the GB2312 text through the text conversion, as it always was; for any other the
// text of `key` in the language's text table.
namespace DisplayText {

[[nodiscard]] std::string fromGbk(const char* gbkText, const std::string& key);

}  // namespace DisplayText
