#include "platform/media/FrameComposer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

void ComposeFrame(Texture& frame, float screenWidth, float screenHeight, std::span<const ComposedLayer> layers) {
    std::fill(frame.rgba.begin(), frame.rgba.end(), uint8_t{0});
    for (size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
    if (frame.width <= 0 || frame.height <= 0 || screenWidth <= 0 || screenHeight <= 0) return;
    const float toFrameX = frame.width / screenWidth;
    const float toFrameY = frame.height / screenHeight;
    std::vector<int> columns;
    for (const ComposedLayer& layer : layers) {
        const Texture* source = layer.texture;
        if (!source || source->width <= 0 || source->height <= 0 || layer.screenRect.width <= 0 || layer.screenRect.height <= 0) continue;
        const Rect shown = Intersect(layer.screenRect, layer.clip);
        // Frame rows run top down, the screen's y runs up.
        const int x0 = std::clamp(static_cast<int>(std::floor(shown.x * toFrameX)), 0, frame.width);
        const int x1 = std::clamp(static_cast<int>(std::ceil((shown.x + shown.width) * toFrameX)), 0, frame.width);
        const int y0 = std::clamp(static_cast<int>(std::floor((screenHeight - shown.y - shown.height) * toFrameY)), 0, frame.height);
        const int y1 = std::clamp(static_cast<int>(std::ceil((screenHeight - shown.y) * toFrameY)), 0, frame.height);
        if (x0 >= x1 || y0 >= y1) continue;
        const int turns = ((layer.quarterTurns % 4) + 4) % 4;
        const bool sideways = turns % 2 == 1;
        const int sourceWide = sideways ? source->height : source->width;
        const int sourceTall = sideways ? source->width : source->height;
        // u, v: 0..1 across the layer's rectangle, v from the top.
        columns.resize(static_cast<size_t>(x1 - x0));
        for (int x = x0; x < x1; ++x) {
            float u = ((x + 0.5f) / toFrameX - layer.screenRect.x) / layer.screenRect.width;
            if (layer.mirrored) u = 1.0f - u;
            u = layer.uv.x + u * layer.uv.width;
            columns[static_cast<size_t>(x - x0)] = std::clamp(static_cast<int>(u * sourceWide), 0, sourceWide - 1);
        }
        for (int y = y0; y < y1; ++y) {
            const float screenY = screenHeight - (y + 0.5f) / toFrameY;
            const float fromTop = 1.0f - (screenY - layer.screenRect.y) / layer.screenRect.height;
            const float v = 1.0f - (layer.uv.y + layer.uv.height) + fromTop * layer.uv.height;
            const int row = std::clamp(static_cast<int>(v * sourceTall), 0, sourceTall - 1);
            uint8_t* out = frame.Pixel(x0, y);
            for (int x = x0; x < x1; ++x, out += 4) {
                const int column = columns[static_cast<size_t>(x - x0)];
                int sx = column, sy = row;
                switch (turns) {
                case 1:
                    sx = source->width - 1 - row;
                    sy = column;
                    break;
                case 2:
                    sx = source->width - 1 - column;
                    sy = source->height - 1 - row;
                    break;
                case 3:
                    sx = row;
                    sy = source->height - 1 - column;
                    break;
                default: break;
                }
                const uint8_t* in = source->Pixel(sx, sy);
                const unsigned alpha = in[3];
                if (alpha == 255) {
                    std::memcpy(out, in, 3);
                } else if (alpha > 0) {
                    for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((in[c] * alpha + out[c] * (255 - alpha)) / 255);
                }
            }
        }
    }
}

}  // namespace platform
