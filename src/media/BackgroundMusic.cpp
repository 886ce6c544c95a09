/*
 * Keeps one music player alive per engine and feeds it random songs. Awake claims the shared
 * instance slot, prepares the source, loads the songs if none were set, starts the first and
 * launches the Playlist routine. That routine sleeps for the length of the current clip and then
 * asks PlayGameMusic for another. The music setting only changes the mute, so the sequence runs on
 * silently while music is off.
 */
#include "media/BackgroundMusic.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/DataUser.h"
#include "media/SoundCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace brondel {

namespace {
// The class's statics, per engine.
struct BackgroundMusicState {
    platform::Ref<BackgroundMusic> instance;
    // Kept beside the instance, so a new player still avoids the number its predecessor drew last.
    // It starts at 0, so with two or more songs the very first draw is not song 0.
    int lastRandomNumber = 0;
};
BackgroundMusicState& State() { return platform::Engine::Current()->State<BackgroundMusicState>(); }

// Music counts as on until a stored record says otherwise, which covers a user who has no data
// yet.
bool StoredMusicOn() {
    const DataUser* user = DataManager::Current<DataUser>();
    return !user || !user->HasRecord() || user->HasMusic();
}
}  // namespace

BackgroundMusic* BackgroundMusic::instance() { return State().instance.Get(); }

void BackgroundMusic::OnMusicSettingChanged(bool isOn) {
    if (BackgroundMusic* live = instance())
        if (auto* source = live->AudioCompunent.Get()) source->SetMute(!isOn);
}

void BackgroundMusic::Awake() {
    BackgroundMusicState& state = State();
    // A second player marks itself before asking for its destruction, so that its OnDestroy leaves
    // the shared slot to the first. It returns before touching source or songs, so it makes no
    // sound.
    if (state.instance && state.instance.Get() != this) {
        m_duplicate = true;
        engine().Destroy(gameObject());
        return;
    }
    state.instance = SelfRef<BackgroundMusic>();
    engine().DontDestroyOnLoad(gameObject());
    if (!AudioCompunent) {
        auto* source = gameObject().GetComponent<platform::AudioSourceComponent>();
        if (!source) source = &gameObject().AddComponent<platform::AudioSourceComponent>();
        source->SetGroup(platform::AudioGroup::Music);
        AudioCompunent = source->SelfRef<platform::AudioSourceComponent>();
    }
    if (Song.empty()) {
        const SoundCatalogue catalogue(engine(), "BackgroundMusic");
        if (const std::optional<nlohmann::json> json = catalogue.Read("BackgroundMusic")) {
            const auto songs = json->find("Song");
            if (songs != json->end() && songs->is_array()) {
                // Entries that give no clip are left out, so Song may be shorter than the
                // catalogue's list, and the positions PlayGameMusic draws refer to the loaded
                // songs.
                for (size_t i = 0; i < songs->size(); ++i)
                    if (auto clip = catalogue.Clip((*songs)[i], fmt::format("Song[{}]", i))) Song.push_back(std::move(clip));
            } else {
                Log().Error("[BackgroundMusic] The catalogue has no Song list; no music plays.");
            }
        }
    }
    // The mute is set before the first song starts, and the song before the routine, because
    // Playlist ends at once if it finds no clip on the source.
    AudioCompunent->SetMute(!StoredMusicOn());
    PlayGameMusic();
    StartRoutine(Playlist());
}

void BackgroundMusic::OnDestroy() {
    if (m_duplicate) return;
    BackgroundMusicState& state = State();
    if (state.instance.Get() == this) state.instance.Reset();
}

void BackgroundMusic::PlayGameMusic() {
    platform::AudioSourceComponent* source = AudioCompunent.Get();
    if (!source || Song.empty()) return;
    // The upper bound is exclusive, so passing the size gives valid indexes: three songs give 0, 1
    // or 2.
    const int index = generateRandomNumber(0, static_cast<int>(Song.size()));
    source->SetLoop(false);
    source->SetClip(Song[static_cast<size_t>(index)]);
    source->Play();
}

int BackgroundMusic::generateRandomNumber(int min, int max) {
    int& last = State().lastRandomNumber;
    // With fewer than two choices there is nothing to avoid; drawing again would never end.
    if (max - min < 2) {
        last = min;
        return min;
    }
    std::uniform_int_distribution<int> draw(min, max - 1);
    // Draws again until the number differs from the last one. For the range 0 to 3 with 1 drawn
    // last, the result is 0 or 2, both equally likely.
    int number = draw(m_random.For(engine()));
    while (number == last) number = draw(m_random.For(engine()));
    last = number;
    return number;
}

// Times the change by clip length and not by asking the source whether it still plays. The source
// and clip are read afresh each round, so the wait fits the song just started, and the routine
// ends if the source is gone.
platform::Routine BackgroundMusic::Playlist() {
    while (true) {
        platform::AudioSourceComponent* source = AudioCompunent.Get();
        const platform::AudioClipPtr clip = source ? source->Clip() : nullptr;
        // Without a song there is nothing to wait for; the routine ends.
        if (!clip || clip->Length() <= 0.0) co_return;
        co_await platform::WaitSeconds{clip->Length()};
        PlayGameMusic();
    }
}

}  // namespace brondel
