#include <vector>

#include "calls/CallUI.h"
#include "calls/FacebookUI.h"
#include "calls/ScreenCallingUI.h"
#include "calls/TelegramUI.h"
#include "calls/WhatAppsUI.h"
#include "chat/ChatUI.h"
#include "chat/OtherCharacterUI.h"
#include "chat/ScreenSelectChat.h"
#include "chat/SpawnPopUpMess.h"
#include "framework/EventDispatcher.h"
#include "scenes/showvideo/GuessScreen.h"
#include "home/HomeUI.h"
#include "home/PopUpLanguage.h"
#include "home/PopUpSettings.h"
#include "home/RateUs.h"
#include "media/DeleteUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/GraphicRaycaster.h"
#include "scenes/SceneList.h"
#include "scenes/UiBuild.h"
#include "schedule/RandomCall.h"
#include "ui/HUD.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

namespace {

using platform::GameObject;
using platform::TextAlignment;
using platform::Vector2;
using namespace build;

const platform::Color kWhite{1, 1, 1, 1};

// A full-screen call-app screen, hidden until the hub opens it.
template <typename T>
T& Screen(GameObject& hud, const char* name, const char* backdrop) {
    GameObject& object = Stretch(hud, name);
    auto& screen = object.AddComponent<T>();
    screen.Group = Group(object, 0, false).template SelfRef<platform::CanvasGroup>();
    if (backdrop) Picture(Stretch(object, "Background"), backdrop).preserveAspect = false;
    return screen;
}

ButtonBase& Button(GameObject& parent, const char* name, Vector2 size, Vector2 position, const char* sprite,
                   platform::Color tint = kWhite) {
    GameObject& object = Node(parent, name, size, position);
    Picture(object, sprite, tint).preserveAspect = false;
    return object.AddComponent<ButtonBase>();
}

// A round menu button: a coloured disc with a white icon and a label under it.
ButtonBase& MenuButton(GameObject& parent, const char* name, Vector2 position, const char* icon, const char* label,
                       const char* colour) {
    ButtonBase& button = Button(parent, name, {260, 260}, position, "pictures/ui/circle.png", Hex(colour));
    Picture(Node(button.gameObject(), "Icon", {140, 140}), icon).raycastTarget = false;
    Localized(Node(button.gameObject(), "Label", {360, 70}, {0, -185}), label, 44, kWhite);
    return button;
}

void BuildHome(GameObject& hud, HUD& hub) {
    HomeUI& home = Screen<HomeUI>(hud, "HomeUI", "pictures/ui/bg_home.png");
    GameObject& root = home.gameObject();
    Picture(Node(root, "Logo", {220, 220}, {0, 700}), "pictures/ui/logo.png").raycastTarget = false;
    Label(Node(root, "Title", {900, 110}, {0, 530}), "Brondel", 96, kWhite).bold = true;
    Localized(Node(root, "Subtitle", {900, 70}, {0, 450}), "Calls from your favourite characters", 42, Hex("#e8ddff"));

    ButtonBase& call = Button(root, "btnVideoCall", {760, 220}, {0, 160}, "pictures/ui/pill.png", Hex("#25d366"));
    Picture(Node(call.gameObject(), "Icon", {120, 120}, {-250, 0}), "pictures/ui/video_marker.png").raycastTarget = false;
    Localized(Node(call.gameObject(), "Label", {480, 100}, {70, 0}), "Video call", 64, kWhite).bold = true;

    MenuButton(root, "btnMessage", {-270, -250}, "pictures/ui/icon_chat.png", "Chat", "#3b82f6");
    MenuButton(root, "btnGuess", {0, -250}, "pictures/ui/icon_guess.png", "Guess", "#f59e0b");
    MenuButton(root, "btnSpam", {270, -250}, "pictures/ui/phone_glyph.png", "Spam call", "#ef4444");
    MenuButton(root, "btnSetting", {-135, -620}, "pictures/ui/icon_settings.png", "Settings", "#6b7280");
    MenuButton(root, "btnLanguage", {135, -620}, "pictures/ui/icon_language.png", "Language", "#14b8a6");
    GameObject& hand = Node(root, "HandSign", {160, 160}, {200, 60});
    Picture(hand, "pictures/ui/swipe_up.png").raycastTarget = false;
    hand.SetActive(false);
    hub.Home = home.SelfRef<HomeUI>();
}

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

void BuildCall(GameObject& hud, HUD& hub) {
    CallUI& call = Screen<CallUI>(hud, "CallUI", nullptr);
    // Skins sit in the list at their app id.
    BuildGreenSkin(call.gameObject(), call.skins);
    BuildMessengerSkin(call.gameObject(), call.skins);
    BuildTelegramSkin(call.gameObject(), call.skins);
    hub.Call = call.SelfRef<CallUI>();
}

}  // namespace

void BuildShowVideoScene(platform::Scene& scene) {
    scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    GameObject& canvas = Canvas(scene, "Canvas");
    canvas.AddComponent<platform::GraphicRaycaster>();

    // The hub wakes after its screens, so they are all in place when it opens home.
    GameObject& hudObject = Stretch(canvas, "HUD");
    hudObject.SetActive(false);
    HUD& hub = hudObject.AddComponent<HUD>();

    BuildHome(hudObject, hub);
    hub.OtherCharacter = Screen<OtherCharacterUI>(hudObject, "OtherCharacterUI", "pictures/ui/bg_screen.png").SelfRef<OtherCharacterUI>();
    hub.ChatSelect = Screen<ScreenSelectChat>(hudObject, "ScreenSelectChat", "pictures/ui/bg_screen.png").SelfRef<ScreenSelectChat>();
    hub.Chat = Screen<ChatUI>(hudObject, "ChatUI", "pictures/ui/bg_screen.png").SelfRef<ChatUI>();
    BuildGuessScreen(hudObject, hub);
    BuildCall(hudObject, hub);
    hub.ScreenCalling = Screen<ScreenCallingUI>(hudObject, "ScreenCallingUI", nullptr).SelfRef<ScreenCallingUI>();
    hub.Delete = Screen<DeleteUI>(hudObject, "DeleteUI", nullptr).SelfRef<DeleteUI>();
    hub.PopUpSettings = Screen<PopUpSettings>(hudObject, "PopUpSettings", nullptr).SelfRef<PopUpSettings>();
    hub.popUpLanguage = Screen<PopUpLanguage>(hudObject, "PopUpLanguage", nullptr).SelfRef<PopUpLanguage>();
    hub.PopUpMessage = Screen<SpawnPopUpMess>(hudObject, "SpawnPopUpMess", nullptr).SelfRef<SpawnPopUpMess>();

    GameObject& rate = Stretch(hudObject, "RateUs");
    auto& rateUs = rate.AddComponent<RateUs>();
    rateUs.canvasGroup = Group(rate, 0, false).SelfRef<platform::CanvasGroup>();
    rate.SetActive(false);
    hub.Rate = rateUs.SelfRef<RateUs>();

    GameObject& lockFrame = Stretch(hudObject, "LockFrame");
    lockFrame.SetActive(false);
    hub.LockFrame = lockFrame.SelfRef();

    hub.randomCall = Stretch(hudObject, "RandomCall").AddComponent<RandomCall>().SelfRef<RandomCall>();
    hudObject.SetActive(true);
}

}  // namespace brondel
