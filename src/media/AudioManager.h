#pragma once

#include <memory>
#include <set>

#include "framework/MonoSingleton.h"
#include "media/AudioAsset.h"
#include "media/AudioSourcePool.h"
#include "platform/core/Ref.h"
#include "platform/media/audio/AudioSourceComponent.h"
#include "ui/controls/SoundType.h"

namespace brondel {

// The letter and alphabet scenes' effects and music, by SoundType. Effects take a free
// source from a pool, so they overlap; the music runs on its own source and is silenced by
// muting, so it keeps its place. Survives scene loads; initialises when first shown, and
// ignores every call before that.
class AudioManager : public MonoSingleton<AudioManager> {
    DECLARE_COMPONENT("Brondel.AudioManager")
public:
    std::unique_ptr<AudioSourcePool> audioSourcePool;
    // The clip table; read from the pack's "AudioAsset" catalogue unless set beforehand.
    std::shared_ptr<AudioAsset> audioAsset;
    platform::Ref<platform::AudioSourceComponent> soundSource;
    platform::Ref<platform::AudioSourceComponent> musicSource;
    bool isMusicOn = true;
    bool isSoundOn = true;
    bool isInit = false;

    // The user's music setting changed: the live music players follow it. Makes no
    // manager when none exists, so changing the setting elsewhere starts no music.
    static void OnMusicSettingChanged(bool isOn);

    void OnInit();
    void PlayMusic(SoundType type, float volume, bool isLoop);
    void PauseMusic();
    void UnPauseMusic();
    void SetMusic(bool isOn);
    void PlaySound(SoundType type);
    void PlaySound(platform::AudioClipPtr clip);
    void PlayOnceShot(SoundType type);
    void PlayOnceShot(platform::AudioClipPtr clip);
    // These act on the source of the last effect only.
    void StopSound();
    void PauseSound();
    void UnPauseSound();
    void SetSound(bool isOn);
    // A free pooled source, now counted as in use.
    platform::AudioSourceComponent* GetSource();
    platform::AudioClipPtr GetClip(SoundType type) const;

protected:
    void Initiate() override;
    void OnEnable() override { OnInit(); }

private:
    platform::AudioSourceComponent* MakeEffectSource();
    platform::AudioClipPtr ClipFor(SoundType type);
    // The manager's own switch; the user's sound setting mutes the mixer's effects group.
    bool SoundAllowed() const;

    std::set<SoundType> m_reportedMissing;
};

}  // namespace brondel
