/*
 * Checks how a picture is accepted or refused from its leading bytes. The helpers put together PNG
 * and JPEG starts with a chosen size and no pixel data, and CheckPictureHeader answers with a size
 * and a problem text. An empty text means accepted, and in these cases a refusal leaves the width
 * at 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/PictureHeader.h"

namespace platform {
namespace {

// The first bytes of a PNG that claims width x height (the rest need not be there).
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Highest byte first: 1080 becomes 00 00 04 38.
    for (std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

// A JPEG start with an APP0 segment and then a baseline frame header.
std::string JpegHeader(std::uint16_t width, std::uint16_t height) {
    std::string bytes("\xFF\xD8\xFF\xE0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20);
    bytes += std::string("\xFF\xC0\x00\x11\x08", 5);
    // JPEG puts the height before the width, in two bytes each: 480 becomes 01 E0.
    bytes += static_cast<char>(height >> 8);
    bytes += static_cast<char>(height & 0xFF);
    bytes += static_cast<char>(width >> 8);
    bytes += static_cast<char>(width & 0xFF);
    // The frame declares 17 bytes and holds 11, which is enough for its size to be read.
    return bytes + std::string("\x03\x01\x22\x00", 4);
}

TEST(PictureHeaderTest, TheDeclaredSizeIsReadAndLargePicturesAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
        int width;
        const char* problem;
    };
    // The limit is 4096 x 4096. 60000 x 60000 is 3.6 billion, more than a signed 32-bit number
    // holds. 1 x 9000 has few pixels and is refused as well, so a long side counts too. The
    // cut-off PNG ends two bytes into its width.
    const Case cases[] = {
        {"small PNG", PngHeader(1080, 1920), 1080, ""},
        {"small JPEG", JpegHeader(640, 480), 640, ""},
        {"PNG claiming 60000 x 60000", PngHeader(60000, 60000), 0, "it claims 60000 x 60000 pixels, above the limit of 16777216 pixels"},
        {"PNG claiming 16000 x 16000", PngHeader(16000, 16000), 0, "it claims 16000 x 16000 pixels, above the limit of 16777216 pixels"},
        {"long thin PNG", PngHeader(1, 9000), 0, "it claims 1 x 9000 pixels, above the limit of 16777216 pixels"},
        {"JPEG claiming 65535 x 65535", JpegHeader(65535, 65535), 0, "it claims 65535 x 65535 pixels, above the limit of 16777216 pixels"},
        {"zero width", PngHeader(0, 10), 0, "it declares no pixels"},
        {"cut-off PNG", PngHeader(10, 10).substr(0, 18), 0, "its PNG header is cut off or damaged"},
        {"PNG with its chunks whole", PngHeader(10, 10) + std::string("CRC!\0\0\0\x02IDATxyCRC!\0\0\0\0IENDCRC!", 30), 10, ""},
        {"PNG whose image data claims far more than the file holds", PngHeader(192, 192) + std::string("CRC!\x12\0\x08\x38IDATxy", 14), 0,
         "its PNG data is cut off or damaged"},
        {"JPEG without a frame", std::string("\xFF\xD8\xFF\xDA\x00\x08", 6), 0, "its JPEG header is cut off or damaged"},
        {"text", "<html>not a picture</html>", 0, "it is not a PNG or JPEG picture"},
        {"empty", "", 0, "it is not a PNG or JPEG picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureCheck check = CheckPictureHeader(c.bytes);
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(check.size.width, c.width);
    }
}

}  // namespace
}  // namespace platform
