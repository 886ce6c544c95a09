/*
 * Shows progress by swapping sprites on the nodes and running the current node's pen tween. Steps
 * count from 1 and nodes from 0, so step 3 is nodes[2].
 */
#include "games/letter/StepIndicator.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TweenPlayer.h"

namespace brondel::letter {

namespace {
// A node without children gives null, and both callers then leave the pen out.
platform::GameObject* PenOf(platform::Image& node) {
    platform::GameObject& object = node.gameObject();
    return object.childCount() == 0 ? nullptr : &object.GetChild(0);
}
}  // namespace

// For step 3, nodes 0 and 1 become finished and node 2 current. Later nodes are not touched and
// keep the sprite they had.
void CurrentStep::ShowCurrentStepNode(int step) {
    for (int index = 0; index < step && index < static_cast<int>(nodes.size()); ++index) {
        platform::Image* node = nodes[static_cast<size_t>(index)].Get();
        if (!node) continue;
        if (index != step - 1) {
            node->sprite = finishedNode;
            continue;
        }
        node->sprite = currentNode;
        if (platform::GameObject* pen = PenOf(*node)) {
            pen->SetActive(true);
            if (auto* tween = pen->GetComponent<platform::TweenPlayer>()) {
                tween->Restart();
            }
        }
    }
}

// A step outside 1 to the node count is ignored. The pen stops moving but stays active.
void CurrentStep::StopPenAnimation(int step) {
    if (step < 1 || step > static_cast<int>(nodes.size())) return;
    platform::Image* node = nodes[static_cast<size_t>(step - 1)].Get();
    if (!node) return;
    if (platform::GameObject* pen = PenOf(*node))
        if (auto* tween = pen->GetComponent<platform::TweenPlayer>()) tween->Kill();
}

}  // namespace brondel::letter
