#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextMeasure.h"

namespace platform {

class Engine;
class GameObject;
class LayoutController;
class RectTransform;

// The engine's layout pass. Once per frame, after LateUpdate and before end-of-frame
// waits resume, every layout whose inputs changed (children shown or hidden, sizes,
// texts, settings) is laid out again, outermost first, x before y. Positions the app sets
// on laid-out children stay until the layout's inputs change.
//
// NOTE: a renderer that draws in the render phase should call RebuildPending() before it
// draws, in case its hook was added before the layout's.
class LayoutRebuilder {
public:
    static LayoutRebuilder& Of(Engine& engine);

    // Lays out `rect`'s subtree now. Text line counts keep their last pass's values.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Lays out the layout `rect` belongs to in this frame's pass even if nothing changed.
    static void MarkLayoutForRebuild(RectTransform& rect);

    void RebuildPending();

    void Register(LayoutController& controller);
    void Unregister(LayoutController& controller);
    void SetTextMeasure(TextMeasureFunction measure);
    TextMetrics Measure(const Text& text, float wrapWidth);
    // True while a layout pass runs (not a forced rebuild): measured texts keep their
    // line count then.
    bool recordLineCounts() const { return m_recordLineCounts; }

private:
    void Rebuild(GameObject& root);
    void ApplyAxis(GameObject& object, int axis);
    uint64_t Fingerprint(GameObject& root) const;
    GameObject* LayoutRootOf(GameObject& object) const;

    std::vector<Ref<LayoutController>> m_controllers;
    std::unordered_map<ObjectId, uint64_t> m_fingerprints;
    TextMeasureFunction m_measure;
    Subscription m_hook;
    bool m_recordLineCounts = false;
    bool m_rebuilding = false;
};

}  // namespace platform
