#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace brondel::letter {

// The row of step nodes over the pages: finished steps, the current one with its pen
// moving. Each node's first child is the pen, carrying a tween player.
class CurrentStep : public platform::Component {
    DECLARE_COMPONENT("Brondel.Letter.CurrentStep")
public:
    std::string currentNode;
    std::string finishedNode;
    std::vector<platform::Ref<platform::Image>> nodes;

    void ShowCurrentStepNode(int step);
    void StopPenAnimation(int step);
};

}  // namespace brondel::letter
