#pragma once

#include <functional>

#include "platform/gfx/Geometry.h"

namespace platform {

class Engine;
class Text;

struct TextMetrics {
    Vector2 size;
    int lineCount = 0;
};

// Measures a label as the renderer would draw it; `wrapWidth` 0 means no wrapping.
using TextMeasureFunction = std::function<TextMetrics(const Text& text, float wrapWidth)>;

// A font-free estimate: each character half the font size wide, lines 1.2 font sizes
// high, rich-text tags left out (a sprite counts as one character).
TextMetrics EstimateText(const Text& text, float wrapWidth);

// The measure used by the engine's layout; the renderer installs one with real font
// metrics. Changing it lays every layout out again.
void SetTextMeasure(Engine& engine, TextMeasureFunction measure);
TextMetrics MeasureText(Engine& engine, const Text& text, float wrapWidth);

}  // namespace platform
