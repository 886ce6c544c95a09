#include <vector>

#include "calls/CallUI.h"
#include "calls/FacebookUI.h"
#include "calls/TelegramUI.h"
#include "calls/WhatAppsUI.h"
#include "media/PictureGate.h"
#include "media/WebcamPreview.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using platform::Vector2;
using namespace build;

namespace {

// The answer row stands clear of the bottom banner.
constexpr float kButtonRow = kAboveBanner + 290;
constexpr float kLabelRow = kButtonRow - 150;

// The caller's avatar, name and the call marking, shared by the three looks.
struct CallerBlock {
    platform::Image* avatar;
    platform::Text* name;
    GameObject* video;
    GameObject* voice;
};

// A marking: an icon beside the words "Video call" or "Voice call". The voice marking may
// carry a backdrop of its own, drawn behind the caller, so each call kind has its look.
GameObject& Marking(GameObject& skin, const char* name, const char* icon, const char* words, float y, platform::Color colour,
                    const char* voiceBackdrop) {
    GameObject& marking = Stretch(skin, name);
    if (voiceBackdrop) Picture(Stretch(marking, "Backdrop"), voiceBackdrop).preserveAspect = false;
    IconAndWords(marking, "Line", {760, 70}, {0, y}, icon, 56, colour, words, 44, colour);
    return marking;
}

CallerBlock Caller(GameObject& skin, float avatarY, float avatarSize, platform::Color textColour, const char* voiceBackdrop) {
    const float markingY = avatarY - avatarSize / 2 - 170;
    CallerBlock block{};
    block.video = &Marking(skin, "videoCall", "pictures/ui/video_marker.png", "Video call", markingY, textColour, nullptr);
    block.voice = &Marking(skin, "voiceCall", "pictures/ui/phone_glyph.png", "Voice call", markingY, textColour, voiceBackdrop);
    block.voice->SetActive(false);
    // A soft ring around the picture, as the messengers draw it.
    Picture(Node(skin, "AvatarRing", {avatarSize + 36, avatarSize + 36}, {0, avatarY}), "pictures/ui/circle.png", {1, 1, 1, 0.18f})
        .raycastTarget = false;
    GameObject& avatar = Node(skin, "avatarCharacter", {avatarSize, avatarSize}, {0, avatarY});
    block.avatar = &Picture(avatar, "pictures/ui/avatar_placeholder.png");
    block.avatar->raycastTarget = false;
    block.avatar->ellipse = true;
    block.name = &Label(Node(skin, "name", {900, 110}, {0, avatarY - avatarSize / 2 - 90}), "", 72, textColour);
    block.name->bold = true;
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

ButtonBase& RoundButton(GameObject& root, const char* name, float x, const char* sprite, ButtonType type) {
    ButtonBase& button = Button(root, name, {200, 200}, {x, kButtonRow}, sprite);
    button.IgnoreInternet = false;
    button.buttonType = type;
    return button;
}

void BuildGreenSkin(GameObject& call, CallUI& screen) {
    auto& skin = Skin<WhatAppsUI>(call, "WhatAppsUI", "pictures/ui/bg_call_green.png");
    GameObject& root = skin.gameObject();
    // The user's own camera behind the caller, dimmed, while a video call rings.
    // Half the screen's size, so the camera is asked for a picture of that size, drawn twice as big.
    GameObject& webcam = Node(root, "WebcamPreview", {540, 960});
    platform::RectOf(webcam).localScale = {2, 2};
    webcam.AddComponent<platform::RawImage>().raycastTarget = false;
    auto& preview = webcam.AddComponent<WebcamPreview>();
    platform::Ref<WebcamPreview> previewRef = preview.SelfRef<WebcamPreview>();
    auto& gate = webcam.AddComponent<PictureGate>();
    gate.cropToFill = true;
    gate.live = [previewRef] { return previewRef && previewRef->cameraTexture && previewRef->cameraTexture->isPlaying(); };
    screen.webcamPreview = previewRef;
    Fill(Stretch(root, "Dim"), Hex("#0b141a", 0.55f)).raycastTarget = false;
    // Where no camera picture comes (no permission, no front camera): a camera-off note on
    // the skin's own panel, shown by the preview instead of the picture.
    GameObject& cameraOff = Node(root, "CameraOff", {460, 110}, {0, -170});
    Picture(cameraOff, "pictures/ui/card_bar.png", Hex("#1f2c34", 0.92f)).preserveAspect = false;
    IconAndWords(cameraOff, "Row", {420, 60}, {}, "pictures/ui/icon_camera_off.png", 64, Hex("#8696a0"), "Camera off", 38, Hex("#d1d7db"));
    cameraOff.SetActive(false);
    preview.AvatarNull = cameraOff.SelfRef();

    GameObject& voiceBackground = Stretch(root, "background");
    Fill(voiceBackground, Hex("#0b141a")).raycastTarget = false;
    voiceBackground.SetActive(false);
    skin.background = voiceBackground.SelfRef();
    IconAndWords(root, "Encrypted", {900, 60}, {0, 820}, "pictures/ui/icon_lock.png", 40, Hex("#8696a0"), "End-to-end encrypted", 36,
                 Hex("#8696a0"), 14);
    CallerBlock caller = Caller(root, 420, 360, kWhite, nullptr);
    skin.avatarCharacter = caller.avatar->SelfRef<platform::Image>();
    skin.name = caller.name->SelfRef<platform::Text>();
    skin.videoImg = caller.video->SelfRef();
    skin.voiceImg = caller.voice->SelfRef();
    GameObject& avatarNull = Node(root, "AvatarNull", {360, 360}, {0, 420});
    Picture(avatarNull, "pictures/ui/avatar_placeholder.png").raycastTarget = false;
    skin.AvatarNull = avatarNull.SelfRef();

    // Decline and the slide-up accept sit balanced on one row, each with its words below.
    ButtonBase& decline = RoundButton(root, "btnDeline", -250, "pictures/ui/phone_decline.png", ButtonType::endCall);
    skin.btnDeline = decline.SelfRef<ButtonBase>();
    Localized(Node(root, "DeclineLabel", {400, 60}, {-250, kLabelRow}), "Decline", 40, kWhite);

    // The accept control draws nothing itself: only the phone icon takes the touch that
    // starts a slide, and the icon has room to rise above its resting place.
    GameObject& accept = Node(root, "btnAccept", {240, 560}, {250, kButtonRow + 180});
    GameObject& icon = Node(accept, "Icon", {200, 200}, {0, -180});
    Picture(icon, "pictures/ui/phone_accept.png");
    skin.btnAccept = accept.SelfRef();
    skin.Icon = platform::RectOf(icon).SelfRef<platform::RectTransform>();
    GameObject& hint = Node(accept, "vector", {110, 110}, {0, -10});
    Picture(hint, "pictures/ui/swipe_up.png").raycastTarget = false;
    skin.vector = hint.SelfRef();
    // Room for two lines below the row, so a long translation wraps before it shrinks.
    constexpr float kTwoLines = 110;
    Localized(Node(root, "SwipeLabel", {440, kTwoLines}, {250, kLabelRow + 30 - kTwoLines / 2}), "Swipe up to accept", 40, kWhite,
              platform::TextAlignment::Top);
    screen.listUI.push_back(skin.SelfRef<CallWaitingUI>());
}

void BuildMessengerSkin(GameObject& call, CallUI& screen) {
    auto& skin = Skin<FacebookUI>(call, "FacebookUI", "pictures/ui/bg_call_messenger.png");
    GameObject& root = skin.gameObject();
    CallerBlock caller = Caller(root, 380, 420, kWhite, "pictures/ui/bg_call_messenger_voice.png");
    skin.Avatar = caller.avatar->SelfRef<platform::Image>();
    skin.nameText = caller.name->SelfRef<platform::Text>();
    skin.videoCallImg = caller.video->SelfRef();
    skin.voiceCallImg = caller.voice->SelfRef();
    ButtonBase& decline = RoundButton(root, "btnCancel", -230, "pictures/ui/phone_decline.png", ButtonType::endCall);
    ButtonBase& accept = RoundButton(root, "btnAccept", 230, "pictures/ui/phone_accept.png", ButtonType::Normal);
    Localized(Node(root, "DeclineLabel", {300, 60}, {-230, kLabelRow}), "Decline", 40, kWhite);
    Localized(Node(root, "AcceptLabel", {300, 60}, {230, kLabelRow}), "Accept", 40, kWhite);
    skin.btnCancel = decline.SelfRef<ButtonBase>();
    skin.btnAccept = accept.SelfRef<ButtonBase>();
    screen.listUI.push_back(skin.SelfRef<CallWaitingUI>());
}

void BuildTelegramSkin(GameObject& call, CallUI& screen) {
    auto& skin = Skin<TelegramUI>(call, "TelegramUI", "pictures/ui/bg_call_telegram.png");
    GameObject& root = skin.gameObject();
    CallerBlock caller = Caller(root, 450, 300, kWhite, "pictures/ui/bg_call_telegram_voice.png");
    skin.avatarCharacter = caller.avatar->SelfRef<platform::Image>();
    skin.name = caller.name->SelfRef<platform::Text>();
    skin.videoCall = caller.video->SelfRef();
    skin.voiceCall = caller.voice->SelfRef();
    ButtonBase& decline = RoundButton(root, "btnDeline", -300, "pictures/ui/phone_decline.png", ButtonType::endCall);
    ButtonBase& accept = RoundButton(root, "btnAccept", 300, "pictures/ui/phone_accept.png", ButtonType::Normal);
    Localized(Node(root, "DeclineLabel", {300, 60}, {-300, kLabelRow}), "Decline", 40, kWhite);
    Localized(Node(root, "AcceptLabel", {300, 60}, {300, kLabelRow}), "Accept", 40, kWhite);
    skin.btnDeline = decline.SelfRef<ButtonBase>();
    skin.btnAccept = accept.SelfRef<ButtonBase>();
    screen.listUI.push_back(skin.SelfRef<CallWaitingUI>());
}

// Over the ringing view after a decline or no answer: the caller and the way out.
void BuildDeclined(GameObject& call, CallUI& screen) {
    GameObject& overlay = Stretch(call, "screenDecline");
    screen.screenDecline = Group(overlay, 0, false).SelfRef<platform::CanvasGroup>();
    Fill(overlay, Hex("#120d24", 0.88f)).raycastTarget = true;
    GameObject& card = Node(overlay, "Card", {860, 940}, {0, 40});
    Picture(card, "pictures/ui/card_popup.png", Hex("#2a2145")).preserveAspect = false;
    GameObject& avatar = Node(card, "imgAvatarDeninded", {320, 320}, {0, 210});
    platform::Image& picture = Picture(avatar, "pictures/ui/avatar_placeholder.png");
    picture.ellipse = true;
    picture.raycastTarget = false;
    screen.imgAvatarDeninded = picture.SelfRef<platform::Image>();
    platform::Text& name = Label(Node(card, "textNameDeninded", {760, 100}, {0, -20}), "", 68, kWhite);
    name.bold = true;
    screen.textNameDeninded = name.SelfRef<platform::Text>();
    GameObject& reason = Node(card, "Declined", {760, 70}, {0, -110});
    Localized(reason, "Call declined", 44, Hex("#ff8a80"));
    screen.txtEndReason = reason.GetComponent<platform::LocalizedString>()->SelfRef<platform::LocalizedString>();
    ButtonBase& leave = Button(card, "btnLeave", {560, 150}, {0, -320}, "pictures/ui/pill.png", Hex("#6c3ed2"));
    Localized(Node(leave.gameObject(), "Label", {480, 80}), "Back", 52, kWhite).bold = true;
    screen.btnLeave = leave.SelfRef<ButtonBase>();
    GameObject& broken = Node(card, "imgBreak", {120, 120}, {120, 330});
    Picture(broken, "pictures/ui/phone_decline.png").raycastTarget = false;
    broken.SetActive(false);
    screen.imgBreak = broken.SelfRef();
}

}  // namespace

void BuildCall(GameObject& hud, HUD& hub) {
    CallUI& call = Screen<CallUI>(hud, "CallUI", nullptr);
    // Skins sit in the list at their app id.
    BuildGreenSkin(call.gameObject(), call);
    BuildMessengerSkin(call.gameObject(), call);
    BuildTelegramSkin(call.gameObject(), call);
    BuildDeclined(call.gameObject(), call);
    // The ringing view's own caller fields are the messenger skin's, the one most calls use.
    if (auto* messenger = dynamic_cast<FacebookUI*>(call.listUI[1].Get())) {
        call.imgAvatar = messenger->Avatar;
        call.textName = messenger->nameText;
    }
    hub.Call = call.SelfRef<CallUI>();
}

}  // namespace brondel::showvideo
