#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {
bool HasController(const GameObject& object) {
    for (const auto& c : object.components())
        if (!c->IsDestroyed() && c->enabled() && dynamic_cast<const LayoutController*>(c.get())) return true;
    return false;
}

void HashObject(const GameObject& object, LayoutHash& hash) {
    hash.Add(object.activeSelf());
    hash.Add(static_cast<int>(object.childCount()));
    if (!object.activeSelf()) return;
    if (const auto* rt = object.GetComponent<RectTransform>())
        for (float v : {rt->anchorMin.x, rt->anchorMin.y, rt->anchorMax.x, rt->anchorMax.y, rt->sizeDelta.x, rt->sizeDelta.y,
                        rt->pivot.x, rt->pivot.y})
            hash.Add(v);
    for (const auto& c : object.components()) {
        if (c->IsDestroyed()) continue;
        if (const auto* input = dynamic_cast<const ILayoutInput*>(c.get())) input->HashLayoutInput(hash);
        if (const auto* text = dynamic_cast<const Text*>(c.get())) {
            hash.Add(text->enabled());
            hash.Add(std::string_view(text->text));
            hash.Add(text->fontSize);
            hash.Add(text->wordWrap);
            hash.Add(text->richText);
        }
    }
    for (const auto& child : object.children()) HashObject(*child, hash);
}
}  // namespace

void LayoutController::OnEnable() { LayoutRebuilder::Of(engine()).Register(*this); }
void LayoutController::OnDisable() { LayoutRebuilder::Of(engine()).Unregister(*this); }

LayoutRebuilder& LayoutRebuilder::Of(Engine& engine) {
    LayoutRebuilder& state = engine.State<LayoutRebuilder>();
    if (!state.m_hook) state.m_hook = engine.AddHook(FramePhase::Render, HookOrder::Layout, [&state] { state.RebuildPending(); });
    return state;
}

void LayoutRebuilder::Register(LayoutController& controller) {
    for (const auto& c : m_controllers)
        if (c.Get() == &controller) return;
    m_controllers.push_back(controller.SelfRef<LayoutController>());
}

void LayoutRebuilder::Unregister(LayoutController& controller) {
    std::erase_if(m_controllers, [&](const Ref<LayoutController>& c) { return !c || c.Get() == &controller; });
}

void LayoutRebuilder::SetTextMeasure(TextMeasureFunction measure) {
    m_measure = std::move(measure);
    m_fingerprints.clear();
}

TextMetrics LayoutRebuilder::Measure(const Text& text, float wrapWidth) {
    return m_measure ? m_measure(text, wrapWidth) : EstimateText(text, wrapWidth);
}

GameObject* LayoutRebuilder::LayoutRootOf(GameObject& object) const {
    GameObject* root = nullptr;
    for (GameObject* o = &object; o; o = o->parent())
        if (HasController(*o)) root = o;
    return root;
}

uint64_t LayoutRebuilder::Fingerprint(GameObject& root) const {
    LayoutHash hash;
    HashObject(root, hash);
    // The root's size may follow its parent's through stretched anchors.
    if (const auto* rt = root.GetComponent<RectTransform>()) {
        hash.Add(rt->rect().width);
        hash.Add(rt->rect().height);
    }
    return hash.value();
}

void LayoutRebuilder::RebuildPending() {
    if (m_rebuilding) return;
    std::erase_if(m_controllers, [](const Ref<LayoutController>& c) { return !c; });
    std::vector<Ref<GameObject>> roots;
    for (const auto& c : m_controllers) {
        if (!c->isActiveAndEnabled()) continue;
        GameObject* root = LayoutRootOf(c->gameObject());
        if (!root) continue;
        Ref<GameObject> ref = root->SelfRef();
        if (std::find(roots.begin(), roots.end(), ref) == roots.end()) roots.push_back(ref);
    }
    std::unordered_map<ObjectId, uint64_t> seen;
    m_recordLineCounts = true;
    for (Ref<GameObject>& root : roots) {
        if (!root) continue;
        const uint64_t before = Fingerprint(*root);
        auto it = m_fingerprints.find(root.Id());
        if (it == m_fingerprints.end() || it->second != before) Rebuild(*root);
        if (root) seen[root.Id()] = Fingerprint(*root);
    }
    m_recordLineCounts = false;
    m_fingerprints = std::move(seen);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    LayoutRebuilder& self = Of(rect.engine());
    const bool recording = self.m_recordLineCounts;
    self.m_recordLineCounts = false;
    self.Rebuild(rect.gameObject());
    self.m_recordLineCounts = recording;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    LayoutRebuilder& self = Of(rect.engine());
    if (GameObject* root = self.LayoutRootOf(rect.gameObject())) self.m_fingerprints.erase(root->Id());
}

void LayoutRebuilder::Rebuild(GameObject& root) {
    const bool nested = m_rebuilding;
    m_rebuilding = true;
    ApplyAxis(root, 0);
    ApplyAxis(root, 1);
    m_rebuilding = nested;
}

void LayoutRebuilder::ApplyAxis(GameObject& object, int axis) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    // Fitters size the object itself before a group on it places its children.
    std::vector<LayoutController*> groups;
    for (const auto& c : object.components()) {
        if (c->IsDestroyed() || !c->enabled()) continue;
        auto* controller = dynamic_cast<LayoutController*>(c.get());
        if (!controller) continue;
        if (dynamic_cast<LayoutGroup*>(controller)) groups.push_back(controller);
        else controller->SetLayout(axis);
    }
    for (LayoutController* group : groups) group->SetLayout(axis);
    for (const auto& child : object.children()) ApplyAxis(*child, axis);
}

}  // namespace platform
