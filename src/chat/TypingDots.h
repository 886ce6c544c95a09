#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace brondel {

// The three dots of the typing bubble, rising one after the other while it shows.
class TypingDots : public platform::Component {
    DECLARE_COMPONENT("Brondel.TypingDots")
public:
    static constexpr float kRise = 12;
    static constexpr double kStepTime = 0.3;

    std::vector<platform::Ref<platform::RectTransform>> dots;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<float> m_restY;
};

}  // namespace brondel
