/*
 * Keeps the conversation as a list of entries and lends pooled rows to those near the viewport.
 * Recive takes a message, looks for a matching question and schedules the typing row and the
 * answer, or a default reply; Send places the answer. Both go through Append, which adds an entry,
 * lets Realize fill a row for it and Relayout stack the rows. An entry outlives its row, so
 * height, picture and lock state are kept there. Code that changes a height or adds or removes an
 * entry sets m_layoutDirty, without which Relayout does nothing.
 */
#include "chat/ChatView.h"

#include <algorithm>

#include "chat/ChatImageUI.h"
#include "framework/PoolManager.h"
#include "media/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Localization.h"
#include "platform/ui/UiTweens.h"

namespace brondel {

namespace {
void Play(ButtonType type) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(type);
}
}  // namespace

// The picture owner must be in place before a picture is sent, because Realize draws from that
// character's pictures when the entry first gets a row.
void ChatView::SetConversationContent(const CharConversation& conversation) {
    answer = conversation.answer;
    question = conversation.question;
    // The pictures the character sends are its own.
    m_pictureOwner = conversation.index;
    m_ownerAvatar = conversation.avatar;
}

const PrefabRef& ChatView::TemplateOf(RowKind kind) const {
    switch (kind) {
    case RowKind::Typing: return templateWaitingMessage;
    case RowKind::Picture: return templateImage;
    case RowKind::Text: break;
    }
    return template1LINE;
}

void ChatView::CancelPending() {
    // Only the chat's own pending steps: the typing row, the reply, the default reply and
    // the scroll. Other screens' fades and timers keep running.
    engine().Tweens().Kill(Id());
}

// Returns the index of the matching answer, or the number of answers when nothing matches. Indexes
// beyond the shorter list are not tried: with 5 questions and 3 answers, 0 to 2 are compared and 3
// means no match.
size_t ChatView::MatchQuestion(const std::string& typed, std::string& mess) {
    const size_t answers = answer ? answer->Data.size() : 0;
    const size_t questions = question ? question->Data.size() : 0;
    size_t match = answers;
    // A key matches as it stands; typed text also matches the question as the current
    // language shows it, and is then kept as the key, so the bubble follows the language.
    platform::Localization& strings = platform::Localization::Of(engine());
    // The test on match ends the loop at the first hit and also skips the second loop, so a key
    // wins over a translated text.
    for (size_t i = 0; i < answers && i < questions && match == answers; ++i)
        if (typed == question->Data[i].Question) match = i;
    for (size_t i = 0; i < answers && i < questions && match == answers; ++i) {
        if (typed == strings.GetString(ChatItem::kTable, question->Data[i].Question)) {
            match = i;
            mess = question->Data[i].Question;
        }
    }
    return match;
}

// The reply comes from the side opposite to isSanta. For a matched question both delays count from
// now: the typing row appears, then the list scrolls down, and the end of that scroll calls Send.
// Otherwise a default reply follows after its own delay. While waitingImage is set the message is
// ignored.
void ChatView::Recive(const std::string& typed, bool isSanta) {
    if (waitingImage) return;
    // A new message replaces the reply still under way: if a second question comes before the
    // first is answered, only the second gets its answer.
    CancelPending();
    const size_t answers = answer ? answer->Data.size() : 0;
    std::string mess = typed;
    const size_t match = MatchQuestion(typed, mess);
    platform::Ref<ChatView> self = SelfRef<ChatView>();
    if (match < answers) {
        Append(RowKind::Text, mess, isSanta, false, FillMode::Routine);
        if (!isSanta)
            engine().Tweens().DelayedCall(self, kTypingDelay, [self] {
                if (self) self->ActiveTypingIcon();
            });
        // Copied now, because another conversation may be loaded before the delay ends.
        const std::string reply = answer->Data[match].Answer;
        engine().Tweens().DelayedCall(self, kAnswerDelay, [self, reply, isSanta] {
            if (!self) return;
            self->SetPosition([self, reply, isSanta] {
                if (self) self->Send(reply, !isSanta, true);
            });
        });
        Relayout();
        return;
    }
    Append(RowKind::Text, mess, isSanta, false, FillMode::Routine);
    SetPosition();
    engine().Tweens().DelayedCall(self, kDefaultReplyDelay, [self, isSanta] {
        if (!self) return;
        Play(ButtonType::message);
        self->Append(RowKind::Text, self->NextDefaultReply(), !isSanta, true, FillMode::Routine);
        self->SetPosition();
    });
    Relayout();
}

// Goes round the list in order: with three replies, the counter values 0, 1, 2, 3 give replies 0,
// 1, 2, 0. ClearAllMess starts the round again. An empty list gives an empty key.
std::string ChatView::NextDefaultReply() {
    if (defaultReplies.empty()) return {};
    const std::string& reply = defaultReplies[m_nextDefaultReply % defaultReplies.size()];
    ++m_nextDefaultReply;
    return reply;
}

void ChatView::Send(const std::string& mess, bool isSanta, bool playSound) {
    // The typing row goes first, so the answer takes its place at the end of the list instead of
    // landing below it.
    DeleteWaiting(false);
    if (playSound) Play(ButtonType::message);
    ChatScrollControl(true);
    Append(RowKind::Text, mess, isSanta, false, FillMode::Immediate);
    // The cue is compared as a key, not as translated text, and counts only in the character's
    // messages. The picture becomes the entry right after the message.
    if (isSanta && !pictureCue.empty() && mess == pictureCue) SendPicture();
    SetPosition();
    Relayout();
    if (platform::GameObject* hint = status.Get()) hint->SetActive(false);
}

void ChatView::SendPicture() {
    if (!templateImage) return;
    Append(RowKind::Picture, {}, true, false, FillMode::Immediate);
    SetPosition();
}

void ChatView::ActiveTypingIcon() {
    Play(ButtonType::typing);
    // Removing an earlier typing row first keeps at most one in the list.
    DeleteWaiting(false);
    Append(RowKind::Typing, {}, true, false, FillMode::Immediate);
    const Entry& typing = m_entries.back();
    // The row can already be missing here: Append ends with a pass that takes rows back from
    // entries far outside the viewport, and Realize may have found no prefab or pool.
    WaitingChatView = typing.row ? typing.row->gameObject().SelfRef() : platform::Ref<platform::GameObject>{};
    platform::Ref<ChatView> self = SelfRef<ChatView>();
    engine().Tweens().DelayedCall(self, kTypingScrollDelay, [self] {
        if (self) self->SetPosition();
    });
}

// Passing true makes the call do nothing.
void ChatView::DeleteWaiting(bool prev) {
    if (prev) return;
    // Going backwards keeps the indexes still to visit valid: erasing entry 4 moves entry 5 into
    // its place, and 5 was already checked.
    for (size_t i = m_entries.size(); i-- > 0;) {
        if (m_entries[i].kind != RowKind::Typing) continue;
        Release(m_entries[i]);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
        m_layoutDirty = true;
    }
    WaitingChatView.Reset();
    Relayout();
}

void ChatView::ClearAllMess() {
    // Comes before the rows go, or a reply still pending would land in the emptied conversation.
    CancelPending();
    DeleteWaiting(false);
    for (size_t i = m_entries.size(); i-- > 0;) {
        // A pooled row gets used again, so tweens on its object must end before it goes back, or
        // they would act on the next message shown in it.
        if (ChatItem* row = m_entries[i].row.Get()) engine().Tweens().Kill(row->gameObject().Id());
        Release(m_entries[i]);
    }
    m_entries.clear();
    items.clear();
    m_nextDefaultReply = 0;
    Relayout();
    if (platform::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1);
    }
    if (platform::GameObject* hint = status.Get()) hint->SetActive(true);
}

void ChatView::ChatScrollControl(bool canClick) {
    if (platform::CanvasGroup* list = questionListRaycaster.Get()) {
        list->blocksRaycasts = canClick;
        list->interactable = canClick;
    }
}

// True shows the board and false leaves it as it is, so this method does not hide it.
void ChatView::ShowChatBoard(bool isHide) {
    if (!isHide) return;
    if (platform::GameObject* board = chatBoard.Get()) board->SetActive(true);
}

// Scrolls to the newest message, position 0 being the bottom, and runs the action when the scroll
// ends. Without a scroll view the action runs at once, so a reply that waits for it still arrives.
void ChatView::SetPosition(std::function<void()> action) {
    platform::ScrollRect* scroll = _scrollRect.Get();
    if (!scroll) {
        if (action) action();
        return;
    }
    // The content height must include the newest row before the scroll starts, since the position
    // is a fraction of that height.
    Relayout();
    platform::Ref<platform::ScrollRect> view = scroll->SelfRef<platform::ScrollRect>();
    platform::TweenHandle tween = platform::ScrollTo(
        engine().Tweens(), [view] { return view ? view->verticalNormalizedPosition() : 0.0f; },
        [view](float value) {
            if (view) view->SetVerticalNormalizedPosition(value);
        },
        0.0f, kScrollTime, SelfRef<ChatView>());
    if (action) tween->OnComplete(std::move(action));
}

// The new entry gets its row at once, even if it lies far below the viewport: its height is known
// only after a fill, and the entries below it are placed by that height.
void ChatView::Append(RowKind kind, const std::string& key, bool isSanta, bool defaultText, FillMode mode) {
    Entry entry;
    entry.kind = kind;
    entry.key = key;
    entry.isSanta = isSanta;
    entry.defaultText = defaultText;
    m_entries.push_back(std::move(entry));
    Realize(m_entries.back(), mode);
    m_layoutDirty = true;
    UpdateVisibleRows();
}

// Gives an entry a row from the pool and fills it from what the entry holds. If the prefab,
// container or pool is missing, the entry stays without a row, and later passes try again while it
// is near the viewport.
void ChatView::Realize(Entry& entry, FillMode mode) {
    if (entry.row) return;
    const PrefabRef& prefab = TemplateOf(entry.kind);
    platform::RectTransform* parent = container.Get();
    if (!prefab || !parent) return;
    PoolManager* pool = PoolManager::Instance();
    ChatItem* row = pool ? pool->Spawn<ChatItem>(prefab, &parent->gameObject(), RegisterPoolIfNeed::Yes) : nullptr;
    if (!row) return;
    platform::RectTransform& rect = platform::RectOf(row->gameObject());
    // Pooled rows may arrive with other settings. Anchored and pivoted at the top, a row placed at
    // y = -top has its upper edge exactly there, and a width delta of 0 makes it as wide as the
    // container.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta.x = 0;
    entry.row = row->SelfRef<ChatItem>();
    // Named by place in the conversation, so scripts and tree dumps can address a message.
    const size_t position = static_cast<size_t>(&entry - m_entries.data());
    row->gameObject().SetName(entry.kind == RowKind::Typing ? std::string("Typing") : "Message" + std::to_string(position));
    // A negative height marks an entry no row has filled yet. Only that first fill may set off the
    // "Bye" ad; later ones go through Present.
    const bool firstTime = entry.height < 0;
    switch (entry.kind) {
    case RowKind::Text:
        if (firstTime && mode == FillMode::Routine) row->SetData(entry.key, entry.isSanta, entry.defaultText);
        else if (firstTime) row->SetData2(entry.key, entry.isSanta, entry.defaultText);
        else row->Present(entry.key, entry.isSanta, entry.defaultText);
        break;
    case RowKind::Picture:
        if (auto* picture = dynamic_cast<ChatImageUI*>(row)) {
            // The random draw happens once per entry. Scrolling back shows the stored picture
            // instead of drawing another.
            if (!entry.pictureDrawn) {
                picture->Init(m_pictureOwner, m_ownerAvatar);
                entry.picture = picture->data;
                entry.pictureDrawn = true;
            } else {
                picture->Show(entry.picture);
            }
            // The cover follows the entry rather than the recycled row, so a picture the user
            // unlocked stays unlocked after scrolling away and back.
            if (platform::GameObject* blur = picture->blurMask.Get()) blur->SetActive(entry.pictureLocked);
        }
        break;
    case RowKind::Typing: break;
    }
    const float height = row->RowHeight();
    if (height != entry.height) {
        entry.height = height;
        m_layoutDirty = true;
    }
    rect.anchoredPosition = {0, -entry.top};
}

// Takes the row away but keeps the entry. The lock state has to be read before recycling, since
// the row may then serve another message.
void ChatView::Release(Entry& entry) {
    ChatItem* row = entry.row.Get();
    entry.row.Reset();
    if (!row) return;
    if (auto* picture = dynamic_cast<ChatImageUI*>(row)) entry.pictureLocked = picture->locked();
    if (PoolManager* pool = PoolManager::Instance()) pool->Recycle(&row->gameObject());
    else engine().Destroy(row->gameObject());
}

// Stacks the entries from the top, counting an unmeasured one as 0 high. With a top padding of 10
// and heights of 108 and 188, the tops are 10 and 118, and the content is 306 plus the bottom
// padding.
void ChatView::Relayout() {
    if (!m_layoutDirty) return;
    m_layoutDirty = false;
    float top = paddingTop;
    for (Entry& entry : m_entries) {
        entry.top = top;
        if (ChatItem* row = entry.row.Get()) platform::RectOf(row->gameObject()).anchoredPosition = {0, -top};
        top += std::max(entry.height, 0.0f);
    }
    if (platform::RectTransform* content = container.Get()) content->sizeDelta.y = top + paddingBottom;
}

void ChatView::UpdateVisibleRows() {
    // The searches below rely on rising tops, so the layout must be current first.
    Relayout();
    platform::RectTransform* content = container.Get();
    platform::ScrollRect* scroll = _scrollRect.Get();
    if (!content || !scroll) return;
    platform::RectTransform* viewport = scroll->viewport ? scroll->viewport.Get() : &platform::RectOf(scroll->gameObject());
    const float viewHeight = viewport->rect().height;
    // The container hangs from the viewport's top: its anchored y is how far it is scrolled.
    const float offset = content->anchoredPosition.y;
    // The band reaches one viewport above and one below the visible part. With a view 1000 high
    // scrolled to 3000 it runs from 2000 to 5000: an entry ending at 1980 loses its row, one
    // ending at 2058 keeps it.
    const float bandTop = offset - viewHeight;
    const float bandBottom = offset + 2 * viewHeight;
    // Entries are in top order, so the band is one run of them.
    auto first = std::partition_point(m_entries.begin(), m_entries.end(),
                                      [bandTop](const Entry& e) { return e.top + std::max(e.height, 0.0f) < bandTop; });
    auto last = std::partition_point(first, m_entries.end(), [bandBottom](const Entry& e) { return e.top <= bandBottom; });
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        const bool inBand = it >= first && it < last;
        if (!inBand && it->row && it->height >= 0) Release(*it);
    }
    for (auto it = first; it != last; ++it) Realize(*it, FillMode::Immediate);
    // Refilled rows may have a new height, for instance after a language change, which moves
    // everything below them.
    Relayout();
    items.clear();
    for (auto it = first; it != last; ++it)
        if (it->row) items.push_back(it->row);
}

void ChatView::LateUpdate() { UpdateVisibleRows(); }

void ChatView::OnEnable() {
    // The callback captures a bare this, so the subscription must end in OnDisable.
    m_localeChanged = platform::Localization::Of(engine()).OnLocaleChanged([this] { RefitRows(); });
}

void ChatView::OnDisable() { m_localeChanged.Reset(); }

// Fills the text rows again after a language change, through Present so that no "Bye" ad is
// repeated. Entries without a row keep their old height until Realize fills them again.
void ChatView::RefitRows() {
    for (Entry& entry : m_entries) {
        ChatItem* row = entry.row.Get();
        if (!row || entry.kind != RowKind::Text) continue;
        row->Present(entry.key, entry.isSanta, entry.defaultText);
        if (row->RowHeight() != entry.height) {
            entry.height = row->RowHeight();
            m_layoutDirty = true;
        }
    }
    Relayout();
}

}  // namespace brondel
