#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/media/audio/AudioClip.h"
#include "ui/controls/SoundType.h"

namespace platform {
class Engine;
}

namespace brondel {

struct AudioData {
    SoundType audioType = SoundType::BG_MUSIC;
    platform::AudioClipPtr audioClip;
};

// The clip table of AudioManager: authored pairs, looked up through the map InitDic fills.
class AudioAsset {
public:
    std::vector<AudioData> audioDataSet;
    std::map<SoundType, platform::AudioClipPtr> dicClips;

    // The first pair of a type wins; pairs without a clip are left out.
    void InitDic();
    // nullptr when the type has no clip.
    platform::AudioClipPtr GetClip(SoundType type) const;

    // The "AudioAsset" catalogue of the engine's content pack; an empty table (with log
    // lines) when it is missing, and bad entries are skipped one by one.
    static std::shared_ptr<AudioAsset> LoadFromPack(platform::Engine& engine);
};

}  // namespace brondel
