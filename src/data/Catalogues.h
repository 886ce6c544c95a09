#pragma once

#include "data/CatalogueTypes.h"
#include "data/ContentLibrary.h"
#include "data/DataManager.h"
#include "data/OwnCallers.h"
#include "platform/core/Engine.h"

namespace brondel {

// The catalogue of type T: the running data manager's, else the content pack's shared one,
// so a screen tested without a data manager reads the same entries.
template <typename T>
const T* CatalogueOf(platform::Engine& engine) {
    if (DataManager::HasInstance())
        if (const T* asset = DataManager::Instance()->GetAsset<T>()) return asset;
    for (const auto& asset : engine.State<ContentLibrary>().Assets())
        if (const auto* typed = dynamic_cast<const T*>(asset.get())) return typed;
    return nullptr;
}

// The character at `index`: one of the user's own callers, else the catalogue's; null when
// there is none.
inline const CharacterConfig* FindCharacter(platform::Engine& engine, int index) {
    if (OwnCallers::IsOwn(index)) return OwnCallers::Of(engine).Config(index);
    const ScaryCharacterAsset* characters = CatalogueOf<ScaryCharacterAsset>(engine);
    return characters ? characters->GetConfig(index) : nullptr;
}

}  // namespace brondel
