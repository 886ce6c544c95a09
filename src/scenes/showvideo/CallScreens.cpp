#include <vector>

#include "calls/CallUI.h"
#include "calls/FacebookUI.h"
#include "calls/TelegramUI.h"
#include "calls/WhatAppsUI.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using namespace build;

namespace {

// The caller's avatar, name and the call marking, shared by the three looks.
struct CallerBlock {
    platform::Image* avatar;
    platform::Text* name;
    GameObject* video;
    GameObject* voice;
};

CallerBlock Caller(GameObject& skin, float avatarY, float avatarSize, platform::Color textColour) {
    GameObject& avatar = Node(skin, "avatarCharacter", {avatarSize, avatarSize}, {0, avatarY});
    CallerBlock block{};
    block.avatar = &Picture(avatar, "pictures/ui/avatar_placeholder.png");
    block.avatar->raycastTarget = false;
    block.avatar->ellipse = true;
    block.name = &Label(Node(skin, "name", {900, 110}, {0, avatarY - avatarSize / 2 - 90}), "", 72, textColour);
    GameObject& video = Node(skin, "videoCall", {900, 70}, {0, avatarY - avatarSize / 2 - 170});
    Localized(video, "Video call", 44, textColour);
    GameObject& voice = Node(skin, "voiceCall", {900, 70}, {0, avatarY - avatarSize / 2 - 170});
    Localized(voice, "Voice call", 44, textColour);
    voice.SetActive(false);
    block.video = &video;
    block.voice = &voice;
    return block;
}

template <typename T>
T& Skin(GameObject& call, const char* name, const char* backdrop) {
    GameObject& object = Stretch(call, name);
    auto& skin = object.AddComponent<T>();
    skin.canvasGroup = Group(object, 0, false).template SelfRef<platform::CanvasGroup>();
    Picture(Stretch(object, "Background"), backdrop).preserveAspect = false;
    return skin;
}

void BuildGreenSkin(GameObject& call, std::vector<platform::Ref<CallWaitingUI>>& skins) {
    auto& skin = Skin<WhatAppsUI>(call, "WhatAppsUI", "pictures/ui/bg_call_green.png");
    GameObject& root = skin.gameObject();
    GameObject& voiceBackground = Stretch(root, "background");
    Fill(voiceBackground, Hex("#0b141a")).raycastTarget = false;
    voiceBackground.SetActive(false);
    skin.background = voiceBackground.SelfRef();
    Localized(Node(root, "Encrypted", {900, 60}, {0, 820}), "End-to-end encrypted", 36, Hex("#8696a0"));
    CallerBlock caller = Caller(root, 420, 360, kWhite);
    skin.avatarCharacter = caller.avatar->SelfRef<platform::Image>();
    skin.name = caller.name->SelfRef<platform::Text>();
    skin.videoImg = caller.video->SelfRef();
    skin.voiceImg = caller.voice->SelfRef();
    GameObject& avatarNull = Node(root, "AvatarNull", {360, 360}, {0, 420});
    Picture(avatarNull, "pictures/ui/avatar_placeholder.png").raycastTarget = false;
    skin.AvatarNull = avatarNull.SelfRef();

    ButtonBase& decline = Button(root, "btnDeline", {190, 190}, {-300, -640}, "pictures/ui/phone_decline.png");
    decline.IgnoreInternet = false;
    decline.buttonType = ButtonType::endCall;
    skin.btnDeline = decline.SelfRef<ButtonBase>();
    Localized(Node(root, "DeclineLabel", {300, 60}, {-300, -780}), "Decline", 40, kWhite);

    // The accept control is a tall strip; the phone icon slides up inside it.
    GameObject& accept = Node(root, "btnAccept", {240, 520}, {0, -540});
    Fill(accept, {1, 1, 1, 0});
    GameObject& icon = Node(accept, "Icon", {190, 190}, {0, -100});
    Picture(icon, "pictures/ui/phone_accept.png").raycastTarget = false;
    skin.btnAccept = accept.SelfRef();
    skin.Icon = platform::RectOf(icon).SelfRef<platform::RectTransform>();
    GameObject& hint = Node(accept, "vector", {120, 120}, {0, 90});
    Picture(hint, "pictures/ui/swipe_up.png").raycastTarget = false;
    skin.vector = hint.SelfRef();
    Localized(Node(root, "SwipeLabel", {500, 60}, {0, -860}), "Swipe up to accept", 40, kWhite);
    skins.push_back(skin.SelfRef<CallWaitingUI>());
}

void BuildMessengerSkin(GameObject& call, std::vector<platform::Ref<CallWaitingUI>>& skins) {
    auto& skin = Skin<FacebookUI>(call, "FacebookUI", "pictures/ui/bg_call_messenger.png");
    GameObject& root = skin.gameObject();
    CallerBlock caller = Caller(root, 380, 420, kWhite);
    skin.Avatar = caller.avatar->SelfRef<platform::Image>();
    skin.nameText = caller.name->SelfRef<platform::Text>();
    skin.videoCallImg = caller.video->SelfRef();
    skin.voiceCallImg = caller.voice->SelfRef();
    ButtonBase& decline = Button(root, "btnCancel", {200, 200}, {-230, -640}, "pictures/ui/phone_decline.png");
    decline.IgnoreInternet = false;
    decline.buttonType = ButtonType::endCall;
    ButtonBase& accept = Button(root, "btnAccept", {200, 200}, {230, -640}, "pictures/ui/phone_accept.png");
    accept.IgnoreInternet = false;
    Localized(Node(root, "DeclineLabel", {300, 60}, {-230, -790}), "Decline", 40, kWhite);
    Localized(Node(root, "AcceptLabel", {300, 60}, {230, -790}), "Accept", 40, kWhite);
    skin.btnCancel = decline.SelfRef<ButtonBase>();
    skin.btnAccept = accept.SelfRef<ButtonBase>();
    skins.push_back(skin.SelfRef<CallWaitingUI>());
}

void BuildTelegramSkin(GameObject& call, std::vector<platform::Ref<CallWaitingUI>>& skins) {
    auto& skin = Skin<TelegramUI>(call, "TelegramUI", "pictures/ui/bg_call_telegram.png");
    GameObject& root = skin.gameObject();
    CallerBlock caller = Caller(root, 450, 300, kWhite);
    skin.avatarCharacter = caller.avatar->SelfRef<platform::Image>();
    skin.name = caller.name->SelfRef<platform::Text>();
    skin.videoCall = caller.video->SelfRef();
    skin.voiceCall = caller.voice->SelfRef();
    ButtonBase& decline = Button(root, "btnDeline", {180, 180}, {-300, -660}, "pictures/ui/phone_decline.png");
    decline.IgnoreInternet = false;
    decline.buttonType = ButtonType::endCall;
    ButtonBase& accept = Button(root, "btnAccept", {180, 180}, {300, -660}, "pictures/ui/phone_accept.png");
    accept.IgnoreInternet = false;
    skin.btnDeline = decline.SelfRef<ButtonBase>();
    skin.btnAccept = accept.SelfRef<ButtonBase>();
    skins.push_back(skin.SelfRef<CallWaitingUI>());
}

}  // namespace

void BuildCall(GameObject& hud, HUD& hub) {
    CallUI& call = Screen<CallUI>(hud, "CallUI", nullptr);
    // Skins sit in the list at their app id.
    BuildGreenSkin(call.gameObject(), call.skins);
    BuildMessengerSkin(call.gameObject(), call.skins);
    BuildTelegramSkin(call.gameObject(), call.skins);
    hub.Call = call.SelfRef<CallUI>();
}

}  // namespace brondel::showvideo
