#pragma once

#include <string>

#include "data/CatalogueTypes.h"
#include "ui/UIBase.h"

namespace brondel {

// The chat with one character. Only the screen frame's behaviour so far.
class ChatUI : public UIBase {
    DECLARE_COMPONENT("Brondel.ChatUI")
public:
    virtual void OpenWithMessage(const CharConversation& charConversation) {
        (void)charConversation;
        Open();
    }
    virtual void OpenFromMessage(const std::string& content, const CharConversation& charConversation) {
        (void)content;
        (void)charConversation;
        Open();
    }
};

}  // namespace brondel
