/*
 * Paints a stack of textures into one RGBA frame on the CPU. ComposeFrame lays down opaque black,
 * works out the scale from screen units to frame pixels and hands each drawable layer to
 * DrawLayer. That walks the frame pixels the layer covers and looks up the source pixel under
 * each, so scaling, mirroring, turning and cropping need no intermediate picture.
 */
#include "platform/media/FrameComposer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

namespace {

// What maps the screen onto the frame: frame pixels per screen unit, and the screen's height
// (frame rows run top down, the screen's y runs up).
struct FrameScale {
    float toFrameX = 1;
    float toFrameY = 1;
    float screenHeight = 0;
};

// The frame pixels a layer covers, [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// Floor and ceil round outward, so a pixel the layer only touches counts as covered. The y axis
// flips here: with a screen 100 high and a frame of 50 rows, a rectangle at y 10 with height 20
// runs from row (100 - 10 - 20) * 0.5 = 35 up to, but not including, (100 - 10) * 0.5 = 45.
PixelBox CoveredPixels(const Texture& frame, const FrameScale& scale, const Rect& shown) {
    PixelBox box;
    box.x0 = std::clamp(static_cast<int>(std::floor(shown.x * scale.toFrameX)), 0, frame.width);
    box.x1 = std::clamp(static_cast<int>(std::ceil((shown.x + shown.width) * scale.toFrameX)), 0, frame.width);
    box.y0 = std::clamp(static_cast<int>(std::floor((scale.screenHeight - shown.y - shown.height) * scale.toFrameY)), 0, frame.height);
    box.y1 = std::clamp(static_cast<int>(std::ceil((scale.screenHeight - shown.y) * scale.toFrameY)), 0, frame.height);
    return box;
}

// The source pixel under a sampled column and row of the turned picture.
std::pair<int, int> TurnedPixel(const Texture& source, int turns, int column, int row) {
    switch (turns) {
    // A 4 x 2 source turned once is 2 wide and 4 tall: its top left (0, 0) reads source (3, 0),
    // the old top right, and its bottom right (1, 3) reads (0, 1).
    case 1: return {source.width - 1 - row, column};
    case 2: return {source.width - 1 - column, source.height - 1 - row};
    case 3: return {row, source.height - 1 - column};
    default: return {column, row};
    }
}

void BlendOver(uint8_t* out, const uint8_t* in) {
    const unsigned alpha = in[3];
    if (alpha == 255) {
        std::memcpy(out, in, 3);
    } else if (alpha > 0) {
        // 200 over 100 at alpha 128 gives (25600 + 12700) / 255 = 150, rounded down. The frame's
        // own alpha byte is not written, so it keeps the 255 from ComposeFrame.
        for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((in[c] * alpha + out[c] * (255 - alpha)) / 255);
    }
}

// columns: scratch kept across layers, the source column of each frame column covered.
void DrawLayer(Texture& frame, const FrameScale& scale, const ComposedLayer& layer, std::vector<int>& columns) {
    const Texture& source = *layer.texture;
    const PixelBox box = CoveredPixels(frame, scale, Intersect(layer.screenRect, layer.clip));
    if (box.Empty()) return;
    const int turns = ((layer.quarterTurns % 4) + 4) % 4;
    const bool sideways = turns % 2 == 1;
    const int sourceWide = sideways ? source.height : source.width;
    const int sourceTall = sideways ? source.width : source.height;
    // u, v: 0..1 across the layer's rectangle, v from the top.
    columns.resize(static_cast<size_t>(box.x1 - box.x0));
    for (int x = box.x0; x < box.x1; ++x) {
        // Measured from the full rectangle, not the clipped box, so clipping cuts the picture
        // instead of squeezing it. The added half samples at the pixel's centre.
        float u = ((static_cast<float>(x) + 0.5f) / scale.toFrameX - layer.screenRect.x) / layer.screenRect.width;
        if (layer.mirrored) u = 1.0f - u;
        u = layer.uv.x + u * layer.uv.width;
        columns[static_cast<size_t>(x - box.x0)] = std::clamp(static_cast<int>(u * static_cast<float>(sourceWide)), 0, sourceWide - 1);
    }
    for (int y = box.y0; y < box.y1; ++y) {
        const float screenY = scale.screenHeight - (static_cast<float>(y) + 0.5f) / scale.toFrameY;
        const float fromTop = 1.0f - (screenY - layer.screenRect.y) / layer.screenRect.height;
        // uv counts from the bottom and v from the top: a uv y of 0.5 with height 0.5 gives v from
        // 0 to 0.5, the upper half.
        const float v = 1.0f - (layer.uv.y + layer.uv.height) + fromTop * layer.uv.height;
        const int row = std::clamp(static_cast<int>(v * static_cast<float>(sourceTall)), 0, sourceTall - 1);
        uint8_t* out = frame.Pixel(box.x0, y);
        for (int x = box.x0; x < box.x1; ++x, out += 4) {
            const auto [sx, sy] = TurnedPixel(source, turns, columns[static_cast<size_t>(x - box.x0)], row);
            BlendOver(out, source.Pixel(sx, sy));
        }
    }
}

}  // namespace

void ComposeFrame(Texture& frame, float screenWidth, float screenHeight, std::span<const ComposedLayer> layers) {
    std::fill(frame.rgba.begin(), frame.rgba.end(), uint8_t{0});
    for (size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
    if (frame.width <= 0 || frame.height <= 0 || screenWidth <= 0 || screenHeight <= 0) return;
    const FrameScale scale{static_cast<float>(frame.width) / screenWidth, static_cast<float>(frame.height) / screenHeight, screenHeight};
    std::vector<int> columns;
    for (const ComposedLayer& layer : layers) {
        const Texture* source = layer.texture;
        // DrawLayer divides by the rectangle's size and clamps to the source size minus one, so
        // zero sizes must stop here.
        if (!source || source->width <= 0 || source->height <= 0 || layer.screenRect.width <= 0 || layer.screenRect.height <= 0) continue;
        DrawLayer(frame, scale, layer, columns);
    }
}

}  // namespace platform
