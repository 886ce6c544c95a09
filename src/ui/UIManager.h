#pragma once

#include "ui/ScreenRegistry.h"

namespace brondel {

// The page registry of the letter scene.
class UIManager final : public ScreenRegistry<UIManager> {
    DECLARE_COMPONENT("UIManager")
};

}  // namespace brondel
