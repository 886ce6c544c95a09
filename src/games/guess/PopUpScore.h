#pragma once

#include "platform/core/Component.h"
#include "platform/core/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LocalizedString.h"

namespace brondel {

// The end of a round of questions: how many were right, and a button to play the next
// round, which waits underneath at its first question.
class PopUpScore : public platform::Component {
    DECLARE_COMPONENT("Brondel.PopUpScore")
public:
    // Editor-set.
    platform::Ref<platform::CanvasGroup> canvasGroup;
    // "{0} of {1} right"
    platform::Ref<platform::LocalizedString> txtScore;
    platform::Ref<platform::Button> btnContinue;

    void Open(int right, int total);
    void Hide();
    bool isShown() const;

protected:
    void Start() override;

private:
    platform::Subscription m_continue;
};

}  // namespace brondel
