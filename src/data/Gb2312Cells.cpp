/*
 * Decides whether bytes are GB2312 text by range checks instead of a full character table.
 * checkText() asks firstInvalidByte() for an offset, which walks the text and passes byte pairs to
 * isAssigned(); an offset equal to the length means success.
 */
#include "data/Gb2312Cells.h"

#include "engine/base/Log.h"

namespace Gb2312Cells {
namespace {

// The assigned cells of a partly filled row: trail bytes first..last.
struct CellRange {
    unsigned char row;  // the lead byte
    unsigned char first;
    unsigned char last;
};

// A row with gaps has several entries: 0xA2 has three, so 0xA2 0xE3 falls between two of them and
// is unassigned.
constexpr CellRange kSymbolRows[] = {
    {0xA1, 0xA1, 0xFE}, {0xA2, 0xB1, 0xE2}, {0xA2, 0xE5, 0xEE}, {0xA2, 0xF1, 0xFC},
    {0xA3, 0xA1, 0xFE}, {0xA4, 0xA1, 0xF3}, {0xA5, 0xA1, 0xF6}, {0xA6, 0xA1, 0xB8},
    {0xA6, 0xC1, 0xD8}, {0xA7, 0xA1, 0xC1}, {0xA7, 0xD1, 0xF1}, {0xA8, 0xA1, 0xBA},
    {0xA8, 0xC5, 0xE9}, {0xA9, 0xA4, 0xEF},
};
constexpr unsigned char kFirstHanziRow = 0xB0, kLastHanziRow = 0xF7;
constexpr unsigned char kShortHanziRow = 0xD7, kShortHanziRowLast = 0xF9;

}  // namespace

bool isAssigned(unsigned char lead, unsigned char trail) {
    if (trail < 0xA1 || trail > 0xFE) {
        return false;
    }
    if (lead >= kFirstHanziRow && lead <= kLastHanziRow) {
        // In row 0xD7 the trail byte 0xF9 is accepted and 0xFA is not; the other hanzi rows run to
        // 0xFE.
        return lead != kShortHanziRow || trail <= kShortHanziRowLast;
    }
    for (const CellRange& range : kSymbolRows) {
        if (range.row == lead && trail >= range.first && trail <= range.last) {
            return true;
        }
    }
    return false;
}

size_t firstInvalidByte(const unsigned char* text, size_t length) {
    size_t i = 0;
    while (i < length) {
        if (text[i] < 0x80) {
            // ASCII takes one byte and a character two, so a trail byte is not mistaken for a
            // lead. A lead byte at the very end fails the length test and is reported itself.
            ++i;
        } else if (i + 1 < length && isAssigned(text[i], text[i + 1])) {
            i += 2;
        } else {
            return i;
        }
    }
    return length;
}

bool checkText(const char* text, size_t length, const char* shownInstead) {
    const size_t bad = firstInvalidByte(reinterpret_cast<const unsigned char*>(text), length);
    if (bad == length) {
        return true;
    }
    // The cast through unsigned char keeps a byte such as 0xB0 from being sign-extended in the
    // log.
    engine::log(
        "ToUTF8::gbkToUtf8: a %zu-byte text is not GB2312 (byte %zu, 0x%02X%s); showing \"%s\"",
        length, bad, static_cast<unsigned>(static_cast<unsigned char>(text[bad])),
        bad + 1 == length ? ", cut off" : "", shownInstead);
    return false;
}

}  // namespace Gb2312Cells
