/*
 * Puts the caller and the kind of call on the three ringing skins and wires their answer and
 * decline controls. Each Init refreshes the markings, picture and name, while firstSetup lets the
 * wiring run once. Two skins answer by a button. WhatAppsUI answers by a slide: a press notes
 * where the finger went down, Update moves the icon along with it, and letting go high enough runs
 * the stored accept action.
 */
#include <algorithm>

#include "calls/FacebookUI.h"
#include "calls/TelegramUI.h"
#include "calls/WhatAppsUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/EventTrigger.h"
#include "ui/CallType.h"

namespace brondel {

namespace {

// Read when asked, so the current call type has to be set before a skin's Init runs.
bool IsVoiceCall(platform::Engine& engine) { return engine.State<CurrentCallType>().callType == CallType::voiceCall; }

void ShowMarkings(platform::Engine& engine, platform::GameObject* video, platform::GameObject* voice) {
    const bool voiceCall = IsVoiceCall(engine);
    if (video) video->SetActive(!voiceCall);
    if (voice) voice->SetActive(voiceCall);
}

void SetPicture(platform::Image* image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}

void SetName(platform::Text* text, const std::string& name) {
    if (text) text->text = name;
}

}  // namespace

// The buttons keep the actions of the first call; later calls refresh only what is shown.
// The ringing screen hands every skin the same long-lived actions, so the second call is
// still accepted by the first wiring.
void FacebookUI::Init(std::function<void()> accept, std::function<void()> cancel, const std::string& avatarImg,
                      const std::string& nametext) {
    ShowMarkings(engine(), videoCallImg.Get(), voiceCallImg.Get());
    SetPicture(Avatar.Get(), avatarImg);
    SetName(nameText.Get(), nametext);
    // Past this point listeners are added, and adding them for each call would make one tap run
    // its action several times.
    if (firstSetup) return;
    firstSetup = true;
    if (btnAccept) btnAccept->AddListener(std::move(accept)).Detach();
    if (btnCancel) btnCancel->AddListener(std::move(cancel)).Detach();
}

void TelegramUI::Init(std::function<void()> accept, std::function<void()> cancel, const std::string& avatarImg,
                      const std::string& nametext) {
    ShowMarkings(engine(), videoCall.Get(), voiceCall.Get());
    SetPicture(avatarCharacter.Get(), avatarImg);
    SetName(name.Get(), nametext);
    if (firstSetup) return;
    firstSetup = true;
    if (btnDeline) btnDeline->AddListener(std::move(cancel)).Detach();
    if (btnAccept) btnAccept->AddListener(std::move(accept)).Detach();
}

void WhatAppsUI::Init(std::function<void()> accept, std::function<void()> cancel, const std::string& avatarImg,
                      const std::string& nametext) {
    ShowMarkings(engine(), videoImg.Get(), voiceImg.Get());
    if (background) background->SetActive(IsVoiceCall(engine()));
    SetPicture(avatarCharacter.Get(), avatarImg);
    SetName(name.Get(), nametext);
    if (AvatarNull) AvatarNull->SetActive(false);
    // A press hides this, and it stays hidden after an answered call, so each Init shows it again.
    if (vector) vector->SetActive(true);
    if (firstSetup) return;
    firstSetup = true;
    if (btnDeline) {
        platform::Logger* log = &Log();
        btnDeline
            ->AddListener([log, cancel = std::move(cancel)] {
                log->Info("Cancel");
                if (cancel) cancel();
            })
            .Detach();
    }
    if (btnAccept) {
        // Uses the trigger already on the button if there is one, and adds one otherwise.
        auto& trigger = btnAccept->GetComponent<platform::EventTrigger>() ? *btnAccept->GetComponent<platform::EventTrigger>()
                                                                          : btnAccept->AddComponent<platform::EventTrigger>();
        platform::Ref<WhatAppsUI> self = SelfRef<WhatAppsUI>();
        trigger.AddListener(platform::EventTriggerType::PointerDown, [self](platform::PointerEventData& event) {
            if (!self || !self->btnAccept) return;
            // Taken in the button's own space, as pos is in Update, so the two can be subtracted.
            self->touchStart = platform::RectOf(*self->btnAccept).ScreenPointToLocalPoint(event.position);
            self->checkCAll = true;
            if (self->vector) self->vector->SetActive(false);
        });
    }
    // Kept in a field instead of a listener, because the answer is decided in Update when the
    // finger lifts.
    actionAccept = std::move(accept);
}

void WhatAppsUI::Start() {
    // The rest height that the slide's limits and the answer threshold are counted from, so it is
    // taken before a slide moves the icon.
    if (Icon) initY = Icon->localPosition().y;
}

void WhatAppsUI::PlaceIcon(float y) {
    if (!Icon) return;
    const platform::Vector2 target{0, y};
    // Moves the anchored position by the distance still missing in local space. With local y at
    // 10, anchored y at 60 and a target of 30, the anchored y becomes 80.
    Icon->anchoredPosition = Icon->anchoredPosition + (target - Icon->localPosition());
}

void WhatAppsUI::Update() {
    if (!checkCAll) return;
    platform::Input& input = platform::Input::Of(engine());
    if (input.touchCount() > 0) {
        if (!btnAccept) return;
        pos = platform::RectOf(*btnAccept).ScreenPointToLocalPoint(input.GetTouch(0).position);
        // The icon follows the finger's upward travel only: 20 up puts it at initY + 20, below the
        // start it rests at initY, and it stops at initY + kSlideRange.
        PlaceIcon(std::clamp(initY + (pos.y - touchStart.y), initY, initY + kSlideRange));
        return;
    }
    // No touch is left, so the slide is over; clearing the flag judges each press once.
    checkCAll = false;
    // Has to be measured before PlaceIcon puts the icon back at rest, or no slide would count.
    const bool slidUp = Icon && Icon->localPosition().y >= initY + kAnswerSlide;
    PlaceIcon(initY);
    if (slidUp) {
        Log().Info("CAll");
        if (actionAccept) actionAccept();
    } else if (vector) {
        vector->SetActive(true);
    }
}

}  // namespace brondel
