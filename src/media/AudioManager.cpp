/*
 * Plays one music track and many short effects by sound type. Initiate makes the music source and
 * OnInit the effect pool and clip map, after which OnInit starts the background track; PlayMusic
 * needs both steps done. Effects go through ClipFor, which reports gaps, and then through a pooled
 * source that is remembered in soundSource for the later stop and pause calls. Music is switched
 * by muting and isMusicOn holds the wanted state, while isSoundOn decides whether a new effect may
 * start.
 */
#include "media/AudioManager.h"

#include "data/DataManager.h"
#include "data/DataUser.h"
#include "media/BackgroundMusic.h"
#include "platform/core/GameObject.h"

namespace brondel {

namespace {
constexpr float kMusicVolume = 0.5f;

// The user's stored record, when there is one yet.
const DataUser* StoredUser() {
    const DataUser* user = DataManager::Current<DataUser>();
    return user && user->HasRecord() ? user : nullptr;
}
}  // namespace

void AudioManager::OnMusicSettingChanged(bool isOn) {
    if (HasInstance()) Instance()->SetMusic(isOn);
    BackgroundMusic::OnMusicSettingChanged(isOn);
}

void AudioManager::Initiate() {
    engine().DontDestroyOnLoad(gameObject());
    // A music source assigned beforehand is kept; without this check a second one would be made
    // and the assigned one dropped.
    if (!musicSource) {
        platform::GameObject& music = engine().CreateObject("Music");
        music.SetParent(&gameObject());
        auto& source = music.AddComponent<platform::AudioSourceComponent>();
        source.SetGroup(platform::AudioGroup::Music);
        musicSource = source.SelfRef<platform::AudioSourceComponent>();
    }
}

// Handed to the pool as its maker of sources. Each source gets its own child object, so it moves
// and survives with the manager.
platform::AudioSourceComponent* AudioManager::MakeEffectSource() {
    platform::GameObject& object = engine().CreateObject("Sound");
    object.SetParent(&gameObject());
    auto& source = object.AddComponent<platform::AudioSourceComponent>();
    source.SetGroup(platform::AudioGroup::Effects);
    return &source;
}

void AudioManager::OnInit() {
    // OnEnable calls this whenever the object is shown again; only the first call may build the
    // pool and start the music. The flag is set before the work because PlayMusic, called at the
    // end, returns at once while it is false.
    if (isInit) return;
    isInit = true;
    audioSourcePool = std::make_unique<AudioSourcePool>(engine(), [this] { return MakeEffectSource(); });
    if (!audioAsset) audioAsset = AudioAsset::LoadFromPack(engine());
    audioAsset->InitDic();
    // A stored "music off" holds from the start, not only from the next change.
    if (const DataUser* user = StoredUser()) isMusicOn = user->HasMusic();
    // Comes last: it needs the clip map filled and the stored setting read, or the track would be
    // missing or start audible for a user who turned music off.
    PlayMusic(SoundType::BG_MUSIC, kMusicVolume, true);
}

void AudioManager::PlayMusic(SoundType type, float volume, bool isLoop) {
    if (!isInit) return;
    platform::AudioSourceComponent* music = musicSource.Get();
    if (!music) return;
    platform::AudioClipPtr clip = GetClip(type);
    // A type without a clip silences the music instead of letting the previous track run on under
    // the wrong type.
    if (!clip) {
        music->Stop();
        Log().Error("Miss AudioType :{}", SoundTypeName(type));
        return;
    }
    music->SetVolume(volume);
    music->SetLoop(isLoop);
    music->SetClip(std::move(clip));
    // Muting comes before Play so that no moment is heard while music is off. The track is started
    // even then, and SetMusic(true) later only has to lift the mute.
    music->SetMute(!isMusicOn);
    music->Play();
}

void AudioManager::PauseMusic() {
    if (auto* music = musicSource.Get()) music->SetMute(true);
}

void AudioManager::UnPauseMusic() {
    // Ends a pause without overriding the setting: with isMusicOn false the source stays muted.
    if (auto* music = musicSource.Get()) music->SetMute(!isMusicOn);
}

void AudioManager::SetMusic(bool isOn) {
    isMusicOn = isOn;
    if (auto* music = musicSource.Get()) music->SetMute(!isOn);
}

bool AudioManager::SoundAllowed() const { return isSoundOn; }

platform::AudioClipPtr AudioManager::ClipFor(SoundType type) {
    platform::AudioClipPtr clip = GetClip(type);
    // insert reports true only for a type not yet in the set, so an effect that is played often
    // logs its missing clip once.
    if (!clip && m_reportedMissing.insert(type).second)
        Log().Warning("[AudioManager] No clip for SoundType {}; the effect is silent.", SoundTypeName(type));
    return clip;
}

void AudioManager::PlaySound(SoundType type) {
    if (!isInit) return;
    PlaySound(ClipFor(type));
}

void AudioManager::PlaySound(platform::AudioClipPtr clip) {
    if (!isInit || !clip || !SoundAllowed()) return;
    platform::AudioSourceComponent* source = audioSourcePool->Get();
    if (!source) return;
    // Puts the source under the manager again in case a user of GetSource has moved it elsewhere.
    source->gameObject().SetParent(&gameObject());
    source->SetClip(std::move(clip));
    source->SetLoop(false);
    source->Play();
    soundSource = source->SelfRef<platform::AudioSourceComponent>();
}

void AudioManager::PlayOnceShot(SoundType type) {
    if (!isInit) return;
    PlayOnceShot(ClipFor(type));
}

void AudioManager::PlayOnceShot(platform::AudioClipPtr clip) {
    if (!isInit || !clip || !SoundAllowed()) return;
    // Uses the source of the last effect while it is alive; otherwise a component on the manager's
    // own object takes over and becomes the one StopSound and PauseSound act on.
    if (!soundSource) {
        auto* own = gameObject().GetComponent<platform::AudioSourceComponent>();
        if (!own) own = &gameObject().AddComponent<platform::AudioSourceComponent>();
        soundSource = own->SelfRef<platform::AudioSourceComponent>();
    }
    soundSource->SetGroup(platform::AudioGroup::Effects);
    soundSource->PlayOneShot(std::move(clip));
}

void AudioManager::StopSound() {
    if (auto* source = soundSource.Get()) source->Stop();
}

void AudioManager::PauseSound() {
    if (auto* source = soundSource.Get()) source->Pause();
}

void AudioManager::UnPauseSound() {
    if (auto* source = soundSource.Get()) source->UnPause();
}

// Besides pausing or resuming the last effect, the flag makes PlaySound and PlayOnceShot refuse
// new ones while it is off.
void AudioManager::SetSound(bool isOn) {
    isSoundOn = isOn;
    if (isOn) UnPauseSound();
    else PauseSound();
}

// Does not look at isSoundOn, so a caller that plays on this source itself has to respect the
// switch, and must expect null before OnInit.
platform::AudioSourceComponent* AudioManager::GetSource() { return isInit ? audioSourcePool->Get() : nullptr; }

platform::AudioClipPtr AudioManager::GetClip(SoundType type) const { return audioAsset ? audioAsset->GetClip(type) : nullptr; }

}  // namespace brondel
