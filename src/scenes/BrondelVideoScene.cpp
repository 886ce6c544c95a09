/*
 * Builds the video screen in code: a header with a back button, two tabs and two pages, one for a
 * list of clips and one for a single clip. Each page makes a player that draws into a shared
 * texture, then gives a manager component handles to its widgets, and the buttons and sliders call
 * back into that manager. The root object is off during this work and is switched on last, when
 * the wiring is complete. Tabs, marks and pages go into parallel lists, so their order must agree.
 */
#include <memory>
#include <string>
#include <vector>

#include "data/CharacterVideoDownloader.h"
#include "data/ContentLibrary.h"
#include "framework/EventDispatcher.h"
#include "media/BrondelVideoScreen.h"
#include "media/NewVideoUrlManager.h"
#include "media/PictureGate.h"
#include "media/ScrubBarTimer.h"
#include "media/Spinner.h"
#include "media/VideoURLManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/media/VideoPlayerComponent.h"
#include "platform/storage/Files.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "scenes/SceneList.h"
#include "scenes/UiBuild.h"
#include "scenes/showvideo/ShowVideoBuild.h"

namespace brondel {

using platform::GameObject;
using platform::Vector2;
using namespace build;
using showvideo::Button;
using showvideo::kWhite;

namespace {

// The layout counts in a 1080 by 1920 area with its origin in the middle, so the top edge is at
// 960. The header's 230 and the tabs' 150 leave pages 1540 high, centred at -190, reaching from
// 580 down to -960.
constexpr float kHeader = 230;
const char* const kAccent = "#6c3ed2";
const platform::Color kGlass{1, 1, 1, 0.18f};

// Every clip of the cast: the shipped ones, then the downloaded ones already on the device.
std::vector<std::string> CastClips(platform::Engine& engine) {
    std::vector<std::string> urls;
    const ContentLibrary& library = engine.State<ContentLibrary>();
    // Without character data the list is empty, which FeaturedPage tests for before it takes the
    // first clip.
    if (!library.characters) return urls;
    // Entries come out in dataList order, so shipped and downloaded clips may alternate.
    for (const CharacterConfig& config : library.characters->dataList) {
        if (!config.clip.empty()) {
            // Only the first clip of a character is used, and a shipped one wins over a download.
            urls.push_back((engine.services().contentFolder / config.clip.front().path).string());
        } else if (platform::files::IsSafeFileName(config.nameVideo + ".mp4")) {
            // A download is listed only if its file is there now. The pages call this once while
            // they are built, so clips that arrive later are not added by it.
            const auto file = CharacterVideoPath(engine.services().ClipFolder(), config.nameVideo);
            if (platform::files::Exists(file)) urls.push_back(file.string());
        }
    }
    return urls;
}

// Returns the player and passes the texture and the picture out through the last two parameters.
// The player renders into the same texture object that the picture shows; with two separate
// textures the frames would never reach the picture.
platform::VideoPlayerComponent& Player(GameObject& parent, Vector2 size, Vector2 position, std::shared_ptr<platform::Texture>& texture,
                                       platform::RawImage*& image) {
    GameObject& object = Node(parent, "VideoPlayer", size, position);
    Fill(object, {0, 0, 0, 1}).raycastTarget = false;
    GameObject& pictureObject = Stretch(object, "Picture");
    texture = std::make_shared<platform::Texture>();
    image = &pictureObject.AddComponent<platform::RawImage>();
    image->texture = texture;
    image->raycastTarget = false;
    pictureObject.AddComponent<PictureGate>().cropToFill = true;
    auto& player = object.AddComponent<platform::VideoPlayerComponent>();
    player.SetTargetTexture(texture);
    return player;
}

// A bar with a fill that follows the value and, when it can be dragged, a handle. A scrub
// bar lies over its progress bar and shows only its knob, so one bar shows; a bar of its own
// (`track`) shows its track and fill as well.
platform::Slider& Bar(GameObject& parent, const char* name, Vector2 position, float width, bool handle, bool track = false) {
    // The progress bars (no handle) and the volume bar (handle and track) are drawn; the scrub
    // bars (handle only) are not.
    const bool drawn = !handle || track;
    GameObject& object = Node(parent, name, {width, handle ? 60.0f : 14.0f}, position);
    GameObject& trackObject = Node(object, "Track", {width, 14});
    // A scrub bar's track has zero alpha but stays a raycast target, so it can still be touched
    // beside the knob. A bar without a handle lets touches through.
    Fill(trackObject, {1, 1, 1, drawn ? 0.25f : 0.0f}).raycastTarget = handle;
    auto& slider = object.AddComponent<platform::Slider>();
    GameObject& fill = Stretch(trackObject, "Fill");
    platform::RectTransform& fillRect = platform::RectOf(fill);
    // Pulls the right anchor to the left edge, so the fill has no width until the slider sets it.
    fillRect.anchorMax.x = 0;
    Fill(fill, drawn ? Hex("#a78bfa") : platform::Color{0, 0, 0, 0}).raycastTarget = false;
    slider.fillRect = fillRect.SelfRef<platform::RectTransform>();
    slider.trackRect = platform::RectOf(trackObject).SelfRef<platform::RectTransform>();
    if (handle) {
        GameObject& knob = Node(Stretch(object, "Handle Slide Area"), "Handle", {48, 48});
        platform::RectTransform& knobRect = platform::RectOf(knob);
        // Both anchors sit on one point, so the knob keeps its 48 by 48 size; it starts at the
        // left end, and 0.5 centres it vertically.
        knobRect.anchorMin = knobRect.anchorMax = {0, 0.5f};
        Picture(knob, "pictures/ui/circle.png");
        slider.handleRect = knobRect.SelfRef<platform::RectTransform>();
    }
    return slider;
}

GameObject& Spin(GameObject& parent) {
    GameObject& spinner = Node(parent, "Spinner", {140, 140});
    Picture(spinner, "pictures/ui/icon_flip.png", {1, 1, 1, 0.8f}).raycastTarget = false;
    spinner.AddComponent<Spinner>();
    spinner.SetActive(false);
    return spinner;
}

ButtonBase& RoundButton(GameObject& parent, const char* name, Vector2 position, float size, const char* icon, platform::Color disc) {
    ButtonBase& button = Button(parent, name, {size, size}, position, "pictures/ui/circle.png", disc);
    // The cast's clips are on the device: the controls work without a connection.
    button.IgnoreInternet = false;
    // Callers fetch the icon as child 0, so it has to stay the button's first child. It measures
    // 0.55 of the disc: 93.5 for a size of 170.
    Picture(Node(button.gameObject(), "Icon", {size * 0.55f, size * 0.55f}), icon).raycastTarget = false;
    return button;
}

template <typename F>
void OnClick(ButtonBase& button, platform::Ref<F> target, void (F::*method)()) {
    // The handle is resolved at each click, so a click after the target is gone does nothing.
    button.SetAction([target, method] {
        if (F* live = target.Get()) (live->*method)();
    });
}

// The playlist page: the clip, its time labels and bars, and the row of playlist controls.
GameObject& PlaylistPage(GameObject& root, platform::Engine& engine) {
    GameObject& page = Node(root, "Playlist", {1080, 1920 - kHeader - 150}, {0, -(kHeader + 150) / 2});
    std::shared_ptr<platform::Texture> texture;
    platform::RawImage* image = nullptr;
    platform::VideoPlayerComponent& player = Player(page, {472, 840}, {0, 330}, texture, image);
    auto& manager = page.AddComponent<VideoURLManager>();
    manager.m_VideoPlayer = player.SelfRef<platform::VideoPlayerComponent>();
    manager.m_RawImage = image->SelfRef<platform::RawImage>();
    manager.m_RenderTexture = texture;
    manager.m_VideoURLS = CastClips(engine);
    manager.m_SpinnerObj = Spin(player.gameObject()).SelfRef();

    // The controls stand above the bottom banner.
    GameObject& controls = Node(page, "Controls", {1080, 520}, {0, -380});
    manager.m_CurrentTime = Label(Node(controls, "m_CurrentTime", {200, 50}, {-400, 225}), "00:00", 34, kWhite).SelfRef<platform::Text>();
    manager.m_TotalTime = Label(Node(controls, "m_TotalTime", {200, 50}, {400, 225}), "00:00", 34, kWhite).SelfRef<platform::Text>();
    platform::Slider& progress = Bar(controls, "m_CurrentTimerSlider", {0, 225}, 560, false);
    // This bar only displays; drags go to the scrub bar laid over it at the same place and width.
    progress.interactable = false;
    manager.m_CurrentTimerSlider = progress.SelfRef<platform::Slider>();
    platform::Slider& scrub = Bar(controls, "m_InteractiveSlider", {0, 225}, 560, true);
    manager.m_InteractiveSlider = scrub.SelfRef<platform::Slider>();
    platform::Ref<VideoURLManager> self = manager.SelfRef<VideoURLManager>();
    // The listener holds a handle and tests it, so the slider's event can fire after the manager
    // is gone. It runs when a drag ends, not at each value on the way.
    scrub.onEndDrag
        .AddListener([self] {
            if (self) self->ScrubBarHeadMove();
        })
        .Detach();

    ButtonBase& previous = RoundButton(controls, "btnPrevious", {-230, 40}, 130, "pictures/ui/icon_back.png", kGlass);
    // This button opens with the pause picture, while the featured page's opens with the play
    // picture; both managers get both paths.
    ButtonBase& play = RoundButton(controls, "btnPlayPause", {0, 40}, 170, "pictures/ui/icon_pause.png", Hex(kAccent));
    ButtonBase& next = RoundButton(controls, "btnNext", {230, 40}, 130, "pictures/ui/icon_back.png", kGlass);
    // The next button reuses the back arrow, mirrored by an x scale of -1 on the icon alone.
    platform::RectOf(next.gameObject().GetChild(0)).localScale = {-1, 1};
    manager.m_PlayPause_IMG = play.gameObject().GetChild(0).GetComponent<platform::Image>()->SelfRef<platform::Image>();
    manager.m_PlaySprite = "pictures/ui/icon_play.png";
    manager.m_PauseSprite = "pictures/ui/icon_pause.png";
    OnClick(previous, self, &VideoURLManager::OnClick_Previous);
    OnClick(play, self, &VideoURLManager::OnClick_PlayPause);
    OnClick(next, self, &VideoURLManager::OnClick_Next);

    ButtonBase& shuffle = RoundButton(controls, "btnShuffle", {-400, -130}, 126, "pictures/ui/icon_flip.png", kGlass);
    manager.m_ShuffleImage = shuffle.gameObject().GetChild(0).GetComponent<platform::Image>()->SelfRef<platform::Image>();
    manager.m_Shuffle_Enabled = Hex("#fde047");
    // Needs m_ShuffleImage, set above. The disabled colour is the manager's own default, and
    // painting it here makes the icon start out as disabled; the loop icon below is treated alike.
    manager.m_ShuffleImage->color = manager.m_Shuffle_Disabled;
    OnClick(shuffle, self, &VideoURLManager::OnClick_Shuffle);
    ButtonBase& loop = RoundButton(controls, "btnLoop", {-260, -130}, 126, "pictures/ui/ring.png", kGlass);
    manager.m_LoopImage = loop.gameObject().GetChild(0).GetComponent<platform::Image>()->SelfRef<platform::Image>();
    manager.m_Loop_Enabled = Hex("#fde047");
    manager.m_LoopImage->color = manager.m_Loop_Disabled;
    OnClick(loop, self, &VideoURLManager::OnClick_Loop);
    ButtonBase& mute = RoundButton(controls, "btnMute", {-120, -130}, 126, "pictures/ui/icon_speaker.png", kGlass);
    manager.m_SoundImage = mute.gameObject().GetChild(0).GetComponent<platform::Image>()->SelfRef<platform::Image>();
    manager.m_SoundOn = "pictures/ui/icon_speaker.png";
    manager.m_SoundOff = "pictures/ui/icon_mic_off.png";
    OnClick(mute, self, &VideoURLManager::OnClick_ToggleMute);
    platform::Slider& volume = Bar(controls, "m_VolumeSlider", {230, -130}, 440, true, true);
    // Set without a notification and before the listener is attached, so building the bar does not
    // trigger UpdateVolume.
    volume.SetValueWithoutNotify(1.0f);
    manager.m_VolumeSlider = volume.SelfRef<platform::Slider>();
    // The new value is dropped because UpdateVolume takes no argument; the manager holds the
    // slider's handle instead.
    volume.onValueChanged
        .AddListener([self](float) {
            if (self) self->UpdateVolume();
        })
        .Detach();
    return page;
}

// The featured page: one clip with play and pause and a scrub bar showing its time.
GameObject& FeaturedPage(GameObject& root, platform::Engine& engine) {
    GameObject& page = Node(root, "Featured", {1080, 1920 - kHeader - 150}, {0, -(kHeader + 150) / 2});
    // This page starts hidden, so only the playlist shows when the root is switched on.
    page.SetActive(false);
    std::shared_ptr<platform::Texture> texture;
    platform::RawImage* image = nullptr;
    platform::VideoPlayerComponent& player = Player(page, {472, 840}, {0, 330}, texture, image);
    auto& manager = page.AddComponent<NewVideoUrlManager>();
    manager.videoPlayer = player.SelfRef<platform::VideoPlayerComponent>();
    const std::vector<std::string> clips = CastClips(engine);
    if (!clips.empty()) manager.Url = clips.front();
    manager.loading = Spin(player.gameObject()).SelfRef();

    // The controls stand above the bottom banner.
    GameObject& controls = Node(page, "Controls", {1080, 520}, {0, -380});
    // The knob rides the progress bar: both bars are the same length.
    platform::Slider& progress = Bar(controls, "m_CurrentTimerSlider", {0, 225}, 900, false);
    progress.interactable = false;
    manager.m_CurrentTimerSlider = progress.SelfRef<platform::Slider>();
    platform::Slider& scrub = Bar(controls, "m_InteractiveSlider", {0, 225}, 900, true);
    manager.m_InteractiveSlider = scrub.SelfRef<platform::Slider>();
    auto& scrubTimer = scrub.gameObject().AddComponent<ScrubBarTimer>();
    scrubTimer.m_ScrubTime = Label(Node(controls, "ScrubTime", {300, 60}, {0, 100}), "", 36, kWhite).SelfRef<platform::Text>();
    scrubTimer.m_ScrubBarSlider = scrub.SelfRef<platform::Slider>();
    platform::Ref<NewVideoUrlManager> self = manager.SelfRef<NewVideoUrlManager>();
    scrubTimer.newVideoUrlManager = self;
    scrub.onEndDrag
        .AddListener([self] {
            if (self) self->ScrubBarHeadMove();
        })
        .Detach();
    ButtonBase& play = RoundButton(controls, "playButton", {0, -20}, 170, "pictures/ui/icon_play.png", Hex(kAccent));
    manager.m_PlayPause_IMG = play.gameObject().GetChild(0).GetComponent<platform::Image>()->SelfRef<platform::Image>();
    manager.m_PlaySprite = "pictures/ui/icon_play.png";
    manager.m_PauseSprite = "pictures/ui/icon_pause.png";
    OnClick(play, self, &NewVideoUrlManager::OnClick_PlayPause);
    return page;
}

}  // namespace

void BuildBrondelVideoScene(platform::Scene& scene) {
    scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    GameObject& canvas = Canvas(scene, "Canvas");
    canvas.AddComponent<platform::GraphicRaycaster>();
    GameObject& root = Stretch(canvas, "BrondelVideo");
    // Off until the end of the build, so that no child becomes active while its handles are still
    // unset.
    root.SetActive(false);
    Picture(Stretch(root, "Background"), "pictures/ui/bg_call_messenger_voice.png").preserveAspect = false;
    auto& screen = root.AddComponent<BrondelVideoScreen>();

    GameObject& bar = Node(root, "Header", {1080, kHeader}, {0, 960 - kHeader / 2});
    Fill(bar, Hex(kAccent)).raycastTarget = true;
    ButtonBase& back = Button(bar, "btnBack", {126, 126}, {-450, -10}, "pictures/ui/icon_back.png");
    // Set by hand, as for the tabs below, because this button is not made by RoundButton.
    back.IgnoreInternet = false;
    screen.btnBack = back.SelfRef<ButtonBase>();
    Localized(Node(bar, "Title", {700, 100}, {0, -10}), "Brondel videos", 58, kWhite).bold = true;

    // The centre at 960 - 230 - 75 = 655 makes the tabs span 580 to 730, between the header and
    // the pages.
    GameObject& tabs = Node(root, "Tabs", {1080, 150}, {0, 960 - kHeader - 75});
    const char* const names[] = {"tabPlaylist", "tabFeatured"};
    const char* const words[] = {"All videos", "Featured"};
    // Index 0 is the playlist and 1 the featured page; names, words, tabs, marks and the pages
    // pushed below must keep that order.
    for (int i = 0; i < 2; ++i) {
        ButtonBase& tab = Button(tabs, names[i], {480, 126}, {i == 0 ? -250.0f : 250.0f, 0}, "pictures/ui/pill.png", kGlass);
        GameObject& mark = Stretch(tab.gameObject(), "Selected");
        platform::Image& lit = Picture(mark, "pictures/ui/pill.png", Hex(kAccent));
        lit.raycastTarget = false;
        // Lets the mark fill the whole 480 by 126 button instead of keeping the picture's
        // proportions.
        lit.preserveAspect = false;
        Localized(Node(tab.gameObject(), "Label", {440, 70}), words[i], 40, kWhite).bold = true;
        tab.IgnoreInternet = false;
        screen.tabs.push_back(tab.SelfRef<ButtonBase>());
        screen.tabMarks.push_back(mark.SelfRef());
    }
    screen.pages.push_back(PlaylistPage(root, scene.engine()).SelfRef());
    screen.pages.push_back(FeaturedPage(root, scene.engine()).SelfRef());
    root.SetActive(true);
}

}  // namespace brondel
