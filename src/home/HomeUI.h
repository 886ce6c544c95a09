#pragma once

#include "platform/core/Ref.h"
#include "ui/UIBase.h"

namespace brondel {

class ButtonBase;

// The home screen: calls, chat list, guess game, settings. So far the chat and guess
// buttons do their work; the other buttons are the screen frame's.
class HomeUI : public UIBase {
    DECLARE_COMPONENT("Brondel.HomeUI")
public:
    platform::Ref<ButtonBase> btnMessage;
    platform::Ref<ButtonBase> btnGuess;

    void AddEvent() override;
    // The back key has no effect on the home screen.
    void PhysicalBack() override {}
    // An interstitial at "chat_santa", then the chat list.
    void OpenChatScene();

private:
    void OnMessage();
    void OnGuess();
};

}  // namespace brondel
