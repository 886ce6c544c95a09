#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"

namespace platform {

// Tells a renderer whether a frame would show anything the last painted one did not: the
// items that can show (ShownItems) differ (an item moved, faded, changed its picture or text), a texture they show
// changed since (a new video or camera picture), or the picture's size did. A renderer that
// asks before painting keeps the last picture for frames that would repaint it unchanged, so a
// 30 fps clip under a 60 fps loop costs the frames where its picture changes, no more.
class RepaintCheck {
public:
    // True when the frame must be painted; the frame then counts as the last painted one.
    bool NeedsPaint(const DrawList& scene, const DrawList& overlay, int width, int height);
    // The next frame is painted whatever it shows (the window was uncovered, its picture lost).
    void Invalidate() { m_valid = false; }

private:
    bool m_valid = false;
    int m_width = 0;
    int m_height = 0;
    // What the last painted frame showed (ShownItems of its scene, then of its overlay), and
    // the version of each item's texture then (0 for items without one).
    std::vector<DrawItem> m_painted;
    std::vector<uint64_t> m_textureVersions;
};

}  // namespace platform
