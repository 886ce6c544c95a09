#pragma once

#include <memory>

#include "data/CatalogueTypes.h"

namespace brondel {

// The shipped catalogues of this run, shared by every scene that references them.
struct ContentLibrary {
    std::shared_ptr<ScaryCharacterAsset> characters = std::make_shared<ScaryCharacterAsset>();
    std::shared_ptr<CharAsset> conversations = std::make_shared<CharAsset>();
    std::shared_ptr<VideoAsset> videos = std::make_shared<VideoAsset>();
};

}  // namespace brondel
