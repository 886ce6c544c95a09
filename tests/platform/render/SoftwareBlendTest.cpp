/*
 * Compares the software blend, copy and fill routines with SDL's own results, byte for byte. A
 * test draws the same thing twice onto equal patterned backgrounds, once by the reference path and
 * once by the routine, and then compares the memory. For cut drawing the reference is the
 * routine's own uncut result inside the box and the bare background outside it. The routines
 * return false for pixel formats they do not handle, so the tests assert success before they
 * compare anything.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <memory>

#include "platform/render/software/SoftwareBlend.h"

using namespace platform;

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The returned pointer owns the surface and frees it with SDL_FreeSurface. The deleter is a plain
// function pointer, so it has to be passed in whenever a Surface is built.
Surface Make(int width, int height, Uint32 format) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format), &SDL_FreeSurface);
}

// Every texel differs from its neighbours and the alphas run through clear, partial and
// opaque values, so a sampling shift or a rounding difference shows.
Surface Picture() {
    Surface picture = Make(13, 9, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            // The partial alphas run from 11 at (0, 2) to 240 at (12, 7), so they never reach
            // clear or opaque by accident. Along the top row the values start 255, 0, 35, 52, 255.
            const Uint32 a = (x + y) % 4 == 0 ? 255u : (x + y) % 4 == 1 ? 0u : static_cast<Uint32>(x * 17 + y * 5 + 1);
            // Red reaches 12 * 19 = 228 and green 8 * 27 = 216. Both must stay below 256, as must
            // blue through its remainder, or the shifts below would spill into the next channel.
            const Uint32 r = static_cast<Uint32>(x * 19), g = static_cast<Uint32>(y * 27),
                         b = static_cast<Uint32>((x * 7 + y * 11) * 5 % 256);
            // The pitch is in bytes, so the row is found on a byte pointer before the cast to
            // 32-bit pixels.
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch)[x] = a << 24 | r << 16 | g << 8 | b;
        }
    return picture;
}

// A target with a different colour and alpha under every pixel.
Surface Background(int width, int height) {
    // RGBA32 puts red, green, blue and alpha in that byte order in memory on any platform, which
    // is what lets the loop write p[0] to p[3] directly.
    Surface target = Make(width, height, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Uint8* p = static_cast<Uint8*>(target->pixels) + y * target->pitch + x * 4;
            // The casts wrap at 256, for example 29 * 9 = 261 becomes 5. That does no harm, as the
            // pattern only has to vary and come out the same for equal sizes.
            p[0] = static_cast<Uint8>(x * 9);
            p[1] = static_cast<Uint8>(200 - y * 5);
            p[2] = static_cast<Uint8>(x * y);
            p[3] = static_cast<Uint8>(128 + x + y);
        }
    return target;
}

// The renderer's copy of a scaled or tinted picture gives SDL's own pixels, byte for byte.
TEST(SoftwareBlendTest, GivesThePixelsOfSdlsBlender) {
    struct Case {
        const char* name;
        SDL_Rect source, target;
        SDL_Color tint;
    };
    const Case cases[] = {
        {"up by an odd ratio", {0, 0, 13, 9}, {3, 2, 31, 23}, {255, 255, 255, 255}},
        {"down", {0, 0, 13, 9}, {5, 4, 7, 4}, {255, 255, 255, 255}},
        {"a part, stretched one way", {2, 1, 9, 6}, {0, 0, 40, 6}, {255, 255, 255, 255}},
        {"tinted at its own size", {0, 0, 13, 9}, {10, 10, 13, 9}, {200, 90, 30, 255}},
        {"faded and scaled", {0, 0, 13, 9}, {1, 1, 38, 28}, {255, 255, 255, 120}},
        {"tinted and faded", {0, 0, 13, 9}, {4, 0, 17, 29}, {10, 250, 128, 77}},
    };
    const Surface picture = Picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface expected = Background(40, 30);
        Surface actual = Background(40, 30);
        // Blend mode, colour and alpha are kept on the source surface, which all cases share, so
        // each case has to set them again.
        SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(picture.get(), c.tint.r, c.tint.g, c.tint.b);
        SDL_SetSurfaceAlphaMod(picture.get(), c.tint.a);
        // SDL_BlitScaled writes the clipped rectangle back through its target argument, so it gets
        // copies and the case stays as it was for the second drawing.
        SDL_Rect source = c.source, target = c.target;
        ASSERT_EQ(SDL_BlitScaled(picture.get(), &source, expected.get(), &target), 0) << SDL_GetError();
        ASSERT_TRUE(BlendScaledNearest(*picture, c.source, *actual, c.target, c.tint));
        // Takes in all 30 rows, 160 * 30 = 4800 bytes, so a pixel written outside the target
        // rectangle fails the test too.
        EXPECT_EQ(std::memcmp(expected->pixels, actual->pixels, static_cast<size_t>(expected->pitch) * 30), 0);
    }
}

// An opaque picture's copy gives the pixels of SDL's plain stretch, scaled up, down and at
// its own size, whole or a part of it.
TEST(SoftwareBlendTest, CopyGivesThePixelsOfSdlsStretch) {
    // Each pair is the source rectangle, then the target rectangle.
    const SDL_Rect cases[][2] = {
        {{0, 0, 13, 9}, {3, 2, 31, 23}},
        {{0, 0, 13, 9}, {5, 4, 7, 4}},
        {{2, 1, 9, 6}, {0, 0, 40, 6}},
        {{1, 2, 11, 7}, {20, 20, 11, 7}},
    };
    Texture picture(13, 9);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 19);
            p[1] = static_cast<uint8_t>(y * 27);
            p[2] = static_cast<uint8_t>((x * 7 + y * 11) * 5);
            p[3] = 255;
        }
    // This surface borrows the texture's pixels without copying or owning them. The texture is
    // declared first and so outlives it.
    Surface source(SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height, 32, picture.width * 4,
                                                      SDL_PIXELFORMAT_RGBA32),
                   &SDL_FreeSurface);
    // A surface with an alpha channel starts in blend mode; turning that off makes SDL stretch the
    // four bytes as they are.
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[1].w << " x " << c[1].h);
        Surface expected = Background(40, 30);
        Surface actual = Background(40, 30);
        SDL_Rect from = c[0], to = c[1];
        ASSERT_EQ(SDL_BlitScaled(source.get(), &from, expected.get(), &to), 0) << SDL_GetError();
        ASSERT_TRUE(CopyScaledNearest(picture, c[0], *actual, c[1]));
        EXPECT_EQ(std::memcmp(expected->pixels, actual->pixels, static_cast<size_t>(expected->pitch) * 30), 0);
    }
}

// A copy cut by a mask box is the whole copy inside the box, sampled as the whole, and leaves
// everything outside the box alone; the same holds mirrored.
TEST(SoftwareBlendTest, ACutCopyIsTheWholeCopyInsideTheBox) {
    Texture picture(13, 9);
    // No two of the 117 texels are alike: the bytes repeat after 251, and a whole texel only after
    // 251 * 4 = 1004 bytes, more than the 468 here. A shift in sampling therefore shows.
    for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * 7 % 251);
    const SDL_Rect whole{-6, 3, 37, 22}, box{2, 5, 17, 30};
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        Surface uncut = Background(60, 40);
        Surface cut = Background(60, 40);
        const Surface background = Background(60, 40);
        // The whole copy, drawn where it fits (the target is wide enough once moved right).
        const SDL_Rect shifted{whole.x + 10, whole.y, whole.w, whole.h};
        ASSERT_TRUE(CopyScaledNearest(picture, {0, 0, 13, 9}, *uncut, shifted, mirrored));
        // The box moves by the same 10 columns as the picture, so the cut stays at the same place
        // within it. The drawn area becomes columns 12 to 28 and rows 5 to 24.
        const SDL_Rect shiftedBox{box.x + 10, box.y, box.w, box.h};
        SDL_Rect drawnBox{};
        ASSERT_TRUE(SDL_IntersectRect(&shifted, &shiftedBox, &drawnBox));
        ASSERT_TRUE(CopyScaledNearest(picture, {0, 0, 13, 9}, *cut, shifted, mirrored, &shiftedBox));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                const SDL_Point point{x, y};
                const bool inside = SDL_PointInRect(&point, &drawnBox);
                const Uint8* got = static_cast<Uint8*>(cut->pixels) + y * cut->pitch + x * 4;
                // All three surfaces have the same size and format, so one pitch serves for each
                // of them.
                const Uint8* want = static_cast<Uint8*>((inside ? uncut : background)->pixels) + y * cut->pitch + x * 4;
                ASSERT_EQ(std::memcmp(got, want, 4), 0) << "at " << x << ", " << y;
            }
    }
}

// A blend cut by a box is the whole blend inside the box, sampled as the whole, scaled up,
// down and tinted, and leaves everything outside the box alone.
TEST(SoftwareBlendTest, ACutBlendIsTheWholeBlendInsideTheBox) {
    struct Case {
        const char* name;
        SDL_Rect target, box;
        SDL_Color tint;
    };
    // In the second case the 9 x 6 target at (10, 8) meets its box in 7 x 5 pixels from (12, 9).
    // In the third the target starts left of and above the surface, so sampling must count from
    // its true corner and not from the first visible pixel.
    const Case cases[] = {
        {"up, cut on every side", {3, 2, 41, 31}, {7, 5, 19, 13}, {255, 255, 255, 255}},
        {"down, cut at the left and top", {10, 8, 9, 6}, {12, 9, 40, 40}, {255, 255, 255, 255}},
        {"tinted, reaching past the target", {-9, -4, 50, 30}, {0, 0, 21, 17}, {200, 90, 30, 150}},
    };
    const Surface picture = Picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole blend, drawn where it fits in a larger target 20 pixels further on, is the reference.
        Surface uncut = Background(120, 100), cut = Background(80, 60);
        const Surface background = Background(80, 60);
        // Without this the blit below would blend the background's partial alphas into the larger
        // surface, and the two drawings would start from different pixels.
        SDL_SetSurfaceBlendMode(background.get(), SDL_BLENDMODE_NONE);
        SDL_Rect at{20, 20, 80, 60};
        ASSERT_EQ(SDL_BlitSurface(background.get(), nullptr, uncut.get(), &at), 0);
        // The shift of 20 brings even the target at (-9, -4) wholly inside, to (11, 16), so the
        // reference needs no clipping.
        const SDL_Rect shifted{c.target.x + 20, c.target.y + 20, c.target.w, c.target.h};
        ASSERT_TRUE(BlendScaledNearest(*picture, {0, 0, 13, 9}, *uncut, shifted, c.tint));
        ASSERT_TRUE(BlendScaledNearest(*picture, {0, 0, 13, 9}, *cut, c.target, c.tint, &c.box));
        SDL_Rect drawn{};
        ASSERT_TRUE(SDL_IntersectRect(&c.target, &c.box, &drawn));
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                const SDL_Point point{x, y};
                const Uint8* got = static_cast<Uint8*>(cut->pixels) + y * cut->pitch + x * 4;
                // Inside the box the reference pixel lies 20 columns and 20 rows further on;
                // outside it the untouched background is what must remain.
                const Uint8* want = SDL_PointInRect(&point, &drawn)
                                        ? static_cast<Uint8*>(uncut->pixels) + (y + 20) * uncut->pitch + (x + 20) * 4
                                        : static_cast<Uint8*>(background->pixels) + y * background->pitch + x * 4;
                ASSERT_EQ(std::memcmp(got, want, 4), 0) << "at " << x << ", " << y;
            }
    }
}

// The blended fill gives the pixels of the software renderer's own blended rectangle.
TEST(SoftwareBlendTest, FillGivesThePixelsOfTheRenderersBlendedRectangle) {
    // The alphas include both ends, 1, 254 and 255, where a different rounding would be easiest to
    // miss by eye.
    const SDL_Color colours[] = {{255, 255, 255, 255}, {0, 0, 0, 71}, {200, 90, 30, 128}, {10, 250, 128, 1}, {77, 66, 55, 254}};
    for (const SDL_Color& colour : colours) {
        SCOPED_TRACE(testing::Message() << int(colour.r) << " " << int(colour.g) << " " << int(colour.b) << " " << int(colour.a));
        Surface expected = Background(40, 30);
        Surface actual = Background(40, 30);
        // Draws straight into the expected surface without owning it, so the renderer is destroyed
        // here while the surface is still alive.
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected.get());
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
        const SDL_Rect rect{3, 4, 30, 20};
        SDL_RenderFillRect(renderer, &rect);
        // SDL may queue drawing commands; presenting carries them out, so the pixels are complete
        // before they are compared.
        SDL_RenderPresent(renderer);
        SDL_DestroyRenderer(renderer);
        ASSERT_TRUE(BlendFill(*actual, rect, colour));
        EXPECT_EQ(std::memcmp(expected->pixels, actual->pixels, static_cast<size_t>(expected->pitch) * 30), 0);
    }
}

// The rectangles fit their surfaces, which leaves the format as the ground for each refusal. The
// first call has a source format that is not taken, the other three a target format.
TEST(SoftwareBlendTest, OtherPixelFormatsAreLeftToSdl) {
    Surface bgra = Make(4, 4, SDL_PIXELFORMAT_BGRA8888);
    Surface target = Background(8, 8);
    Surface argbTarget = Make(8, 8, SDL_PIXELFORMAT_ARGB8888);
    const Surface picture = Picture();
    EXPECT_FALSE(BlendScaledNearest(*bgra, {0, 0, 4, 4}, *target, {0, 0, 8, 8}, {255, 255, 255, 255}));
    EXPECT_FALSE(BlendScaledNearest(*picture, {0, 0, 4, 4}, *argbTarget, {0, 0, 8, 8}, {255, 255, 255, 255}));
    EXPECT_FALSE(BlendFill(*argbTarget, {0, 0, 8, 8}, {255, 255, 255, 255}));
    EXPECT_FALSE(CopyScaledNearest(Texture(4, 4), {0, 0, 4, 4}, *argbTarget, {0, 0, 8, 8}));
}

}  // namespace
