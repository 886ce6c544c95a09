#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class Slider : public Component {
    DECLARE_COMPONENT("UI.Slider")
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return m_value; }
    void SetValue(float value) {
        value = std::clamp(value, minValue, maxValue);
        if (value == m_value) return;
        m_value = value;
        for (auto& listener : std::vector(onValueChanged)) listener(m_value);
    }
    void SetValueWithoutNotify(float value) { m_value = std::clamp(value, minValue, maxValue); }
    float normalizedValue() const { return maxValue > minValue ? (m_value - minValue) / (maxValue - minValue) : 0.0f; }

private:
    float m_value = 0.0f;
};

}  // namespace platform
