#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class Engine;
class Scene;

// A node of a scene: name, active flag, ordered children (sibling order is draw and
// hit-test order) and components. Owned by its parent or, for roots, by its scene.
class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    ObjectId Id() const { return m_anchor->id; }
    Ref<GameObject> SelfRef() { return Ref<GameObject>(this, m_anchor); }
    Engine& engine() const { return *m_engine; }
    Scene& scene() const { return *m_scene; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return !m_anchor->alive; }

    GameObject* parent() const { return m_parent; }
    // Keeps the local layout values; moving between scenes goes with the root.
    void SetParent(GameObject* newParent);
    size_t childCount() const { return m_children.size(); }
    GameObject& GetChild(size_t index) const { return *m_children.at(index); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Child by name, searched one level down; "a/b" walks down by names.
    GameObject* Find(std::string_view path) const;
    std::string Path() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        ref.m_updates = OverridesUpdate<T>();
        ref.m_lateUpdates = OverridesLateUpdate<T>();
        Attach(std::move(component));
        return ref;
    }
    // The frame asks the same objects for the same types again and again, so answers are
    // kept: a found one while it still sits at its place in the list and lives, a missing
    // one until a component is added.
    template <typename T>
    T* GetComponent() const {
        const void* key = TypeKey<T>();
        for (const Lookup& lookup : m_lookups) {
            if (lookup.key != key) continue;
            if (!lookup.component) {
                if (lookup.addedCount == m_addedCount) return nullptr;
            } else if (lookup.index < m_components.size() && m_components[lookup.index].get() == lookup.component &&
                       !lookup.component->IsDestroyed()) {
                return static_cast<T*>(lookup.typed);
            }
            break;
        }
        for (size_t i = 0; i < m_components.size(); ++i) {
            Component* c = m_components[i].get();
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c)) {
                Remember({key, c, t, i, m_addedCount});
                return t;
            }
        }
        Remember({key, nullptr, nullptr, 0, m_addedCount});
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Change stamps, so per-frame work can pass over what did not change. Each is the
    // change epoch of the latest change it covers: `layoutStamp` a change of size, look or
    // membership in this object or below it; `boundsStamp` that, or something below it
    // moving (this object's own move is its parent's business).
    uint64_t layoutStamp() const { return m_layoutStamp; }
    uint64_t boundsStamp() const { return m_boundsStamp; }
    // What layouts read changed here (size, anchors, text, settings, active, children).
    void NoteShapeChange();
    // This object moved, turned or scaled inside its parent.
    void NotePlacementChange();
    // What is drawn here changed its extent, but nothing a layout reads.
    void NoteDrawnChange();

private:
    friend class Engine;
    friend class Scene;

    GameObject(Engine& engine, Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component);

    struct Lookup {
        const void* key;
        Component* component;  // null: none was found
        void* typed;
        size_t index;
        uint64_t addedCount;
    };
    // A frame call that T does not override is still the base's, and reachable from here;
    // one that T (or a base between) overrides as non-public is not: either way it counts.
    template <typename T>
    static constexpr bool OverridesUpdate() {
        if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        else return true;
    }
    template <typename T>
    static constexpr bool OverridesLateUpdate() {
        if constexpr (requires { &T::LateUpdate; }) return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        else return true;
    }
    template <typename T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    void Remember(const Lookup& lookup) const;
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (const auto& c : m_components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (const auto& child : m_children) child->CollectInChildren(found, includeInactive);
    }

    Engine* m_engine;
    Scene* m_scene;
    std::shared_ptr<Anchor> m_anchor;
    std::string m_name;
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    uint64_t m_addedCount = 0;
    mutable std::vector<Lookup> m_lookups;
    uint64_t m_layoutStamp = 0;
    uint64_t m_boundsStamp = 0;
};

// Bumped whenever an object changes parent or gains or loses a component, so caches of
// what lies above an object (its parent rect, its canvas) know when to look again.
uint64_t HierarchyEpoch();
void BumpHierarchyEpoch();

// The epoch changes are stamped with. A reader that has looked at everything stamped so
// far advances it, so later changes read as newer. Stamps go up the tree until they meet
// an object already stamped with the current epoch, whose ancestors then are too; moving
// an object to another parent advances the epoch so that this stays true.
uint64_t ChangeEpoch();
void AdvanceChangeEpoch();
// The epoch of the latest shape change anywhere.
uint64_t LastShapeChangeEpoch();

}  // namespace platform
