#pragma once

#include <string>

namespace engine {

// The user's folder for what a program keeps between runs but nobody needs to back up, such
// as its log: $XDG_STATE_HOME/<program>/, else ~/.local/state/<program>/, by the XDG base
// directory rules (a relative $XDG_STATE_HOME is ignored, as they say).
class StateDirectory {
public:
    // The folder for `program`; "" when there is no home folder to put it in.
    [[nodiscard]] static std::string pathFor(const std::string& program);
    // Makes the folder and its missing parents, readable by the user alone. False, with
    // `error` saying why, when it cannot be made.
    [[nodiscard]] static bool create(const std::string& path, std::string& error);
};

}  // namespace engine
