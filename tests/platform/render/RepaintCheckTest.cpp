/*
 * Checks when RepaintCheck asks for a frame to be painted again. Each test builds a small scene,
 * lets NeedsPaint see it once, changes something and asks again, so the answer depends on what the
 * check remembers from its earlier calls. One test goes through single changes to a frame, the
 * other through changes under an opaque cover and through Invalidate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/render/RepaintCheck.h"

using namespace platform;

namespace {

// A 100 x 100 picture: a picture in a raw image, a label and a small coloured square.
struct Frame {
    DrawList scene;
    DrawList overlay;
    int width = 100;
    int height = 100;
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(2, 2);
};

// The tests reach items by index, so the order matters: 0 holds an ImageDraw, 1 the RawImageDraw
// and 2 the text, and std::get throws if the content is of another kind. The raw item shares
// frame.texture, so raising the version there changes the scene too.
Frame MakeFrame() {
    Frame frame;
    frame.scene.items.push_back(MakeColorItem({0, 0, 50, 50}, {1, 0, 0, 1}));
    DrawItem raw = MakeColorItem({50, 50, 40, 40}, {1, 1, 1, 1});
    raw.content = RawImageDraw{frame.texture};
    frame.scene.items.push_back(raw);
    frame.scene.items.push_back(MakeTextItem("Ivo", {0, 60, 100, 20}, 12, {1, 1, 1, 1}));
    return frame;
}

TEST(RepaintCheckTest, AFrameIsPaintedOnlyWhenWhatShowsChanged) {
    struct Case {
        const char* name;
        std::function<void(Frame&)> change;
        bool painted;
    };
    const Case cases[] = {
        {"nothing", [](Frame&) {}, false},
        {"an item moved", [](Frame& f) { f.scene.items[0].toWorld.tx += 1; }, true},
        {"an item faded", [](Frame& f) { f.scene.items[0].color.a = 0.5f; }, true},
        {"a new picture in the texture", [](Frame& f) { ++f.texture->version; }, true},
        {"another texture object", [](Frame& f) { std::get<RawImageDraw>(f.scene.items[1].content).texture = std::make_shared<Texture>(2, 2); }, true},
        {"a mirrored picture", [](Frame& f) { std::get<RawImageDraw>(f.scene.items[1].content).mirrored = true; }, true},
        {"a new text", [](Frame& f) { f.scene.items[2] = MakeTextItem("Ivo!", {0, 60, 100, 20}, 12, {1, 1, 1, 1}); }, true},
        {"a sprite instead of colour", [](Frame& f) { std::get<ImageDraw>(f.scene.items[0].content).sprite = "a.png"; }, true},
        {"a mask cuts an item", [](Frame& f) { f.scene.items[0].clip = Rect{0, 0, 10, 10}; }, true},
        {"an overlay toast appears", [](Frame& f) { f.overlay.items.push_back(MakeColorItem({0, 0, 10, 10}, {0, 0, 0, 1})); }, true},
        {"the picture grew", [](Frame& f) { f.width = 200; }, true},
        {"an item removed", [](Frame& f) { f.scene.items.pop_back(); }, true},
        {"a wholly transparent item appears", [](Frame& f) { f.scene.items.push_back(MakeColorItem({0, 0, 10, 10}, {1, 1, 1, 0})); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame frame = MakeFrame();
        RepaintCheck check;
        // A new check has no earlier frame to compare with, so the first call must ask for
        // painting; it also sets the frame that the next call is measured against.
        ASSERT_TRUE(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height));
        c.change(frame);
        EXPECT_EQ(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height), c.painted);
        // Once painted, the same frame again is not.
        EXPECT_FALSE(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height));
    }
}

TEST(RepaintCheckTest, WhatHidesUnderAnOpaqueCoverOrIsInvalidatedDecides) {
    Frame frame = MakeFrame();
    // Reaches from -5 to 105 on both axes, so its opaque black covers the whole 100 x 100 picture.
    frame.scene.items.push_back(MakeColorItem({-5, -5, 110, 110}, {0, 0, 0, 1}));
    RepaintCheck check;
    ASSERT_TRUE(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height));
    // Everything under the cover may change: none of it can show.
    frame.scene.items[0].color = {0, 1, 0, 1};
    ++frame.texture->version;
    EXPECT_FALSE(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height));
    // The window lost its picture.
    check.Invalidate();
    // The frame is the same as in the call before, which answered false; only Invalidate makes the
    // difference.
    EXPECT_TRUE(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height));
    // A cover one pixel short of the top hides nothing.
    frame.scene.items.back().rect = {-5, -5, 110, 104};
    EXPECT_TRUE(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height));
    // The square spans 0 to 50 and still lies wholly under the cover, which now ends at y = 99.
    // Its new colour counts all the same, because covered items are skipped only when the cover
    // fills the whole picture.
    frame.scene.items[0].color = {0, 0, 1, 1};
    EXPECT_TRUE(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height));
}

}  // namespace
