/*
 * Builds a JSON snapshot of the loaded scenes. DumpTree hands the live roots of each scene to
 * DumpObject, which calls itself for the children, so nodes nest as the objects do. Because
 * ordered_json keeps insertion order, the order of the assignments is the order of the fields in
 * the output.
 */
#include "platform/core/TreeDump.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

namespace {
nlohmann::ordered_json DumpObject(const GameObject& object, const TreeAnnotator& annotate) {
    nlohmann::ordered_json node;
    node["name"] = object.name();
    node["active"] = object.activeSelf();
    node["activeInHierarchy"] = object.activeInHierarchy();
    // Runs here so that its fields land between the flags and the components. An empty
    // std::function throws when called, hence the test.
    if (annotate) annotate(object, node);
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    for (const auto& component : object.components())
        if (!component->IsDestroyed()) components.push_back(std::string(component->TypeName()));
    node["components"] = components;
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    // A destroyed child is skipped together with everything below it, since the recursion never
    // enters it.
    for (const auto& child : object.children())
        if (!child->IsDestroyed()) children.push_back(DumpObject(*child, annotate));
    node["children"] = children;
    return node;
}
}  // namespace

nlohmann::ordered_json DumpTree(const Engine& engine, const TreeAnnotator& annotate) {
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (const Scene* scene : const_cast<Engine&>(engine).Scenes().LoadedScenes()) {
        nlohmann::ordered_json node;
        node["name"] = scene->name();
        node["buildIndex"] = scene->buildIndex();
        nlohmann::ordered_json objects = nlohmann::ordered_json::array();
        for (const auto& root : scene->roots())
            if (!root->IsDestroyed()) objects.push_back(DumpObject(*root, annotate));
        node["objects"] = objects;
        scenes.push_back(node);
    }
    nlohmann::ordered_json tree;
    tree["time"] = engine.Time().time;
    tree["frame"] = engine.Time().frameCount;
    tree["scenes"] = scenes;
    return tree;
}

}  // namespace platform
