#pragma once

#include <map>
#include <random>
#include <set>
#include <vector>

#include "framework/MonoSingleton.h"
#include "platform/core/Ref.h"
#include "platform/core/SeededRandom.h"
#include "platform/media/audio/AudioClip.h"
#include "platform/media/audio/AudioSourceComponent.h"
#include "ui/controls/ButtonType.h"

namespace brondel {

// The call and chat scenes' effects on one source, chosen by ButtonType: a new effect
// always replaces the one playing. The ring plays in the mixer's ring group, the rest in
// its effects group; the user's sound setting mutes both (DataUser).
// Survives scene loads; its clips come from the "SoundManager" catalogue of the pack.
class SoundManager : public MonoSingleton<SoundManager> {
    DECLARE_COMPONENT("Brondel.SoundManager")
public:
    platform::Ref<platform::AudioSourceComponent> audio;
    platform::AudioClipPtr click, endCall, message, ring, sendMessage, longEndCall, wrongAns, rightAns, conffeti;
    std::vector<platform::AudioClipPtr> typingList;

    void PlaySound(ButtonType type);
    // The ring of a call in a look (0, 1, 2): the user's ringtone, looping until stopped.
    void PlayRing(int look);
    void StopSound();

protected:
    void Initiate() override;

private:
    // Which field a type plays; the catalogue's byButtonType may point a type elsewhere.
    enum class Effect { click, endCall, message, ring, sendMessage, longEndCall, typingList, wrongAns, rightAns, conffeti };
    static Effect DefaultEffect(ButtonType type);
    void LoadFromPack();
    platform::AudioClipPtr ClipOf(Effect effect);
    void Play(Effect effect, platform::AudioClipPtr clip, const char* what);

    std::map<ButtonType, Effect> m_byButtonType;
    std::set<ButtonType> m_reportedMissing;
    platform::SeededRandom m_random;
};

}  // namespace brondel
