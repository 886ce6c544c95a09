#include "games/guess/GuessScreen.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

void BuildGuess(platform::GameObject& hud, HUD& hub) {
    hub.guessScreen = Screen<GuessScreen>(hud, "GuessScreen", "pictures/ui/bg_home.png").SelfRef<GuessScreen>();
}

}  // namespace brondel::showvideo
