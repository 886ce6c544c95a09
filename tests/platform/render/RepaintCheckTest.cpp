/*
 * Feeds hand-built draw lists to RepaintCheck and checks when it asks for a new paint and which
 * pixel boxes it marks. In the table tests a fresh checker gets a baseline frame with its first
 * call, one thing is changed, and the second call must answer for that change alone. The checker
 * remembers the frame it was last asked about, so the order of the calls is part of each test.
 * NeedsPaint gives a plain yes or no; Check also tells apart a repaint of some boxes from one of
 * the whole picture.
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
    // Shared with the raw image item in the scene, so raising the version here changes what that
    // item shows without touching the draw list.
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(2, 2);
};

// The cases reach items by position: 0 is the red square, 1 the raw image, 2 the label. A new
// order here would make them change the wrong item or fail in std::get.
Frame MakeFrame() {
    Frame frame;
    frame.scene.items.push_back(MakeColorItem({0, 0, 50, 50}, {1, 0, 0, 1}));
    DrawItem raw = MakeColorItem({50, 50, 40, 40}, {1, 1, 1, 1});
    // Only the content is swapped; the rectangle and the white colour set by MakeColorItem stay.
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
        {"another texture object",
         [](Frame& f) { std::get<RawImageDraw>(f.scene.items[1].content).texture = std::make_shared<Texture>(2, 2); }, true},
        {"a mirrored picture", [](Frame& f) { std::get<RawImageDraw>(f.scene.items[1].content).mirrored = true; }, true},
        {"a new text",
         [](Frame& f) {
             // Same rectangle, font size and colour as before, so the characters alone must count
             // as a change.
             f.scene.items[2] = MakeTextItem("Ivo!", {0, 60, 100, 20}, 12, {1, 1, 1, 1});
         },
         true},
        {"a sprite instead of colour", [](Frame& f) { std::get<ImageDraw>(f.scene.items[0].content).sprite = "a.png"; }, true},
        {"a mask cuts an item",
         [](Frame& f) {
             // Cuts the 50 x 50 square down to 10 x 10 while its own rectangle and colour stay the
             // same.
             f.scene.items[0].clip = Rect{0, 0, 10, 10};
         },
         true},
        {"an overlay toast appears",
         [](Frame& f) {
             f.overlay.items.push_back(MakeColorItem({0, 0, 10, 10}, {0, 0, 0, 1}));
         },
         true},
        {"the picture grew", [](Frame& f) { f.width = 200; }, true},
        {"an item removed", [](Frame& f) { f.scene.items.pop_back(); }, true},
        {"a wholly transparent item appears",
         [](Frame& f) {
             // With alpha 0 the item adds nothing to see, so a list grown from three items to four
             // must not cause a paint by itself.
             f.scene.items.push_back(MakeColorItem({0, 0, 10, 10}, {1, 1, 1, 0}));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame frame = MakeFrame();
        RepaintCheck check;
        // A new checker has no earlier frame to compare with, so it must ask for a paint. This
        // call also stores the baseline for the next one.
        ASSERT_TRUE(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height));
        c.change(frame);
        EXPECT_EQ(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height), c.painted);
        // Once painted, the same frame again is not.
        EXPECT_FALSE(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height));
    }
}

TEST(RepaintCheckTest, WhatHidesUnderAnOpaqueCoverOrIsInvalidatedDecides) {
    Frame frame = MakeFrame();
    // Spans -5 to 105 on both axes and so holds the whole 0 to 100 picture with room to spare.
    frame.scene.items.push_back(MakeColorItem({-5, -5, 110, 110}, {0, 0, 0, 1}));
    RepaintCheck check;
    ASSERT_TRUE(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height));
    // Everything under the cover may change: none of it can show.
    frame.scene.items[0].color = {0, 1, 0, 1};
    ++frame.texture->version;
    EXPECT_FALSE(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height));
    // The window lost its picture.
    check.Invalidate();
    // The lists are the same as in the call before, so only Invalidate can be the reason for this
    // paint.
    EXPECT_TRUE(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height));
    // A cover one pixel short of the top hides nothing.
    frame.scene.items.back().rect = {-5, -5, 110, 104};
    // The cover now spans y from -5 to 99 and leaves the row from 99 to 100 open. Its own new size
    // is reason enough for this paint, so the next change is what shows that hiding has stopped.
    EXPECT_TRUE(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height));
    // The red square spans y from 0 to 50 and is still wholly beneath the shortened cover, yet its
    // change counts: a cover hides items only when it holds the whole picture.
    frame.scene.items[0].color = {0, 0, 1, 1};
    EXPECT_TRUE(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height));
}

// A full-screen video hides what is under it only while its pictures are opaque.
TEST(RepaintCheckTest, AFullScreenPictureHidesWhatIsUnderItWhenOpaque) {
    struct Case {
        const char* name;
        bool opaque;
        bool mirrored;
        bool painted;
    };
    const Case cases[] = {
        {"opaque", true, false, false},
        {"with transparency", false, false, true},
        {"mirrored: drawn as triangles, left alone", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame frame = MakeFrame();
        auto video = std::make_shared<Texture>(4, 4);
        // The alpha is 255 in every case, so it is the opaque flag and not the pixels that
        // decides.
        video->Fill(10, 20, 30, 255);
        video->opaque = c.opaque;
        DrawItem cover = MakeColorItem({0, 0, 100, 100}, {1, 1, 1, 1});
        cover.content = RawImageDraw{video, {0, 0, 1, 1}, 0, c.mirrored};
        frame.scene.items.push_back(cover);
        RepaintCheck check;
        ASSERT_TRUE(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height));
        frame.scene.items[0].color = {0, 1, 0, 1};
        EXPECT_EQ(check.NeedsPaint(frame.scene, frame.overlay, frame.width, frame.height), c.painted);
    }
}

// On a 200 x 200 picture (rows top down below; rects given y up): a backdrop, a 10 x 10
// badge, a label and a turned item. What changed is marked where it was and where it is,
// and nothing far from it is; a box that cuts the turned item grows to hold it whole; a
// change over most of the picture paints the whole.
TEST(RepaintCheckTest, TheBoxesHoldWhatChangedThenAndNowAndNothingElse) {
    struct Case {
        const char* name;
        std::function<void(DrawList&)> change;
        Repaint::Kind kind;
        std::vector<PixelBox> marked;    // each inside one box
        std::vector<PixelBox> unmarked;  // each outside every box
    };
    // Must follow the order in which the items are pushed in the loop below.
    enum { kBackdrop, kBadge, kLabel, kTurned };
    // Rows count from the top, so top = 200 - y - height: the badge at y 20 starts at row 200 - 20
    // - 10 = 170, the label at y 160 at row 20.
    const PixelBox badge{20, 170, 10, 10}, label{100, 20, 80, 20}, turned{110, 110, 40, 40};
    // Pixels the turned item surely covers: inside its bounds, whatever the rounding.
    const PixelBox turnedCore{120, 120, 20, 20};
    // Taking out the badge moves the label and the turned item down one index, yet neither may be
    // marked: a shifted position in the list is not a visible change.
    const Case cases[] = {
        {"the badge moved",
         [](DrawList& l) { l.items[kBadge].toWorld.tx += 15; },
         Repaint::Kind::Boxes,
         {badge, {35, 170, 10, 10}},
         {label, turned}},
        {"the badge faded",
         [](DrawList& l) { l.items[kBadge].color.a = 0.5f; },
         Repaint::Kind::Boxes,
         {badge},
         {label, turned, {60, 170, 10, 10}}},
        {"the label's text",
         [](DrawList& l) {
             l.items[kLabel] = MakeTextItem("Marla", {100, 160, 80, 20}, 12, {1, 1, 1, 1});
         },
         Repaint::Kind::Boxes,
         {label},
         {badge, turned}},
        {"an item on top",
         [](DrawList& l) {
             l.items.push_back(MakeColorItem({0, 0, 8, 8}, {1, 1, 1, 1}));
         },
         Repaint::Kind::Boxes,
         {{0, 192, 8, 8}},
         {badge, label, turned}},
        {"an item taken from the middle",
         [](DrawList& l) { l.items.erase(l.items.begin() + kBadge); },
         Repaint::Kind::Boxes,
         {badge},
         {label, turned}},
        {"the badge moved into the turned item",
         [](DrawList& l) {
             l.items[kBadge].toWorld = Affine2::Translate({115, 65});
         },
         Repaint::Kind::Boxes,
         {badge, turnedCore},
         {label}},
        {"the backdrop's colour",
         [](DrawList& l) {
             // The backdrop fills all 200 x 200 pixels. A whole repaint is judged by its kind
             // alone, so both box lists stay empty.
             l.items[kBackdrop].color = {0, 0, 1, 1};
         },
         Repaint::Kind::Whole,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.items.push_back(MakeColorItem({0, 0, 200, 200}, {0.2f, 0.2f, 0.2f, 1}));
        list.items.push_back(MakeColorItem({20, 20, 10, 10}, {1, 0, 0, 1}));
        list.items.push_back(MakeTextItem("Ivo", {100, 160, 80, 20}, 12, {1, 1, 1, 1}));
        DrawItem rotated = MakeColorItem({-10, -10, 20, 20}, {0, 1, 0, 1});
        // Turned about its own centre first, then moved. Half its width becomes 10 x (cos 30 + sin
        // 30), about 13.7, so it spans roughly 116.3 to 143.7 in columns and in rows, within the
        // 110 to 150 box above.
        rotated.toWorld = Affine2::Translate({130, 70}) * Affine2::Rotate(30);
        list.items.push_back(rotated);
        RepaintCheck check;
        ASSERT_EQ(check.Check(list, {}, 200, 200).kind, Repaint::Kind::Whole);
        c.change(list);
        const Repaint repaint = check.Check(list, {}, 200, 200);
        ASSERT_EQ(repaint.kind, c.kind);
        for (const PixelBox& want : c.marked) {
            // One box must hold the wanted area by itself; two boxes that cover it only together
            // do not count.
            bool inside = false;
            for (const PixelBox& box : repaint.boxes) inside = inside || box.Contains(want);
            EXPECT_TRUE(inside) << want.x << "," << want.y << " " << want.w << "x" << want.h;
        }
        for (const PixelBox& away : c.unmarked)
            for (const PixelBox& box : repaint.boxes)
                EXPECT_TRUE(Intersect(box, away).empty()) << away.x << "," << away.y << " " << away.w << "x" << away.h;
        // Check took the frame as painted when it answered, so asking again without a change gives
        // nothing to do.
        EXPECT_EQ(check.Check(list, {}, 200, 200).kind, Repaint::Kind::None);
    }
}

}  // namespace
