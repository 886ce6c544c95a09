#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chat/ChatItem.h"
#include "data/CatalogueTypes.h"
#include "framework/Prefab.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/Localization.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"

namespace brondel {

// The message list of the chat: the conversation's rows, the typing indicator, the reply
// timing and the scrolling.
//
// Every message is kept as an entry; only the rows of entries inside the visible band (the
// viewport and one screen more each way) exist, spawned from the row pool and given back
// when they scroll out, so a long conversation costs what its visible part costs. `items`
// holds the rows that exist, oldest first. The container is laid out here, not by a layout
// group: it hangs from the top of the scroll view's viewport, each row at the sum of the
// heights above it.
class ChatView : public platform::Component {
    DECLARE_COMPONENT("Brondel.ChatView")
public:
    static constexpr double kTypingDelay = 0.5;
    static constexpr double kAnswerDelay = 3.0;
    static constexpr double kDefaultReplyDelay = 1.0;
    static constexpr double kTypingScrollDelay = 0.03;
    static constexpr double kScrollTime = 0.5;

    PrefabRef template1LINE;
    PrefabRef templateWaitingMessage;
    // The picture bubble the character sends after `pictureCue`.
    PrefabRef templateImage;
    platform::Ref<platform::RectTransform> container;
    platform::Ref<platform::ScrollRect> _scrollRect;
    std::shared_ptr<const Answer> answer;
    std::shared_ptr<const Question> question;
    platform::Ref<platform::GameObject> status;
    std::vector<platform::Ref<ChatItem>> items;
    platform::Ref<platform::GameObject> WaitingChatView;
    platform::Ref<platform::GameObject> chatBoard;
    platform::Ref<platform::CanvasGroup> questionListRaycaster;
    bool waitingImage = false;
    // What the character says to a text that matches no question, in turn.
    std::vector<std::string> defaultReplies;
    // The answer key after which the character sends a picture.
    std::string pictureCue;
    // Space above the first row and below the last.
    float paddingTop = 30;
    float paddingBottom = 30;

    void SetConversationContent(const CharConversation& conversation);
    const Question* GetQuestion() const { return question.get(); }

    // A message from one side; a question of the conversation gets its answer from the
    // other side, anything else the next default reply.
    void Recive(const std::string& mess, bool isSanta);
    void Send(const std::string& mess, bool isSanta, bool playSound);
    void ActiveTypingIcon();
    void DeleteWaiting(bool prev);
    void ClearAllMess();
    void ChatScrollControl(bool canClick);
    void ShowChatBoard(bool isHide);
    // Scrolls to the newest message over kScrollTime, then runs `action`.
    void SetPosition(std::function<void()> action = {});
    // A picture bubble from the character.
    void SendPicture();

    // Messages of the conversation, the typing row included while it shows.
    size_t messageCount() const { return m_entries.size(); }
    bool IsTyping() const { return static_cast<bool>(WaitingChatView); }
    // Brings the rows in line with the scroll position now (each frame does it too).
    void UpdateVisibleRows();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // The question typed: its index, or the count of answers when it asks none; mess gets
    // the question's key when it was typed as the current language shows it.
    size_t MatchQuestion(const std::string& typed, std::string& mess);
    enum class RowKind { Text, Typing, Picture };
    struct Entry {
        RowKind kind = RowKind::Text;
        std::string key;
        bool isSanta = false;
        bool defaultText = false;
        // Unknown until the row was first filled.
        float height = -1;
        float top = 0;
        Selfie picture;
        bool pictureLocked = true;
        bool pictureDrawn = false;
        platform::Ref<ChatItem> row;
    };

    // Adds a message at the end with its row, filled through the row's routine (Routine)
    // or at once (Immediate).
    enum class FillMode { Routine, Immediate };
    void Append(RowKind kind, const std::string& key, bool isSanta, bool defaultText, FillMode mode);
    void Realize(Entry& entry, FillMode mode);
    void Release(Entry& entry);
    // Tops of every entry and the container's height, from the known heights.
    void Relayout();
    void CancelPending();
    const PrefabRef& TemplateOf(RowKind kind) const;
    std::string NextDefaultReply();

    // Bubbles fitted to the old language's words are fitted again.
    void RefitRows();

    std::vector<Entry> m_entries;
    // The character of the conversation, whose pictures the picture bubbles show.
    int m_pictureOwner = -1;
    AssetRef m_ownerAvatar;
    platform::LocaleSubscription m_localeChanged;
    size_t m_nextDefaultReply = 0;
    bool m_layoutDirty = false;
};

}  // namespace brondel
