#pragma once

#include <vector>

#include "calls/UIVoiceCall.h"
#include "data/CatalogueTypes.h"
#include "framework/MonoSingleton.h"

namespace brondel {

// Chooses the voice look of the in-call screen by the hub's app id.
class SetUpVoiceCall : public MonoSingleton<SetUpVoiceCall> {
    DECLARE_COMPONENT("Brondel.SetUpVoiceCall")
public:
    std::vector<platform::Ref<UIVoiceCall>> UIList;
    platform::Ref<UIVoiceCall> currentUIVoiceCall;
    CharacterConfig config;
    int appID = 0;
    bool isOpen = false;

    void Init(bool isActive);
    void OpenVoiceCallScene(bool isActive) {
        if (currentUIVoiceCall) currentUIVoiceCall->TurnOnCamera(isActive);
    }
};

}  // namespace brondel
