/*
 * Ties each scene's name to its builder, in build order; code that loads a scene by name, such as
 * "Game", has to use these exact strings.
 */
#include "scenes/SceneList.h"

#include "platform/core/SceneManager.h"

namespace brondel {

void RegisterScenes(platform::SceneManager& scenes) {
    scenes.Register("Loading", BuildLoadingScene);
    scenes.Register("ShowVideo", BuildShowVideoScene);
    scenes.Register("Game", BuildGameScene);
    scenes.Register("Story", BuildStoryScene);
    scenes.Register("Album", BuildAlbumScene);
    scenes.Register("Letter", BuildLetterScene);
    scenes.Register("BrondelVideo", BuildBrondelVideoScene);
}

}  // namespace brondel
