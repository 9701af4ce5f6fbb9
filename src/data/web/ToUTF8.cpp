// The web's GB2312 conversion: the browser's own decoder (TextDecoder), after the same check
// of the code page as on the desktop, so that a page accepts and refuses the same texts as
// the desktop program and no ICU has to be downloaded with the page.
#include "data/ToUTF8.h"

#include <emscripten.h>

#include <cstring>

#include "data/Gb2312Cells.h"
#include "engine/base/Log.h"

namespace {

constexpr int kNoDecoder = -2;
constexpr int kRefused = -1;

// The three cells where the browser's decoder (the Encoding Standard's GBK) and the
// desktop's ICU name different characters; the desktop's are kept, so that a text reads the
// same everywhere. No other GB2312 cell gives the browser's characters here.
struct Difference {
    const char* cell;     // the GB2312 bytes, for the reader
    const char* browser;  // UTF-8 of the browser's character
    const char* desktop;  // UTF-8 of ICU's
};
constexpr Difference kDifferences[] = {
    {"\xA1\xA4", "\xC2\xB7", "\xE3\x83\xBB"},      // U+00B7 -> U+30FB, middle dot
    {"\xA1\xAA", "\xE2\x80\x94", "\xE2\x80\x95"},  // U+2014 -> U+2015, dash
    {"\xA3\xA7", "\xEF\xBC\x87", "\xC2\xB4"},      // U+FF07 -> U+00B4, apostrophe
};

std::string withDesktopCharacters(const std::string& decoded) {
    std::string out;
    out.reserve(decoded.size());
    for (size_t i = 0; i < decoded.size();) {
        bool replaced = false;
        for (const Difference& d : kDifferences) {
            size_t n = std::strlen(d.browser);
            if (decoded.compare(i, n, d.browser) == 0) {
                out += d.desktop;
                i += n;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += decoded[i++];
        }
    }
    return out;
}

// UTF-8 bytes written to `out` (never more than `capacity` with the terminator), kRefused
// when the decoder found a byte it cannot map, kNoDecoder when the browser has none.
// clang-format off
EM_JS(int, tidecatch_decode_gb2312, (const char* bytes, int length, char* out, int capacity), {
    if (!Module.tidecatchGb2312) {
        try {
            Module.tidecatchGb2312 = new TextDecoder('gb2312', {fatal: true});
        } catch (e) {
            return -2;
        }
    }
    var text;
    try {
        text = Module.tidecatchGb2312.decode(HEAPU8.subarray(bytes, bytes + length));
    } catch (e) {
        return -1;
    }
    return stringToUTF8(text, out, capacity);
});
// clang-format on

}  // namespace

ToUTF8* ToUTF8::getInstance() {
    static ToUTF8 instance;
    return &instance;
}

ToUTF8::~ToUTF8() = default;

std::string ToUTF8::gbkToUtf8(const char* text) {
    if (!text || !*text) {
        return std::string();
    }
    if (_openFailed) {
        return kConversionErrorText;
    }
    const size_t length = std::strlen(text);
    if (!Gb2312Cells::checkText(text, length, kConversionErrorText)) {
        return kConversionErrorText;
    }
    // A two-byte GB2312 character becomes at most three UTF-8 bytes and ASCII stays one
    // byte, so twice the input (and a little) always holds the result.
    std::string buffer((length + 5) * 2, '\0');
    int written = tidecatch_decode_gb2312(text, static_cast<int>(length), buffer.data(),
                                          static_cast<int>(buffer.size()));
    if (written == kNoDecoder) {
        engine::log(
            "ToUTF8: this browser has no GB2312 decoder (TextDecoder); texts show as \"%s\"",
            kConversionErrorText);
        _openFailed = true;
        return kConversionErrorText;
    }
    if (written == kRefused || written < 0) {
        engine::log(
            "ToUTF8::gbkToUtf8: a %zu-byte text is not GB2312 (the browser's decoder "
            "refused it); showing \"%s\"",
            length, kConversionErrorText);
        return kConversionErrorText;
    }
    buffer.resize(static_cast<size_t>(written));
    return withDesktopCharacters(buffer);
}
