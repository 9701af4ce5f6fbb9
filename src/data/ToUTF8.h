#pragma once

#include <string>

struct UConverter;

// Turns the program's GB2312 display texts into the UTF-8 that the text nodes draw.
// One per process, made on first use; it opens its ICU converters on the first
// conversion and keeps them for the run.
class ToUTF8 {
public:
    static ToUTF8* getInstance();

    // The UTF-8 form of a GB2312 text; no text gives an empty one. A text that is not
    // valid GB2312 (or a machine without the converter) gives kConversionErrorText and
    // one log line, so a bad message shows as that text and never as garbage.
    std::string gbkToUtf8(const char* text);

    static constexpr const char* kConversionErrorText = "gb23122utf8 error";

private:
    ToUTF8() = default;
    ~ToUTF8();
    ToUTF8(const ToUTF8&) = delete;
    ToUTF8& operator=(const ToUTF8&) = delete;

    // Opens both converters once; false when ICU cannot (logged the first time only).
    bool openConverters();

    UConverter* _gb2312 = nullptr;  // source side; stops at the first byte it cannot map
    UConverter* _utf8 = nullptr;
    bool _openFailed = false;
};
