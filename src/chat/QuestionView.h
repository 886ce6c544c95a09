#pragma once

#include <string>
#include <vector>

#include "chat/QuestionItemView.h"
#include "framework/Prefab.h"
#include "platform/ui/InputField.h"

namespace brondel {

// The chat board: one item per question of the conversation, each asked once per run.
class QuestionView : public platform::Component {
    DECLARE_COMPONENT("Brondel.QuestionView")
public:
    PrefabRef template_;
    Question data;
    platform::Ref<platform::GameObject> container;
    platform::Ref<platform::InputField> message;
    std::string bgSprites;
    std::vector<platform::Ref<QuestionItemView>> items;

    void SetData(const Question& questions);
    void Gen();
    void UpdateLocalUI() { Gen(); }
    void SetActiveButton();
    void SetMessage(const std::string& str);
    void ClearAllQuestion();
    // Items not asked yet in this run.
    size_t VisibleCount() const;
};

}  // namespace brondel
