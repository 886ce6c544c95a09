/*
 * Loads a character's clip into the video player and keeps playback, the loading indicator and the
 * end of the call in step. ChangeVideoSceneCall picks the source and asks the player to prepare;
 * when that completes, OnPrepared hides the indicator and clears forceStop. PlayVideo starts a
 * routine that waits for as long as forceStop is set, so a stopped player resumes only after a new
 * preparation or a Restart. OnClipEnd sets the latch again when m_AutoPlay is on.
 */
#include "media/VideoManager.h"

#include <filesystem>

#include "ads/AdSlots.h"
#include "data/Catalogues.h"
#include "data/CharacterVideoDownloader.h"
#include "data/DataManager.h"
#include "media/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {
// Kept in the engine's state rather than in a static, so each engine has its own current manager.
struct VideoManagerSlot {
    platform::Ref<VideoManager> instance;
};
}  // namespace

VideoManager* VideoManager::instance() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->State<VideoManagerSlot>().instance.Get() : nullptr;
}

void VideoManager::Awake() {
    // A hook that was set before Awake is kept; the defaults fill only empty ones.
    if (!playLongEndCallSound)
        playLongEndCallSound = [] {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(ButtonType::longEndCall);
        };
    if (!endCallActive) endCallActive = [engine = &engine()] { Navigator::Of(*engine).EndCallActive(); };
    // The slot reads empty once its holder is destroyed, so the call scene's next load
    // publishes its own manager; a live one is never replaced.
    VideoManagerSlot& slot = engine().State<VideoManagerSlot>();
    if (!slot.instance) slot.instance = SelfRef<VideoManager>();
    SubscribePrepared();
    if (platform::VideoPlayerComponent* player = m_VideoPlayer.Get()) {
        // The listener holds a Ref instead of this and tests it, so an event that arrives after
        // the manager is destroyed does nothing.
        m_ended = player->loopPointReached.AddListener([self = SelfRef<VideoManager>()](platform::VideoPlayerComponent&) {
            if (self) self->OnClipEnd();
        });
    }
}

void VideoManager::SubscribePrepared() {
    if (platform::VideoPlayerComponent* player = m_VideoPlayer.Get()) {
        m_prepared = player->prepareCompleted.AddListener([self = SelfRef<VideoManager>()](platform::VideoPlayerComponent&) {
            if (self) self->OnPrepared();
        });
    }
}

const CharacterConfig* VideoManager::FindCharacter(int id) const { return brondel::FindCharacter(engine(), id); }

// The checks for a missing player, an unknown id and a refused file name return before the player
// is touched, so a failed call leaves the previous clip in place. The source mode is set together
// with its URL or clip in each branch.
void VideoManager::ChangeVideoSceneCall(int id) {
    platform::VideoPlayerComponent* player = m_VideoPlayer.Get();
    if (!player) {
        Log().Error("VideoManager: no video player to show character {}", id);
        return;
    }
    const CharacterConfig* config = FindCharacter(id);
    if (!config) {
        Log().Error("VideoManager: no character with index {}; the clip stays as it was", id);
        return;
    }
    // Own callers are tested first, so their clip file wins over whatever the config names.
    if (OwnCallers::IsOwn(id)) {
        // The user's caller plays the clip made from their picture and voice.
        player->SetSource(platform::VideoSourceMode::Url);
        player->SetUrl(OwnCallers::Of(engine()).ClipFile(id).string());
    } else if (config->clip.empty()) {
        // nameVideo becomes part of a path in the clip folder, so it must pass as a plain file
        // name before the path is built.
        if (!platform::files::IsSafeFileName(config->nameVideo + ".mp4")) {
            Log().Error("VideoManager: refused the video name '{}' of character {}", config->nameVideo, id);
            return;
        }
        const std::filesystem::path file = CharacterVideoPath(engine().services().ClipFolder(), config->nameVideo);
        player->SetSource(platform::VideoSourceMode::Url);
        player->SetUrl(file.string());
    } else {
        // Only the first shipped clip is used; the branch above has already ruled out an empty
        // list.
        const AssetRef& shipped = config->clip.front();
        auto clip = std::make_shared<platform::VideoClip>();
        clip->path = engine().services().contentFolder / shipped.path;
        clip->name = clip->path.stem().string();
        player->SetSource(platform::VideoSourceMode::Clip);
        player->SetClip(std::move(clip));
    }
    if (platform::GameObject* parent = player->gameObject().parent()) parent->SetActive(true);
    player->Prepare();
}

void VideoManager::PlayVideo() { StartRoutine(PlayWhenReleased()); }

platform::Routine VideoManager::PlayWhenReleased() {
    // The condition reads the member anew at each check, so OnPrepared or Restart releases the
    // wait by clearing forceStop. If it is already clear, playback starts without waiting for
    // either.
    platform::WaitUntil released{[this] { return !forceStop; }};
    co_await released;
    if (platform::VideoPlayerComponent* player = m_VideoPlayer.Get()) {
        player->StepForward();
        player->Play();
    }
}

void VideoManager::Restart() {
    SetLoading(true);
    platform::VideoPlayerComponent* player = m_VideoPlayer.Get();
    if (!player) return;
    // A prepared player needs no new preparation, so the latch and the indicator are released here
    // directly. Otherwise OnPrepared does both once Prepare completes.
    if (player->isPrepared()) {
        forceStop = false;
        SetLoading(false);
        return;
    }
    Log().Error("Prepare ..");
    SubscribePrepared();
    player->Prepare();
}

// Unlike ForceStop this leaves forceStop alone, so a later PlayVideo is not held back.
void VideoManager::LoadingActive() {
    SetLoading(true);
    if (platform::VideoPlayerComponent* player = m_VideoPlayer.Get()) player->Stop();
}

void VideoManager::ForceStop() {
    // The player is stopped only when the latch goes from clear to set; a repeated call just shows
    // the indicator again.
    if (!forceStop) {
        forceStop = true;
        if (platform::VideoPlayerComponent* player = m_VideoPlayer.Get()) player->Stop();
    }
    SetLoading(true);
}

void VideoManager::ClearVideo() {
    platform::VideoPlayerComponent* player = m_VideoPlayer.Get();
    if (!player) return;
    // Both the URL and the clip are dropped, because ChangeVideoSceneCall may have used either
    // one. The texture is cleared as well so that the last frame does not remain on it.
    player->SetUrl("");
    player->SetClip(nullptr);
    ClearOutRenderTexture(player->targetTexture().get());
}

void VideoManager::ClearOutRenderTexture(platform::Texture* renderTexture) {
    // Textures live in memory here, so there is no render target to switch to and back.
    if (renderTexture) platform::ClearTexture(*renderTexture);
}

bool VideoManager::Isplaying() const {
    const platform::VideoPlayerComponent* player = m_VideoPlayer.Get();
    return player && player->isPlaying();
}

void VideoManager::OnPrepared() {
    SetLoading(false);
    forceStop = false;
}

void VideoManager::OnClipEnd() {
    // With m_AutoPlay off, the end of the clip only brings the indicator back. With it on, the
    // banner, the tone and the end of the call come first, then the latch is set so that a
    // PlayVideo after this waits for the next preparation.
    if (m_AutoPlay) {
        AdGate::ShowMrec(MrecSpot::Bottom);
        if (playLongEndCallSound) playLongEndCallSound();
        if (endCallActive) endCallActive();
        forceStop = true;
        if (platform::VideoPlayerComponent* player = m_VideoPlayer.Get()) player->Stop();
    }
    SetLoading(true);
}

void VideoManager::SetLoading(bool shown) {
    if (platform::GameObject* indicator = loading.Get()) indicator->SetActive(shown);
}

}  // namespace brondel
