#pragma once

#include <vector>

#include "platform/render/DrawList.h"

namespace platform {

// The items of `list` that can show on a `width` x `height` picture, in draw order: what lies
// under the last opaque full-picture rectangle (the screens under a full-screen one)
// and what is wholly transparent are left out. Painting only these gives the same pixels.
std::vector<const DrawItem*> ShownItems(const DrawList& list, int width, int height);

// Whether `item` paints every pixel of the picture opaquely: an unturned plain colour
// rectangle or opaque raw picture, uncut (or cut by a box holding the whole picture), covering the picture in float (a window's renderer)
// and after truncation to whole pixels (the software renderer) alike.
bool CoversWithOpaqueColour(const DrawItem& item, int width, int height);

}  // namespace platform
