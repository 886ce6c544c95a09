/*
 * Fills the chat board with pooled question items and passes a tapped question's key to the input
 * field. SetData stores the questions and spawns an item for each; tapped items hide themselves,
 * and SetActiveButton shows them again for another run. ClearAllQuestion hands them back to the
 * pool.
 */
#include "chat/QuestionView.h"

#include "framework/PoolManager.h"
#include "platform/core/Engine.h"

namespace brondel {

void QuestionView::SetData(const Question& questions) {
    data = questions;
    Gen();
}

// Adds to `items` without emptying it, so ClearAllQuestion must come first when a new set replaces
// an old one.
void QuestionView::Gen() {
    platform::GameObject* parent = container.Get();
    PoolManager* pool = PoolManager::Instance();
    if (!parent || !template_ || !pool) return;
    platform::Ref<QuestionView> self = SelfRef<QuestionView>();
    const size_t count = data.Data.size();
    for (size_t i = 0; i < count; ++i) {
        auto* item = pool->Spawn<QuestionItemView>(template_, parent, RegisterPoolIfNeed::Yes);
        if (!item) continue;
        item->Init(
            data.Data[i],
            [self](const std::string& key) {
                if (self) self->SetMessage(key);
            },
            bgSprites, i + 1 == count);
        items.push_back(item->SelfRef<QuestionItemView>());
    }
}

void QuestionView::SetActiveButton() {
    for (const platform::Ref<QuestionItemView>& item : items)
        if (item) item->OnReset();
}

void QuestionView::SetMessage(const std::string& str) {
    if (platform::InputField* field = message.Get()) field->SetText(str);
}

void QuestionView::ClearAllQuestion() {
    PoolManager* pool = PoolManager::Instance();
    for (const platform::Ref<QuestionItemView>& item : items) {
        if (!item) continue;
        // Back in the pool rather than destroyed: the next conversation takes them again.
        if (pool) pool->Recycle(&item->gameObject());
        else engine().Destroy(item->gameObject());
    }
    // The pool may hand these objects out again, so no reference to them is kept.
    items.clear();
}

size_t QuestionView::VisibleCount() const {
    size_t count = 0;
    for (const platform::Ref<QuestionItemView>& item : items)
        if (item && item->gameObject().activeSelf()) ++count;
    return count;
}

}  // namespace brondel
