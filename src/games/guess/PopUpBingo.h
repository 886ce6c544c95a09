/*
 * Open and Hide drive a board whose rest position is taken in Start, so that a shake can be
 * undone.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace brondel {

// The right-answer popup: a board that pops in under confetti.
class PopUpBingo : public platform::Component {
    DECLARE_COMPONENT("Brondel.PopUpBingo")
public:
    // The scale Hide leaves on the board, from which Open grows it to 1.
    static constexpr float kHiddenScale = 0.5f;

    // Editor-set.
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::GameObject> conffeti;
    platform::Ref<platform::RectTransform> boardRect;

    void Open();
    void Hide();
    bool isShown() const;

protected:
    void Start() override;

private:
    // Meaningful only once m_restTaken is true.
    platform::Vector2 m_restPosition;
    bool m_restTaken = false;
};

}  // namespace brondel
