/*
 * Picks by the current language between converting the given GBK bytes and looking up the key with
 * tr().
 */
#include "data/DisplayText.h"

#include "data/Language.h"
#include "data/TextTable.h"
#include "data/ToUTF8.h"

namespace DisplayText {

std::string fromGbk(const char* gbkText, const std::string& key) {
    if (Language::current() == Language::kChinese) {
        return ToUTF8::getInstance()->gbkToUtf8(gbkText);
    }
    return tr(key);
}

}  // namespace DisplayText
