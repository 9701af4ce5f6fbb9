/*
 * Reads the contact line from its config file, cutting at the first CR or LF, with a built-in line
 * as fallback.
 */
#include "data/ServiceLine.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace ServiceLine {

std::string read() {
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(kConfigFile);
    const size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos) {
        text.resize(end);
    }
    if (text.empty()) {
        engine::log("ServiceLine: %s is missing or empty; the shipped contact line is shown",
                    kConfigFile);
        return kDefaultGbk;
    }
    return text;
}

const std::string& gbkText() {
    // The static is filled on the first call; later changes to the file wait for the next run.
    static const std::string text = read();
    return text;
}

}  // namespace ServiceLine
