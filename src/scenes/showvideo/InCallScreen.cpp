/*
 * Builds the call screen in layers from the clip up: voice looks, timer, lower shade, camera
 * window, button bar, recording controls and the popup after the call. BuildInCall creates the
 * screen component and passes it through the builders, which attach the working components and
 * store their handles on it. The order of the calls matters twice: later siblings draw on top, and
 * BuildRecording takes popupSaving from the screen and looks up the clip, the looks and the camera
 * window by name among the root's children. The hub gets the screen at the end, when its fields
 * are set.
 */
#include <memory>

#include "calls/CallUI.h"
#include "calls/RecordButton.h"
#include "calls/ScreenCallingUI.h"
#include "calls/SetUpVoiceCall.h"
#include "calls/UIButtonAnim.h"
#include "calls/UIVoiceCall.h"
#include "calls/VideoRecordingManager.h"
#include "media/CameraDrag.h"
#include "media/CameraPreview.h"
#include "media/PictureGate.h"
#include "media/Spinner.h"
#include "media/VideoManager.h"
#include "platform/media/VideoPlayerComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using platform::Vector2;
using namespace build;

namespace {

// The button bar, the record control and the saving note stand clear of the bottom banner.
constexpr float kBarY = kAboveBanner + 190;
// A slot is 20 wider than the button that moves to it, which leaves 10 free on each side before
// the row's own spacing is added.
constexpr float kSlot = 190;
constexpr float kCallButton = 170;
// The top of the shade behind the record control and the bar, as a position.
constexpr float kShadeTop = kBarY + 420;
// The bar's discs: dark, so the white icons read on them at any opacity the look gives them.
const platform::Color kDisc = Hex("#22303f");
// The caller's name and the timer sit below the top 110 px, where the offline strip shows.
constexpr float kNameY = 755;
// Shared by the timer, the time anchor of each voice look and, 75 lower, the recording indicator,
// so moving it moves them together.
constexpr float kTimerY = 680;

// The character's clip filling the screen, and its loading indicator.
void BuildClip(GameObject& root, ScreenCallingUI& screen) {
    Fill(Stretch(root, "Black"), Hex("#000000")).raycastTarget = false;
    // BuildRecording finds this object by the name "VideoHolder" among the root's direct children.
    // Renaming it or nesting it deeper would drop the clip from the recording without an error.
    GameObject& holder = Stretch(root, "VideoHolder");
    holder.SetActive(false);
    GameObject& playerObject = Stretch(holder, "VideoPlayer");
    // The player writes frames into this texture and the RawImage shows it, so both must be given
    // the same one.
    auto texture = std::make_shared<platform::Texture>();
    auto& picture = playerObject.AddComponent<platform::RawImage>();
    picture.texture = texture;
    picture.raycastTarget = false;
    // A clip of another shape fills the screen cut about its centre, never stretched.
    playerObject.AddComponent<PictureGate>().cropToFill = true;
    auto& player = playerObject.AddComponent<platform::VideoPlayerComponent>();
    player.SetTargetTexture(texture);

    GameObject& loading = Node(root, "loading", {400, 260}, {0, 0});
    GameObject& spin = Node(loading, "Spinner", {140, 140}, {0, 50});
    Picture(spin, "pictures/ui/icon_flip.png", {1, 1, 1, 0.8f}).raycastTarget = false;
    spin.AddComponent<Spinner>();
    Localized(Node(loading, "Words", {400, 60}, {0, -70}), "Connecting...", 40, kWhite);
    loading.SetActive(false);

    // An object without size or picture that just carries the manager. The manager gets the player
    // and the loading indicator, and the screen reaches both through it.
    GameObject& managerObject = Node(root, "VideoManager", {0, 0});
    auto& manager = managerObject.AddComponent<VideoManager>();
    manager.m_VideoPlayer = player.SelfRef<platform::VideoPlayerComponent>();
    manager.loading = loading.SelfRef();
    manager.m_AutoPlay = true;
    screen.m_videoManager = manager.SelfRef<VideoManager>();
}

// What differs between the voice looks: the height and width of the portrait, its backdrop, and
// where the camera window belongs.
struct VoiceLook {
    const char* name;
    const char* backdrop;
    float avatarY;
    float avatarSize;
    Vector2 webCam;
};

// One voice look: the caller's name at the top, and the large picture that covers the clip
// for a voice call or while the user's camera is off.
void BuildVoiceLook(GameObject& parent, SetUpVoiceCall& voices, const VoiceLook& look) {
    // Two layers make up a look. The cover holds the backdrop and the portrait and is off at
    // first; the top shade, the name and the anchors are its siblings, so they still show over the
    // clip when the cover is off.
    GameObject& root = Stretch(parent, look.name);
    auto& voice = root.AddComponent<UIVoiceCall>();
    GameObject& cover = Stretch(root, "backgroundImg");
    Picture(Stretch(cover, "Backdrop"), look.backdrop).preserveAspect = false;
    // The large picture is a portrait; it keeps its shape on a soft card.
    const Vector2 size{look.avatarSize, look.avatarSize * 4 / 3};
    Picture(Node(cover, "Card", size + Vector2{36, 36}, {0, look.avatarY}), "pictures/ui/card_popup.png", {1, 1, 1, 0.16f}).preserveAspect =
        false;
    GameObject& avatar = Node(cover, "avatarImg", size, {0, look.avatarY});
    // The placeholder is more than decoration: CollectRecordedPictures runs while the screen is
    // being built and skips an image whose sprite is empty, so without it the portrait would be
    // missing from the recording. A tint would drop it as well.
    platform::Image& picture = Picture(avatar, "pictures/ui/avatar_placeholder.png");
    picture.raycastTarget = false;
    IconAndWords(cover, "VoiceMarking", {760, 70}, {0, look.avatarY - size.y / 2 - 90}, "pictures/ui/phone_glyph.png", 56, kWhite,
                 "Voice call", 44, kWhite);
    cover.SetActive(false);
    voice.backgroundImg = cover.SelfRef();
    voice.avatarImg = picture.SelfRef<platform::Image>();

    Fill(Node(root, "TopShade", {1080, 360}, {0, 780}), Hex("#000000", 0.45f)).raycastTarget = false;
    platform::Text& name = Label(Node(root, "nameText", {900, 100}, {0, kNameY}), "", 64, kWhite);
    name.bold = true;
    voice.nameText = name.SelfRef<platform::Text>();
    // The timer and the camera window exist once for all looks. Each look just marks with these
    // two empty nodes where they belong; the third look, for example, has the window on the left
    // at x -370, the others on the right at 360.
    voice.timeAnchor = platform::RectOf(Node(root, "timeAnchor", {10, 10}, {0, kTimerY})).SelfRef<platform::RectTransform>();
    voice.webCamAnchor = platform::RectOf(Node(root, "webCamAnchor", {10, 10}, look.webCam)).SelfRef<platform::RectTransform>();
    // The list keeps the order in which BuildInCall builds the looks.
    voices.UIList.push_back(voice.SelfRef<UIVoiceCall>());
}

// The user's own camera in a small window that the user can drag.
void BuildCameraWindow(GameObject& root, GameObject& hud, ScreenCallingUI& screen) {
    // The placeholder icon is added before the camera picture, so a live picture covers it. The
    // mask cuts both to the card's shape, and the window's name is one that BuildRecording looks
    // up.
    GameObject& window = Node(root, "CameraPreview", {300, 420}, {360, 520});
    Picture(window, "pictures/ui/card_popup.png", Hex("#1f2937")).preserveAspect = false;
    window.AddComponent<platform::Mask>();
    GameObject& placeholder = Node(window, "AvatarNull", {160, 160});
    Picture(placeholder, "pictures/ui/icon_camera_off.png", {1, 1, 1, 0.7f}).raycastTarget = false;
    GameObject& pictureObject = Node(window, "Picture", {300, 420});
    auto& picture = pictureObject.AddComponent<platform::RawImage>();
    picture.raycastTarget = false;
    auto& fitter = pictureObject.AddComponent<platform::RatioFitter>();
    // The picture grows until it covers the window and keeps its shape; the mask cuts off the
    // rest. A 640 by 480 camera in the 300 by 420 window becomes 560 by 420 and loses 130 on each
    // side.
    fitter.SetAspectMode(platform::AspectMode::EnvelopeParent);
    auto& preview = window.AddComponent<CameraPreview>();
    preview.rawImage = picture.SelfRef<platform::RawImage>();
    preview.aspectFitter = fitter.SelfRef<platform::RatioFitter>();
    platform::Ref<CameraPreview> previewRef = preview.SelfRef<CameraPreview>();
    // Tells the gate whether there is a camera picture to show. The tests run from left to right,
    // so a preview that is gone or has no texture yet gives false before anything behind it is
    // touched.
    pictureObject.AddComponent<PictureGate>().live = [previewRef] {
        return previewRef && previewRef->cameraTexture && previewRef->cameraTexture->isPlaying();
    };
    auto& drag = window.AddComponent<CameraDrag>();
    drag.hubRect = platform::RectOf(hud).SelfRef<platform::RectTransform>();
    // The canvas is looked up on the hud's parent. With no parent, or no Canvas on it, drag.canvas
    // keeps its default.
    if (GameObject* canvasObject = hud.parent())
        if (auto* canvas = canvasObject->GetComponent<platform::Canvas>()) drag.canvas = canvas->SelfRef<platform::Canvas>();
    screen.m_cameraPreview = previewRef;
}

// A bar button: its own disc, an icon (child 0) with the words under it (the icon's child 0).
ButtonBase& BarButton(GameObject& bar, const char* name, const char* icon, const char* words, platform::Color disc) {
    // The position is left at zero because UIButtonAnim moves the buttons to the slots. The words
    // hang under the icon, not the button, so hiding an icon hides its words too.
    ButtonBase& button = Button(bar, name, {kCallButton, kCallButton}, {}, "pictures/ui/circle.png", disc);
    button.IgnoreInternet = false;
    GameObject& iconObject = Node(button.gameObject(), "Icon", {92, 92});
    Picture(iconObject, icon).raycastTarget = false;
    Localized(Node(iconObject, "Label", {240, 56}, {0, -120}), words, 34, kWhite);
    return button;
}

// A row of slot markers the buttons move to.
GameObject& SlotRow(GameObject& bar, const char* name, int count, std::vector<platform::Ref<platform::RectTransform>>& slots,
                    platform::Ref<platform::HorizontalLayoutGroup>& layout) {
    // Appends its markers to slots and hands the layout group back through the last parameter.
    // With forced expansion off, the slots keep their 190 and sit centred with a fixed gap: four
    // take 760 plus three spacings.
    GameObject& row = Node(bar, name, {1080, kSlot});
    auto& group = row.AddComponent<platform::HorizontalLayoutGroup>();
    group.childAlignment = platform::TextAnchor::MiddleCenter;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    group.spacing = UIButtonAnim::kSpacing;
    for (int i = 0; i < count; ++i)
        slots.push_back(platform::RectOf(Node(row, "Slot" + std::to_string(i), {kSlot, kSlot})).SelfRef<platform::RectTransform>());
    layout = group.SelfRef<platform::HorizontalLayoutGroup>();
    return row;
}

void BuildButtonBar(GameObject& root, ScreenCallingUI& screen) {
    GameObject& bar = Node(root, "UIButtonAnim", {1000, 250}, {0, kBarY});
    // The whole bar starts hidden by its group at 0, while its object stays active.
    Group(bar, 0, false);
    auto& anim = bar.AddComponent<UIButtonAnim>();
    anim.rect = platform::RectOf(bar).SelfRef<platform::RectTransform>();
    GameObject& background = Node(bar, "background", {1000, 250});
    anim.background = platform::RectOf(background).SelfRef<platform::RectTransform>();
    GameObject& green = Stretch(background, "bgWhatApps");
    Picture(green, "pictures/ui/card_bar.png", Hex("#1f2c34", 0.92f)).preserveAspect = false;
    anim.bgWhatApps = green.SelfRef();
    GameObject& messenger = Stretch(background, "bgFacebook");
    Picture(messenger, "pictures/ui/card_bar.png", Hex("#000000", 0.45f)).preserveAspect = false;
    messenger.SetActive(false);
    anim.bgFacebook = messenger.SelfRef();

    // Two rows are laid out in the same place, one with four slots and one with three for when the
    // camera is off. The buttons belong to neither; they are children of the bar and travel
    // between the rows.
    anim.listButtonPosition = platform::RectOf(SlotRow(bar, "listButtonPosition", 4, anim.listbtnPos, anim.horizontalLayoutGroupCamShow))
                                  .SelfRef<platform::RectTransform>();
    anim.listButtonCamOffPos =
        platform::RectOf(SlotRow(bar, "listButtonCamOffPos", 3, anim.listbtnPosCamOff, anim.horizontalLayoutGroupCamOff))
            .SelfRef<platform::RectTransform>();

    anim.btnCamSwipe = BarButton(bar, "btnCamSwipe", "pictures/ui/icon_flip.png", "Flip", kDisc).SelfRef<ButtonBase>();
    ButtonBase& camera = BarButton(bar, "btnVideoCall", "pictures/ui/icon_camera.png", "Camera", kDisc);
    anim.btnVideoCall = camera.SelfRef<ButtonBase>();
    // Counts on BarButton making the icon as the button's first child. A child added ahead of it
    // would make this pick the wrong object.
    anim.imgBtnVideoCall = camera.gameObject().GetChild(0).GetComponent<platform::Image>()->SelfRef<platform::Image>();
    anim.imgVideoOn = "pictures/ui/icon_camera.png";
    anim.imgVideoOff = "pictures/ui/icon_camera_off.png";
    // The microphone shows its first icon while live, the second while muted.
    ButtonBase& mic = BarButton(bar, "btnMicro", "pictures/ui/icon_mic.png", "Mute", kDisc);
    // This second icon brings its own words, so switching between the two icons also switches
    // between "Mute" and "Unmute".
    GameObject& muted = Node(mic.gameObject(), "Muted", {92, 92});
    Picture(muted, "pictures/ui/icon_mic_off.png").raycastTarget = false;
    Localized(Node(muted, "Label", {240, 56}, {0, -120}), "Unmute", 34, kWhite);
    muted.SetActive(false);
    anim.btnMicro = mic.SelfRef<ButtonBase>();
    ButtonBase& end = Button(bar, "btnEndCall", {kCallButton, kCallButton}, {}, "pictures/ui/phone_decline.png");
    end.IgnoreInternet = false;
    // An empty node in the icon's place, so that this button too has child 0 carrying the words.
    GameObject& endIcon = Node(end.gameObject(), "Icon", {10, 10});
    Localized(Node(endIcon, "Label", {240, 56}, {0, -120}), "End", 34, kWhite);
    anim.btnEndCall = end.SelfRef<ButtonBase>();
    screen.m_UIButtonAnim = anim.SelfRef<UIButtonAnim>();
}

// After the call: the caller, the words and the button that leaves the call.
void BuildEndPopup(GameObject& root, ScreenCallingUI& screen) {
    GameObject& popup = Stretch(root, "PopUpEndCall");
    // The ground takes taps on purpose: it covers the whole screen, so the call's controls behind
    // it cannot be pressed while the popup is open.
    Fill(popup, Hex("#120d24", 0.82f)).raycastTarget = true;
    GameObject& card = Node(popup, "Card", {860, 940}, {0, 40});
    Picture(card, "pictures/ui/card_popup.png", Hex("#2a2145")).preserveAspect = false;
    GameObject& avatar = Node(card, "imgAvatarDeninded", {320, 320}, {0, 210});
    platform::Image& picture = Picture(avatar, "pictures/ui/avatar_placeholder.png");
    picture.ellipse = true;
    picture.raycastTarget = false;
    screen.imgAvatarDeninded = picture.SelfRef<platform::Image>();
    platform::Text& name = Label(Node(card, "textNameDeninded", {760, 100}, {0, -20}), "", 68, kWhite);
    name.bold = true;
    screen.textNameDeninded = name.SelfRef<platform::Text>();
    Localized(Node(card, "Ended", {760, 70}, {0, -110}), "Call ended", 44, Hex("#c4b5fd"));
    platform::Text& duration = Label(Node(card, "textDuration", {760, 70}, {0, -180}), "00:00", 48, kWhite);
    screen.textDuration = duration.SelfRef<platform::Text>();
    ButtonBase& button = Button(card, "m_btnEndCall", {560, 150}, {0, -320}, "pictures/ui/pill.png", Hex("#6c3ed2"));
    Localized(Node(button.gameObject(), "Label", {480, 80}), "Back", 52, kWhite).bold = true;
    screen.m_btnEndCall = button.SelfRef<ButtonBase>();
    popup.SetActive(false);
    screen.m_PopUpEndCall = popup.SelfRef();
}

// What the recording shows: the pictures of a subtree in draw order. Tinted pictures (cards,
// placeholders) are left out; the recording keeps to the clip, the voice look and the camera.
void CollectRecordedPictures(GameObject& object, std::vector<videoRecordingManager::RecordedPicture>& pictures) {
    // Visits a parent before its children and siblings in order, which is the order they are drawn
    // in. An image counts if it has a sprite and the default colour. Whether an object is active
    // is not tested, so parts that are off at this moment can still be listed. The choice is made
    // once; a picture added or tinted later does not change the list.
    if (auto* raw = object.GetComponent<platform::RawImage>()) {
        pictures.push_back({raw->SelfRef<platform::Graphic>()});
    } else if (auto* image = object.GetComponent<platform::Image>()) {
        if (!image->sprite.empty() && image->color == platform::Color{}) pictures.push_back({image->SelfRef<platform::Graphic>()});
    }
    for (const auto& child : object.children()) CollectRecordedPictures(*child, pictures);
}

// The record control above the button bar, its red indicator under the timer, and the
// recorder that films the call.
void BuildRecording(GameObject& root, ScreenCallingUI& screen) {
    GameObject& managerObject = Node(root, "videoRecordingManager", {0, 0});
    auto& manager = managerObject.AddComponent<videoRecordingManager>();
    manager.calling = screen.SelfRef<ScreenCallingUI>();
    // Copied now, so popupSaving must already be set on the screen; otherwise the recorder keeps
    // an empty handle.
    manager.popupSaving = screen.popupSaving;
    // The names run from back to front, so the camera window ends up over the looks and the looks
    // over the clip in the recording. The outer loop sets that order, whatever the order of the
    // root's children.
    for (const char* part : {"VideoHolder", "m_AppBackGround", "CameraPreview"})
        for (const auto& child : root.children())
            if (child->name() == part) CollectRecordedPictures(*child, manager.pictures);

    // At kBarY + 280 the label's ground ends at kBarY + 142, just above the bar's top edge at
    // kBarY + 125. The control's own top is at kBarY + 355, still inside the shade that ends at
    // kShadeTop.
    GameObject& control = Node(root, "RecordButton", {150, 150}, {-400, kBarY + 280});
    Picture(control, "pictures/ui/circle.png", {1, 1, 1, 0.22f});
    auto& record = control.AddComponent<RecordButton>();
    GameObject& ring = Node(control, "countdown", {150, 150});
    platform::Image& fill = Picture(ring, "pictures/ui/ring.png", Hex("#ef4444"));
    fill.filled = true;
    fill.fillMethod = platform::FillMethod::Radial360;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    GameObject& dot = Node(control, "button", {72, 72});
    platform::Image& inner = Picture(dot, "pictures/ui/circle.png", Hex("#ef4444"));
    inner.raycastTarget = false;
    // A dark ground of its own: the words lie on the clip, which may be pale there.
    Picture(Node(control, "LabelGround", {220, 56}, {0, -110}), "pictures/ui/pill_short.png", Hex("#000000", 0.55f)).preserveAspect = false;
    Localized(Node(control, "Label", {200, 56}, {0, -110}), "Record", 34, kWhite);
    record.countdown = fill.SelfRef<platform::Image>();
    record.button = inner.SelfRef<platform::Image>();
    // The inner dot is built with the same circle, so it already shows the idle look before
    // RecordButton first changes it.
    record.idleSprite = "pictures/ui/circle.png";
    record.stopSprite = "pictures/ui/rounded_rect.png";
    record.manager = manager.SelfRef<videoRecordingManager>();

    GameObject& indicator = Node(root, "RecordIndicator", {330, 70}, {0, kTimerY - 75});
    Picture(indicator, "pictures/ui/pill.png", Hex("#000000", 0.45f)).preserveAspect = false;
    GameObject& light = Node(indicator, "RedDot", {30, 30}, {-120, 0});
    Picture(light, "pictures/ui/circle.png", Hex("#ef4444")).raycastTarget = false;
    platform::Text& time = Label(Node(indicator, "Time", {260, 60}, {25, 0}), "REC 00:00", 36, kWhite);
    time.bold = true;
    indicator.SetActive(false);
    record.indicator = indicator.SelfRef();
    record.indicatorTime = time.SelfRef<platform::Text>();
}

}  // namespace

void BuildInCall(GameObject& hud, HUD& hub) {
    // No background picture is passed; the black fill from BuildClip is the lowest layer here.
    auto& screen = Screen<ScreenCallingUI>(hud, "ScreenCallingUI", nullptr);
    GameObject& root = screen.gameObject();
    BuildClip(root, screen);

    GameObject& looks = Stretch(root, "m_AppBackGround");
    screen.m_AppBackGround = Group(looks, 1, true).SelfRef<platform::CanvasGroup>();
    auto& voices = looks.AddComponent<SetUpVoiceCall>();
    BuildVoiceLook(looks, voices, {"UIVoiceCallGreen", "pictures/ui/bg_call_green.png", 120, 460, {360, 520}});
    BuildVoiceLook(looks, voices, {"UIVoiceCallMessenger", "pictures/ui/bg_call_messenger_voice.png", 100, 540, {360, 470}});
    BuildVoiceLook(looks, voices, {"UIVoiceCallTelegram", "pictures/ui/bg_call_telegram_voice.png", 60, 440, {-370, 520}});
    platform::Text& timer = Label(Node(root, "timer", {400, 70}, {0, kTimerY}), ScreenCallingUI::FormatTime(0), 44, kWhite);
    screen.timer = timer.SelfRef<platform::Text>();

    // White controls and words over the lower part of a clip need a dark ground on pale clips.
    GameObject& shade = Node(root, "BottomShade", {1080, kShadeTop + 960});
    platform::RectTransform& shadeRect = platform::RectOf(shade);
    shadeRect.anchorMin = {0, 0};
    shadeRect.anchorMax = {1, 0};
    shadeRect.pivot = {0.5f, 0};
    // The anchors now span the parent's width, so the x here is a difference from that width, and
    // 0 means exactly as wide. The 1080 given at creation would make the shade 1080 wider than the
    // screen. The height runs from the bottom edge at -960 up to kShadeTop.
    shadeRect.sizeDelta = {0, kShadeTop + 960};
    shadeRect.anchoredPosition = {0, 0};
    Picture(shade, "pictures/ui/shade_bottom.png", Hex("#000000", 0.6f)).preserveAspect = false;
    shade.GetComponent<platform::Image>()->raycastTarget = false;
    BuildCameraWindow(root, hud, screen);
    BuildButtonBar(root, screen);
    GameObject& saving = Node(root, "popupSaving", {500, 80}, {0, kBarY + 240});
    Localized(saving, "Saving...", 40, kWhite);
    saving.SetActive(false);
    screen.popupSaving = saving.SelfRef();
    BuildRecording(root, screen);
    // Built last so that it covers the recording controls as well as the bar.
    BuildEndPopup(root, screen);
    // The link to the call is made just when the hub already has one, so the part that sets
    // hub.Call has to be built before this screen.
    if (hub.Call) screen.callUI = hub.Call;
    hub.ScreenCalling = screen.SelfRef<ScreenCallingUI>();
}

}  // namespace brondel::showvideo
