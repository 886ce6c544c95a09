/*
 * Works out what a canvas group amounts to once the groups above it are counted, by folding one
 * field at a time up the parent chain. The visibility test builds on the opacity fold.
 */
#include "platform/ui/CanvasGroup.h"

namespace platform {

namespace {
template <typename Fold>
void WalkGroups(const CanvasGroup& self, Fold fold) {
    for (const GameObject* o = &self.gameObject(); o; o = o->parent()) {
        const CanvasGroup* group = o == &self.gameObject() ? &self : o->GetComponent<CanvasGroup>();
        if (!group) continue;
        if (!fold(*group)) return;
        // Checked after the fold, so a group that ignores its parents still counts itself.
        if (group->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha() const {
    float value = 1.0f;
    WalkGroups(*this, [&](const CanvasGroup& g) {
        value *= g.alpha;
        return true;
    });
    return value;
}

bool CanvasGroup::EffectiveInteractable() const {
    bool value = true;
    WalkGroups(*this, [&](const CanvasGroup& g) {
        value = value && g.interactable;
        // The first group that is off settles the answer and ends the walk.
        return value;
    });
    return value;
}

bool CanvasGroup::EffectiveBlocksRaycasts() const {
    bool value = true;
    WalkGroups(*this, [&](const CanvasGroup& g) {
        value = value && g.blocksRaycasts;
        return value;
    });
    return value;
}

bool HiddenFromView(const GameObject& object) {
    if (!object.activeInHierarchy()) return true;
    // The nearest group is enough, since its effective alpha takes in those above it.
    const CanvasGroup* group = object.GetComponentInParent<CanvasGroup>();
    return group && group->EffectiveAlpha() <= 0.0f;
}

}  // namespace platform
