#include "data/ToUTF8.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <cstring>

#include "data/Gb2312Cells.h"
#include "engine/base/Log.h"

ToUTF8* ToUTF8::getInstance() {
    static ToUTF8 instance;
    return &instance;
}

ToUTF8::~ToUTF8() {
    if (_gb2312) {
        ucnv_close(_gb2312);
    }
    if (_utf8) {
        ucnv_close(_utf8);
    }
}

bool ToUTF8::openConverters() {
    if (_gb2312 && _utf8) {
        return true;
    }
    if (_openFailed) {
        return false;
    }
    UErrorCode error = U_ZERO_ERROR;
    _gb2312 = ucnv_open("gb2312", &error);
    if (U_SUCCESS(error)) {
        // ICU's default would put a control character in place of a byte it cannot map;
        // stopping instead lets the caller show the error text.
        ucnv_setToUCallBack(_gb2312, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    }
    if (U_SUCCESS(error)) {
        _utf8 = ucnv_open("utf-8", &error);
    }
    if (U_FAILURE(error)) {
        engine::log("ToUTF8: cannot open the GB2312 to UTF-8 converter (%s); texts show as \"%s\"",
                    u_errorName(error), kConversionErrorText);
        _openFailed = true;
        return false;
    }
    return true;
}

std::string ToUTF8::gbkToUtf8(const char* text) {
    if (!text || !*text) {
        return std::string();
    }
    if (!openConverters()) {
        return kConversionErrorText;
    }
    const size_t length = std::strlen(text);
    // ICU alone is not enough: it passes 0x80 through, maps empty cells to private
    // characters and reads GBK pairs. The code page decides, as on every platform.
    if (!Gb2312Cells::checkText(text, length, kConversionErrorText)) {
        return kConversionErrorText;
    }
    // A two-byte GB2312 character becomes at most three UTF-8 bytes and ASCII stays one
    // byte, so twice the input (and a little) always holds the result.
    std::string buffer((length + 5) * 2, '\0');
    char* out = buffer.data();
    const char* in = text;
    UErrorCode error = U_ZERO_ERROR;
    ucnv_convertEx(_utf8, _gb2312, &out, buffer.data() + buffer.size(), &in, text + length, nullptr,
                   nullptr, nullptr, nullptr, true, true, &error);
    if (U_FAILURE(error)) {
        engine::log(
            "ToUTF8::gbkToUtf8: a %zu-byte text is not GB2312 (%s after byte %zu); "
            "showing \"%s\"",
            length, u_errorName(error), static_cast<size_t>(in - text), kConversionErrorText);
        return kConversionErrorText;
    }
    buffer.resize(static_cast<size_t>(out - buffer.data()));
    return buffer;
}
