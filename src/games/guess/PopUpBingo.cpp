/*
 * Pops the right-answer board in and puts it away again, with its visible state read from the
 * group's alpha instead of a separate flag. Start records where the board rests. Open and Hide
 * both kill the board's running tweens and return it to that place, so repeated or interrupted
 * shakes do not add up to a drift.
 */
#include "games/guess/PopUpBingo.h"

#include "media/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/UiTweens.h"

namespace brondel {

namespace {
void ShowGroup(platform::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}
}  // namespace

void PopUpBingo::Start() {
    if (platform::RectTransform* board = boardRect.Get()) m_restPosition = board->anchoredPosition;
    // Until this is set, Open and Hide leave the position alone, as m_restPosition does not yet
    // hold a measured place.
    m_restTaken = true;
    // Hidden until the first right answer; Open may already have run in the same frame.
    if (!isShown()) Hide();
}

bool PopUpBingo::isShown() const {
    const platform::CanvasGroup* group = canvasGroup.Get();
    return group && group->alpha > 0.0f;
}

void PopUpBingo::Open() {
    ShowGroup(canvasGroup.Get(), true);
    if (platform::GameObject* confetti = conffeti.Get()) {
        confetti->SetActive(true);
        if (auto* particles = confetti->GetComponent<platform::ParticleSystem>()) {
            // Removes particles left from the last burst, so each opening starts afresh.
            particles->Clear();
            particles->Play();
        }
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(ButtonType::Conffeti);
    if (platform::RectTransform* board = boardRect.Get()) {
        platform::TweenManager& tweens = engine().Tweens();
        // Must come before the position is restored, or a shake still running would move the board
        // again.
        tweens.Kill(board->Id());
        if (m_restTaken) board->anchoredPosition = m_restPosition;
        platform::ShakeOptions shake;
        shake.duration = 0.5;
        shake.strength = 100;
        shake.vibrato = 10;
        shake.randomness = 90;
        platform::ShakePosition(tweens, *board, shake);
        // Grows from whatever scale the board has now: after Hide that is 0.5, while a second Open
        // without a Hide has little or nothing left to grow.
        platform::ScaleTo(tweens, *board, 1.0f, 0.75)->SetEase(platform::Ease::OutElastic);
    }
}

void PopUpBingo::Hide() {
    ShowGroup(canvasGroup.Get(), false);
    if (platform::RectTransform* board = boardRect.Get()) {
        engine().Tweens().Kill(board->Id());
        // A shake cut short would leave the board off its place.
        if (m_restTaken) board->anchoredPosition = m_restPosition;
        board->localScale = {kHiddenScale, kHiddenScale};
    }
    if (platform::GameObject* confetti = conffeti.Get()) confetti->SetActive(false);
}

}  // namespace brondel
