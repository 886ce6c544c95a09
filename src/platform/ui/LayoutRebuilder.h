#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/TextMeasure.h"

namespace platform {

class Engine;
class GameObject;
class LayoutController;
class RectTransform;
class Text;

// The engine's layout phase, run once per frame after LateUpdate and before rendering:
// 1. every layout whose inputs changed (children shown or hidden, sizes, texts,
//    settings) is laid out again, outermost first, x before y;
// 2. every active label whose text, look or width changed gets its line count and
//    block size again.
// Labels and layouts that did not change cost a comparison, not a measure. Positions the
// app sets on laid-out children stay until the layout's inputs change.
class LayoutRebuilder {
public:
    static LayoutRebuilder& Of(Engine& engine);

    // Lays out `rect`'s subtree now. Text line counts keep their last pass's values.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Lays out the layout `rect` belongs to in this frame's pass even if nothing changed.
    static void MarkLayoutForRebuild(RectTransform& rect);

    // The whole phase; the engine runs it, tests and hosts may run it between frames.
    void RunLayoutPhase();
    void RebuildPending();

    void Register(LayoutController& controller);
    void Unregister(LayoutController& controller);
    void Register(Text& text);
    void SetTextMeasure(TextMeasureFunction measure);
    TextMetrics Measure(const Text& text, float wrapWidth);
    // True while a layout pass runs (not a forced rebuild): measured texts keep their
    // line count then.
    bool recordLineCounts() const { return m_recordLineCounts; }
    // Moves whenever the layout phase notes a change in what the label shows.
    static uint64_t TextVersion(const Text& text);

private:
    void Rebuild(GameObject& root);
    void ApplyAxis(GameObject& object, int axis);
    GameObject* LayoutRootOf(GameObject& object) const;
    void NoteTextChanges();
    void UpdateLineCounts();
    void UpdateLineCount(Text& text);
    // The metrics of a label that does not fit at its size, at the first smaller size that
    // fits or at its smallest; shown gets that size.
    TextMetrics Shrink(const Text& text, Vector2 box, float& shown) const;
    void RefreshRoots();

    std::vector<Ref<LayoutController>> m_controllers;
    uint64_t m_controllersVersion = 0;
    std::vector<Ref<GameObject>> m_roots;
    uint64_t m_rootsEpoch = 0;
    uint64_t m_rootsControllersVersion = ~uint64_t{0};
    std::vector<Ref<Text>> m_texts;
    // Per layout root: the change epoch it was last laid out at, and its size then.
    struct Seen {
        uint64_t epoch = 0;
        Vector2 size;
    };
    std::unordered_map<ObjectId, Seen> m_seen;
    Engine* m_engine = nullptr;
    uint64_t m_phaseEpoch = 0;
    std::pair<int, int> m_screenSize{-1, -1};
    bool m_force = true;
    TextMeasureFunction m_measure;
    uint64_t m_measureGeneration = 1;
    Subscription m_hook;
    bool m_recordLineCounts = false;
    bool m_rebuilding = false;
};

}  // namespace platform
