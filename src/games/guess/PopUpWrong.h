#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace brondel {

// The wrong-answer popup: a board that drops in with "next question" (behind a rewarded
// ad) and "play again" (behind a full-screen ad). The guess screen wires the buttons.
class PopUpWrong : public platform::Component {
    DECLARE_COMPONENT("Brondel.PopUpWrong")
public:
    static constexpr float kShownY = 300;
    static constexpr float kGoneY = 2000;

    // Editor-set.
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::Button> btnNextQuestion;
    platform::Ref<platform::Button> btnPlayAgain;
    platform::Ref<platform::RectTransform> board;
    platform::Ref<platform::Image> tavrelReactionImg;

    void Open();
    void Close();
    bool isShown() const;

protected:
    void Start() override;

private:
    void Show(bool shown);
};

}  // namespace brondel
