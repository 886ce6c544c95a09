/*
 * Shows a finished round's score over the game and goes away on the continue button. Visibility is
 * kept in the canvas group alone: Open and Hide set its alpha and input flags together, and
 * isShown reads the alpha back, which lets Start tell whether Open came first.
 */
#include "games/guess/PopUpScore.h"

#include <string>

#include "media/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brondel {

void PopUpScore::Start() {
    if (platform::Button* button = btnContinue.Get()) {
        platform::Ref<PopUpScore> self = SelfRef<PopUpScore>();
        m_continue = button->onClick.AddListener([self] {
            if (!self) return;
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(ButtonType::Click);
            self->Hide();
        });
    }
    // Hidden until a round ends; Open may already have run in the same frame.
    if (!isShown()) Hide();
}

// Any alpha above 0 counts as shown; without a canvas group the answer is false.
bool PopUpScore::isShown() const {
    const platform::CanvasGroup* group = canvasGroup.Get();
    return group && group->alpha > 0.0f;
}

void PopUpScore::Open(int right, int total) {
    Log().Info("Guess round over: {} of {} right", right, total);
    // The numbers go in as text in the order of the placeholders: Open(7, 10) reads "7 of 10
    // right".
    if (platform::LocalizedString* score = txtScore.Get()) score->SetArguments({std::to_string(right), std::to_string(total)});
    if (platform::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(ButtonType::Conffeti);
}

void PopUpScore::Hide() {
    if (platform::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

}  // namespace brondel
