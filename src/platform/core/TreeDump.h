#pragma once

#include <nlohmann/json.hpp>

namespace platform {

class Engine;

// The loaded scenes as JSON: each object's name, active flag, component type names and
// children, in sibling order.
nlohmann::ordered_json DumpTree(const Engine& engine);

}  // namespace platform
