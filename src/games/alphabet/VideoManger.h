#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/CatalogueTypes.h"
#include "games/alphabet/AlphabetClipCache.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/routine/Routine.h"

namespace platform {
class Animator;
class Button;
class Image;
class LocalizedString;
class VideoPlayerComponent;
}  // namespace platform

namespace brondel {

class PanelHandle;
class TutorialHandle;

// The alphabet player of the "Story" scene: plays the levels one after another, skips
// locked ones, unlocks them with a rewarded ad, and fetches clips that do not ship with
// the app into the on-device cache before playing them.
class VideoManger : public platform::Component {
    DECLARE_COMPONENT("Brondel.VideoManger")
public:
    static constexpr double kPreparedCover = 0.25;

    static VideoManger* instance();

    platform::Ref<TutorialHandle> tutorialHandle;
    platform::Ref<PanelHandle> panelHandle;
    platform::Ref<platform::Image> progressBar;
    platform::Ref<platform::GameObject> progressPopup;
    platform::Ref<platform::Button> Left;
    platform::Ref<platform::Button> Right;
    platform::Ref<platform::Button> btnPause;
    platform::Ref<platform::Button> btnReplay;
    platform::Ref<platform::VideoPlayerComponent> videoPlayer;
    // The playing level's word ("A · Apple", "Cat") in the user's language, over the clip:
    // the clips carry no words of their own.
    platform::Ref<platform::LocalizedString> levelWord;
    // Entries of `videoAsset`, placeholders left out; a level number is a position here.
    std::vector<VideoData*> AlfabitClips;
    platform::Ref<platform::GameObject> popup;
    std::string playIcon;
    std::string pauseIcon;
    platform::Ref<platform::Image> pausePlayBtn;
    int NowPlay = 0;
    int maxVideoDownload = 0;
    std::string videoURL;
    bool isMute = false;
    std::shared_ptr<VideoAsset> videoAsset;
    std::string imgMute;
    std::string imgUnMute;
    platform::Ref<platform::Image> soundBtn;
    // The levels of the words theme; without it that theme has nothing to play.
    std::shared_ptr<VideoAsset> wordsAsset;

    void PlayVideoLevel(int levelIndex);
    void OnUnlockVideo(int index);
    void ReplayVideo();
    void Next();
    void Replay();
    void Main();
    void OnPausePlayClick();
    void ShowListLevelPopup();
    void OnVideoClick();
    void OnSoundButtonClick();
    void OnBtnAdsClick();
    void PauseVideo();
    void SetButtonPlayPauseIcon(bool type);

    int LevelCount() const { return static_cast<int>(AlfabitClips.size()); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadLevelList(std::shared_ptr<VideoAsset> asset);
    void PlayClip(int i);
    void OnPlayHandle(int i);
    void ShowLevelWord(const VideoData& level);
    int VoiceTrackOf(int level);
    void NextHandle();
    void ArrowAnimation();
    void ResetArrows();
    void OnVideoPrepare();
    void OnVideoFinished();
    void StartPlayback();
    void PlayCachedFile(int level, const std::filesystem::path& file);
    void HideRewardAndFailed(bool failedToo);
    void ShowFailed();
    void SetInteractable(const platform::Ref<platform::Button>& button, bool interactable);
    static void PlayState(const platform::Ref<platform::Button>& button, const char* state);
    AlphabetClipCache Cache() const;
    VideoData* Level(int i) const;
    bool IsAbcLore() const;

    platform::Routine DowloadFullVideo(std::vector<std::string> files);
    platform::Routine DownLoadVideo(int i);

    platform::Subscription m_prepared;
    platform::Subscription m_ended;
    platform::RoutineHandle m_foreground;
    platform::RoutineHandle m_startup;
    platform::RoutineHandle m_prefetch;
    // Shared by the three download routines, which may ask for the same clip.
    std::shared_ptr<AlphabetClipCache::InFlight> m_clipsInFlight = std::make_shared<AlphabetClipCache::InFlight>();
    // Locked levels skipped in a row; a list with nothing unlocked must not spin forever.
    int m_skipped = 0;
    std::mt19937 m_random{std::random_device{}()};
};

}  // namespace brondel
