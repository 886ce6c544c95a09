#pragma once

namespace platform {
class GameObject;
}

namespace brondel {

class HUD;

// The guess game's screen under the hub: question stage with its spectrum, sound bar,
// answer timer, the board of four answers, the result popups and the reveal panel.
void BuildGuessScreen(platform::GameObject& hud, HUD& hub);

}  // namespace brondel
