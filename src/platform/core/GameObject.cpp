/*
 * Keeps the object tree and the stamps that tell readers what changed in it. Structural edits move
 * ownership between child lists or a scene's root list, record the change, and only then hand
 * control to the engine, which may wake or disable components. Stamps climb from the changed
 * object towards the root, so a reader can skip a branch whose stamp is old. Tree edits and the
 * change epoch have no locking and belong to the main thread.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

namespace {
// Relaxed ordering is enough because this is only a counter: no other data is published through
// it.
std::atomic<uint64_t> g_hierarchyEpoch{1};
}  // namespace

uint64_t HierarchyEpoch() { return g_hierarchyEpoch.load(std::memory_order_relaxed); }
void BumpHierarchyEpoch() { g_hierarchyEpoch.fetch_add(1, std::memory_order_relaxed); }

namespace {
// Written and read on the main thread only; starts above the zero of a fresh stamp.
uint64_t g_changeEpoch = 1;
uint64_t g_lastShapeChange = 0;
}  // namespace

uint64_t ChangeEpoch() { return g_changeEpoch; }
uint64_t LastShapeChangeEpoch() { return g_lastShapeChange; }
void AdvanceChangeEpoch() { ++g_changeEpoch; }

// Layout and bounds stamps climb in separate walks because they can stop at different heights: a
// drawn or placement change may already have given an ancestor the current bounds stamp while its
// layout stamp is still old. One shared loop would stop too early for layouts.
void GameObject::NoteShapeChange() {
    const uint64_t epoch = g_changeEpoch;
    g_lastShapeChange = epoch;
    for (GameObject* o = this; o && o->m_layoutStamp != epoch; o = o->m_parent) o->m_layoutStamp = epoch;
    for (GameObject* o = this; o && o->m_boundsStamp != epoch; o = o->m_parent) o->m_boundsStamp = epoch;
}

// The walk starts at the parent because a move leaves this object's own contents as they were, so
// its own stamp stays old.
void GameObject::NotePlacementChange() {
    const uint64_t epoch = g_changeEpoch;
    for (GameObject* o = m_parent; o && o->m_boundsStamp != epoch; o = o->m_parent) o->m_boundsStamp = epoch;
}

void GameObject::NoteDrawnChange() {
    const uint64_t epoch = g_changeEpoch;
    for (GameObject* o = this; o && o->m_boundsStamp != epoch; o = o->m_parent) o->m_boundsStamp = epoch;
}

// Keeps one entry per type key, so a stale answer is overwritten and the list grows only with the
// number of different types asked for.
void GameObject::Remember(const Lookup& lookup) const {
    for (Lookup& existing : m_lookups)
        if (existing.key == lookup.key) {
            existing = lookup;
            return;
        }
    m_lookups.push_back(lookup);
}

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : m_engine(&engine), m_scene(&scene), m_anchor(std::make_shared<Anchor>()), m_name(std::move(name)) {
    m_anchor->id = engine.NextId();
}

// Anchors are shared and can outlive the object, so they are marked dead here, before the members
// go.
GameObject::~GameObject() {
    m_anchor->alive = false;
    for (auto& c : m_components) c->m_anchor->alive = false;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.Bind(*this, *m_engine, m_engine->NextId());
    m_components.push_back(std::move(component));
    // Outdates the remembered "none found" answers, which hold only while this count is unchanged.
    ++m_addedCount;
    BumpHierarchyEpoch();
    NoteShapeChange();
    m_engine->RegisterComponent(c);
    // On an active object the creation step runs inside the call.
    if (m_activeInHierarchy && !IsDestroyed()) m_engine->Wake(c);
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active || IsDestroyed()) return;
    m_activeSelf = active;
    NoteShapeChange();
    m_engine->RefreshActivation(*this);
}

// Ignores the current parent, the object itself, a destroyed object and any parent from its own
// subtree. With null the object becomes a root of the scene it is already in.
void GameObject::SetParent(GameObject* newParent) {
    if (newParent == m_parent || newParent == this || IsDestroyed()) return;
    for (GameObject* p = newParent; p; p = p->m_parent)
        if (p == this) return;  // would make a cycle
    std::vector<std::unique_ptr<GameObject>>& from = m_parent ? m_parent->m_children : m_scene->m_roots;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& o) { return o.get() == this; });
    if (it == from.end()) return;
    // Ownership is held here between the two lists, so erasing the emptied slot does not delete
    // the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    if (m_parent) m_parent->NoteShapeChange();
    from.erase(it);
    m_parent = newParent;
    BumpHierarchyEpoch();
    // This subtree may carry the current epoch into a chain that does not.
    AdvanceChangeEpoch();
    NoteShapeChange();
    if (newParent) {
        if (newParent->m_scene != m_scene) {
            std::vector<GameObject*> stack{this};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                o->m_scene = newParent->m_scene;
                for (auto& child : o->m_children) stack.push_back(child.get());
            }
        }
        newParent->m_children.push_back(std::move(owned));
    } else {
        m_scene->m_roots.push_back(std::move(owned));
    }
    // Runs last, once parent, scene and child lists agree, since activation can call into
    // components.
    m_engine->RefreshActivation(*this);
}

size_t GameObject::GetSiblingIndex() const {
    const auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    const size_t current = GetSiblingIndex();
    if (current >= siblings.size()) return;
    // Clamped to the last place, so a too large index means "move to the end".
    index = std::min(index, siblings.size() - 1);
    if (current == index) return;
    if (m_parent) m_parent->NoteShapeChange();
    std::unique_ptr<GameObject> owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    // The index counts places after the removal: moving A to 2 in A B C D leaves B C D, then gives
    // B C A D.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void GameObject::SetAsLastSibling() {
    const auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    SetSiblingIndex(siblings.size() - 1);
}

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// For "a/b" the first pass takes "a" and leaves "b"; the second finds no slash and empties the
// path. An empty path gives null, not this object. Inactive children are found too, and among
// equal names the first living sibling wins.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->m_children)
            if (child->m_name == part && !child->IsDestroyed()) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

std::string GameObject::Path() const { return m_parent ? m_parent->Path() + "/" + m_name : m_name; }

}  // namespace platform
