/*
 * Checks that Image::loadFile refuses a picture by the size its header declares, and that an
 * ordinary one still loads. The oversized files are just a few header bytes built in memory and
 * written to a temporary directory, so they go through the normal loading path without any real
 * pixels.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "TempDir.h"

using namespace engine;

namespace {

// Gives the low `bytes` bytes of value, highest first, as PNG and JPEG store them: bigEndian(13,
// 4) is 00 00 00 0d.
std::string bigEndian(uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
    return out;
}

// The start of a PNG whose header declares width x height; no pixels follow.
std::string pngHeader(uint32_t width, uint32_t height) {
    // 13 is the length of the IHDR data: 4 + 4 + 5 bytes. The last literal holds zero bytes, so it
    // needs its explicit length.
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "IHDR" + bigEndian(width, 4) +
           bigEndian(height, 4) + std::string("\x08\x06\x00\x00\x00", 5) + bigEndian(0, 4);
}

// The start of a JPEG with an APP0 segment, then a frame header declaring width x height.
std::string jpegHeader(uint32_t width, uint32_t height) {
    // Segment lengths count their own two bytes: 2 + 5 + 9 = 16 and 2 + 1 + 2 + 2 + 10 = 17.
    // Height comes before width here, unlike in PNG, and each must fit in 16 bits.
    return std::string("\xff\xd8\xff\xe0", 4) + bigEndian(16, 2) + std::string("JFIF\0", 5) +
           std::string(9, '\0') + std::string("\xff\xc0", 2) + bigEndian(17, 2) + "\x08" +
           bigEndian(height, 2) + bigEndian(width, 2) + std::string(10, '\0');
}

// 9000 x 10 has few pixels, so one long side is enough for a refusal. The product of the
// overflowing sides wraps to 1 in 32 bits, so a pixel count kept that narrow would let it pass.
TEST(ImageTest, APictureDeclaredTooLargeIsRefusedBeforeDecoding) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        const char* declared;
    } cases[] = {
        {"huge.png", pngHeader(60000, 60000), "60000 x 60000"},
        {"wide.png", pngHeader(9000, 10), "9000 x 10"},
        {"many.png", pngHeader(8000, 8000), "8000 x 8000"},
        {"overflowing.png", pngHeader(0xffffffffu, 0xffffffffu), "4294967295 x 4294967295"},
        {"huge.jpg", jpegHeader(60000, 60000), "60000 x 60000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir.path() / c.name, c.bytes);
        Image image;
        std::string error;
        EXPECT_FALSE(image.loadFile(dir / c.name, &error));
        EXPECT_NE(error.find(c.declared), std::string::npos) << error;
        EXPECT_NE(error.find("more than"), std::string::npos) << error;
        EXPECT_TRUE(image.isEmpty());
    }
}

TEST(ImageTest, AShippedPictureStillLoads) {
    Image image;
    std::string error;
    ASSERT_TRUE(image.loadFile(std::string(TIDECATCH_TEST_DATA_DIR) + "/atlas/small.png", &error))
        << error;
    EXPECT_GT(image.getWidth(), 0);
}

}  // namespace
