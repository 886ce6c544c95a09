#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// An RGBA8 picture in memory, rows top to bottom. Video frames, camera frames and decoded
// images land here; the renderer only reads it. Written on the main thread only.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Bumped on every change so a renderer can tell when to upload again.
    uint64_t version = 0;
    // Every pixel's alpha is 255 (video and camera pictures): a renderer may copy it instead
    // of blending it, which gives the same pixels at a fraction of the cost. Whoever writes
    // pixels with any other alpha clears it.
    bool opaque = false;

    Texture() = default;
    Texture(int w, int h) { Resize(w, h); }

    void Resize(int w, int h) {
        width = w;
        height = h;
        rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
        opaque = false;
        ++version;
    }
    void Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            rgba[i] = r;
            rgba[i + 1] = g;
            rgba[i + 2] = b;
            rgba[i + 3] = a;
        }
        opaque = a == 255;
        ++version;
    }
    uint8_t* Pixel(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* Pixel(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

}  // namespace platform
