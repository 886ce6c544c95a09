#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Texture.h"
#include "platform/render/DrawList.h"

namespace platform {

class Engine;

// One thing wrong on the screen. Rects are screen pixels, y down from the top left.
struct LayoutFault {
    std::string path;
    std::string what;
    Rect rect;
    // The other rect the fault is about (the label's box, the object in the way, the
    // size a finger needs), when there is one.
    std::optional<Rect> other;
};

struct LayoutCheckOptions {
    // Paints a draw list at the screen's size, rows top down. The check paints the screen
    // without its labels to see what each label is drawn on; without a painter the
    // contrast of labels is not judged.
    std::function<std::optional<Texture>(const DrawList&)> paint;
    // Only faults of objects at this path (as scripts match paths) or below it; empty: all.
    std::string under;
};

// What a person (and a phone's accessibility scanner) notices on the screen as it is now:
// labels whose text spills out of its box, is cut by a mask or the screen edge, has a word
// broken inside or lies on another label or partly under a picture; controls outside the
// screen, under another object that takes the touch first, or smaller than a fingertip;
// text of too little contrast against what is drawn behind it. Runs the engine's layout
// state as the renderer reads it; changes nothing.
std::vector<LayoutFault> CheckLayout(Engine& engine, const LayoutCheckOptions& options = {});

// "PATH: WHAT [x,y wxh] [x,y wxh]".
std::string FormatFault(const LayoutFault& fault);

// The WCAG 2.1 contrast ratio of two opaque colours (1 to 21).
double ContrastRatio(Color a, Color b);

}  // namespace platform
