/*
 * Bobs a row of dots while the component is enabled, using rest heights recorded on the first
 * enabling so that a later run starts from the same place.
 */
#include "chat/TypingDots.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiTweens.h"

namespace brondel {

void TypingDots::OnEnable() {
    if (m_restY.size() != dots.size()) {
        m_restY.clear();
        // A missing dot still takes a slot, so heights and dots share their indices.
        for (const auto& dot : dots) m_restY.push_back(dot ? dot->anchoredPosition.y : 0.0f);
    }
    for (size_t i = 0; i < dots.size(); ++i) {
        platform::RectTransform* dot = dots[i].Get();
        if (!dot) continue;
        engine().Tweens().Kill(dot->Id());
        dot->anchoredPosition.y = m_restY[i];
        // Each dot starts 0.15 s after the one before it: at 0, 0.15 and 0.3 s for three dots.
        platform::AnchorMoveYTo(engine().Tweens(), *dot, m_restY[i] + kRise, kStepTime)
            ->SetDelay(kStepTime * static_cast<double>(i) / 2)
            .SetLoops(platform::kInfiniteLoops, platform::LoopType::Yoyo)
            .SetEase(platform::Ease::InOutSine);
    }
}

void TypingDots::OnDisable() {
    for (size_t i = 0; i < dots.size(); ++i) {
        platform::RectTransform* dot = dots[i].Get();
        if (!dot) continue;
        engine().Tweens().Kill(dot->Id());
        if (i < m_restY.size()) dot->anchoredPosition.y = m_restY[i];
    }
}

}  // namespace brondel
