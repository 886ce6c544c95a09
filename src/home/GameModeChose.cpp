/*
 * Ties four buttons to scene names and loads a scene only when the build contains it.
 */
#include "home/GameModeChose.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

void GameModeChose::Start() {
    const auto wire = [this](const platform::Ref<ButtonBase>& button, std::string_view scene) {
        if (!button) return;
        platform::Ref<GameModeChose> self = SelfRef<GameModeChose>();
        // The closure keeps only a view of the name. That holds because the views passed below are
        // constexpr constants, whose text has static storage.
        button
            ->AddListener([self, scene] {
                if (self) self->Load(scene);
            })
            .Detach();
    };
    wire(homeBtn, CALL);
    wire(letterBtn, SANTA_LETTER);
    wire(gameBtn, GAME_SANTA);
    wire(giftBtn, SANTA_GIFT);
}

void GameModeChose::Load(std::string_view sceneName) {
    // The gift button's empty name ends here, before the lookup and without a log line.
    if (sceneName.empty()) return;
    platform::SceneManager& scenes = engine().Scenes();
    if (scenes.BuildIndexOf(sceneName) < 0) {
        Log().Error("GameModeChose: the scene '{}' is not in this build; staying here", sceneName);
        return;
    }
    scenes.LoadScene(sceneName);
}

}  // namespace brondel
