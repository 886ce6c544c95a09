#pragma once

#include <nlohmann/json.hpp>

namespace platform {

class Engine;

// The loaded scenes as JSON: each object's name, active flag, component type names and
// children, in sibling order. Objects under a root canvas also carry where they lie on
// the screen (`rect`: x, y, width, height in the run's screen pixels, y down from the top
// left, as in a screenshot), `visible` and the effective `opacity`; a label adds `label`:
// its text as shown, font size and line count, and the laid-out text's `textRect`.
nlohmann::ordered_json DumpTree(const Engine& engine);

}  // namespace platform
