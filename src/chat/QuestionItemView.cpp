/*
 * Sizes a chat-board question to its label and turns a tap into a sent message. Init binds the
 * label to the string table and stores the action; LateUpdate measures again when the shown text
 * differs from the text last fitted. DoAction hands the question's key to the action, and after
 * the last question it also closes the board.
 */
#include "chat/QuestionItemView.h"

#include <algorithm>

#include "ads/AdSlots.h"
#include "chat/ChatItem.h"
#include "chat/ChatUI.h"
#include "chat/QuestionView.h"
#include "framework/EventDispatcherExtension.h"
#include "platform/core/Engine.h"
#include "platform/ui/LocalizedString.h"
#include "platform/ui/RectTransform.h"

namespace brondel {

namespace {
// An item never grows past the board.
constexpr int kMaxWidth = 1000;
}  // namespace

// Ten characters without a picture give 10 * 20 + 330 - 180 = 350. Forty characters that contain
// "sprite" once subtract twice: 40 * 20 + 330 - 360 = 770.
int QuestionItemView::WidthFor(const std::string& labelText) {
    size_t characters = 0;
    for (unsigned char c : labelText)
        if ((c & 0xC0) != 0x80) ++characters;
    float width = static_cast<float>(characters) * kCharacterWidth + kBaseWidth;
    // One subtraction per search, the last, unsuccessful one included.
    size_t from = 0;
    while (true) {
        width -= kSpriteTagWidth;
        const size_t found = labelText.find("sprite", from);
        if (found == std::string::npos) break;
        from = found + 1;
    }
    return std::min(static_cast<int>(width), kMaxWidth);
}

void QuestionItemView::Init(const QuestionItem& data, std::function<void(const std::string&)> action, const std::string& bg, bool last) {
    isLast = last;
    if (ButtonBase* button = onClick.Get()) {
        platform::Ref<QuestionItemView> self = SelfRef<QuestionItemView>();
        button->SetAction([self] {
            if (self) self->DoAction();
        });
    }
    if (platform::Text* label = question.Get()) {
        auto* binding = label->gameObject().GetComponent<platform::LocalizedString>();
        if (!binding) binding = &label->gameObject().AddComponent<platform::LocalizedString>();
        binding->target = label->SelfRef<platform::Text>();
        binding->SetEntry(ChatItem::kTable, data.Question);
        // Refreshed now, because FitWidth below measures the text the label holds.
        binding->RefreshString();
    }
    questionContent = data.Question;
    FitWidth();
    clickAction = std::move(action);
    // An empty background name keeps the image's present sprite.
    if (platform::Image* background = imgBg.Get(); background && !bg.empty()) background->sprite = bg;
}

void QuestionItemView::FitWidth() {
    const platform::Text* label = question.Get();
    if (!label) return;
    // Remembering the measured text spares LateUpdate a new fit in frames where the label did not
    // change.
    m_fittedText = label->text;
    widthText = WidthFor(m_fittedText);
    platform::RectOf(gameObject()).sizeDelta.x = static_cast<float>(widthText);
}

void QuestionItemView::LateUpdate() {
    if (const platform::Text* label = question.Get(); label && label->text != m_fittedText) FitWidth();
}

void QuestionItemView::DoAction() {
    gameObject().SetActive(false);
    if (clickAction) clickAction(questionContent);
    PostEvent(*this, EventID::SendMessage);
    ChatUI* chat = SceneInstance<ChatUI>::Find(engine());
    // The message has already gone out here; without a chat screen or view, the steps that need
    // them are skipped.
    ChatView* view = chat ? chat->chat.Get() : nullptr;
    if (view) view->ChatScrollControl(false);
    if (!isLast) return;
    if (chat) chat->OfferResetLater(kResetDelay);
    if (view)
        if (platform::GameObject* board = view->chatBoard.Get()) board->SetActive(false);
    AdGate::ShowMrec(MrecSpot::Bottom);
}

}  // namespace brondel
