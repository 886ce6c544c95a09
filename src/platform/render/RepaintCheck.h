#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Damage.h"
#include "platform/render/DrawList.h"

namespace platform {

// What a frame must paint over the last painted one.
struct Repaint {
    enum class Kind {
        None,   // it would show the same pixels: keep the last picture
        Boxes,  // only `boxes` (disjoint) show anything new: clear and paint those alone
        Whole,  // the whole picture (the first frame, a new size, most of the picture changed)
    };
    Kind kind = Kind::None;
    std::vector<PixelBox> boxes;
};

// Tells a renderer what a frame would show that the last painted one did not, as a
// compositor's damage: the items that can show (ShownItems) are compared with those of the
// last painted frame, and an item that moved, faded, changed its picture, text or place in
// the order, or whose texture changed since (a new video or camera picture), marks the
// pixels it covered then and covers now. Boxes that overlap are merged; when they add up
// to most of the picture, the whole is painted. A box that cuts an item the painters cannot
// paint cut exactly (CutsExactly) grows to hold all of it, so a frame painted in parts is
// the frame painted whole, byte for byte. A 30 fps clip under a 60 fps loop costs the
// frames where its picture changes, and a moving badge costs its own few pixels.
class RepaintCheck {
public:
    // What to paint; the frame then counts as the last painted one.
    Repaint Check(const DrawList& scene, const DrawList& overlay, int width, int height);
    // True when the frame must be painted at all (see Check).
    bool NeedsPaint(const DrawList& scene, const DrawList& overlay, int width, int height) {
        return Check(scene, overlay, width, height).kind != Repaint::Kind::None;
    }
    // The next frame is painted whole whatever it shows (the window was uncovered, its picture lost).
    void Invalidate() { m_valid = false; }
    // What the last painted frame showed, in draw order: painted alone, it gives that frame.
    const DrawList& painted() const { return m_painted; }

    // Boxes adding up to more than this share of the picture are painted as the whole.
    static constexpr double kWholeShare = 0.6;

private:
    void Keep(const std::vector<const DrawItem*>& shown, int width, int height);
    // Whether the item shown now at `now` differs from the one painted at `then`.
    bool Changed(const std::vector<const DrawItem*>& shown, size_t now, size_t then) const;
    // Damage of a frame with as many items as the last painted one, and of one with more or
    // fewer; newBoxes gets each shown item's box.
    void MarkInPlace(const std::vector<const DrawItem*>& shown, int width, int height, std::vector<PixelBox>& boxes,
                     std::vector<PixelBox>& newBoxes) const;
    void MarkBetween(const std::vector<const DrawItem*>& shown, int width, int height, std::vector<PixelBox>& boxes,
                     std::vector<PixelBox>& newBoxes) const;
    void KeepInPlace(const std::vector<const DrawItem*>& shown, const std::vector<PixelBox>& newBoxes);

    bool m_valid = false;
    int m_width = 0;
    int m_height = 0;
    DrawList m_painted;
    // Per item of m_painted: the version of its texture then (0 without one) and its box.
    std::vector<uint64_t> m_textureVersions;
    std::vector<PixelBox> m_boxes;
};

}  // namespace platform
