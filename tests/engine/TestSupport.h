#pragma once

#include <string>

namespace engine::test {

// Lines in a captured log.
inline int countLines(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        lines += c == '\n';
    }
    return lines;
}

}  // namespace engine::test
