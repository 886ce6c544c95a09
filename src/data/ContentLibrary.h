#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/CatalogueTypes.h"
#include "data/HostedClips.h"

namespace brondel {

// The shipped catalogues of this run, shared by every scene that references them. One
// per engine (`engine.State<ContentLibrary>()`); the objects keep their identity for the
// whole run, a load only fills them.
struct ContentLibrary {
    std::shared_ptr<ScaryCharacterAsset> characters = std::make_shared<ScaryCharacterAsset>();
    std::shared_ptr<CharAsset> conversations = std::make_shared<CharAsset>();
    std::shared_ptr<SelfieAsset> selfies = std::make_shared<SelfieAsset>();
    std::shared_ptr<GuessAsset> guess = std::make_shared<GuessAsset>();
    std::shared_ptr<VideoAsset> videos = std::make_shared<VideoAsset>();      // abc_lore levels
    std::shared_ptr<VideoAsset> videoWords = std::make_shared<VideoAsset>();  // words levels
    std::shared_ptr<PopUpMessage> popUpMessages = std::make_shared<PopUpMessage>();
    std::shared_ptr<LetterBorder> letterBorders = std::make_shared<LetterBorder>();
    std::shared_ptr<CustomEnvelope> envelopes = std::make_shared<CustomEnvelope>();

    // Set by a pack load: where the pack is, its embedded video host folder and its
    // string tables' index, each empty when the pack did not say.
    bool loaded = false;
    std::filesystem::path packFolder;
    std::filesystem::path videoHostFolder;
    std::filesystem::path localesFile;
    // The size and SHA-256 of each hosted clip the pack lists ("hostedClips"); empty when
    // it lists none, and then any playable clip is taken.
    std::shared_ptr<const HostedClips> hostedClips = std::make_shared<HostedClips>();

    // The catalogues for `DataManager.assetsList`; the abc_lore levels come before the
    // words levels, so a lookup of the first VideoAsset finds them.
    std::vector<std::shared_ptr<GameAsset>> Assets() const {
        return {characters, conversations, selfies, guess, videos, videoWords, popUpMessages, letterBorders, envelopes};
    }
};

}  // namespace brondel
