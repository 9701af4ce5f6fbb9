// The input-script reader: any bytes give events in time order, or an error of one short
// line that names the line.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "harness/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputScript script;
    std::string error;
    if (!script.parse(fuzzText(data, size), error)) {
        // "line N: cannot read '...'" quotes at most 80 bytes, each escaped to at most 4.
        if (error.rfind("line ", 0) != 0 || error.size() > 40 + 80 * 4 ||
            error.find('\n') != std::string::npos || !script.events().empty()) {
            std::abort();
        }
        return 0;
    }
    double last = 0;
    for (const InputScript::Event& event : script.events()) {
        if (!(event.at >= last) || !std::isfinite(event.point.x) || !std::isfinite(event.point.y)) {
            std::abort();
        }
        last = event.at;
    }
    return 0;
}
