// The GB2312 text conversion: any bytes give valid UTF-8 or the error text.
#include <cstdlib>
#include <cstring>

#include "FuzzSupport.h"
#include "app/ToUTF8.h"

namespace {

bool isUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const size_t more = lead < 0x80             ? 0
                            : (lead & 0xe0) == 0xc0 ? 1
                            : (lead & 0xf0) == 0xe0 ? 2
                            : (lead & 0xf8) == 0xf0 ? 3
                                                    : 4;
        if (more == 4 || i + more >= text.size() + (more == 0 ? 1 : 0)) {
            return false;
        }
        for (size_t end = i + more; i < end;) {
            if ((static_cast<unsigned char>(text[++i]) & 0xc0) != 0x80) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The converter takes a C string: the input up to its first zero byte.
    std::string text = fuzzText(data, size);
    std::string converted = ToUTF8::getInstance()->gbkToUtf8(text.c_str());
    if (converted != ToUTF8::CONVERSION_ERROR_TEXT && !isUtf8(converted)) {
        std::abort();
    }
    if (std::strlen(text.c_str()) == 0 && !converted.empty()) {
        std::abort();
    }
    return 0;
}
