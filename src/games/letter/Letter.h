/*
 * Holds the answers, scene references and pending steps of the letter. The answers have to be in
 * infoInput before WriteDownLetter, which copies the text lines at once. From then on the button
 * is closed, and it opens again when the letter has returned to its resting place.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "chat/TypewriterUI.h"
#include "games/letter/CustomInformation.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"

namespace brondel::letter {

// The letter of the letter page: written out line by line from the answers, then stamped;
// a tap zooms it in or out.
class Letter : public platform::Component {
    DECLARE_COMPONENT("Brondel.Letter.Letter")
public:
    static constexpr float kZoomScale = 1.2f;
    static constexpr float kRestScale = 0.8f;

    // Awake resets this, so answers written earlier are lost.
    CustomInformation infoInput;
    platform::Ref<platform::Text> text;
    bool isZoom = false;
    platform::Ref<platform::RectTransform> letterRectTransform;
    // Resting position, the target of ZoomOut and of the last writing step together with
    // originalScaleValue.
    platform::Vector2 originalLetter{-200, -15};
    float originalScaleValue = kRestScale;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Image> border;
    platform::Ref<typewriterUI> name, age, wish, sign;
    platform::Ref<platform::Image> naughtyCheck, niceCheck, stemCheck;
    platform::Ref<platform::ParticleSystem> stampFx, congratFx;

    void WriteDownLetter();
    void OnClickBack();
    void ChangeBorder(const std::string& sprite);
    void OnClickLetter();
    void ZoomIn();
    void ZoomOut();
    // Has no flag of its own: closing the button for another reason also makes this false, as does
    // having no button.
    bool IsWritten() const { return button && button->interactable; }

protected:
    void Awake() override;
    void Start() override;

private:
    void Later(double delay, std::function<void()> step);
    void StopWriting();
    platform::Subscription m_tap;
    std::vector<platform::TweenHandle> m_steps;
};

}  // namespace brondel::letter
