/*
 * Plays the alphabet clips level by level and keeps the buttons, cover, hints and stored progress
 * in step with them. Awake picks the level list by game mode and starts fetching clips; Start
 * plays level 0 and listens to the video player. NextHandle and PlayVideoLevel move NowPlay and
 * call PlayClip, which passes over locked levels and gives an open one to OnPlayHandle. That plays
 * a bundled clip at once, or lets DownLoadVideo fetch it into the cache and play it from there.
 */
#include "games/alphabet/VideoManger.h"

#include <algorithm>
#include <functional>

#include "ads/AdSlots.h"
#include "data/GloabalVirable.h"
#include "data/HostedClips.h"
#include "data/StringTable.h"
#include "data/VideoHost.h"
#include "framework/SceneNames.h"
#include "games/alphabet/PanelHandle.h"
#include "games/alphabet/PopupFailed.h"
#include "games/alphabet/PopupLevel.h"
#include "games/alphabet/PopupReward.h"
#include "games/alphabet/TutorialHandle.h"
#include "games/alphabet/VoiceTrack.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/VideoPlayerComponent.h"
#include "platform/services/Localization.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedString.h"
#include "ui/alphabet/UIManager.h"

namespace brondel {

namespace {
// Kept in the engine's state, so the current player belongs to an engine and not to the whole
// process.
struct PlayerSlot {
    platform::Ref<VideoManger> instance;
};

void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Null when there is no screen manager; callers then skip their popup work.
alphabet::UIManager* Screens() { return alphabet::UIManager::HasInstance() ? alphabet::UIManager::Instance() : nullptr; }
}  // namespace

// Null without a running engine or a live player, so callers check it at each use.
VideoManger* VideoManger::instance() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->State<PlayerSlot>().instance.Get() : nullptr;
}

void VideoManger::Awake() {
    PlayerSlot& slot = engine().State<PlayerSlot>();
    // The first player to wake keeps the slot; a later one leaves it alone.
    if (!slot.instance) slot.instance = SelfRef<VideoManger>();
    GloabalVirable* holder = GloabalVirable::instance();
    if (!holder) Log().Error("VideoManger: no global holder; there are no levels to play");
    // Before the level list, whose start-up download needs the host.
    if (holder) videoURL = holder->url;
    if (holder && holder->gameMode == GameMode::abc_lore) {
        // Set before LoadLevelList, which reads it to cap the start-up download at one entry.
        maxVideoDownload = 1;
        LoadLevelList(holder->videoDatasList);
    } else if (holder && wordsAsset) {
        LoadLevelList(wordsAsset);
    }
    ResetArrows();
    if (auto* screens = Screens()) screens->HidePopup<PopupLevel>();
}

void VideoManger::OnDestroy() {
    PlayerSlot& slot = engine().State<PlayerSlot>();
    // A player that never held the slot must not clear it for the one that does.
    if (slot.instance.Get() == this) slot.instance.Reset();
}

bool VideoManger::IsAbcLore() const {
    const GloabalVirable* holder = GloabalVirable::instance();
    return holder && holder->gameMode == GameMode::abc_lore;
}

VideoData* VideoManger::Level(int i) const { return videoAsset ? videoAsset->GetData(i) : nullptr; }

// Built afresh for each use, so it carries the host address and limits as they are now.
AlphabetClipCache VideoManger::Cache() const {
    platform::Engine& host = engine();
    AlphabetClipCache cache;
    cache.dataFolder = host.services().ClipFolder();
    cache.baseUrl = videoURL;
    cache.web = host.services().web;
    cache.reachability = host.services().reachability;
    cache.log = &Log();
    cache.probe = PackCheckedProbe(host);
    cache.limits = host.State<DeploymentSettings>().clipDownloads;
    // Unscaled time keeps running while the game's time is stopped, so download timing does not
    // freeze with it.
    cache.now = [&host] { return host.Time().unscaledTime; };
    cache.inFlight = m_clipsInFlight;
    return cache;
}

void VideoManger::LoadLevelList(std::shared_ptr<VideoAsset> asset) {
    videoAsset = std::move(asset);
    if (!videoAsset) return;
    // These are pointers into dataList, which must not grow or shrink while they are in use. Ad
    // placeholders, marked -1, are left out.
    for (VideoData& entry : videoAsset->dataList)
        if (entry.index != -1) AlfabitClips.push_back(&entry);
    std::vector<std::string> files;
    for (const VideoData& entry : videoAsset->dataList) files.push_back(entry.youtubeURL);
    // A negative cap becomes 0 before the cast, which would otherwise turn it into a huge count.
    // With 6 entries, a cap of 1 keeps the first, a cap of 10 keeps all 6 and a cap of -1 keeps
    // none.
    files.resize(std::min<size_t>(files.size(), static_cast<size_t>(std::max(0, maxVideoDownload))));
    StopRoutine(m_startup);
    m_startup = StartRoutine(DowloadFullVideo(std::move(files)));
}

void VideoManger::Start() {
    AdGate::ShowMrec(MrecSpot::Bottom);
    Show(popup, false);
    PlayClip(0);
    NowPlay = 0;
    SetInteractable(Left, false);
    if (platform::VideoPlayerComponent* player = videoPlayer.Get()) {
        m_ended = player->loopPointReached.AddListener([this](platform::VideoPlayerComponent&) { OnVideoFinished(); });
        m_prepared = player->prepareCompleted.AddListener([this](platform::VideoPlayerComponent&) { OnVideoPrepare(); });
        // There is no source yet when level 0 has to be downloaded; PlayCachedFile prepares it
        // later.
        if (player->clip() || !player->url().empty()) player->Prepare();
    }
    platform::SettingsStore& settings = *engine().services().settings;
    const GloabalVirable* holder = GloabalVirable::instance();
    const std::string key = GloabalVirable::LevelKey(holder ? holder->indexMode : 0);
    // Written only when missing, so progress from earlier visits stays.
    if (!settings.HasKey(key)) {
        settings.SetInt(key, 0);
        settings.Save();
    }
}

void VideoManger::Update() {
    // Checked every frame, so the cover goes as soon as the picture runs, whoever raised it.
    if (videoPlayer && videoPlayer->isPlaying()) Show(popup, false);
}

// Makes level i the one on screen, if it is open. A locked level is passed on to NextHandle, which
// calls back here with the next index, so the two alternate until an open level turns up or the
// skip count runs out.
void VideoManger::PlayClip(int i) {
    VideoData* entry = Level(i);
    if (!entry) {
        Log().Error("VideoManger: there is no level {} to play", i);
        return;
    }
    // Set before the lock is checked: a locked level that has been reached can then be tapped in
    // the list and unlocked.
    entry->isPreview = true;
    // The next level has no bundled clip, so the whole list is fetched in the background. Files
    // already cached are skipped, which keeps a restart of this routine cheap.
    if (const VideoData* next = Level(NowPlay + 1); next && next->AlfabitClips.empty()) {
        std::vector<std::string> files;
        for (const VideoData& clip : videoAsset->dataList) files.push_back(clip.youtubeURL);
        StopRoutine(m_prefetch);
        m_prefetch = StartRoutine(DowloadFullVideo(std::move(files)));
    }
    if (NowPlay == 2) AdGate::EndGracePeriod();
    if (entry->isLock) {
        if (IsAbcLore()) {
            platform::SettingsStore& settings = *engine().services().settings;
            const int count = settings.GetInt("quillon_count", 0);
            // Counts the locked levels met, up to one more than there are levels: with 5 levels, a
            // stored 5 still becomes 6, and 6 stays.
            if (count <= LevelCount()) settings.SetInt("quillon_count", count + 1);
        }
        // Past the last level NextHandle picks at random, so without this limit a fully locked
        // list would recurse without end. With 3 levels, the fourth locked one in a row stops it.
        if (++m_skipped > LevelCount()) {
            Log().Error("VideoManger: every level is locked; nothing to play");
            m_skipped = 0;
            return;
        }
        NextHandle();
        return;
    }
    // An open level ends the run of skips, so the limit applies to locked levels in a row.
    m_skipped = 0;
    if (panelHandle) panelHandle->SetShowPanel();
    HideRewardAndFailed(false);
    OnPlayHandle(i);
    SetInteractable(btnPause, true);
    SetInteractable(btnReplay, true);
}

// Starts level i without looking at its lock; callers have checked or cleared that first. It marks
// the level watched as soon as it starts, before any download has succeeded.
void VideoManger::OnPlayHandle(int i) {
    VideoData* entry = Level(i);
    platform::VideoPlayerComponent* player = videoPlayer.Get();
    if (!entry || !player) return;
    entry->isWatched = true;
    ShowLevelWord(*entry);
    player->SetAudioTrack(VoiceTrackOf(i));
    SetButtonPlayPauseIcon(true);
    platform::SettingsStore& settings = *engine().services().settings;
    // Moves only when the level played is exactly the next one due. With 3 stored, playing level 3
    // stores 4, while playing level 1 or 7 changes nothing.
    if (i == settings.GetInt("watched", 0)) settings.SetInt("watched", i + 1);
    if (entry->AlfabitClips.empty()) {
        // Silences the previous clip, which would otherwise play on during the download.
        player->Stop();
        // Drops the download of a level chosen earlier, so it cannot start playing over this one.
        StopRoutine(m_foreground);
        m_foreground = StartRoutine(DownLoadVideo(i));
    } else {
        auto clip = std::make_shared<platform::VideoClip>();
        clip->path = engine().services().contentFolder / entry->AlfabitClips.path;
        clip->name = clip->path.stem().string();
        player->SetSource(platform::VideoSourceMode::Clip);
        player->SetClip(std::move(clip));
        player->Prepare();
        player->Play();
    }
    // The clip has to come to an end, because OnVideoFinished is what brings up the arrow and pins
    // the panel.
    player->SetLooping(false);
}

// The level's name is keyed by its cover's file name, as in the level list.
void VideoManger::ShowLevelWord(const VideoData& level) {
    platform::LocalizedString* word = levelWord.Get();
    if (!word) return;
    const bool named = !level.coverImage.empty();
    // The label and the ground it lies on show together.
    platform::GameObject& shown = word->gameObject().parent() ? *word->gameObject().parent() : word->gameObject();
    // A level without a cover hides the label, so the previous level's word does not linger.
    shown.SetActive(named);
    if (named) word->SetEntry(std::string(kStringTable), std::filesystem::path(level.coverImage.path).stem().string());
}

// The clips speak the level's word in every language of the pack, one sound track each; a
// language without its own (the pseudo-language, a table dropped in later) hears the pack's
// first one, and an older pack's clips their only voice.
int VideoManger::VoiceTrackOf(int level) {
    // Gives the reference below something to bind to when there is no catalogue.
    const std::vector<std::string> none;
    const std::vector<std::string>& tracks = videoAsset ? videoAsset->voiceTracks : none;
    platform::Localization& strings = platform::Localization::Of(engine());
    const platform::LocaleInfo* selected = strings.SelectedLocale();
    const std::string wanted = selected ? selected->code : std::string();
    const std::string fallback = strings.AvailableLocales().empty() ? std::string() : strings.AvailableLocales().front().code;
    const VoiceChoice voice = ChooseVoiceTrack(tracks, wanted, fallback);
    if (tracks.empty())
        Log().Warning("VideoManger: the alphabet clips carry no voice per language; level {} speaks its clip's only voice, not '{}'", level,
                      wanted);
    else if (voice.fellBack)
        Log().Warning("VideoManger: the alphabet clips have no '{}' voice; level {} speaks '{}' (sound track {})", wanted, level,
                      voice.language, voice.track);
    else Log().Info("VideoManger: level {} speaks '{}' (sound track {})", level, voice.language, voice.track);
    return voice.track;
}

// Moves on by one level, records the progress and plays. It also serves PlayClip as the step past
// a locked level, so one tap may run it several times.
void VideoManger::NextHandle() {
    ResetArrows();
    ++NowPlay;
    const int count = LevelCount();
    platform::SettingsStore& settings = *engine().services().settings;
    // The last level is not recorded here: with 5 levels, only 1 to 3 are. IsAbcLore is true only
    // when the holder exists, so instance() is not null in this block.
    if (NowPlay < count - 1 && IsAbcLore()) {
        const std::string key = GloabalVirable::LevelKey(GloabalVirable::instance()->indexMode);
        const int passed = settings.GetInt(key, 0);
        if (passed < NowPlay) {
            // Rises by one per call, however far ahead NowPlay is: with 1 stored and NowPlay at 3,
            // it becomes 2.
            settings.SetInt(key, passed + 1);
            settings.Save();
        }
    }
    if (NowPlay > count - 1) {
        // After the last level, play goes on at a random one. The bounds are inclusive, and an
        // empty list takes 0 because a range from 0 to -1 is not valid for the distribution.
        NowPlay = count > 0 ? std::uniform_int_distribution<int>(0, count - 1)(m_random) : 0;
        settings.SetInt("done_watched", 1);
    }
    PlayClip(NowPlay);
    SetInteractable(Left, true);
}

void VideoManger::PlayVideoLevel(int levelIndex) {
    Show(popup, true);
    ResetArrows();
    // Set before PlayClip, which works out the level to prefetch from NowPlay and not from its
    // argument.
    NowPlay = levelIndex;
    PlayClip(levelIndex);
    if (levelIndex == LevelCount() - 1) SetInteractable(Left, true);
    else SetInteractable(Right, true);
    // Comes last so that it wins in a list of one level, where level 0 is also the last and has
    // just had Left enabled.
    if (levelIndex == 0) SetInteractable(Left, false);
}

// Fetches the files one after another, waiting for each before starting the next. A failure does
// not end the run and brings up no dialog, since nobody is waiting for these clips.
platform::Routine VideoManger::DowloadFullVideo(std::vector<std::string> files) {
    for (const std::string& file : files) {
        if (file.empty()) continue;
        const AlphabetClipCache cache = Cache();
        if (cache.IsCached(file)) continue;
        // The callback holds the overlay itself and not the player, so it needs nothing from a
        // player that has gone.
        platform::Ref<platform::GameObject> overlay = progressPopup;
        platform::Routine fetch =
            AlphabetClipCache::Fetch(cache, file, nullptr, [overlay](AlphabetClipCache::Result result, const std::string&) {
                if (result == AlphabetClipCache::Result::Failed) Show(overlay, false);
            });
        co_await fetch;
    }
}

// Gets level i's clip into the cache if it is not there yet, then plays it. Unlike the background
// fetch, it shows its progress and reports a failure in a dialog, because the player is waiting
// for this clip.
platform::Routine VideoManger::DownLoadVideo(int i) {
    const VideoData* entry = Level(i);
    if (!entry) co_return;
    const AlphabetClipCache cache = Cache();
    const std::optional<std::filesystem::path> file = cache.PathOf(entry->youtubeURL);
    if (!file) {
        Log().Error("VideoManger: the clip name '{}' of level {} is not a plain file name", entry->youtubeURL, i);
        ShowFailed();
        co_return;
    }
    // A clip that the background fetch has already brought in plays at once, without the progress
    // overlay.
    if (cache.IsCached(entry->youtubeURL)) {
        PlayCachedFile(i, *file);
        co_return;
    }
    // Starts as Failed, so a fetch that ends without reporting a result counts as a failure.
    AlphabetClipCache::Result outcome = AlphabetClipCache::Result::Failed;
    platform::Routine fetch = AlphabetClipCache::Fetch(
        cache, entry->youtubeURL,
        [this](float fraction) {
            // The overlay appears with the first progress report, not before it.
            Show(progressPopup, true);
            if (progressBar) progressBar->fillAmount = std::clamp(fraction, 0.0f, 1.0f);
        },
        [&outcome](AlphabetClipCache::Result result, const std::string&) { outcome = result; });
    co_await fetch;
    if (outcome == AlphabetClipCache::Result::Failed) {
        Log().Error("VideoManger: level {} could not be fetched; nothing plays", i);
        ShowFailed();
        co_return;
    }
    Show(progressPopup, false);
    PlayCachedFile(i, *file);
}

void VideoManger::PlayCachedFile(int level, const std::filesystem::path& file) {
    platform::VideoPlayerComponent* player = videoPlayer.Get();
    if (!player) return;
    Log().Info("VideoManger: level {} plays from the cache {}", level, file.string());
    // A cached clip is a file outside the bundled content, so it goes in by path through the Url
    // source and not as a clip.
    player->SetSource(platform::VideoSourceMode::Url);
    player->SetUrl(file.string());
    player->Prepare();
    player->Play();
}

// The overlays come down too, so the message is not hidden behind them.
void VideoManger::ShowFailed() {
    Show(progressPopup, false);
    Show(popup, false);
    if (auto* screens = Screens()) screens->ShowPopup<PopupFailed>();
}

void VideoManger::HideRewardAndFailed(bool failedToo) {
    auto* screens = Screens();
    if (!screens) return;
    screens->HidePopup<PopupReward>();
    if (failedToo) screens->HidePopup<PopupFailed>();
}

// Covers the picture for kPreparedCover once a clip is ready; Update may lift the cover sooner if
// the clip is already playing. The delay uses unscaled time, so a stopped game clock cannot leave
// the cover up.
void VideoManger::OnVideoPrepare() {
    Show(popup, true);
    platform::Ref<platform::GameObject> cover = popup;
    engine().Tweens().DelayedCall(
        platform::TweenTarget(SelfRef<VideoManger>()), kPreparedCover, [cover] { Show(cover, false); }, platform::TimeMode::Unscaled);
}

void VideoManger::OnVideoFinished() {
    ArrowAnimation();
    // The key is checked here as well as in Once, because SetListTutorial hides the other hints
    // even when its own has been used up.
    if (NowPlay == 1 && !engine().services().settings->HasKey("done_list") && tutorialHandle) tutorialHandle->SetListTutorial();
    if (panelHandle) panelHandle->FixedPanel();
    SetButtonPlayPauseIcon(false);
}

void VideoManger::ArrowAnimation() {
    // After the last level the left arrow draws the eye back; after the others, the right one
    // points on.
    if (NowPlay == LevelCount() - 1) {
        PlayState(Left, "ArrowAnim");
        PlayState(Right, "RightIdle");
    } else {
        PlayState(Right, "Right");
    }
}

void VideoManger::ResetArrows() {
    PlayState(Left, "LeftIdle");
    PlayState(Right, "RightIdle");
}

void VideoManger::PlayState(const platform::Ref<platform::Button>& button, const char* state) {
    if (!button) return;
    if (auto* animator = button->gameObject().GetComponent<platform::Animator>()) animator->Play(state);
}

void VideoManger::SetInteractable(const platform::Ref<platform::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

// Stops the clip and raises the cover before the ad break, so the old level neither sounds nor
// shows while the break runs. The step itself waits for the break to finish.
void VideoManger::Next() {
    if (videoPlayer) videoPlayer->Stop();
    if (tutorialHandle) tutorialHandle->HideTutorial();
    Show(popup, true);
    if (auto* screens = Screens()) screens->HidePopup<PopupFailed>();
    platform::Ref<VideoManger> self = SelfRef<VideoManger>();
    std::function<void()> advance = [self] {
        if (self) self->NextHandle();
    };
    AdGate::Break("next_click", std::move(advance));
}

void VideoManger::Replay() {
    platform::Ref<VideoManger> self = SelfRef<VideoManger>();
    std::function<void()> again = [self] {
        // The scene may have closed during the break, so the player is looked up again.
        VideoManger* live = self.Get();
        if (!live) return;
        live->SetButtonPlayPauseIcon(true);
        if (live->tutorialHandle) live->tutorialHandle->HideTutorial();
        live->ResetArrows();
        if (platform::VideoPlayerComponent* player = live->videoPlayer.Get()) {
            // Stop makes Play begin again from the start; ReplayVideo leaves it out, to carry on
            // from a pause.
            player->Stop();
            player->Play();
            player->SetLooping(false);
        }
    };
    AdGate::Break("replay_click", std::move(again));
}

void VideoManger::Main() {
    AdGate::HideMrec();
    platform::Ref<VideoManger> self = SelfRef<VideoManger>();
    AdGate::Break("back_click", [self] {
        if (self) self->engine().Scenes().LoadScene(SceneName::Game);
    });
}

void VideoManger::OnPausePlayClick() {
    platform::VideoPlayerComponent* player = videoPlayer.Get();
    if (!player) return;
    if (player->isPlaying()) {
        player->Pause();
        // The panel stays pinned while paused, to keep the play button in reach.
        if (panelHandle) panelHandle->FixedPanel();
        SetButtonPlayPauseIcon(false);
    } else {
        if (panelHandle) panelHandle->HidePanel();
        player->Play();
        SetButtonPlayPauseIcon(true);
    }
}

void VideoManger::ShowListLevelPopup() {
    if (tutorialHandle) tutorialHandle->HideTutorial();
    if (panelHandle) panelHandle->HidePanel();
    // Undone by ReplayVideo, which the list calls through OnHideHandle when it closes.
    PauseVideo();
    if (auto* screens = Screens()) screens->ShowPopup<PopupLevel>();
}

void VideoManger::OnVideoClick() {
    if (NowPlay == 1 && !engine().services().settings->HasKey("done_list")) {
        if (tutorialHandle) tutorialHandle->SetListTutorial();
    } else if (tutorialHandle) {
        tutorialHandle->HideTutorial();
    }
    if (panelHandle) panelHandle->SetShowPanel();
}

void VideoManger::OnSoundButtonClick() {
    // isMute still holds the state before the tap on this line and the next, and flips last. From
    // false, the sound is muted, imgMute is shown and isMute becomes true.
    if (platform::VideoPlayerComponent* player = videoPlayer.Get()) player->SetDirectAudioMute(0, !isMute);
    if (soundBtn) soundBtn->sprite = isMute ? imgUnMute : imgMute;
    isMute = !isMute;
}

void VideoManger::OnBtnAdsClick() {
    if (VideoData* entry = Level(NowPlay)) entry->isLock = false;
    HideRewardAndFailed(false);
    OnPlayHandle(NowPlay);
    SetInteractable(btnPause, true);
    SetInteractable(btnReplay, true);
    if (panelHandle) panelHandle->SetShowPanel();
}

// Opens level index after a rewarded ad and plays it. The lock is cleared on the catalogue entry,
// so the list shows the level as open from then on.
void VideoManger::OnUnlockVideo(int index) {
    platform::Ref<VideoManger> self = SelfRef<VideoManger>();
    AdGate::Rewarded("", [self, index] {
        VideoManger* live = self.Get();
        if (!live) return;
        if (VideoData* entry = live->Level(index)) entry->isLock = false;
        auto* screens = Screens();
        if (screens) {
            screens->HidePopup<PopupReward>();
            // Closing the list resumes the level still in NowPlay, so the new level is set and
            // started only after this.
            if (PopupLevel* list = screens->HidePopup<PopupLevel>()) list->OnHideHandle();
        }
        live->NowPlay = index;
        live->OnPlayHandle(index);
        live->SetInteractable(live->btnPause, true);
        live->SetInteractable(live->btnReplay, true);
        if (live->panelHandle) live->panelHandle->SetShowPanel();
    });
}

void VideoManger::ReplayVideo() {
    ResetArrows();
    const VideoData* entry = Level(NowPlay);
    // A locked level is never resumed, even when it is the current one; only the icon changes.
    if (!entry || entry->isLock) {
        SetButtonPlayPauseIcon(false);
        return;
    }
    SetButtonPlayPauseIcon(true);
    if (platform::VideoPlayerComponent* player = videoPlayer.Get()) {
        player->Play();
        player->SetLooping(false);
    }
}

void VideoManger::PauseVideo() {
    if (videoPlayer) videoPlayer->Pause();
    SetButtonPlayPauseIcon(false);
}

// True stands for a clip that is playing and picks playIcon, false for one that is paused or over.
// It changes the picture alone, so callers start or stop the clip themselves.
void VideoManger::SetButtonPlayPauseIcon(bool type) {
    if (pausePlayBtn) pausePlayBtn->sprite = type ? playIcon : pauseIcon;
}

}  // namespace brondel
