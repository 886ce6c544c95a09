#pragma once

#include <string>

#include "chat/ChatView.h"
#include "chat/QuestionView.h"
#include "data/CatalogueTypes.h"
#include "framework/EventDispatcher.h"
#include "framework/SceneInstance.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// The chat with one character: header, message list, question board and text field.
class ChatUI : public UIBase {
    DECLARE_COMPONENT("Brondel.ChatUI")
public:
    // Also serves as the string-table key of the greeting, so changing it here needs the same
    // change in the table.
    static constexpr const char* kGreeting = "Hello my dear <sprite=0><sprite=0><sprite=0>";
    static constexpr double kGreetingDelay = 0.5;
    static constexpr double kOpenFromMessageFade = 0.3;

    platform::Ref<ChatView> chat;
    platform::Ref<ButtonBase> btnReset;
    platform::Ref<ButtonBase> send;
    platform::Ref<ButtonBase> back;
    platform::Ref<platform::InputField> message;
    std::string messageText;
    platform::Ref<QuestionView> question;
    platform::Ref<ButtonBase> btnCall;
    platform::Ref<ButtonBase> btnVideo;
    // The viewer's root; its first child must carry the Image that shows the picture.
    platform::Ref<platform::GameObject> zoomImage;
    platform::Ref<platform::Image> avatar;
    platform::Ref<ButtonBase> btnSettings;
    platform::Ref<platform::Text> characterName;
    // First message for a plain Open; when empty, kGreeting is used.
    std::string firstMessContent;
    // True while the next opening still has to place its first message; set again on leaving the
    // chat.
    bool firstMessage = true;
    CharConversation charConversation;

    void AddEvent() override;
    void Open() override;
    void PhysicalBack() override;
    virtual void OpenWithMessage(const CharConversation& conversation);
    virtual void OpenFromMessage(const std::string& content, const CharConversation& conversation);

    void SetDataUI(const CharConversation& conversation);
    void SetData(const std::string& content);
    void SendMessage();
    // Opens the full-screen viewer on a picture (a content-pack path).
    void ImageButtonOnClick(const std::string& sprite);
    void CloseZoomImage();
    void SetMessageText(const std::string& mess) { messageText = mess; }
    void ChangeContentFirstMess(const std::string& content) { firstMessContent = content; }

    void OnBackClick();
    void OpenCallScene();
    void OpenRequestScene();
    void ResetChat();
    // Shows the reset button after `delay` seconds, unless the chat is left before.
    void OfferResetLater(double delay);

protected:
    // The feature's parts reach this screen through its SceneInstance.
    void Awake() override { SceneInstance<ChatUI>::Claim(*this); }
    void Update() override;

private:
    void LeaveChat();
    // The pending reset offer, kept so that a newer offer or leaving the chat can cancel it.
    platform::TweenHandle m_resetOffer;
    EventCallback m_sendListener;
};

}  // namespace brondel
