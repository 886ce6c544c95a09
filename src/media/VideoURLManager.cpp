/*
 * Walks a list of URLs and plays them one at a time, keeping the sliders, labels and icons in
 * step. NextUrl, PreviousUrl and ShuffledUrl move m_VideoClipIndex and return its URL, which
 * LoadAndPlay looks up in m_VideoClipsDictionary. A URL without a clip is prepared first, and
 * OnPrepared stores the result and starts it; a stored clip plays at once. OnEnd picks what
 * follows from the autoplay, shuffle and loop flags. Start must run first, since it subscribes to
 * the player and fills the dictionary.
 */
#include "media/VideoURLManager.h"

#include <algorithm>
#include <cmath>

#include "media/ScrubBarTimer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"

namespace brondel {

void VideoURLManager::Start() {
    if (platform::VideoPlayerComponent* player = m_VideoPlayer.Get()) {
        m_prepared = player->prepareCompleted.AddListener([self = SelfRef<VideoURLManager>()](platform::VideoPlayerComponent&) {
            if (self) self->OnPrepared();
        });
        m_ended = player->loopPointReached.AddListener([self = SelfRef<VideoURLManager>()](platform::VideoPlayerComponent&) {
            if (self) self->OnEnd();
        });
    }
    m_VideoClipsDictionary.clear();
    // Each URL gets a null clip, meaning known but not yet prepared. LoadAndPlay refuses URLs
    // without an entry, so this has to come before the first load. A URL listed twice shares one
    // entry.
    for (const std::string& url : m_VideoURLS) m_VideoClipsDictionary.emplace(url, nullptr);
    if (m_LoadOnAwake && !m_VideoURLS.empty()) LoadAndPlay(NextUrl());
    if (m_LandscapeMode) OnClick_FlipOrientation();
}

void VideoURLManager::Update() {
    _debug = false;
    platform::VideoPlayerComponent* player = m_VideoPlayer.Get();
    // Nothing moves while the player is paused, which leaves the sliders where a drag puts them.
    if (!player || !player->isPlaying()) return;
    if (platform::Text* label = m_CurrentTime.Get()) label->text = ScrubBarTimer::FormatTime(static_cast<float>(player->time()));
    const double length = player->length();
    if (platform::Slider* progress = m_CurrentTimerSlider.Get()) {
        progress->maxValue = static_cast<float>(length);
        progress->SetValue(static_cast<float>(player->time()));
    }
    if (platform::Slider* scrub = m_InteractiveSlider.Get()) {
        // The scrub range ends on a whole second: a clip of 12.7 seconds gives a maximum of 12,
        // and at 12.4 seconds the min below holds the knob at 12.
        scrub->maxValue = static_cast<float>(std::floor(length));
        // The knob rides on the played part; only a drag (which pauses) moves it alone.
        scrub->SetValueWithoutNotify(std::min(static_cast<float>(player->time()), scrub->maxValue));
    }
}

std::string VideoURLManager::NextUrl() {
    if (m_VideoURLS.empty()) return {};
    // Wraps at the end: with three URLs the index goes 0, 1, 2, 0. The starting value of -1 leads
    // to 0, so the first call gives the first URL.
    m_VideoClipIndex = m_VideoClipIndex + 1 >= static_cast<int>(m_VideoURLS.size()) ? 0 : m_VideoClipIndex + 1;
    return m_VideoURLS[m_VideoClipIndex];
}

std::string VideoURLManager::PreviousUrl() {
    if (m_VideoURLS.empty()) return {};
    // Wraps to the last URL from 0, and also from the starting value of -1: with three URLs both
    // give 2.
    m_VideoClipIndex = m_VideoClipIndex - 1 < 0 ? static_cast<int>(m_VideoURLS.size()) - 1 : m_VideoClipIndex - 1;
    return m_VideoURLS[m_VideoClipIndex];
}

std::string VideoURLManager::ShuffledUrl() {
    if (m_VideoURLS.empty()) return {};
    // Both bounds are inclusive, hence the size minus one. The pick may be the current video
    // again.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(m_VideoURLS.size()) - 1);
    m_VideoClipIndex = pick(m_random.For(engine()));
    return m_VideoURLS[m_VideoClipIndex];
}

void VideoURLManager::LoadAndPlay(const std::string& url) {
    Log().Info("Loadandplayervideo");
    platform::VideoPlayerComponent* player = m_VideoPlayer.Get();
    const auto found = m_VideoClipsDictionary.find(url);
    if (found == m_VideoClipsDictionary.end()) {
        Log().Error("m_VideoClipsDictionary does not contain key {}", url);
        return;
    }
    if (!player) return;
    // A stored clip from an earlier preparation skips the spinner and Prepare.
    if (found->second) {
        player->SetSource(platform::VideoSourceMode::Clip);
        player->SetClip(found->second);
        // OnPrepared files clips under player->url(), so the URL is kept matching the clip here
        // too.
        player->SetUrl(url);
        player->Play();
        Log().Info("Exists");
        return;
    }
    // The spinner stays on until OnPrepared hides it.
    if (platform::GameObject* spinner = m_SpinnerObj.Get()) spinner->SetActive(true);
    player->SetSource(platform::VideoSourceMode::Url);
    player->Stop();
    player->SetUrl(url);
    player->Prepare();
}

void VideoURLManager::OnPrepared() {
    Log().Info("Prepare complete");
    platform::VideoPlayerComponent* player = m_VideoPlayer.Get();
    if (!player) return;
    ShowIcon(m_PauseSprite);
    // Stored under the URL the player holds, so the next LoadAndPlay of that URL takes the short
    // path. Without a prepared clip the entry stays null and the URL is prepared again next time.
    if (auto clip = player->preparedClip()) m_VideoClipsDictionary[player->url()] = std::move(clip);
    player->Play();
    const auto length = static_cast<float>(player->length());
    // Either slider may be unset, so each pointer is tested. While playing, Update replaces the
    // interactive slider's maximum with the whole-second one.
    for (platform::Slider* slider : {m_CurrentTimerSlider.Get(), m_InteractiveSlider.Get()})
        if (slider) slider->maxValue = length;
    if (platform::Text* total = m_TotalTime.Get()) total->text = ScrubBarTimer::FormatTime(length);
    if (platform::GameObject* spinner = m_SpinnerObj.Get()) spinner->SetActive(false);
}

void VideoURLManager::OnEnd() {
    ShowIcon(m_PlaySprite);
    Log().Info("Video complete");
    // Without autoplay the player is left as it is at the end, with the play icon showing.
    if (!m_AutoPlay) return;
    if (platform::VideoPlayerComponent* player = m_VideoPlayer.Get()) player->Stop();
    // Shuffle is tested first, so a shuffled list goes on without an end whatever m_Loop says. In
    // order, with three different URLs, index 2 gives 2 + 1 >= 3 and playback ends there unless
    // m_Loop is on, when NextUrl wraps to 0.
    if (m_Shuffle) {
        LoadAndPlay(ShuffledUrl());
    } else if (m_VideoClipIndex + 1 >= static_cast<int>(m_VideoClipsDictionary.size()) && !m_Loop) {
        Log().Info("Reached the end");
        return;
    } else {
        LoadAndPlay(NextUrl());
    }
    ResetSliders();
}

void VideoURLManager::OnClick_PlayPause() {
    platform::VideoPlayerComponent* player = m_VideoPlayer.Get();
    if (!player) return;
    if (player->isPlaying()) {
        player->Pause();
        ShowIcon(m_PlaySprite);
        return;
    }
    ShowIcon(m_PauseSprite);
    // An index below zero means no URL has been chosen yet, as when m_LoadOnAwake is off, so the
    // first press has to load one instead of resuming.
    if (m_VideoClipIndex < 0) {
        LoadAndPlay(NextUrl());
    } else {
        player->Play();
    }
}

void VideoURLManager::OnClick_Next() {
    ResetSliders();
    LoadAndPlay(m_Shuffle ? ShuffledUrl() : NextUrl());
}

void VideoURLManager::OnClick_Previous() {
    ResetSliders();
    LoadAndPlay(m_Shuffle ? ShuffledUrl() : PreviousUrl());
}

void VideoURLManager::OnClick_ToggleMute() {
    platform::VideoPlayerComponent* player = m_VideoPlayer.Get();
    if (!player) return;
    // Reads the player's own state for track 0 and inverts it, so the icon follows the player and
    // no separate flag can drift from it.
    const bool mute = !player->GetDirectAudioMute(0);
    player->SetDirectAudioMute(0, mute);
    if (platform::Image* image = m_SoundImage.Get()) image->sprite = mute ? m_SoundOff : m_SoundOn;
}

void VideoURLManager::UpdateVolume() {
    platform::VideoPlayerComponent* player = m_VideoPlayer.Get();
    if (player && m_VolumeSlider) player->SetDirectAudioVolume(0, m_VolumeSlider->value());
}

void VideoURLManager::OnClick_Shuffle() {
    m_Shuffle = !m_Shuffle;
    if (platform::Image* image = m_ShuffleImage.Get()) image->color = m_Shuffle ? m_Shuffle_Enabled : m_Shuffle_Disabled;
}

void VideoURLManager::OnClick_Loop() {
    m_Loop = !m_Loop;
    if (platform::Image* image = m_LoopImage.Get()) image->color = m_Loop ? m_Loop_Enabled : m_Loop_Disabled;
}

void VideoURLManager::OnClick_FlipOrientation() {
    platform::Screen* screen = engine().services().screen;
    if (!screen) return;
    if (screen->orientation == platform::ScreenOrientation::Portrait) {
        screen->orientation = platform::ScreenOrientation::LandscapeLeft;
    } else if (screen->orientation == platform::ScreenOrientation::LandscapeLeft) {
        screen->orientation = platform::ScreenOrientation::Portrait;
    } else {
        // In any other orientation nothing changes, and the texture keeps its shape.
        return;
    }
    const int width = m_RenderTexture ? m_RenderTexture->width : 0;
    const int height = m_RenderTexture ? m_RenderTexture->height : 0;
    // Width and height trade places to match the turned screen. The new texture must reach both
    // the image and the player, or the image would go on showing the old one.
    m_RenderTexture = std::make_shared<platform::Texture>(height, width);
    if (platform::RawImage* image = m_RawImage.Get()) image->texture = m_RenderTexture;
    if (platform::VideoPlayerComponent* player = m_VideoPlayer.Get()) player->SetTargetTexture(m_RenderTexture);
}

void VideoURLManager::ScrubBarHeadMove() {
    platform::VideoPlayerComponent* player = m_VideoPlayer.Get();
    platform::Slider* scrub = m_InteractiveSlider.Get();
    if (!player || !scrub) return;
    if (platform::Slider* progress = m_CurrentTimerSlider.Get()) progress->SetValue(scrub->value());
    player->SetTime(scrub->value());
    // Seeking also resumes a paused player, so the icon has to change to pause with it.
    if (!player->isPlaying()) {
        player->Play();
        ShowIcon(m_PauseSprite);
    }
}

void VideoURLManager::ShowIcon(const std::string& sprite) {
    if (platform::Image* icon = m_PlayPause_IMG.Get()) icon->sprite = sprite;
}

void VideoURLManager::ResetSliders() {
    for (platform::Slider* slider : {m_CurrentTimerSlider.Get(), m_InteractiveSlider.Get()})
        if (slider) slider->SetValue(0.0f);
}

}  // namespace brondel
