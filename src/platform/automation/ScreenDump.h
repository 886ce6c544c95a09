#pragma once

#include <nlohmann/json.hpp>

namespace platform {

class Engine;

// The tree dump (DumpTree) with where each object lies on the screen, for checks outside
// the app that reason about the same screen: objects under a root canvas carry `rect`
// (x, y, width, height in the run's screen pixels, y down from the top left, as in a
// screenshot), `visible` and the effective `opacity`; a label adds `label`: its text as
// shown, font size and line count, and the laid-out text's `textRect`. The top level
// holds the `screen`'s width and height.
nlohmann::ordered_json DumpScreen(const Engine& engine);

}  // namespace platform
