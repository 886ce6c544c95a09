#include "platform/core/TreeDump.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/ScreenPlacement.h"

namespace platform {

namespace {
// Tenths of a pixel: finer is layout noise, and keeps dumps of equal screens equal.
double Tenth(float value) { return std::round(static_cast<double>(value) * 10.0) / 10.0; }

nlohmann::ordered_json RectJson(const Rect& r) {
    nlohmann::ordered_json rect;
    rect["x"] = Tenth(r.x);
    rect["y"] = Tenth(r.y);
    rect["width"] = Tenth(r.width);
    rect["height"] = Tenth(r.height);
    return rect;
}

nlohmann::ordered_json DumpObject(const GameObject& object, const ScreenPlacements& placements) {
    nlohmann::ordered_json node;
    node["name"] = object.name();
    node["active"] = object.activeSelf();
    node["activeInHierarchy"] = object.activeInHierarchy();
    if (const Placement* placement = placements.Find(object)) {
        node["rect"] = RectJson(placement->rect);
        node["visible"] = placement->visible;
        node["opacity"] = std::round(static_cast<double>(placement->opacity) * 1000.0) / 1000.0;
        if (placement->label) {
            const LabelPlacement& label = *placement->label;
            nlohmann::ordered_json text;
            text["text"] = label.shown;
            text["fontSize"] = Tenth(label.fontSize);
            text["lineCount"] = label.lines.size();
            text["textRect"] = RectJson(label.textRect);
            node["label"] = text;
        }
    }
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    for (const auto& component : object.components())
        if (!component->IsDestroyed()) components.push_back(std::string(component->TypeName()));
    node["components"] = components;
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (const auto& child : object.children())
        if (!child->IsDestroyed()) children.push_back(DumpObject(*child, placements));
    node["children"] = children;
    return node;
}
}  // namespace

nlohmann::ordered_json DumpTree(const Engine& engine) {
    const ScreenPlacements placements = PlaceObjects(engine);
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (const Scene* scene : const_cast<Engine&>(engine).Scenes().LoadedScenes()) {
        nlohmann::ordered_json node;
        node["name"] = scene->name();
        node["buildIndex"] = scene->buildIndex();
        nlohmann::ordered_json objects = nlohmann::ordered_json::array();
        for (const auto& root : scene->roots())
            if (!root->IsDestroyed()) objects.push_back(DumpObject(*root, placements));
        node["objects"] = objects;
        scenes.push_back(node);
    }
    nlohmann::ordered_json tree;
    tree["time"] = engine.Time().time;
    tree["frame"] = engine.Time().frameCount;
    tree["screen"] = {{"width", placements.width}, {"height", placements.height}};
    tree["scenes"] = scenes;
    return tree;
}

}  // namespace platform
