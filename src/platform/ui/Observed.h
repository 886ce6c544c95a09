#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/Component.h"
#include "platform/gfx/Geometry.h"

namespace platform {

// What a written field changes, so the layout phase and the draw walk can pass over
// objects nothing was written to.
enum class FieldChange : uint8_t {
    Shape,      // what a layout reads: sizes, anchors, texts, layout settings
    Placement,  // where the object sits in its parent: position, scale, rotation
};

// Stamps the owner's object (nothing while the owner is not attached yet).
void NoteFieldChange(Component& owner, FieldChange change);

// A field of a component that tells the component's object when it is written with a new
// value. Reads convert to the value; a copy is a plain value that tells nobody.
template <typename T, FieldChange Kind = FieldChange::Shape>
class Observed {
public:
    explicit Observed(Component& owner, T value = T{}) : m_value(std::move(value)), m_owner(&owner) {}
    Observed(const Observed& other) : m_value(other.m_value) {}
    Observed& operator=(const Observed& other) {
        if (this != &other) Set(other.m_value);
        return *this;
    }
    Observed& operator=(const T& value) {
        Set(value);
        return *this;
    }
    Observed& operator=(T&& value) {
        Set(std::move(value));
        return *this;
    }

    operator const T&() const { return m_value; }
    const T& get() const { return m_value; }
    const T* operator->() const { return &m_value; }
    // For texts, the reads that are everywhere.
    operator std::string_view() const requires std::is_same_v<T, std::string> { return m_value; }
    bool empty() const requires std::is_same_v<T, std::string> { return m_value.empty(); }
    size_t size() const requires std::is_same_v<T, std::string> { return m_value.size(); }
    void clear() requires std::is_same_v<T, std::string> { Set(T{}); }

    template <typename U>
    Observed& operator+=(const U& value) {
        T next = m_value;
        next += value;
        Set(std::move(next));
        return *this;
    }
    template <typename U>
    Observed& operator-=(const U& value) {
        T next = m_value;
        next -= value;
        Set(std::move(next));
        return *this;
    }
    template <typename U>
    Observed& operator*=(const U& value) {
        T next = m_value;
        next *= value;
        Set(std::move(next));
        return *this;
    }

    // Numbers compare through the conversion; other values (texts, enums) need these.
    friend bool operator==(const Observed& a, const T& b) requires(!std::is_arithmetic_v<T>) { return a.m_value == b; }
    friend bool operator==(const Observed& a, const Observed& b) { return a.m_value == b.m_value; }

private:
    template <typename V>
    void Set(V&& value) {
        if (m_value == value) return;
        m_value = std::forward<V>(value);
        if (m_owner) NoteFieldChange(*m_owner, Kind);
    }

    T m_value;
    Component* m_owner = nullptr;
};

// A Vector2 field whose axes can be written one at a time (`rect.sizeDelta.y = 40`).
template <FieldChange Kind>
class ObservedVector2 {
public:
    explicit ObservedVector2(Component& owner, Vector2 value = {}) : x(owner, value.x), y(owner, value.y) {}
    ObservedVector2(const ObservedVector2& other) = default;
    ObservedVector2& operator=(const ObservedVector2& other) { return *this = static_cast<Vector2>(other); }
    ObservedVector2& operator=(Vector2 value) {
        x = value.x;
        y = value.y;
        return *this;
    }
    ObservedVector2& operator+=(Vector2 value) { return *this = static_cast<Vector2>(*this) + value; }
    ObservedVector2& operator-=(Vector2 value) { return *this = static_cast<Vector2>(*this) - value; }

    operator Vector2() const { return {x.get(), y.get()}; }
    Vector2 get() const { return {x.get(), y.get()}; }
    float Length() const { return get().Length(); }

    friend Vector2 operator+(const ObservedVector2& a, Vector2 b) { return a.get() + b; }
    friend Vector2 operator-(const ObservedVector2& a, Vector2 b) { return a.get() - b; }
    friend Vector2 operator*(const ObservedVector2& a, float s) { return a.get() * s; }
    friend Vector2 operator*(const ObservedVector2& a, Vector2 b) { return a.get() * b; }
    friend Vector2 operator/(const ObservedVector2& a, float s) { return a.get() / s; }
    friend bool operator==(const ObservedVector2& a, Vector2 b) { return a.get() == b; }
    friend bool operator==(const ObservedVector2& a, const ObservedVector2& b) { return a.get() == b.get(); }

    Observed<float, Kind> x;
    Observed<float, Kind> y;
};

}  // namespace platform
