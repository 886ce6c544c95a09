#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/media/audio/AudioSource.h"

namespace platform {

// An audio source attached to an object, in its engine's mixer. Like any source of a scene
// it refuses to play while its object is inactive or the component disabled (becoming so
// stops it), and it leaves the mix with the object.
class AudioSourceComponent : public Component {
    DECLARE_COMPONENT("AudioSource")
public:
    // Made on first use, so a source on an inactive object can be set up before it wakes.
    AudioSource& Source() const;

    // The settings a freshly added source starts with are the mixer's defaults: no clip,
    // no loop, volume 1, unmuted.
    void SetClip(AudioClipPtr clip) { Source().SetClip(std::move(clip)); }
    AudioClipPtr Clip() const { return Source().Clip(); }
    void SetLoop(bool loop) { Source().SetLoop(loop); }
    void SetVolume(float volume) { Source().SetVolume(volume); }
    void SetMute(bool mute) { Source().SetMute(mute); }
    bool Mute() const { return Source().Mute(); }
    void SetGroup(AudioGroup group) { Source().SetGroup(group); }
    AudioGroup Group() const { return Source().Group(); }
    void Play() { Source().Play(); }
    void Stop() { Source().Stop(); }
    void Pause() { Source().Pause(); }
    void UnPause() { Source().UnPause(); }
    bool IsPlaying() const { return Source().IsPlaying(); }
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f) { Source().PlayOneShot(std::move(clip), volumeScale); }
    double Time() const { return Source().Time(); }

protected:
    void OnEnable() override { Source().SetEnabled(true); }
    void OnDisable() override { Source().SetEnabled(false); }
    void OnDestroy() override {
        if (m_source) m_source->Stop();
    }

private:
    mutable std::unique_ptr<AudioSource> m_source;
};

}  // namespace platform
