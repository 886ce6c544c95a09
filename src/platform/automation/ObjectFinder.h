#pragma once

#include <string_view>
#include <vector>

#include "platform/gfx/Geometry.h"

namespace platform {

class Engine;
class GameObject;

// Objects of the loaded scenes whose full path ("Canvas/HomeUI/btnVideoCall") ends with
// `path` at a name boundary, in scene and sibling order; inactive ones included.
std::vector<GameObject*> FindObjectsByPath(Engine& engine, std::string_view path);

// Active, and every canvas group above it (itself included) at full opacity, up to a
// group that ignores its parents.
bool IsVisible(const GameObject& object);

// The centre of the object's rectangle on the screen; plain objects use the nearest rect
// transform above them.
Vector2 ScreenCentre(GameObject& object);

}  // namespace platform
