/*
 * Finds what lies under a screen point by walking one canvas's objects depth first and asking
 * IsHit about each. Hits are gathered in draw order, then appended in reverse to the caller's
 * list. Each hit carries the sorting order and id of the topmost canvas plus its path of sibling
 * indices, and IsInFront compares these keys to order hits, including those of different
 * raycasters.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Falls back to the nearest rect above, so a graphic without a rect of its own is tested against
// that ancestor's area.
const RectTransform* RectOfConst(const GameObject& object) { return object.GetComponentInParent<RectTransform>(); }

// The walk starts at the object itself and runs to the top of the hierarchy. This also covers
// masks above the canvas object, which the pruning in Raycast never visits.
bool InsideMasks(const GameObject& object, Vector2 point) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const Mask* mask = o->GetComponent<Mask>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        const RectTransform* rect = RectOfConst(*o);
        if (rect && !rect->ContainsScreenPoint(point)) return false;
    }
    return true;
}

// With no group at or above the object, nothing can switch it off, so it blocks.
bool BlocksRaycasts(const GameObject& object) {
    const CanvasGroup* group = object.GetComponentInParent<CanvasGroup>();
    return !group || group->EffectiveBlocksRaycasts();
}

// One enabled graphic with `raycastTarget` is enough, so an object with several still gives a
// single hit. The tests that climb the hierarchy come last.
bool IsHit(const GameObject& object, Vector2 point) {
    bool target = false;
    for (const auto& c : object.components()) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        if (const auto* graphic = dynamic_cast<const Graphic*>(c.get()); graphic && graphic->raycastTarget) {
            target = true;
            break;
        }
    }
    if (!target) return false;
    const RectTransform* rect = RectOfConst(object);
    if (!rect || !rect->ContainsScreenPoint(point)) return false;
    return BlocksRaycasts(object) && InsideMasks(object, point);
}

// Sibling indices from the top object down, such as {0, 2, 1}. Vectors compare element by element
// and a prefix is the smaller, so a child {0, 2, 0} ranks in front of its parent {0, 2} but behind
// the parent's next sibling {0, 3}.
std::vector<uint32_t> DrawPathOf(const GameObject& object) {
    std::vector<uint32_t> path;
    for (const GameObject* o = &object; o; o = o->parent()) path.push_back(static_cast<uint32_t>(o->GetSiblingIndex()));
    std::reverse(path.begin(), path.end());
    return path;
}

// Each canvas found higher up replaces the last, so the topmost wins; with none above, the canvas
// is its own root.
const Canvas* RootCanvasOf(const Canvas& canvas) {
    const Canvas* root = &canvas;
    for (const GameObject* o = canvas.gameObject().parent(); o; o = o->parent())
        if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

}  // namespace

// Draw paths decide only within one root canvas. Equal keys give false both ways, as a sort
// comparison needs.
bool IsInFront(const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.rootCanvasId != b.rootCanvasId) return a.rootCanvasId > b.rootCanvasId;
    return a.drawPath > b.drawPath;
}

Canvas* GraphicRaycaster::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

void GraphicRaycaster::OnEnable() { EventSystem::Of(engine()); }

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    const Canvas* own = canvas();
    if (!own || !gameObject().activeInHierarchy()) return;
    const Canvas* root = RootCanvasOf(*own);
    const Ref<GraphicRaycaster> self = SelfRef<GraphicRaycaster>();

    // Depth first in draw order; reversed at the end so the last drawn comes first.
    std::vector<RaycastResult> hits;
    std::vector<const GameObject*> stack{&own->gameObject()};
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        if (!object->activeInHierarchy()) continue;
        // The presence of a nested raycaster is what counts, not whether it is enabled; otherwise
        // this canvas would take over the input that was turned off there. The starting object is
        // exempt because it would match this test itself.
        if (object != &own->gameObject() && object->GetComponent<Canvas>() && object->GetComponent<GraphicRaycaster>()) continue;
        if (IsHit(*object, screenPoint)) {
            RaycastResult hit;
            hit.gameObject = const_cast<GameObject*>(object)->SelfRef();
            hit.module = self;
            hit.screenPosition = screenPoint;
            hit.sortingOrder = root->sortingOrder;
            hit.rootCanvasId = root->gameObject().Id();
            hit.drawPath = DrawPathOf(*object);
            hits.push_back(std::move(hit));
        }
        // Nothing under a mask the point is outside of can be hit: its rows are not tried.
        if (const Mask* mask = object->GetComponent<Mask>(); mask && mask->isActiveAndEnabled()) {
            const RectTransform* rect = RectOfConst(*object);
            if (rect && !rect->ContainsScreenPoint(screenPoint)) continue;
        }
        const auto& children = object->children();
        // The stack pops the last entry first, so pushing children backwards visits the first
        // child and its whole subtree before the second.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
    results.insert(results.end(), std::make_move_iterator(hits.rbegin()), std::make_move_iterator(hits.rend()));
}

}  // namespace platform
