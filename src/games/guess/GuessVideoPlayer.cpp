/*
 * Points the video player at one question's clip, starts it once it is prepared and then leads on
 * to the next question. ChangeVideo picks the source and prepares it, PlayVideo starts a routine
 * that waits while forceStop is set, and OnPrepared lifts that latch. m_playAsked covers the other
 * order, where play was asked for first and the prepare finishes later. ClearVideo ends the
 * pending waits and empties the player before OnNext has the guess screen set up another question.
 */
#include "games/guess/GuessVideoPlayer.h"

#include <filesystem>
#include <functional>

#include "ads/AdSlots.h"
#include "data/CharacterVideoDownloader.h"
#include "games/guess/GuessScreen.h"
#include "games/guess/PopUpBingo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace brondel {

// Can be called again: each call may update guessScreen, but the listeners are added only the
// first time, guarded by m_wired.
void GuessVideoPlayer::AddEvent(GuessScreen* screen) {
    if (screen) guessScreen = screen->SelfRef<GuessScreen>();
    else if (GuessScreen* shown = SceneInstance<GuessScreen>::Find(engine())) guessScreen = shown->SelfRef<GuessScreen>();
    if (m_wired) return;
    m_wired = true;
    if (platform::VideoPlayerComponent* player = videoPlayer.Get()) {
        m_prepared = player->prepareCompleted.AddListener([this](platform::VideoPlayerComponent&) { OnPrepared(); });
        m_ended = player->loopPointReached.AddListener([this](platform::VideoPlayerComponent&) { OnEndReached(); });
    }
    if (platform::Button* next = btnNextQuestion.Get()) {
        platform::Ref<GuessVideoPlayer> self = SelfRef<GuessVideoPlayer>();
        m_next = next->onClick.AddListener([self] {
            if (self) self->OnNext();
        });
    }
}

// Polls every half second with no time limit, so it ends only when the file turns up or when
// ChangeVideo or ClearVideo stops it.
platform::Routine GuessVideoPlayer::PrepareWhenArrived(std::filesystem::path file) {
    while (!platform::files::Exists(file)) co_await platform::WaitSeconds{kClipCheckSeconds};
    // The handle is dropped first because this routine is about to finish and there is nothing
    // left to stop.
    m_waitForClip = {};
    Log().Info("Guess reveal clip {} arrived", file.filename().string());
    if (platform::VideoPlayerComponent* player = videoPlayer.Get()) player->Prepare();
}

void GuessVideoPlayer::ChangeVideo(int id) {
    Log().Error("Change Video {}", id);
    platform::VideoPlayerComponent* player = videoPlayer.Get();
    GuessScreen* screen = guessScreen.Get();
    // A missing screen, a missing asset and an unknown id all end up as null here and are logged
    // as a missing question. The return comes before any change, so the earlier source stays.
    const GuessContent* content = screen && screen->guessAsset ? screen->guessAsset->getGuessContentByID(id) : nullptr;
    if (!player || !content) {
        Log().Error("GuessVideoPlayer: no {} for question {}", player ? "question" : "video player", id);
        return;
    }
    if (platform::LocalizedString* name = revealName.Get()) {
        name->argumentsAreKeys = true;
        name->SetArguments({content->nameCharacter});
    }
    // A clip being swapped is not ready until its prepare reports back.
    SetLoading(true);
    // A wait left over from the previous question would otherwise call Prepare when its own file
    // arrived, whatever source was set by then.
    StopRoutine(m_waitForClip);
    m_waitForClip = {};
    // An old request to play must not start the new clip as soon as it is prepared.
    m_playAsked = false;
    // An empty videoClip means the clip is looked for in the clip folder under nameVideo;
    // otherwise it is read from the content folder.
    if (content->videoClip.empty()) {
        // The name becomes part of a path, so it is checked with its extension on, before any
        // source is set from it.
        if (!platform::files::IsSafeFileName(content->nameVideo + ".mp4")) {
            Log().Error("GuessVideoPlayer: refused the video name '{}' of question {}", content->nameVideo, id);
            return;
        }
        const std::filesystem::path file = CharacterVideoPath(engine().services().ClipFolder(), content->nameVideo);
        player->SetSource(platform::VideoSourceMode::Url);
        // The URL is set even while the file is absent, so PrepareWhenArrived has only to call
        // Prepare later.
        player->SetUrl(file.string());
        if (!platform::files::Exists(file)) {
            Log().Info("Guess reveal of question {} waits for its clip", id);
            m_waitForClip = StartRoutine(PrepareWhenArrived(file));
            return;
        }
    } else {
        auto clip = std::make_shared<platform::VideoClip>();
        clip->path = engine().services().contentFolder / content->videoClip.path;
        clip->name = clip->path.stem().string();
        player->SetSource(platform::VideoSourceMode::Clip);
        player->SetClip(std::move(clip));
    }
    player->Prepare();
}

void GuessVideoPlayer::PlayVideo() {
    ShowNextButton(false);
    // An earlier play still waiting on the latch is dropped, so that two routines do not both
    // start the clip.
    StopRoutine(m_playRoutine);
    m_playRoutine = StartRoutine(PlayWhenReleased());
}

// Waits out the latch, then takes down the bingo popup, so the popup stays up for as long as the
// clip is held back.
platform::Routine GuessVideoPlayer::PlayWhenReleased() {
    platform::WaitUntil released{[this] { return !forceStop; }};
    co_await released;
    if (GuessScreen* screen = guessScreen.Get())
        if (PopUpBingo* bingo = screen->bingoPopUp.Get()) bingo->Hide();
    // Set even if the clip is not prepared yet, for example while its file is still being fetched;
    // OnPrepared then does the starting.
    m_playAsked = true;
    if (platform::VideoPlayerComponent* player = videoPlayer.Get()) {
        player->StepForward();
        player->Play();
    }
    // Shown even when the clip runs longer, so nobody has to sit through it.
    if (m_nextDelay) m_nextDelay->Kill();
    // The two seconds count from here and not from the first frame, so the button also comes up
    // while a clip is still awaited.
    platform::Ref<GuessVideoPlayer> self = SelfRef<GuessVideoPlayer>();
    m_nextDelay = engine().Tweens().DelayedCall(self, kNextButtonDelay, [self] {
        if (self) self->ShowNextButton(true);
    });
}

void GuessVideoPlayer::OnPrepared() {
    SetLoading(false);
    // Lets a waiting PlayWhenReleased go on. In that case m_playAsked is still false and the
    // routine starts the clip; the check below serves a request that came before the prepare
    // finished.
    forceStop = false;
    if (platform::VideoPlayerComponent* player = videoPlayer.Get(); player && m_playAsked && !player->isPlaying()) {
        player->StepForward();
        player->Play();
    }
}

// A clip shorter than the button's delay brings the button up at its end: one of 1.5 seconds shows
// it then, not at 2.0.
void GuessVideoPlayer::OnEndReached() {
    if (platform::VideoPlayerComponent* player = videoPlayer.Get()) player->Stop();
    ShowNextButton(true);
}

void GuessVideoPlayer::OnNext() {
    platform::Ref<GuessVideoPlayer> self = SelfRef<GuessVideoPlayer>();
    std::function<void()> next = [self] {
        // The ad gate holds this callback, so the component is checked again when it runs.
        if (!self) return;
        AdGate::ShowMrec(MrecSpot::Bottom);
        // Runs before the button is hidden, since it also kills the delayed call that would show
        // the button again.
        self->ClearVideo();
        if (GuessScreen* screen = self->guessScreen.Get()) screen->PrepareAnsQuestion(true);
        self->ShowNextButton(false);
        self->ShowPanel(false);
    };
    AdGate::Break("next_video", std::move(next));
}

void GuessVideoPlayer::ForceStop() {
    if (!forceStop) {
        // The player is stopped only when the latch goes from off to on; further calls just show
        // the loading indicator again.
        forceStop = true;
        if (platform::VideoPlayerComponent* player = videoPlayer.Get()) player->Stop();
    }
    SetLoading(true);
}

void GuessVideoPlayer::ClearVideo() {
    StopRoutine(m_playRoutine);
    StopRoutine(m_waitForClip);
    m_waitForClip = {};
    m_playAsked = false;
    if (m_nextDelay) m_nextDelay->Kill();
    platform::VideoPlayerComponent* player = videoPlayer.Get();
    // The routines and the delay above are ended even without a player; only the steps below need
    // one.
    if (!player) return;
    player->Stop();
    player->SetUrl("");
    player->SetClip(nullptr);
    // Wipes the last frame, which would otherwise still be in the texture when the panel is next
    // shown.
    ClearOutRenderTexture(player->targetTexture().get());
}

void GuessVideoPlayer::ClearOutRenderTexture(platform::Texture* renderTexture) {
    // Textures live in memory here, so there is no render target to switch to and back.
    if (renderTexture) platform::ClearTexture(*renderTexture);
}

// Works through the canvas group, so the object stays active; with blocksRaycasts off, the
// invisible panel lets touches through.
void GuessVideoPlayer::ShowPanel(bool shown) {
    platform::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

void GuessVideoPlayer::SetLoading(bool shown) {
    if (platform::GameObject* indicator = loading.Get()) indicator->SetActive(shown);
}

void GuessVideoPlayer::ShowNextButton(bool shown) {
    if (platform::Button* next = btnNextQuestion.Get()) next->gameObject().SetActive(shown);
}

}  // namespace brondel
