#pragma once

#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SeededRandom.h"
#include "platform/media/audio/AudioClip.h"
#include "platform/media/audio/AudioSourceComponent.h"

namespace brondel {

// Songs one after another in random order, never the same song twice in a row. The first
// instance survives scene loads; a later one removes itself. Its songs come from the pack's
// "BackgroundMusic" catalogue unless set before it wakes. It stays silent while the
// user's music setting is off.
class BackgroundMusic : public platform::Component {
    DECLARE_COMPONENT("Brondel.BackgroundMusic")
public:
    static BackgroundMusic* instance();
    // The user's music setting changed (see AudioManager::OnMusicSettingChanged).
    static void OnMusicSettingChanged(bool isOn);

    platform::Ref<platform::AudioSourceComponent> AudioCompunent;
    std::vector<platform::AudioClipPtr> Song;

    void PlayGameMusic();
    // A number in [min, max) that differs from the last one drawn, when the range allows.
    int generateRandomNumber(int min, int max);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine Playlist();

    platform::SeededRandom m_random;
    bool m_duplicate = false;
};

}  // namespace brondel
