#pragma once

#include <cstddef>

// The code page of GB2312 (EUC-CN): which byte pairs name a character. Rows 1 to 9
// (symbols, kana, Greek, Cyrillic, pinyin, box drawing) are only partly assigned; rows 16
// to 87 (lead bytes 0xB0 to 0xF7, the hanzi) are full but for the last five cells of row 55;
// rows 10 to 15 and 88 to 94 are empty. Every converter of the game checks a text against it
// first, so that all platforms accept exactly the same texts.
namespace Gb2312Cells {

// True when lead and trail byte name an assigned character.
bool isAssigned(unsigned char lead, unsigned char trail);
// The offset of the first byte that does not start a GB2312 character (ASCII, or a lead and
// a trail byte naming an assigned cell), or `length` when the whole text is GB2312.
size_t firstInvalidByte(const unsigned char* text, size_t length);
// True when the whole text is GB2312; otherwise false, after one log line of the converter
// that names the first byte outside the code page and the text shown instead.
bool checkText(const char* text, size_t length, const char* shownInstead);

}  // namespace Gb2312Cells
