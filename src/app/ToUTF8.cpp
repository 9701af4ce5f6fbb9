#include "app/ToUTF8.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <cstring>

#include "engine/base/Log.h"

namespace {

// The assigned cells of a GB2312 row: trail bytes first..last.
struct CellRange {
    unsigned char row;  // the lead byte
    unsigned char first;
    unsigned char last;
};

// Rows 1 to 9 (symbols, kana, Greek, Cyrillic, pinyin, box drawing) are only partly
// assigned; rows 16 to 87 (0xB0 to 0xF7, the hanzi) are full but for the last five cells
// of row 55. Rows 10 to 15 and 88 to 94 are empty.
constexpr CellRange kSymbolRows[] = {
    {0xA1, 0xA1, 0xFE}, {0xA2, 0xB1, 0xE2}, {0xA2, 0xE5, 0xEE}, {0xA2, 0xF1, 0xFC},
    {0xA3, 0xA1, 0xFE}, {0xA4, 0xA1, 0xF3}, {0xA5, 0xA1, 0xF6}, {0xA6, 0xA1, 0xB8},
    {0xA6, 0xC1, 0xD8}, {0xA7, 0xA1, 0xC1}, {0xA7, 0xD1, 0xF1}, {0xA8, 0xA1, 0xBA},
    {0xA8, 0xC5, 0xE9}, {0xA9, 0xA4, 0xEF},
};
constexpr unsigned char kFirstHanziRow = 0xB0, kLastHanziRow = 0xF7;
constexpr unsigned char kShortHanziRow = 0xD7, kShortHanziRowLast = 0xF9;

bool isAssignedCell(unsigned char lead, unsigned char trail) {
    if (trail < 0xA1 || trail > 0xFE) {
        return false;
    }
    if (lead >= kFirstHanziRow && lead <= kLastHanziRow) {
        return lead != kShortHanziRow || trail <= kShortHanziRowLast;
    }
    for (const CellRange& range : kSymbolRows) {
        if (range.row == lead && trail >= range.first && trail <= range.last) {
            return true;
        }
    }
    return false;
}

// The offset of the first byte that does not start a GB2312 character (ASCII, or a lead
// and a trail byte naming an assigned cell), or `length` when the whole text is GB2312.
// ICU's converter alone is not enough: it passes 0x80 through, maps empty cells to private
// characters and reads GBK pairs.
size_t firstNonGb2312Byte(const unsigned char* text, size_t length) {
    size_t i = 0;
    while (i < length) {
        if (text[i] < 0x80) {
            ++i;
        } else if (i + 1 < length && isAssignedCell(text[i], text[i + 1])) {
            i += 2;
        } else {
            return i;
        }
    }
    return length;
}

}  // namespace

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
                    u_errorName(error), CONVERSION_ERROR_TEXT);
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
        return CONVERSION_ERROR_TEXT;
    }
    const size_t length = std::strlen(text);
    const size_t bad = firstNonGb2312Byte(reinterpret_cast<const unsigned char*>(text), length);
    if (bad < length) {
        engine::log(
            "ToUTF8::gbkToUtf8: a %zu-byte text is not GB2312 (byte %zu, 0x%02X%s); showing \"%s\"",
            length, bad, static_cast<unsigned>(static_cast<unsigned char>(text[bad])),
            bad + 1 == length ? ", cut off" : "", CONVERSION_ERROR_TEXT);
        return CONVERSION_ERROR_TEXT;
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
            length, u_errorName(error), static_cast<size_t>(in - text), CONVERSION_ERROR_TEXT);
        return CONVERSION_ERROR_TEXT;
    }
    buffer.resize(static_cast<size_t>(out - buffer.data()));
    return buffer;
}
