/*
 * Finds scene objects for automation by the end of their path, and tells whether one can be seen
 * and where its centre is. The search walks each loaded scene depth first, so a parent comes
 * before its children.
 */
#include "platform/automation/ObjectFinder.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
constexpr float kFullOpacity = 0.999f;

void Collect(GameObject& object, std::string_view path, std::vector<GameObject*>& out) {
    if (object.IsDestroyed()) return;
    const std::string full = object.Path();
    // The character before the match must be a slash. For `UI/btn`, `Canvas/UI/btn` matches
    // because index 13 - 6 - 1 = 6 is `/`, while `Canvas/MyUI/btn` has `y` at index 8.
    if (full == path || (full.size() > path.size() && full.ends_with(path) && full[full.size() - path.size() - 1] == '/'))
        out.push_back(&object);
    for (const auto& child : object.children()) Collect(*child, path, out);
}
}  // namespace

std::vector<GameObject*> FindObjectsByPath(Engine& engine, std::string_view path) {
    std::vector<GameObject*> found;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return found;
    for (Scene* scene : engine.Scenes().LoadedScenes())
        for (const auto& root : scene->roots()) Collect(*root, path, found);
    return found;
}

bool IsVisible(const GameObject& object) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return false;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        if (group->alpha < kFullOpacity) return false;
        // This group's own alpha was tested first; only its ancestors are skipped.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

Vector2 ScreenCentre(GameObject& object) {
    if (const RectTransform* rt = object.GetComponentInParent<RectTransform>()) {
        const auto corners = rt->WorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    if (const Canvas* canvas = object.GetComponentInParent<Canvas>()) return canvas->screenSize() * 0.5f;
    // A fixed point for when neither lookup finds anything.
    return {540, 960};
}

}  // namespace platform
