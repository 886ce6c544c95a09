#pragma once

#include "data/CatalogueTypes.h"
#include "framework/EventDispatcher.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedString.h"
#include "platform/ui/Text.h"

namespace brondel {

// One row of the chat list. A tap on any row makes every row ignore taps until the list
// opens again, so two quick taps open only the first chat.
class ItemChat : public platform::Component {
    DECLARE_COMPONENT("Brondel.ItemChat")
public:
    platform::Ref<platform::Image> avatar;
    platform::Ref<platform::GameObject> goLock;
    platform::Ref<platform::Text> txtName;
    // The line under the name: what a tap does, which differs for a locked row.
    platform::Ref<platform::LocalizedString> preview;
    CharConversation charConversation;
    bool isLock = false;
    bool lockingTouch = false;

    void InitData(const CharConversation& conversation);
    void OnItemClick();
    void Lock() { lockingTouch = true; }
    void Unlock() { lockingTouch = false; }

private:
    void OpenChat();
    void ShowLock();
    platform::Subscription m_lockingListener;
};

}  // namespace brondel
