/*
 * Loads the table of sounds from the content pack and answers lookups by sound type. LoadFromPack
 * only fills the list of pairs; InitDic then builds the map that GetClip searches, so a lookup
 * finds nothing until InitDic has run. Pairs added to the list later need another InitDic call to
 * be found.
 */
#include "media/AudioAsset.h"

#include <fmt/format.h>

#include "media/SoundCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brondel {

void AudioAsset::InitDic() {
    // A type already in the map keeps its clip, so running this again adds new types but replaces
    // nothing.
    for (const AudioData& data : audioDataSet)
        if (data.audioClip) dicClips.try_emplace(data.audioType, data.audioClip);
}

platform::AudioClipPtr AudioAsset::GetClip(SoundType type) const {
    const auto found = dicClips.find(type);
    return found == dicClips.end() ? nullptr : found->second;
}

std::shared_ptr<AudioAsset> AudioAsset::LoadFromPack(platform::Engine& engine) {
    auto asset = std::make_shared<AudioAsset>();
    const SoundCatalogue catalogue(engine, "AudioManager");
    const std::optional<nlohmann::json> json = catalogue.Read("AudioAsset");
    // The caller gets an empty table rather than null, so it can go on to InitDic and GetClip
    // without a check.
    if (!json) return asset;
    const auto set = json->find("audioDataSet");
    if (set == json->end() || !set->is_array()) {
        engine.Log().Error("[AudioManager] The AudioAsset catalogue has no audioDataSet list; no sounds are loaded.");
        return asset;
    }
    for (size_t i = 0; i < set->size(); ++i) {
        const nlohmann::json& pair = (*set)[i];
        const std::string entry = fmt::format("audioDataSet[{}]", i);
        if (!pair.is_object() || !pair.contains("audioType") || !pair["audioType"].is_string()) {
            engine.Log().Error("[AudioManager] The entry {} has no audioType name; it is skipped.", entry);
            continue;
        }
        const std::string typeName = pair["audioType"].get<std::string>();
        const std::optional<SoundType> type = SoundTypeFromName(typeName);
        if (!type) {
            engine.Log().Error("[AudioManager] The entry {} names the unknown SoundType \"{}\"; it is skipped.", entry, typeName);
            continue;
        }
        // An entry without an audioClip key passes a null JSON value on; the label, such as
        // "audioDataSet[3]" plus the type name, tells which entry is meant.
        platform::AudioClipPtr clip =
            catalogue.Clip(pair.contains("audioClip") ? pair["audioClip"] : nlohmann::json(), fmt::format("{} ({})", entry, typeName));
        if (clip) asset->audioDataSet.push_back({*type, std::move(clip)});
    }
    return asset;
}

}  // namespace brondel
