#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace platform {

class Engine;
class GameObject;

// Adds fields of a layer above the core (where the object lies on the screen) to an
// object's node, before its components and children.
using TreeAnnotator = std::function<void(const GameObject& object, nlohmann::ordered_json& node)>;

// The loaded scenes as JSON: each object's name, active flag, component type names and
// children, in sibling order; `annotate` adds its fields to every object.
nlohmann::ordered_json DumpTree(const Engine& engine, const TreeAnnotator& annotate = {});

}  // namespace platform
