/*
 * Picks the call look that belongs to the current app and fills it with the calling character.
 * SetUpVoiceCall::Init activates the entry whose position in UIList equals the app id, then drives
 * it: first its camera state, then its name and avatar. Both steps also reach the ScreenCallingUI,
 * when one is found.
 */
#include "calls/ScreenCallingUI.h"
#include "calls/SetUpVoiceCall.h"
#include "calls/UIVoiceCall.h"
#include "data/Catalogues.h"
#include "data/DataManager.h"
#include "platform/core/Engine.h"
#include "ui/Navigator.h"

namespace brondel {

void UIVoiceCall::TurnOnCamera(bool isOn) {
    if (platform::GameObject* picture = backgroundImg.Get()) picture->SetActive(isOn);
    if (ScreenCallingUI* calling = SceneInstance<ScreenCallingUI>::Find(engine())) calling->HideTimer(isOn);
}

void UIVoiceCall::Init(const std::string& name, const std::string& avatar) {
    if (platform::Text* label = nameText.Get()) label->text = name;
    if (platform::Image* picture = avatarImg.Get()) {
        picture->sprite = avatar;
        picture->preserveAspect = true;
    }
    // Without a camera anchor the calling screen gets no positions; if just the time anchor is
    // missing, it gets a zero vector for it.
    if (!webCamAnchor) return;
    if (ScreenCallingUI* calling = SceneInstance<ScreenCallingUI>::Find(engine()))
        calling->Decord(timeAnchor ? timeAnchor->position() : platform::Vector2{}, webCamAnchor->position());
}

void SetUpVoiceCall::Init(bool isActive) {
    const Navigator& navigator = Navigator::Of(engine());
    appID = navigator.CurrentAppId();
    const int characterId = navigator.CharacterCallId();
    // An id without a catalogue entry leaves config as it was, and the look is then filled from
    // that.
    if (const CharacterConfig* found = FindCharacter(engine(), characterId)) config = *found;
    currentUIVoiceCall = {};
    for (size_t i = 0; i < UIList.size(); ++i) {
        UIVoiceCall* skin = UIList[i].Get();
        if (!skin) continue;
        const bool chosen = static_cast<int>(i) == appID;
        skin->gameObject().SetActive(chosen);
        if (chosen) currentUIVoiceCall = UIList[i];
    }
    if (!currentUIVoiceCall) return;
    currentUIVoiceCall->TurnOnCamera(isActive);
    currentUIVoiceCall->Init(config.nameCharacter, config.ImageCharacter.path);
}

}  // namespace brondel
