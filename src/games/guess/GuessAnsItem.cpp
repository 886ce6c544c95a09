/*
 * Drives one answer button: it passes presses to a callback and switches the picture, name, frame
 * colour and marks between the neutral, right, wrong and hinted looks. Changes to the frame colour
 * stop the blinking hint first, because the tween would otherwise go on writing to the same
 * colour.
 */
#include "games/guess/GuessAnsItem.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiTweens.h"

namespace brondel {

namespace {
constexpr double kHintHalfPeriod = 0.5;
}  // namespace

void GuessAnsItem::Init() {
    // A held subscription means the button is wired, so a repeated call cannot make one press
    // count twice.
    if (m_click) return;
    if (platform::Button* button = btnAnswer.Get()) {
        platform::Ref<GuessAnsItem> self = SelfRef<GuessAnsItem>();
        m_click = button->onClick.AddListener([self] {
            // The callback is looked up at the press, so a later replacement takes effect without
            // rewiring.
            if (self && self->onAnswer) self->onAnswer(*self);
        });
    }
}

void GuessAnsItem::ChangeImg(const AssetRef& sprite, const std::string& nameKey) {
    m_shownPicture = sprite.path;
    if (platform::Image* avatar = imgAvatar.Get()) avatar->sprite = sprite.path;
    if (platform::LocalizedString* name = txtName.Get()) name->SetEntry(name->table, nameKey);
    ResetState();
}

void GuessAnsItem::ResetState() {
    StopHint();
    if (platform::Image* border = borderImg.Get()) border->color = defaultColor;
    SetMarks(false, false);
}

void GuessAnsItem::RightActive() {
    StopHint();
    if (platform::Image* border = borderImg.Get()) border->color = rightColor;
    SetMarks(true, false);
}

// Leaves the frame colour and any hint as they are; only the marks change.
void GuessAnsItem::FalseActive() { SetMarks(false, true); }

void GuessAnsItem::HintActive(bool active) {
    StopHint();
    platform::Image* border = borderImg.Get();
    if (!border) return;
    // A blink stopped halfway can leave a mixed colour, so the frame is reset before a new one
    // begins.
    border->color = defaultColor;
    if (active) hint = platform::BlinkColor(engine().Tweens(), *border, rightColor, kHintHalfPeriod);
}

void GuessAnsItem::StopHint() {
    if (hint) hint->Kill();
    hint.Reset();
}

void GuessAnsItem::SetMarks(bool right, bool wrong) {
    if (platform::GameObject* mark = rightObj.Get()) mark->SetActive(right);
    if (platform::GameObject* mark = wrongObj.Get()) mark->SetActive(wrong);
}

}  // namespace brondel
