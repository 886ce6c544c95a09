#pragma once

namespace platform {
class SceneManager;
class Scene;
}  // namespace platform

namespace brondel {

// The scenes of the build, in build order: 0 the loading scene, 1 the call scene, then the
// alphabet menu, its player and the drawing scene.
void RegisterScenes(platform::SceneManager& scenes);

void BuildLoadingScene(platform::Scene& scene);
void BuildShowVideoScene(platform::Scene& scene);
void BuildGameScene(platform::Scene& scene);
void BuildStoryScene(platform::Scene& scene);
void BuildAlbumScene(platform::Scene& scene);
void BuildLetterScene(platform::Scene& scene);
void BuildBrondelVideoScene(platform::Scene& scene);

}  // namespace brondel
