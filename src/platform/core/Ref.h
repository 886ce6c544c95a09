#pragma once

#include <cstdint>
#include <memory>

namespace platform {

using ObjectId = uint64_t;

// Shared liveness record of one engine object. The object clears `alive` when it is
// destroyed; handles keep the record, never the object.
struct Anchor {
    ObjectId id = 0;
    bool alive = true;
};

// Non-owning handle to an engine object (a GameObject or a Component). Reads as empty once
// the target is destroyed, so it can be kept across frames where a raw pointer cannot.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, std::shared_ptr<Anchor> anchor) : m_target(target), m_anchor(std::move(anchor)) {
        if (!m_target) m_anchor.reset();
    }
    template <typename U>
        requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : m_target(other.m_target), m_anchor(other.m_anchor) {}

        T* Get() const { return (m_anchor && m_anchor->alive) ? m_target : nullptr; }
        T* operator->() const { return Get(); }
        T& operator*() const { return *Get(); }
        explicit operator bool() const { return Get() != nullptr; }
        ObjectId Id() const { return m_anchor ? m_anchor->id : 0; }
        const std::shared_ptr<Anchor>& GetAnchor() const { return m_anchor; }
        void Reset() {
            m_target = nullptr;
            m_anchor.reset();
        }

        friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
        friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

    private:
        template <typename U>
        friend class Ref;
        T* m_target = nullptr;
        std::shared_ptr<Anchor> m_anchor;
};

}  // namespace platform
