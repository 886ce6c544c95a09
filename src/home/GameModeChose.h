#pragma once

#include <string_view>

#include "framework/SceneNames.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brondel {

class ButtonBase;

// The mode chooser: four buttons, each loading a scene by name.
class GameModeChose : public platform::Component {
    DECLARE_COMPONENT("Brondel.GameModeChose")
public:
    static constexpr std::string_view CALL = SceneName::ShowVideo;
    static constexpr std::string_view SANTA_LETTER = SceneName::Letter;
    static constexpr std::string_view GAME_SANTA = SceneName::Game;
    // No gift scene is built: its button loads nothing.
    static constexpr std::string_view SANTA_GIFT = "";

    platform::Ref<ButtonBase> homeBtn;
    platform::Ref<ButtonBase> letterBtn;
    platform::Ref<ButtonBase> gameBtn;
    platform::Ref<ButtonBase> giftBtn;

protected:
    void Start() override;

private:
    // A scene that is not in the build (or no name) is logged and the user stays.
    void Load(std::string_view sceneName);
};

}  // namespace brondel
