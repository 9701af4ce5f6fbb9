// The GB2312 text conversion: any bytes give valid UTF-8 or the error text.
#include <cstdlib>
#include <cstring>

#include "FuzzSupport.h"
#include "data/ToUTF8.h"
#include "engine/base/Utf8.h"

namespace {

bool isUtf8(const std::string& text) {
    char32_t cp = 0;
    for (size_t i = 0, length = 0; i < text.size(); i += length) {
        if ((length = engine::utf8::decode(text, i, cp)) == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The converter takes a C string: the input up to its first zero byte.
    std::string text = fuzzText(data, size);
    std::string converted = ToUTF8::getInstance()->gbkToUtf8(text.c_str());
    if (converted != ToUTF8::kConversionErrorText && !isUtf8(converted)) {
        std::abort();
    }
    if (std::strlen(text.c_str()) == 0 && !converted.empty()) {
        std::abort();
    }
    return 0;
}
