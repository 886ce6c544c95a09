/*
 * Fills the border and envelope lists with pooled tiles from their catalogues and carries a press
 * to the pictures. A border travels through callbacks, from the tile's onChosen to the list's
 * onBorderChosen. An envelope is broadcast as a ChangeEnvelope event with its whole entry, from
 * which Envelop and FlyingLetter each take their own sprite.
 */
#include "games/letter/LetterChoices.h"

#include "framework/EventDispatcherExtension.h"
#include "framework/PoolManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace brondel::letter {

namespace {
// Null tells the caller to stop filling: a missing template or content is logged, a missing pool
// manager is not.
template <typename Tile>
Tile* SpawnTile(platform::Component& list, const PrefabRef& prefab, platform::GameObject* content) {
    if (!prefab || !content) {
        list.Log().Error("{}: no tile template or content to fill", list.TypeName());
        return nullptr;
    }
    PoolManager* pool = PoolManager::Instance();
    return pool ? pool->Spawn<Tile>(prefab, content, RegisterPoolIfNeed::Yes) : nullptr;
}

// The ChangeEnvelope parameter, or null when it is missing or of another type.
const EnvelopeItem* EnvelopeOf(const std::any& param) { return std::any_cast<EnvelopeItem>(&param); }
}  // namespace

ChoseBorder& ChoseBorder::InitData(const LetterBorderItem& entry) {
    // The tile keeps its own copy of the entry and reads it at press time, so Start may run before
    // or after InitData.
    item = entry;
    // The tile shows the small icon, while a press hands over letterBoderSprite, the picture for
    // the letter itself.
    if (platform::Image* image = borderImage.Get()) image->sprite = entry.icon.path;
    return *this;
}

void ChoseBorder::Start() {
    if (!button) return;
    m_click = button->onClick.AddListener([this] {
        if (onChosen) onChosen(item.letterBoderSprite.path);
    });
}

void BorderList::OnInit() {
    if (!letterBorder) {
        Log().Error("BorderList: no border catalogue");
        return;
    }
    for (const LetterBorderItem& entry : letterBorder->Data) {
        ChoseBorder* tile = SpawnTile<ChoseBorder>(*this, itemBorder, tfContent.Get());
        if (!tile) return;
        // Named after the entry, so scripts and tree dumps can tell the tiles apart.
        tile->gameObject().SetName("ItemBorder_" + entry.id);
        // InitData returns the tile so the callback can be set in one expression. onBorderChosen
        // is looked up on each press and may therefore be assigned after OnInit.
        tile->InitData(entry).onChosen = [this](const std::string& sprite) {
            if (onBorderChosen) onBorderChosen(sprite);
        };
    }
}

ChoseEnvelope& ChoseEnvelope::InitData(const EnvelopeItem& entry) {
    item = entry;
    if (platform::Image* image = envelopImage.Get()) image->sprite = entry.envelopeSprite.path;
    return *this;
}

void ChoseEnvelope::Start() {
    if (!button) return;
    m_click = button->onClick.AddListener([this] {
        // The payload must be an EnvelopeItem itself: EnvelopeOf casts to exactly that type, and
        // both listeners ignore anything else.
        if (EventDispatcher::HasInstance()) EventDispatcher::Instance().PostEvent(EventID::ChangeEnvelope, item);
    });
}

void EnvelopeList::SetupButtonData() {
    if (!customEnvelope) {
        Log().Error("EnvelopeList: no envelope catalogue");
        return;
    }
    // These tiles need no callback, since their press goes out through the dispatcher.
    for (const EnvelopeItem& entry : customEnvelope->data) {
        ChoseEnvelope* tile = SpawnTile<ChoseEnvelope>(*this, itemEnvelope, tfContent.Get());
        if (!tile) return;
        tile->gameObject().SetName("ItemEnvelope_" + entry.id);
        tile->InitData(entry);
    }
}

void Envelop::Start() {
    m_change = RegisterListener(*this, EventID::ChangeEnvelope, [this](const std::any& param) {
        const EnvelopeItem* entry = EnvelopeOf(param);
        if (!entry) return;
        Log().Info("Change envelope");
        if (platform::Image* image = customEnvelopeImg.Get()) image->sprite = entry->envelopeSprite.path;
    });
}

void FlyingLetter::Start() {
    m_change = RegisterListener(*this, EventID::ChangeEnvelope, [this](const std::any& param) {
        const EnvelopeItem* entry = EnvelopeOf(param);
        if (!entry) return;
        // One press changes both envelopes, as this listener takes the flying sprite from the same
        // entry.
        if (platform::Image* image = customFlyEnvelopeImg.Get()) image->sprite = entry->flyEnvelopeSprite.path;
    });
}

}  // namespace brondel::letter
