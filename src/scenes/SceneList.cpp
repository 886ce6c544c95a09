/*
 * Ties each scene name to the function that builds it, so the scene manager can build a scene by
 * name. Registration order is the build order, so an entry inserted midway shifts those after it.
 */
#include "scenes/SceneList.h"

#include "framework/SceneNames.h"
#include "platform/core/SceneManager.h"

namespace brondel {

void RegisterScenes(platform::SceneManager& scenes) {
    scenes.Register(std::string(SceneName::Loading), BuildLoadingScene);
    scenes.Register(std::string(SceneName::ShowVideo), BuildShowVideoScene);
    scenes.Register(std::string(SceneName::Game), BuildGameScene);
    scenes.Register(std::string(SceneName::Story), BuildStoryScene);
    scenes.Register(std::string(SceneName::Album), BuildAlbumScene);
    scenes.Register(std::string(SceneName::Letter), BuildLetterScene);
    scenes.Register(std::string(SceneName::BrondelVideo), BuildBrondelVideoScene);
}

}  // namespace brondel
