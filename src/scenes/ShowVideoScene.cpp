#include "framework/EventDispatcher.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/SceneList.h"

namespace brondel {

void BuildShowVideoScene(platform::Scene& scene) {
    scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    platform::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<platform::CanvasGroup>();
}

}  // namespace brondel
