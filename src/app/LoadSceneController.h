#pragma once

#include <string>

#include "platform/core/Component.h"

namespace brondel {

// Opens `sceneName` behind an interstitial; bound to a scene button.
class LoadSceneController : public platform::Component {
    DECLARE_COMPONENT("Brondel.LoadSceneController")
public:
    std::string sceneName;
    void LoadScene();
};

}  // namespace brondel
