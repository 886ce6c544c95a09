#include "platform/render/PictureHeader.h"

#include <fmt/format.h>

namespace platform {

namespace {

// The caller must make sure four bytes exist from `at` on. Each goes through unsigned char first,
// since a signed char of 0x80 or more would be sign-extended over the higher bytes.
std::uint32_t BigEndian32(std::string_view bytes, size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

std::uint16_t BigEndian16(std::string_view bytes, size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]));
}

// PNG: the signature, then the IHDR chunk with width and height.
bool ReadPng(std::string_view bytes, std::uint32_t& width, std::uint32_t& height, std::string& problem) {
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") {
        problem = "its PNG header is cut off or damaged";
        return false;
    }
    width = BigEndian32(bytes, 16);
    height = BigEndian32(bytes, 20);
    // In a whole file every chunk after the header ends inside it: a chunk that claims more
    // than the file holds (a few bytes claiming hundreds of megabytes of image data) keeps the
    // decoder reading for a long time, so it is refused here. The header alone is let through.
    constexpr size_t kChunkFrame = 12;  // length, type, then the CRC after the data
    for (size_t at = 8 + kChunkFrame + 13; at < bytes.size();) {
        if (at + 8 > bytes.size()) break;
        const std::uint64_t length = BigEndian32(bytes, at);
        if (at + kChunkFrame + length > bytes.size()) {
            problem = "its PNG data is cut off or damaged";
            return false;
        }
        at += kChunkFrame + static_cast<size_t>(length);
    }
    return true;
}

// JPEG: walk the segments to the first start-of-frame, which holds height and width.
bool ReadJpeg(std::string_view bytes, std::uint32_t& width, std::uint32_t& height, std::string& problem) {
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) break;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // no length
            at += 2;
            continue;
        }
        const std::uint16_t length = BigEndian16(bytes, at + 2);
        if (length < 2) break;
        // C4, C8 and CC lie within the range of frame markers but carry no picture size.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // The bytes read reach at + 8; the one skipped at at + 4 is the sample precision.
            if (at + 9 > bytes.size()) break;
            height = BigEndian16(bytes, at + 5);
            width = BigEndian16(bytes, at + 7);
            return true;
        }
        if (marker == 0xDA || marker == 0xD9) break;  // image data or end without a frame header
        // The length counts its own two bytes but not the marker's: from 2 with length 16, the
        // next marker is at 20.
        at += 2 + length;
    }
    problem = "its JPEG header is cut off or damaged";
    return false;
}

}  // namespace

PictureCheck CheckPictureHeader(std::string_view bytes) {
    PictureCheck check;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool read = false;
    if (bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) {
        read = ReadPng(bytes, width, height, check.problem);
    } else if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8 &&
               static_cast<unsigned char>(bytes[2]) == 0xFF) {
        read = ReadJpeg(bytes, width, height, check.problem);
    } else {
        check.problem = "it is not a PNG or JPEG picture";
    }
    if (!read) return check;
    if (width == 0 || height == 0) {
        check.problem = "it declares no pixels";
        return check;
    }
    // The product needs 64 bits. 8192 x 2048 meets the pixel limit exactly and passes, while 8192
    // x 4096 is refused although each side fits.
    if (width > static_cast<std::uint32_t>(kMaxPictureSide) || height > static_cast<std::uint32_t>(kMaxPictureSide) ||
        static_cast<std::int64_t>(width) * static_cast<std::int64_t>(height) > kMaxPicturePixels) {
        check.problem = fmt::format("it claims {} x {} pixels, above the limit of {} pixels", width, height, kMaxPicturePixels);
        return check;
    }
    check.size = {static_cast<int>(width), static_cast<int>(height)};
    return check;
}

}  // namespace platform
