#pragma once

#include <memory>
#include <string>

#include "data/CatalogueTypes.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// The incoming-message card that slides in over home from time to time: an unlocked
// character's avatar and a teaser line; accepting opens that chat with the line as its
// first message. It lies over the screen that is up and leaves it as it is: opening it
// neither closes that screen nor takes its place as the hub's last opened one.
class SpawnPopUpMess : public UIBase {
    DECLARE_COMPONENT("Brondel.SpawnPopUpMess")
public:
    static constexpr double kAutoCloseDelay = 2.0;
    // How far above its place the card starts its slide.
    static constexpr float kSlideDistance = 260;

    platform::Ref<platform::Text> textMess;
    std::shared_ptr<const PopUpMessage> popUpMess;
    platform::Ref<platform::Image> avatar;
    platform::Ref<ButtonBase> acceptButton;
    // The card that slides in.
    platform::Ref<platform::RectTransform> card;
    CharConversation charConversation;
    std::string currentString;
    int index = -1;

    // Draws the sender and the line; without an unlocked conversation the popup stays shut.
    virtual void Init();
    void Open() override;
    void Close() override;
    void AutoClose();
    void OpenChat();
    bool ready() const { return m_ready; }
    // The top of the screen is the offline strip's while offline and the system's while it
    // shows a notification banner; the card waits for its next turn then, and one already
    // up goes, so no two of them ever lie over each other.
    bool TopEdgeFree() const;

protected:
    void Start() override;
    void Update() override;

private:
    platform::Vector2 m_cardHome;
    bool m_cardPlaced = false;
    bool m_ready = false;
    bool m_shown = false;
    platform::TweenHandle m_autoClose;
};

}  // namespace brondel
