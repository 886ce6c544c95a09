#include <memory>

#include "media/DeleteUI.h"
#include "media/MyVideoUI.h"
#include "media/NewVideoUrlManager.h"
#include "media/PictureGate.h"
#include "media/ScrubBarTimer.h"
#include "media/Spinner.h"
#include "platform/media/VideoPlayerComponent.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using platform::TextAlignment;
using platform::Vector2;
using namespace build;

namespace {

constexpr float kHeader = 230;
constexpr float kRowWidth = 1000;
constexpr float kRowHeight = 260;
constexpr float kThumbWidth = 165;
constexpr float kThumbHeight = 220;
const char* const kInk = "#2a2140";
const char* const kAccent = "#6c3ed2";
const char* const kMuted = "#6b6088";

// My videos is on the device: its controls work without a connection.
ButtonBase& LocalButton(GameObject& parent, const char* name, Vector2 size, Vector2 position, const char* sprite,
                        platform::Color tint = kWhite) {
    ButtonBase& button = Button(parent, name, size, position, sprite, tint);
    button.IgnoreInternet = false;
    return button;
}

PrefabRef RowTemplate() {
    return Prefab::Make("MyVideoDispayItem", [](GameObject& root) {
        platform::RectOf(root).sizeDelta = {kRowWidth, kRowHeight};
        root.AddComponent<platform::LayoutElement>().preferredHeight = kRowHeight;
        Picture(root, "pictures/ui/card_row.png").preserveAspect = false;
        auto& item = root.AddComponent<MyVideoDispayItem>();
        // The whole card opens the preview; the two round buttons sit on top of it.
        ButtonBase& select = root.AddComponent<ButtonBase>();
        select.IgnoreInternet = false;
        item.btnSelect = select.SelfRef<ButtonBase>();
        item.defaultIcon = "pictures/ui/icon_my_videos.png";

        GameObject& frame = Node(root, "Thumb", {kThumbWidth, kThumbHeight}, {-385, 0});
        Picture(frame, "pictures/ui/card_popup.png", Hex("#1b1530")).preserveAspect = false;
        frame.AddComponent<platform::Mask>();
        platform::Image& placeholder = Picture(Node(frame, "icon", {100, 100}), item.defaultIcon, {1, 1, 1, 0.8f});
        placeholder.raycastTarget = false;
        item.icon = placeholder.SelfRef<platform::Image>();
        GameObject& thumbObject = Node(frame, "thumbnail", {kThumbWidth, kThumbHeight});
        auto& thumb = thumbObject.AddComponent<platform::RawImage>();
        thumb.raycastTarget = false;
        thumb.SetEnabled(false);
        thumbObject.AddComponent<PictureGate>().cropToFill = true;
        item.thumbnail = thumb.SelfRef<platform::RawImage>();
        GameObject& play = Node(frame, "PlayBadge", {70, 70});
        Picture(play, "pictures/ui/circle.png", Hex("#000000", 0.45f)).raycastTarget = false;
        Picture(Node(play, "Icon", {44, 44}, {3, 0}), "pictures/ui/icon_play.png").raycastTarget = false;

        platform::Text& name = Label(Node(root, "txtVideoName", {420, 80}, {-50, 50}), "", 54, Hex(kInk), TextAlignment::Left);
        name.bold = true;
        item.txtVideoName = name.SelfRef<platform::Text>();
        item.txtVideoDes =
            Label(Node(root, "txtVideoDes", {420, 60}, {-50, -20}), "", 34, Hex(kMuted), TextAlignment::Left).SelfRef<platform::Text>();
        GameObject& missing = Node(root, "Missing", {420, 50}, {-50, -80});
        Localized(missing, "The video file is missing", 30, Hex("#dc2626"), TextAlignment::Left);
        missing.SetActive(false);
        item.missing = missing.SelfRef();

        ButtonBase& share = LocalButton(root, "btnShare", {126, 126}, {262, 0}, "pictures/ui/circle.png", Hex("#2563eb"));
        Picture(Node(share.gameObject(), "Icon", {64, 64}), "pictures/ui/icon_share.png").raycastTarget = false;
        item.btnShare = share.SelfRef<ButtonBase>();
        ButtonBase& trash = LocalButton(root, "btnTrash", {126, 126}, {400, 0}, "pictures/ui/circle.png", Hex("#dc2626"));
        Picture(Node(trash.gameObject(), "Icon", {64, 64}), "pictures/ui/icon_trash.png").raycastTarget = false;
        item.btnTrash = trash.SelfRef<ButtonBase>();
    });
}

GameObject& ScrollColumn(GameObject& screen) {
    GameObject& view = Node(screen, "Scroll View", {1080, 1920 - kHeader}, {0, -kHeader / 2});
    return build::ScrollColumn(view, 28, {40, 40, 40, 60});
}

// A bar with a fill that follows the value and, when it can be dragged, a handle.
platform::Slider& Bar(GameObject& parent, const char* name, Vector2 position, bool handle) {
    GameObject& object = Node(parent, name, {900, handle ? 60.0f : 14.0f}, position);
    GameObject& track = Node(object, "Track", {900, 14});
    // The draggable bar lies over the progress bar and shows only its knob: one bar shows.
    Fill(track, {1, 1, 1, handle ? 0.0f : 0.25f}).raycastTarget = handle;
    auto& slider = object.AddComponent<platform::Slider>();
    GameObject& fill = Node(track, "Fill", {900, 14});
    platform::RectTransform& fillRect = platform::RectOf(fill);
    fillRect.StretchToParent();
    fillRect.anchorMax.x = 0;
    Fill(fill, handle ? platform::Color{0, 0, 0, 0} : Hex("#a78bfa")).raycastTarget = false;
    slider.fillRect = fillRect.SelfRef<platform::RectTransform>();
    slider.trackRect = platform::RectOf(track).SelfRef<platform::RectTransform>();
    if (handle) {
        GameObject& area = Stretch(object, "Handle Slide Area");
        GameObject& knob = Node(area, "Handle", {48, 48});
        platform::RectTransform& knobRect = platform::RectOf(knob);
        knobRect.anchorMin = knobRect.anchorMax = {0, 0.5f};
        Picture(knob, "pictures/ui/circle.png").raycastTarget = true;
        slider.handleRect = platform::RectOf(knob).SelfRef<platform::RectTransform>();
    }
    return slider;
}

void BuildPreview(GameObject& screen, MyVideoUI& list) {
    GameObject& root = Stretch(screen, "PreviewMyVideoUI");
    Fill(root, Hex("#000000")).raycastTarget = true;
    auto& preview = root.AddComponent<PreviewMyVideoUI>();

    GameObject& playerObject = Node(root, "VideoPlayer", {1080, 1920});
    auto texture = std::make_shared<platform::Texture>();
    auto& picture = playerObject.AddComponent<platform::RawImage>();
    picture.texture = texture;
    picture.raycastTarget = false;
    playerObject.AddComponent<PictureGate>().cropToFill = true;
    auto& player = playerObject.AddComponent<platform::VideoPlayerComponent>();
    player.SetTargetTexture(texture);

    GameObject& spinner = Node(root, "loading", {140, 140});
    Picture(spinner, "pictures/ui/icon_flip.png", {1, 1, 1, 0.8f}).raycastTarget = false;
    spinner.AddComponent<Spinner>();

    GameObject& controls = Node(root, "Controls", {1080, 420}, {0, kAboveBanner + 210});
    Fill(controls, Hex("#000000", 0.45f)).raycastTarget = false;
    // The bar, the time a drag of it shows, then play: each in its own band of the panel.
    platform::Slider& progress = Bar(controls, "m_CurrentTimerSlider", {0, 120}, false);
    progress.interactable = false;
    platform::Slider& scrub = Bar(controls, "m_InteractiveSlider", {0, 120}, true);
    auto& scrubTimer = scrub.gameObject().AddComponent<ScrubBarTimer>();
    platform::Text& scrubTime = Label(Node(controls, "ScrubTime", {300, 60}, {0, 55}), "", 36, kWhite);
    scrubTimer.m_ScrubTime = scrubTime.SelfRef<platform::Text>();
    scrubTimer.m_ScrubBarSlider = scrub.SelfRef<platform::Slider>();
    ButtonBase& play = LocalButton(controls, "playButton", {150, 150}, {0, -85}, "pictures/ui/circle.png", Hex(kAccent));
    platform::Image& playIcon = Picture(Node(play.gameObject(), "Icon", {80, 80}), "pictures/ui/icon_play.png");
    playIcon.raycastTarget = false;

    ButtonBase& back = LocalButton(root, "btnBack", {126, 126}, {-450, 850}, "pictures/ui/circle.png", Hex("#000000", 0.45f));
    Picture(Node(back.gameObject(), "Icon", {70, 70}), "pictures/ui/icon_back.png").raycastTarget = false;
    preview.btnBack = back.SelfRef<ButtonBase>();

    auto& manager = root.AddComponent<NewVideoUrlManager>();
    manager.videoPlayer = player.SelfRef<platform::VideoPlayerComponent>();
    manager.loading = spinner.SelfRef();
    manager.m_CurrentTimerSlider = progress.SelfRef<platform::Slider>();
    manager.m_InteractiveSlider = scrub.SelfRef<platform::Slider>();
    manager.m_PlayPause_IMG = playIcon.SelfRef<platform::Image>();
    manager.m_PlaySprite = "pictures/ui/icon_play.png";
    manager.m_PauseSprite = "pictures/ui/icon_pause.png";
    // The preview loads the file itself once it is shown.
    manager.m_LoadOnAwake = false;
    scrubTimer.newVideoUrlManager = manager.SelfRef<NewVideoUrlManager>();
    platform::Ref<NewVideoUrlManager> managerRef = manager.SelfRef<NewVideoUrlManager>();
    play.SetAction([managerRef] {
        if (managerRef) managerRef->OnClick_PlayPause();
    });
    // Letting go of the scrub bar seeks there and plays on.
    scrub.onEndDrag
        .AddListener([managerRef] {
            if (managerRef) managerRef->ScrubBarHeadMove();
        })
        .Detach();
    preview.videoUrlManager = managerRef;
    root.SetActive(false);
    list.preview = preview.SelfRef<PreviewMyVideoUI>();
}

}  // namespace

void BuildMyVideos(GameObject& hud, HUD& hub) {
    auto& list = Screen<MyVideoUI>(hud, "MyVideoUI", "pictures/ui/bg_screen.png");
    GameObject& root = list.gameObject();
    GameObject& content = ScrollColumn(root);
    list.container = content.SelfRef();
    list.rowTemplate = RowTemplate();

    GameObject& empty = Node(root, "EmptyState", {900, 600}, {0, 100});
    Picture(Node(empty, "Icon", {240, 240}, {0, 160}), "pictures/ui/icon_my_videos.png", Hex(kAccent, 0.55f)).raycastTarget = false;
    Localized(Node(empty, "Title", {900, 90}, {0, -20}), "No videos yet", 56, Hex(kInk)).bold = true;
    Localized(Node(empty, "Hint", {820, 140}, {0, -130}), "Press Record during a call to keep your reaction", 40, Hex(kMuted));
    empty.SetActive(false);
    list.emptyState = empty.SelfRef();

    GameObject& bar = Node(root, "Header", {1080, kHeader}, {0, 960 - kHeader / 2});
    Fill(bar, Hex(kAccent)).raycastTarget = true;
    list.btnBack = LocalButton(bar, "btnBack", {126, 126}, {-450, -10}, "pictures/ui/icon_back.png").SelfRef<ButtonBase>();
    Localized(Node(bar, "Title", {700, 100}, {0, -10}), "My videos", 58, kWhite).bold = true;

    BuildPreview(root, list);
    hub.myVideo = list.SelfRef<MyVideoUI>();
}

void BuildDeletePopup(GameObject& hud, HUD& hub) {
    auto& popup = Screen<DeleteUI>(hud, "DeleteUI", nullptr);
    GameObject& root = popup.gameObject();
    Fill(Stretch(root, "Dim"), Hex("#120d24", 0.7f)).raycastTarget = true;
    GameObject& frame = Node(root, "mainFrame", {860, 640}, {0, 0});
    Picture(frame, "pictures/ui/card_popup.png").preserveAspect = false;
    Picture(Node(frame, "Icon", {150, 150}, {0, 170}), "pictures/ui/icon_trash.png", Hex("#ef4444")).raycastTarget = false;
    Localized(Node(frame, "Title", {760, 90}, {0, 30}), "Delete this video?", 54, Hex(kInk)).bold = true;
    Localized(Node(frame, "Words", {760, 70}, {0, -50}), "It will be removed from this device.", 38, Hex(kMuted));
    ButtonBase& deny = LocalButton(frame, "denyButton", {330, 130}, {-185, -210}, "pictures/ui/pill.png", Hex("#e5e1f0"));
    Localized(Node(deny.gameObject(), "Label", {300, 80}), "Cancel", 44, Hex(kInk)).bold = true;
    // A red deep enough for its white word.
    ButtonBase& accept = LocalButton(frame, "acceptButton", {330, 130}, {185, -210}, "pictures/ui/pill.png", Hex("#dc2626"));
    Localized(Node(accept.gameObject(), "Label", {300, 80}), "Delete", 44, kWhite).bold = true;
    popup.mainFrame = platform::RectOf(frame).SelfRef<platform::RectTransform>();
    popup.acceptButton = accept.SelfRef<ButtonBase>();
    popup.denyButton = deny.SelfRef<ButtonBase>();
    hub.Delete = popup.SelfRef<DeleteUI>();
}

}  // namespace brondel::showvideo
