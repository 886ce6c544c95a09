#pragma once

#include "platform/core/Ref.h"
#include "ui/UIBase.h"

namespace brondel {

class ButtonBase;

// The home screen: calls, chat list, guess game, settings. So far only the chat button
// does its work; the other buttons are the screen frame's.
class HomeUI : public UIBase {
    DECLARE_COMPONENT("Brondel.HomeUI")
public:
    platform::Ref<ButtonBase> btnMessage;

    void AddEvent() override;
    // The back key has no effect on the home screen.
    void PhysicalBack() override {}
    // An interstitial at "chat_santa", then the chat list.
    void OpenChatScene();

private:
    void OnMessage();
};

}  // namespace brondel
