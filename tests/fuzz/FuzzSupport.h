#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/Plist.h"

// What every harness shares. Each harness is one source file, so this header is included
// once per program and may define libFuzzer's entry points.

inline std::string fuzzText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input as a property list; false when it is not one.
inline bool fuzzPlist(const uint8_t* data, size_t size, engine::Plist& out) {
    return engine::Plist::parse(fuzzText(data, size), "fuzz.plist", out);
}

// A quiet log: each malformed input would otherwise write its line to stderr.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}
