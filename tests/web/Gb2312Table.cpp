// Prints the desktop's GB2312 conversion of every two-byte sequence with a high lead byte,
// and of a few whole texts, as JSON: {"cases": [[bytes as hex, result as hex or null], ...]}
// (null for the error text). The browser test holds the page's conversion against it.
#include <cstdio>
#include <string>
#include <vector>

#include "data/ToUTF8.h"
#include "engine/base/Log.h"

namespace {

std::string hex(const std::string& bytes) {
    std::string out;
    char two[3];
    for (unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%02x", c);
        out += two;
    }
    return out;
}

}  // namespace

int main() {
    engine::setLogToStderr(false);
    std::vector<std::string> inputs;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0x30; trail <= 0xFF; ++trail) {
            inputs.push_back(std::string{static_cast<char>(lead), static_cast<char>(trail)});
        }
    }
    // "兑换失败，余额不足", plain ASCII, a cut-off character, a four-byte GB18030 sequence.
    inputs.push_back("\xb6\xd2\xbb\xbb\xca\xa7\xb0\xdc\xa3\xac\xd3\xe0\xb6\xee\xb2\xbb\xd7\xe3");
    inputs.push_back("Coins: 40");
    inputs.push_back("ok\xb6");
    inputs.push_back("\x81\x30\x81\x30");
    ToUTF8* converter = ToUTF8::getInstance();
    std::printf("{\"cases\": [\n");
    for (size_t i = 0; i < inputs.size(); ++i) {
        std::string result = converter->gbkToUtf8(inputs[i].c_str());
        std::string shown =
            result == ToUTF8::kConversionErrorText ? "null" : "\"" + hex(result) + "\"";
        std::printf("  [\"%s\", %s]%s\n", hex(inputs[i]).c_str(), shown.c_str(),
                    i + 1 < inputs.size() ? "," : "");
    }
    std::printf("]}\n");
    return 0;
}
