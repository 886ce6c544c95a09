#pragma once

#include <functional>
#include <string>

#include "data/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Subscription.h"
#include "platform/gfx/Geometry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedString.h"

namespace brondel {

// One of the four answer buttons of the guess game: a round picture in a frame, with a
// right and a wrong mark and the character's name under it.
class GuessAnsItem : public platform::Component {
    DECLARE_COMPONENT("Brondel.GuessAnsItem")
public:
    // Editor-set.
    platform::Ref<platform::Image> imgAvatar;
    platform::Ref<platform::Button> btnAnswer;
    platform::Ref<platform::GameObject> rightObj;
    platform::Ref<platform::GameObject> wrongObj;
    platform::Ref<platform::Image> borderImg;
    platform::Ref<platform::LocalizedString> txtName;
    platform::Color defaultColor{1, 1, 1, 1};
    platform::Color rightColor{0.2f, 0.85f, 0.35f, 1};
    int numberAnswer = 0;

    platform::TweenHandle hint;
    // What a press does; the guess screen sets it before Init.
    std::function<void(GuessAnsItem&)> onAnswer;

    // Wires the button once.
    void Init();
    // Shows another character: the hint stops, the frame and marks are reset.
    void ChangeImg(const AssetRef& sprite, const std::string& nameKey = {});
    void ResetState();
    void RightActive();
    void FalseActive();
    void HintActive(bool active);

    const std::string& shownPicture() const { return m_shownPicture; }

private:
    void StopHint();
    void SetMarks(bool right, bool wrong);

    platform::Subscription m_click;
    std::string m_shownPicture;
};

}  // namespace brondel
