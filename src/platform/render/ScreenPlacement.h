#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/render/TextLayout.h"

namespace platform {

class Engine;
class GameObject;

// A label as the renderer lays it out. Rects and sizes are screen pixels.
struct LabelPlacement {
    // The lines as drawn (tags left out, an inline picture as U+FFFC), joined by "\n".
    std::string shown;
    std::vector<std::string> lines;
    float fontSize = 0;
    bool bold = false;
    // The block of laid-out lines, y down from the top left.
    Rect textRect;
    // The label's colour with the opacity of the groups above multiplied in.
    Color color;
    // The first word the layout had to cut between characters (it was wider than the
    // line), and that word's width on one line.
    std::string brokenWord;
    float brokenWordWidth = 0;
};

// Where an object lies on the screen: its rect's box in screen pixels, y down from the top
// left, the same pixels a screenshot of the run has.
struct Placement {
    const GameObject* object = nullptr;
    std::string path;
    // Position in the draw walk: a later object is drawn over an earlier one.
    size_t drawOrder = 0;
    Rect rect;
    // Active, not faded out and at least partly on the screen inside its masks.
    bool visible = false;
    // The product of the canvas groups above it (itself included).
    float opacity = 1;
    // The box of the masks above it, when one cuts it, and the object whose mask is nearest.
    std::optional<Rect> clip;
    const GameObject* clipOwner = nullptr;
    std::optional<LabelPlacement> label;
};

struct ScreenPlacements {
    int width = 0;
    int height = 0;
    // Every object below a root canvas, in draw order.
    std::vector<Placement> objects;

    const Placement* Find(const GameObject& object) const;

private:
    friend ScreenPlacements PlaceObjects(const Engine&, const FontMetrics&);
    std::unordered_map<const GameObject*, size_t> m_index;
};

// Walks the loaded scenes' canvases as the draw list does (root canvases in sorting order,
// objects depth first) and places every object, inactive ones included. Only reads the tree.
ScreenPlacements PlaceObjects(const Engine& engine, const FontMetrics& metrics = DefaultFontMetrics());

}  // namespace platform
