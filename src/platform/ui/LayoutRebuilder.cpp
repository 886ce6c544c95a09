#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {
// The first controller found may be disabled while another on the same object is enabled, so the
// full scan follows before the answer is no.
bool HasController(const GameObject& object) {
    const auto* controller = object.GetComponent<LayoutController>();
    if (!controller) return false;
    if (controller->enabled() && !controller->IsDestroyed()) return true;
    for (const auto& c : object.components())
        if (!c->IsDestroyed() && c->enabled() && dynamic_cast<const LayoutController*>(c.get())) return true;
    return false;
}

}  // namespace

namespace {
// The box a label is laid out in: its rect, or the nearest rect above it.
Vector2 BoxOf(const Text& text) {
    const RectTransform* rect = text.gameObject().GetComponentInParent<RectTransform>();
    return rect ? rect->rect().size() : Vector2{};
}

bool Fits(const TextMetrics& metrics, Vector2 box) {
    constexpr float kSlack = 0.5f;
    return !metrics.cutWord && metrics.size.x <= box.x + kSlack && metrics.size.y <= box.y + kSlack;
}

// How far each try sets a shrinking label below the last one.
constexpr float kShrinkStep = 0.95f;
}  // namespace

void LayoutController::OnEnable() { LayoutRebuilder::Of(engine()).Register(*this); }
void LayoutController::OnDisable() { LayoutRebuilder::Of(engine()).Unregister(*this); }

// The hook is added once, on the first call. It captures the state by reference, so the state must
// keep its address for as long as the hook is in place.
LayoutRebuilder& LayoutRebuilder::Of(Engine& engine) {
    LayoutRebuilder& state = engine.State<LayoutRebuilder>();
    state.m_engine = &engine;
    if (!state.m_hook) state.m_hook = engine.AddHook(FramePhase::Layout, HookOrder::Layout, [&state] { state.RunLayoutPhase(); });
    return state;
}

void LayoutRebuilder::RunLayoutPhase() {
    // Layouts and line counts follow from sizes, texts and settings, all of which stamp
    // their object when written, and from the screen: with none of them changed since the
    // last phase, a frame costs nothing here however many rows there are.
    const Screen* screen = m_engine ? m_engine->services().screen : nullptr;
    const std::pair<int, int> screenSize = screen ? std::pair(screen->width, screen->height) : std::pair(0, 0);
    if (!m_force && screenSize == m_screenSize && LastShapeChangeEpoch() <= m_phaseEpoch) return;
    // Cleared before the work, so a request made during the phase still makes the next one run.
    m_force = false;
    m_screenSize = screenSize;
    // The order matters: labels get their new versions before the rebuild measures them, and lines
    // are counted last because the wrap width comes from rects the rebuild has just set.
    NoteTextChanges();
    RebuildPending();
    UpdateLineCounts();
    // What the phase itself wrote is taken in; later writes read as newer.
    m_phaseEpoch = ChangeEpoch();
    // If the phase ends at epoch 41, that is stored, and a write made afterwards carries a higher
    // number and starts the next run.
    AdvanceChangeEpoch();
}

// The flag spares a search of the list. NoteTextChanges resets it when it drops an inactive label,
// so that label can register again.
void LayoutRebuilder::Register(Text& text) {
    if (text.m_record.registered) return;
    text.m_record.registered = true;
    m_texts.push_back(text.SelfRef<Text>());
}

uint64_t LayoutRebuilder::TextVersion(const Text& text) { return text.m_record.version; }

void LayoutRebuilder::NoteTextChanges() {
    std::erase_if(m_texts, [](const Ref<Text>& ref) {
        Text* text = ref.Get();
        if (!text) return true;
        if (text->isActiveAndEnabled()) return false;
        text->m_record.registered = false;
        return true;
    });
    for (const Ref<Text>& ref : m_texts) {
        Text& text = *ref.Get();
        Text::Record& record = text.m_record;
        if (record.text == text.text && record.fontSize == text.fontSize && record.minFontSize == text.minFontSize &&
            record.bold == text.bold && record.richText == text.richText && record.wordWrap == text.wordWrap && record.face == text.face)
            continue;
        record.text = text.text;
        record.fontSize = text.fontSize;
        record.minFontSize = text.minFontSize;
        record.bold = text.bold;
        record.richText = text.richText;
        record.wordWrap = text.wordWrap;
        record.face = text.face;
        record.width = -1;
        ++record.version;
    }
}

void LayoutRebuilder::UpdateLineCounts() {
    for (const Ref<Text>& ref : m_texts) {
        Text* text = ref.Get();
        if (text && text->gameObject().activeInHierarchy()) UpdateLineCount(*text);
    }
}

void LayoutRebuilder::UpdateLineCount(Text& text) {
    Text::Record& record = text.m_record;
    const Vector2 box = BoxOf(text);
    const bool shrinks = text.minFontSize > 0 && text.minFontSize < text.fontSize && box.x > 0;
    // Only a shrinking label depends on its height.
    if (record.width == box.x && (!shrinks || record.height == box.y)) return;
    record.width = box.x;
    record.height = box.y;
    TextMetrics metrics = Measure(text, box.x);
    float shown = text.fontSize;
    if (shrinks && !Fits(metrics, box)) metrics = Shrink(text, box, shown);
    if (text.m_shownFontSize != shown) {
        text.m_shownFontSize = shown;
        text.gameObject().NoteDrawnChange();
    }
    text.lastLineCount = metrics.lineCount;
    if (!(text.lastTextSize == metrics.size)) {
        text.lastTextSize = metrics.size;
        // The draw walk culls by the block the lines take.
        text.gameObject().NoteDrawnChange();
    }
}

TextMetrics LayoutRebuilder::Shrink(const Text& text, Vector2 box, float& shown) const {
    // Lines set at a smaller size break as the same text at its own size in a box larger by
    // the same factor (every advance scales with the size).
    for (float size = text.fontSize * kShrinkStep;; size = std::max(text.minFontSize.get(), size * kShrinkStep)) {
        const float grow = text.fontSize / size;
        const TextMetrics tried = m_measure ? m_measure(text, box.x * grow) : EstimateText(text, box.x * grow);
        const TextMetrics metrics{tried.size / grow, tried.lineCount, tried.cutWord};
        shown = size;
        if (size <= text.minFontSize || Fits(metrics, box)) return metrics;
    }
}

void LayoutRebuilder::Register(LayoutController& controller) {
    for (const auto& c : m_controllers)
        if (c.Get() == &controller) return;
    m_controllers.push_back(controller.SelfRef<LayoutController>());
    // Tells RebuildPending to work out the roots again, even if the hierarchy stayed the same.
    ++m_controllersVersion;
}

void LayoutRebuilder::Unregister(LayoutController& controller) {
    // Also sweeps out references whose controller is gone.
    std::erase_if(m_controllers, [&](const Ref<LayoutController>& c) { return !c || c.Get() == &controller; });
    ++m_controllersVersion;
}

// Everything derived from the old function is dropped: the generation outdates cached sizes,
// clearing `m_seen` rebuilds every root, and the widths of -1 recount lines. No object was stamped
// by this, so the phase has to be forced.
void LayoutRebuilder::SetTextMeasure(TextMeasureFunction measure) {
    m_measure = std::move(measure);
    ++m_measureGeneration;
    m_seen.clear();
    m_force = true;
    for (const Ref<Text>& ref : m_texts)
        if (Text* text = ref.Get()) text->m_record.width = -1;
}

TextMetrics LayoutRebuilder::Measure(const Text& text, float wrapWidth) {
    auto measure = [&] { return m_measure ? m_measure(text, wrapWidth) : EstimateText(text, wrapWidth); };
    // Kept per label while it looks as the phase last noted: a layout that runs again
    // for another child's sake does not measure this one again.
    Text::Record& record = const_cast<Text&>(text).m_record;
    const bool noted = record.registered && record.text == text.text && record.fontSize == text.fontSize && record.bold == text.bold &&
                       record.richText == text.richText && record.wordWrap == text.wordWrap && record.face == text.face;
    if (!noted) return measure();
    const uint64_t key = record.version * 1000003u + m_measureGeneration;
    if (record.measuredFor != key) {
        record.measuredFor = key;
        for (auto& slot : record.measured) slot.wrapWidth = -1;
    }
    for (const auto& slot : record.measured)
        if (slot.wrapWidth == wrapWidth) return slot.metrics;
    auto& slot = record.measured[record.nextSlot];
    record.nextSlot = 1 - record.nextSlot;
    slot.wrapWidth = wrapWidth;
    slot.metrics = measure();
    return slot.metrics;
}

// Climbs to the very top and remembers the last match, so objects without a controller in between
// do not end the search. Null if there is none.
GameObject* LayoutRebuilder::LayoutRootOf(GameObject& object) const {
    GameObject* root = nullptr;
    for (GameObject* o = &object; o; o = o->parent())
        if (HasController(*o)) root = o;
    return root;
}

void LayoutRebuilder::RefreshRoots() {
    // Which objects are layout roots changes only with the hierarchy or the controllers.
    const uint64_t epoch = HierarchyEpoch();
    if (epoch == m_rootsEpoch && m_controllersVersion == m_rootsControllersVersion) return;
    m_rootsEpoch = epoch;
    m_rootsControllersVersion = m_controllersVersion;
    std::erase_if(m_controllers, [](const Ref<LayoutController>& c) { return !c; });
    m_roots.clear();
    for (const auto& c : m_controllers) {
        if (!c->isActiveAndEnabled()) continue;
        GameObject* root = LayoutRootOf(c->gameObject());
        if (!root) continue;
        Ref<GameObject> ref = root->SelfRef();
        if (std::find(m_roots.begin(), m_roots.end(), ref) == m_roots.end()) m_roots.push_back(ref);
    }
}

void LayoutRebuilder::RebuildPending() {
    if (m_rebuilding) return;
    RefreshRoots();
    const std::vector<Ref<GameObject>> roots = m_roots;
    std::unordered_map<ObjectId, Seen> seen;
    m_recordLineCounts = true;
    for (const Ref<GameObject>& root : roots) {
        if (!root) continue;
        // The root's size may follow its parent's through stretched anchors.
        const auto* rt = root->GetComponent<RectTransform>();
        const Vector2 size = rt ? rt->rect().size() : Vector2{};
        auto it = m_seen.find(root.Id());
        if (it == m_seen.end() || root->layoutStamp() > it->second.epoch || !(it->second.size == size)) {
            Rebuild(*root);
            if (!root) continue;
            // The rebuild's own writes are taken in.
            seen[root.Id()] = {ChangeEpoch(), rt ? rt->rect().size() : Vector2{}};
            AdvanceChangeEpoch();
        } else {
            seen[root.Id()] = it->second;
        }
    }
    m_recordLineCounts = false;
    m_seen = std::move(seen);
}

// Lays out this object's subtree at once, whatever the stamps say, and does not climb to the
// layout root. The flag is restored afterwards, so a call made during the phase leaves it as it
// was.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    LayoutRebuilder& self = Of(rect.engine());
    const bool recording = self.m_recordLineCounts;
    self.m_recordLineCounts = false;
    self.Rebuild(rect.gameObject());
    self.m_recordLineCounts = recording;
}

// Defers the work to the next phase. Forgetting the root makes it count as new, and the force flag
// gets the phase past its early return although nothing was stamped.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    LayoutRebuilder& self = Of(rect.engine());
    if (GameObject* root = self.LayoutRootOf(rect.gameObject())) self.m_seen.erase(root->Id());
    self.m_force = true;
}

void LayoutRebuilder::Rebuild(GameObject& root) {
    // An inner rebuild must not clear the guard while the outer one is still running, so the
    // earlier value is put back.
    const bool nested = m_rebuilding;
    m_rebuilding = true;
    // The whole tree gets its x layout before any y layout, because heights can depend on widths:
    // a wrapped label's height is known only once its width is set.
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
    // Goes down only after this object's groups have run, so controllers on a child see the size
    // its parent gave it.
    for (const auto& child : object.children()) ApplyAxis(*child, axis);
}

}  // namespace platform
