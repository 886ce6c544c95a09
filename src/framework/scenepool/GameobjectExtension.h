#pragma once

namespace platform {
class GameObject;
}

namespace brondel::scenepool {

struct GameobjectExtension {
    // Pool items go back to the scene pool; anything else is destroyed.
    static void DespawnAllChild(platform::GameObject& object);
    static void DestroyAllChild(platform::GameObject& object);
};

}  // namespace brondel::scenepool
