#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Texture.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {

class Engine;

// One thing to draw, already placed: a rectangle in the local space of its object and the
// map from there to the screen (pixels, origin lower left, y up).
struct DrawItem {
    enum class Kind { Image, RawImage, Text } kind = Kind::Image;
    Affine2 toWorld;
    Rect rect;
    // Tint with the opacity of every canvas group above multiplied in.
    Color color;
    // Screen box the item is cut to (a mask above it); none when uncut.
    std::optional<Rect> clip;

    // Image: a content-pack picture or, when empty, plain colour.
    std::string sprite;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;
    bool ellipse = false;

    // Raw image: the texture, its UV window, the turn (radians, counter-clockwise) and mirror.
    std::shared_ptr<const Texture> texture;
    Rect uvRect{0, 0, 1, 1};
    float rotation = 0;
    bool mirrored = false;

    // Text: the laid-out lines, their alignment and the inline picture set.
    TextLayout layout;
    TextAlignment alignment = TextAlignment::Center;
    std::vector<std::string> spriteSet;
};

struct DrawList {
    std::vector<DrawItem> items;
};

// The pictures of a label's `<sprite=N>` tags: `Text::spriteAsset` lists content-pack
// paths separated by ";", index N being the N-th.
std::vector<std::string> SplitSpriteSet(const std::string& spriteAsset);

// Walks the loaded scenes' UI: each root canvas in sorting order (ties keep scene order),
// each object depth-first in sibling order, skipping inactive objects and disabled
// graphics. Only writes `Text::lastLineCount`, the line count of the layout it made.
DrawList BuildDrawList(Engine& engine, const FontMetrics& metrics = DefaultFontMetrics());

// A text item for hosts that draw their own overlays (toasts, prompts) in screen space.
DrawItem MakeTextItem(const std::string& text, Rect screenRect, float fontSize, Color color,
                      TextAlignment alignment = TextAlignment::Center, const FontMetrics& metrics = DefaultFontMetrics());
DrawItem MakeColorItem(Rect screenRect, Color color);

}  // namespace platform
