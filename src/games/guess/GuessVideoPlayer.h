#pragma once

#include <filesystem>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Subscription.h"
#include "platform/gfx/Texture.h"
#include "platform/media/VideoPlayerComponent.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LocalizedString.h"

namespace brondel {

class GuessScreen;

// The guess game's reveal: plays the answered character's clip in a framed panel, with a
// stop latch, a loading indicator and a next button that leads, behind a full-screen ad,
// to the next question.
class GuessVideoPlayer : public platform::Component {
    DECLARE_COMPONENT("Brondel.GuessVideoPlayer")
public:
    static constexpr double kNextButtonDelay = 2.0;
    // How often a reveal whose clip is still being fetched looks for the file.
    static constexpr double kClipCheckSeconds = 0.5;

    // Editor-set.
    platform::Ref<platform::VideoPlayerComponent> videoPlayer;
    platform::Ref<platform::GameObject> loading;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::Button> btnNextQuestion;
    // "It's {0}!" with the answer's name, over the clip: the clips carry no words, so the line
    // reads in the user's language and follows a switch.
    platform::Ref<platform::LocalizedString> revealName;

    platform::Ref<GuessScreen> guessScreen;
    bool forceStop = false;

    // Wires the player's events and the next button; the guess screen calls it once. The
    // screen given wins over the hub's.
    void AddEvent(GuessScreen* screen = nullptr);
    void ChangeVideo(int id);
    void PlayVideo();
    void ForceStop();
    void ClearVideo();
    static void ClearOutRenderTexture(platform::Texture* renderTexture);

    void ShowPanel(bool shown);

private:
    platform::Routine PlayWhenReleased();
    // The clip is fetched in the background (after an offline start, once the network is
    // back); the reveal prepares it when its file arrives, whole (downloads are renamed
    // into place only once checked).
    platform::Routine PrepareWhenArrived(std::filesystem::path file);
    void OnPrepared();
    void OnEndReached();
    void OnNext();
    void SetLoading(bool shown);
    void ShowNextButton(bool shown);

    bool m_wired = false;
    platform::Subscription m_prepared, m_ended, m_next;
    platform::TweenHandle m_nextDelay;
    platform::RoutineHandle m_playRoutine;
    platform::RoutineHandle m_waitForClip;
    // The reveal asked to play before its clip was there; it plays once prepared.
    bool m_playAsked = false;
};

}  // namespace brondel
