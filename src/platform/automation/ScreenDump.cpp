/*
 * Computes where objects lie on the screen, lets the tree walk add those values to the nodes that
 * have them, and rebuilds the top level around the result.
 */
#include "platform/automation/ScreenDump.h"

#include <cmath>

#include "platform/core/TreeDump.h"
#include "platform/render/ScreenPlacement.h"

namespace platform {

namespace {
// Tenths of a pixel: finer is layout noise, and keeps dumps of equal screens equal.
double Tenth(float value) { return std::round(static_cast<double>(value) * 10.0) / 10.0; }

// Each value is rounded on its own, so x 10.04 and width 5.26 become 10.0 and 5.3.
nlohmann::ordered_json RectJson(const Rect& r) {
    nlohmann::ordered_json rect;
    rect["x"] = Tenth(r.x);
    rect["y"] = Tenth(r.y);
    rect["width"] = Tenth(r.width);
    rect["height"] = Tenth(r.height);
    return rect;
}
}  // namespace

nlohmann::ordered_json DumpScreen(const Engine& engine) {
    const ScreenPlacements placements = PlaceObjects(engine);
    nlohmann::ordered_json tree = DumpTree(engine, [&placements](const GameObject& object, nlohmann::ordered_json& node) {
        const Placement* placement = placements.Find(object);
        // An object without a placement keeps its plain tree node, because the fields below, label
        // included, are read from one.
        if (!placement) return;
        node["rect"] = RectJson(placement->rect);
        node["visible"] = placement->visible;
        node["opacity"] = std::round(static_cast<double>(placement->opacity) * 1000.0) / 1000.0;
        if (!placement->label) return;
        const LabelPlacement& label = *placement->label;
        nlohmann::ordered_json text;
        text["text"] = label.shown;
        text["fontSize"] = Tenth(label.fontSize);
        text["lineCount"] = label.lines.size();
        text["textRect"] = RectJson(label.textRect);
        node["label"] = text;
    });
    // The ordered JSON type keeps insertion order, so these lines fix the key order; scenes are
    // moved out, so tree must not be used for them afterwards.
    nlohmann::ordered_json out;
    out["time"] = tree["time"];
    out["frame"] = tree["frame"];
    out["screen"] = {{"width", placements.width}, {"height", placements.height}};
    out["scenes"] = std::move(tree["scenes"]);
    return out;
}

}  // namespace platform
