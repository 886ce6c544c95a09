/*
 * Puts a scene object in front of one player from the engine's media system. EnsurePlayer makes
 * that player on first use, and the accessors go through it, so settings may be made before Awake.
 * Making the player also hooks its two events and the per-frame callback. From then on FrameUpdate
 * first settles where the sound goes and then advances the player, until OnDestroy or the
 * destructor ends this through Unregister.
 */
#include "platform/media/VideoPlayerComponent.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/audio/AudioMixer.h"
#include "platform/time/FrameTime.h"

namespace platform {

VideoPlayerComponent::~VideoPlayerComponent() { Unregister(); }

// Const because getters may be the first to need the player, which is why the members it fills are
// mutable. The const_cast is needed because listeners receive the component as a non-const
// reference.
VideoPlayer& VideoPlayerComponent::EnsurePlayer() const {
    if (!m_player) {
        m_media = &MediaSystem::Of(engine());
        m_player = m_media->CreateVideoPlayer();
        auto* self = const_cast<VideoPlayerComponent*>(this);
        // These lambdas hold a bare pointer to the component. The subscriptions are its own
        // members, so they do not outlive it.
        m_prepared = m_player->AddPreparedListener([self] { self->prepareCompleted.Invoke(*self); });
        m_ended = m_player->AddEndReachedListener([self] { self->loopPointReached.Invoke(*self); });
        // Registered only after m_player is set, because FrameUpdate dereferences it without a
        // check.
        m_frameUpdate = m_media->AddFrameUpdate([self](const FrameTime& time) { self->FrameUpdate(time); });
    }
    return *m_player;
}

VideoPlayer& VideoPlayerComponent::player() { return EnsurePlayer(); }
const VideoPlayer& VideoPlayerComponent::player() const { return EnsurePlayer(); }

void VideoPlayerComponent::Awake() {
    EnsurePlayer();
    RouteAudio();
    if (playOnAwake) Play();
}

void VideoPlayerComponent::OnDisable() {
    // A player nobody asked for is not created just to be stopped. Stop drops the prepared state,
    // so a later Play opens the source again and starts from 0.
    if (m_player) m_player->Stop();
}

void VideoPlayerComponent::OnDestroy() { Unregister(); }

// Reached from both OnDestroy and the destructor. The player itself stays, so getters still answer
// afterwards, but its clock stands still: EnsurePlayer registers the frame callback only when it
// creates a player.
void VideoPlayerComponent::Unregister() {
    m_frameUpdate.Cancel();
    m_audioInput.reset();
}

void VideoPlayerComponent::FrameUpdate(const FrameTime& time) {
    // Repeated each frame because the mixer may appear later than this component; once the input
    // exists this returns early.
    RouteAudio();
    m_player->Update(time.deltaTime);
}

void VideoPlayerComponent::RouteAudio() {
    if (m_audioOutputMode != VideoAudioOutputMode::Direct) {
        // Destroying the input is how the sound is unplugged, so audioRouted() turns false at
        // once.
        m_audioInput.reset();
        return;
    }
    // m_media is null until EnsurePlayer has run, for example when the output mode is set first.
    // The mode is already stored, so Awake plugs the sound in later.
    if (m_audioInput || !m_media) return;
    AudioMixer* mixer = m_media->Mixer();
    if (!mixer) {
        // The exchange sets the flag as it reads it, so the retry on every frame logs one line per
        // component.
        if (!std::exchange(m_silenceReported, true)) {
            Log().Info("Video: no audio mixer yet; the sound of '{}' stays muted", gameObject().name());
        }
        return;
    }
    m_audioInput = mixer->AddStream(m_player->AudioStream(), gameObject().name());
}

VideoSourceMode VideoPlayerComponent::source() const { return EnsurePlayer().SourceMode(); }
void VideoPlayerComponent::SetSource(VideoSourceMode mode) { EnsurePlayer().SetSourceMode(mode); }
std::shared_ptr<const VideoClip> VideoPlayerComponent::clip() const { return EnsurePlayer().Clip(); }
void VideoPlayerComponent::SetClip(std::shared_ptr<const VideoClip> clip) { EnsurePlayer().SetClip(std::move(clip)); }
const std::string& VideoPlayerComponent::url() const { return EnsurePlayer().Url(); }
void VideoPlayerComponent::SetUrl(std::string url) { EnsurePlayer().SetUrl(std::move(url)); }
std::shared_ptr<const VideoClip> VideoPlayerComponent::preparedClip() const { return EnsurePlayer().PreparedClip(); }

void VideoPlayerComponent::Prepare() { EnsurePlayer().Prepare(); }
bool VideoPlayerComponent::isPrepared() const { return EnsurePlayer().IsPrepared(); }
void VideoPlayerComponent::Play() { EnsurePlayer().Play(); }
void VideoPlayerComponent::Pause() { EnsurePlayer().Pause(); }
void VideoPlayerComponent::Stop() { EnsurePlayer().Stop(); }
void VideoPlayerComponent::StepForward() { EnsurePlayer().StepForward(); }
bool VideoPlayerComponent::isPlaying() const { return EnsurePlayer().IsPlaying(); }

double VideoPlayerComponent::time() const { return EnsurePlayer().Time(); }
void VideoPlayerComponent::SetTime(double seconds) { EnsurePlayer().SetTime(seconds); }
double VideoPlayerComponent::length() const { return EnsurePlayer().Length(); }
double VideoPlayerComponent::frameRate() const { return EnsurePlayer().FrameRate(); }
bool VideoPlayerComponent::isLooping() const { return EnsurePlayer().IsLooping(); }
void VideoPlayerComponent::SetLooping(bool looping) { EnsurePlayer().SetLooping(looping ? Looping::Yes : Looping::No); }

std::shared_ptr<Texture> VideoPlayerComponent::targetTexture() const { return EnsurePlayer().TargetTexture(); }
void VideoPlayerComponent::SetTargetTexture(std::shared_ptr<Texture> texture) { EnsurePlayer().SetTargetTexture(std::move(texture)); }

void VideoPlayerComponent::SetAudioOutputMode(VideoAudioOutputMode mode) {
    m_audioOutputMode = mode;
    RouteAudio();
}

int VideoPlayerComponent::audioTrack() const { return EnsurePlayer().AudioTrack(); }
void VideoPlayerComponent::SetAudioTrack(int track) { EnsurePlayer().SetAudioTrack(track); }

// Tracks other than 0 read as not muted, and as volume 0 below, without creating a player.
bool VideoPlayerComponent::GetDirectAudioMute(uint16_t track) const { return track == 0 && EnsurePlayer().Mute(); }
void VideoPlayerComponent::SetDirectAudioMute(uint16_t track, bool mute) {
    if (track == 0) EnsurePlayer().SetMute(mute);
}
float VideoPlayerComponent::GetDirectAudioVolume(uint16_t track) const { return track == 0 ? EnsurePlayer().Volume() : 0.0f; }
void VideoPlayerComponent::SetDirectAudioVolume(uint16_t track, float volume) {
    if (track == 0) EnsurePlayer().SetVolume(volume);
}
std::shared_ptr<PcmStream> VideoPlayerComponent::audioStream() const { return EnsurePlayer().AudioStream(); }

}  // namespace platform
