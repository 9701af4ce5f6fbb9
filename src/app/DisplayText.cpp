/*
 * Picks the text to show: the converted GBK bytes in Chinese, otherwise the text table's entry for
 * the key.
 */
#include "app/DisplayText.h"

#include "app/ToUTF8.h"
#include "data/Language.h"
#include "data/TextTable.h"

namespace DisplayText {

std::string fromGbk(const char* gbkText, const std::string& key) {
    if (Language::current() == Language::CHINESE) {
        return ToUTF8::getInstance()->gbkToUtf8(gbkText);
    }
    return tr(key);
}

}  // namespace DisplayText
