/*
 * Resizes a picture to fill a block of a given size without distorting it, taking the nearest
 * source pixel for each output pixel and cutting the overhang equally on both sides.
 */
#include "platform/media/PictureFile.h"

#include <algorithm>

namespace platform {

Texture CoverScaled(const Texture& picture, int width, int height) {
    Texture out(std::max(width, 0), std::max(height, 0));
    if (picture.width <= 0 || picture.height <= 0 || width <= 0 || height <= 0) return out;
    // One scale for both sides, the larger of the two, so the picture covers the block.
    const double scale = std::max(static_cast<double>(width) / picture.width, static_cast<double>(height) / picture.height);
    // Half the overhang in output pixels. A 200x100 picture into 50x50 has scale 0.5 and offsetX
    // 25, so x 0 reads column 51 and x 49 reads column 149.
    const double offsetX = (picture.width * scale - width) / 2;
    const double offsetY = (picture.height * scale - height) / 2;
    for (int y = 0; y < height; ++y) {
        const int sy = std::clamp(static_cast<int>((y + 0.5 + offsetY) / scale), 0, picture.height - 1);
        for (int x = 0; x < width; ++x) {
            const int sx = std::clamp(static_cast<int>((x + 0.5 + offsetX) / scale), 0, picture.width - 1);
            std::copy_n(picture.Pixel(sx, sy), 4, out.Pixel(x, y));
        }
    }
    return out;
}

}  // namespace platform
