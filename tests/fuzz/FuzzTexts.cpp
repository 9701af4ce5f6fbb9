// The text tables (lang/<code>/texts.txt): any bytes give a table of one-word keys without
// failing, and filling any of its texts' places never fails either.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "data/TextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> problems;
    const auto table = TextTable::parse(fuzzText(data, size), &problems);
    const std::vector<std::string> args = {"1", "{0}", "", "three"};
    for (const auto& [key, text] : table) {
        if (key.empty() || key[0] == '#' || key.find('=') != std::string::npos) {
            std::abort();
        }
        for (char c : key) {
            if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
                std::abort();
            }
        }
        (void)TextTable::substitute(text, args);
    }
    return 0;
}
