/*
 * Drives one video player from a play/pause button, a progress slider and a scrub slider.
 * LoadVideo hands over the source, and the player's prepareCompleted event later ends the wait:
 * the spinner goes, the sliders get their range and the controls unlock. While the video plays,
 * Update copies the player's time into both sliders, which count in seconds. No playing flag is
 * kept here; each decision asks the player itself. Prepared clips are kept by URL, so loading the
 * same URL again can use the clip.
 */
#include "media/NewVideoUrlManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"

namespace brondel {

// Both listeners are in place before LoadVideo runs, so the completion of a load started here
// reaches OnPrepared. The handlers test their self reference first and do nothing once the
// component is gone.
void NewVideoUrlManager::Awake() {
    if (platform::VideoPlayerComponent* player = videoPlayer.Get()) {
        m_prepared = player->prepareCompleted.AddListener([self = SelfRef<NewVideoUrlManager>()](platform::VideoPlayerComponent&) {
            if (self) self->OnPrepared();
        });
        m_ended = player->loopPointReached.AddListener([self = SelfRef<NewVideoUrlManager>()](platform::VideoPlayerComponent&) {
            if (self) self->OnEnd();
        });
    }
    if (m_LoadOnAwake) LoadVideo();
}

void NewVideoUrlManager::Start() {
    if (platform::Slider* scrub = m_InteractiveSlider.Get()) {
        // A reported change of the scrub slider counts as a drag and pauses playback. This is why
        // Update moves the knob with SetValueWithoutNotify: a reported change there would pause
        // the video as soon as it played.
        m_scrubbed = scrub->onValueChanged.AddListener([self = SelfRef<NewVideoUrlManager>()](float) {
            if (self) self->Pause();
        });
    }
}

void NewVideoUrlManager::OnEnable() {
    // The controls stay locked until OnPrepared, the only place that unlocks them.
    SetControlsInteractable(false);
    if (platform::GameObject* spinner = loading.Get()) spinner->SetActive(true);
    if (platform::VideoPlayerComponent* player = videoPlayer.Get()) player->Prepare();
}

void NewVideoUrlManager::Update() {
    platform::VideoPlayerComponent* player = videoPlayer.Get();
    if (!player || !player->isPlaying()) return;
    const double length = player->length();
    if (platform::Slider* progress = m_CurrentTimerSlider.Get()) {
        progress->maxValue = static_cast<float>(length);
        progress->SetValue(static_cast<float>(player->time()));
    }
    // Whole seconds only: the fraction is dropped, not rounded.
    if (platform::Slider* scrub = m_InteractiveSlider.Get()) {
        // A video of 12.7 s gives the scrub bar a maximum of 12, and at 12.4 s the knob is held at
        // 12 by the min below.
        scrub->maxValue = static_cast<float>(std::floor(length));
        // The knob rides on the played part; only a drag (which pauses) moves it alone.
        scrub->SetValueWithoutNotify(std::min(static_cast<float>(player->time()), scrub->maxValue));
    }
}

void NewVideoUrlManager::LoadVideo() {
    if (!gameObject().activeInHierarchy()) {
        Log().Error("inactive");
        return;
    }
    platform::VideoPlayerComponent* player = videoPlayer.Get();
    if (!player) {
        Log().Error("Path error: no video player for '{}'", Url);
        return;
    }
    // The lookup adds an empty entry for a new URL, and the empty pointer means "not prepared
    // yet". OnPrepared fills it in.
    std::shared_ptr<const platform::VideoClip>& cached = m_VideoClipsDictionary[Url];
    try {
        if (cached) {
            player->SetSource(platform::VideoSourceMode::Clip);
            player->SetClip(cached);
            player->SetUrl(Url);
        } else {
            player->SetSource(platform::VideoSourceMode::Url);
            player->Stop();
            player->SetUrl(Url);
            player->Prepare();
        }
    } catch (const std::exception& error) {
        Log().Error("Path error: {}", error.what());
    }
}

void NewVideoUrlManager::OnPrepared() {
    Log().Info("Prepare complete");
    platform::VideoPlayerComponent* player = videoPlayer.Get();
    if (!player) return;
    // Filed under the URL the player holds rather than under Url, which is public and may have
    // changed during the preparation.
    if (auto clip = player->preparedClip()) m_VideoClipsDictionary[player->url()] = std::move(clip);
    // Update sets the ranges only during playback, so they are set here for the time before the
    // first play.
    const auto length = static_cast<float>(player->length());
    for (platform::Slider* slider : {m_CurrentTimerSlider.Get(), m_InteractiveSlider.Get()})
        if (slider) slider->maxValue = length;
    if (platform::GameObject* spinner = loading.Get()) spinner->SetActive(false);
    SetControlsInteractable(true);
}

void NewVideoUrlManager::OnEnd() {
    ShowIcon(m_PlaySprite);
    Log().Info("Video complete");
    // Stopped before the sliders go to zero, as Update would write the playing time back into
    // them.
    if (platform::VideoPlayerComponent* player = videoPlayer.Get()) player->Stop();
    ResetSliders();
}

void NewVideoUrlManager::PlayVideo() {
    if (platform::VideoPlayerComponent* player = videoPlayer.Get()) player->Play();
}

void NewVideoUrlManager::Play() {
    ShowIcon(m_PauseSprite);
    PlayVideo();
}

void NewVideoUrlManager::Pause() {
    if (platform::VideoPlayerComponent* player = videoPlayer.Get()) player->Pause();
    ShowIcon(m_PlaySprite);
}

void NewVideoUrlManager::OnClick_PlayPause() {
    platform::VideoPlayerComponent* player = videoPlayer.Get();
    if (player && player->isPlaying()) {
        Pause();
    } else {
        Play();
    }
}

// Takes the knob's seconds as they are: a knob at 30 puts the progress bar at 30 and seeks to 30
// s. Moving the knob has usually paused the player through the listener of Start, so playback is
// started again here.
void NewVideoUrlManager::ScrubBarHeadMove() {
    platform::VideoPlayerComponent* player = videoPlayer.Get();
    platform::Slider* scrub = m_InteractiveSlider.Get();
    if (!player || !scrub) return;
    if (platform::Slider* progress = m_CurrentTimerSlider.Get()) progress->SetValue(scrub->value());
    player->SetTime(scrub->value());
    if (!player->isPlaying()) Play();
}

void NewVideoUrlManager::ForceStopVideo() {
    if (platform::VideoPlayerComponent* player = videoPlayer.Get()) player->Stop();
    ResetSliders();
    ShowIcon(m_PlaySprite);
}

void NewVideoUrlManager::SetControlsInteractable(bool interactable) {
    for (platform::Slider* slider : {m_CurrentTimerSlider.Get(), m_InteractiveSlider.Get()})
        if (slider) slider->interactable = interactable;
    if (platform::Button* button = playButton.Get()) button->interactable = interactable;
}

void NewVideoUrlManager::ShowIcon(const std::string& sprite) {
    if (platform::Image* icon = m_PlayPause_IMG.Get()) icon->sprite = sprite;
}

void NewVideoUrlManager::ResetSliders() {
    for (platform::Slider* slider : {m_CurrentTimerSlider.Get(), m_InteractiveSlider.Get()})
        if (slider) slider->SetValue(0.0f);
}

}  // namespace brondel
