#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Pictures the renderer decodes: at most this many pixels a side and in all. The pack's
// largest picture is far below; a phone screen is 1080 x 1920.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr std::int64_t kMaxPicturePixels = 4096LL * 4096LL;
// A picture file larger than this is refused before it is read.
inline constexpr std::uint64_t kMaxPictureFileBytes = 32u << 20;

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size a PNG or JPEG file declares in its header, read without decoding the picture,
// so that a tiny file claiming 60000 x 60000 pixels costs nothing. Empty `problem` when
// the picture may be decoded; otherwise why not (not PNG or JPEG, cut-off header, too large).
struct PictureCheck {
    PictureSize size;
    std::string problem;
};
PictureCheck CheckPictureHeader(std::string_view bytes);

}  // namespace platform
