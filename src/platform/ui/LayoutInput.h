#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/core/Component.h"

namespace platform {

// A running hash of everything a layout reads, so the layout pass can tell which layouts
// changed since it last ran.
class LayoutHash {
public:
    void Add(uint64_t v) {
        m_value ^= v + 0x9e3779b97f4a7c15ULL + (m_value << 6) + (m_value >> 2);
    }
    void Add(bool v) { Add(static_cast<uint64_t>(v ? 0xB1 : 0xB0)); }
    void Add(int v) { Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void Add(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
    void Add(std::string_view s) {
        uint64_t h = 1469598103934665603ULL;
        for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        Add(h);
    }
    uint64_t value() const { return m_value; }

private:
    uint64_t m_value = 0;
};

// A component whose settings a layout reads.
struct ILayoutInput {
    virtual ~ILayoutInput() = default;
    virtual void HashLayoutInput(LayoutHash& hash) const = 0;
};

// A component that sets rect sizes or positions in the layout pass (groups, fitters). It
// joins the engine's layout while enabled.
class LayoutController : public Component, public ILayoutInput {
public:
    // Sets what this controller drives along one axis (0 = x, 1 = y); the pass calls x first.
    virtual void SetLayout(int axis) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
