#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Texture.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {

class Engine;
class GameObject;

// An image: a content-pack picture or, when `sprite` is empty, plain colour.
struct ImageDraw {
    std::string sprite;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;
    bool ellipse = false;
};

// A raw image: the texture, its UV window, the turn (radians, counter-clockwise) and mirror.
struct RawImageDraw {
    std::shared_ptr<const Texture> texture;
    Rect uvRect{0, 0, 1, 1};
    float rotation = 0;
    bool mirrored = false;
};

// A label: the laid-out lines (untinted: see TextRun::ColorOn), their alignment and the
// inline picture set (`Text::spriteAsset`, split by SplitSpriteSet).
struct TextDraw {
    std::shared_ptr<const TextLayout> layout;
    TextAlignment alignment = TextAlignment::Center;
    std::string spriteAsset;
};

// One thing to draw, already placed: a rectangle in the local space of its object and the
// map from there to the screen (pixels, origin lower left, y up).
struct DrawItem {
    Affine2 toWorld;
    Rect rect;
    // Tint with the opacity of every canvas group above multiplied in.
    Color color;
    // Screen box the item is cut to (a mask above it); none when uncut.
    std::optional<Rect> clip;
    std::variant<ImageDraw, RawImageDraw, TextDraw> content;
    // The object whose graphic this is (none for a host's overlay), so a reader can leave
    // out what some objects draw; never followed across frames.
    const GameObject* source = nullptr;

    const ImageDraw* image() const { return std::get_if<ImageDraw>(&content); }
    const RawImageDraw* rawImage() const { return std::get_if<RawImageDraw>(&content); }
    const TextDraw* text() const { return std::get_if<TextDraw>(&content); }
};

struct DrawList {
    std::vector<DrawItem> items;
};

// The pictures of a label's `<sprite=N>` tags: `Text::spriteAsset` lists content-pack
// paths separated by ";", index N being the N-th.
std::vector<std::string> SplitSpriteSet(const std::string& spriteAsset);

// Walks the loaded scenes' UI: each root canvas in sorting order (ties keep scene order),
// each object depth-first in sibling order, skipping inactive objects, disabled graphics,
// graphics wholly outside the screen or their masks, and the whole subtree of a mask
// that shows nothing. Only reads the tree: layouts and line counts come from the
// engine's layout phase.
DrawList BuildDrawList(const Engine& engine, const FontMetrics& metrics = DefaultFontMetrics());

// A text item for hosts that draw their own overlays (toasts, prompts) in screen space.
DrawItem MakeTextItem(const std::string& text, Rect screenRect, float fontSize, Color color,
                      TextAlignment alignment = TextAlignment::Center, const FontMetrics& metrics = DefaultFontMetrics());
DrawItem MakeColorItem(Rect screenRect, Color color);

// The items of `list` drawn `scale` times as large from the screen's origin: a host's
// overlay, made in reference pixels, on a screen of another size.
DrawList ScaledDrawList(const DrawList& list, float scale);

// Where a label's block of lines sits in its rect (local units) for an alignment.
Rect TextBlockRect(const Rect& rect, Vector2 blockSize, TextAlignment alignment);

}  // namespace platform
