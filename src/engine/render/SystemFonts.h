#pragma once

#include <string>

namespace engine {

// The fonts of the system the game runs on, as fontconfig knows them: used for the
// characters the game's own fonts lack, so that no fixed font path is assumed. Main thread.
class SystemFonts {
public:
    // The file of the system's best outline font of `family` (a fontconfig pattern such as
    // "sans-serif" or "sans-serif:lang=zh-cn") that has every character of `characters`
    // (any, when empty); "" when there is none.
    [[nodiscard]] static std::string find(const std::u32string& characters,
                                          const std::string& family = "sans-serif");
};

}  // namespace engine
