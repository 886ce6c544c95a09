/*
 * Looks up the entry's text and writes it into the target label, on each setter call, on enabling
 * and on every locale change while subscribed. A missing target is searched for again at each
 * refresh, so a Text added after Awake is still found.
 */
#include "platform/ui/LocalizedString.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

void LocalizedString::SetEntry(std::string tableName, std::string entryKey) {
    table = std::move(tableName);
    key = std::move(entryKey);
    RefreshString();
}

void LocalizedString::SetArguments(std::vector<std::string> values) {
    arguments = std::move(values);
    RefreshString();
}

void LocalizedString::RefreshString() {
    // Without a key the label keeps whatever text it has.
    if (key.empty()) return;
    if (!target)
        if (Text* own = gameObject().GetComponent<Text>()) target = own->SelfRef<Text>();
    Text* label = target.Get();
    if (!label) return;
    Localization& strings = Localization::Of(engine());
    if (!argumentsAreKeys) {
        label->text = strings.GetString(table, key, arguments);
        return;
    }
    std::vector<std::string> shown;
    shown.reserve(arguments.size());
    for (const std::string& argument : arguments) shown.push_back(strings.GetString(table, argument));
    label->text = strings.GetString(table, key, shown);
}

void LocalizedString::Awake() {
    if (!target)
        if (Text* own = gameObject().GetComponent<Text>()) target = own->SelfRef<Text>();
}

void LocalizedString::OnEnable() {
    m_subscription = Localization::Of(engine()).OnLocaleChanged([this] { RefreshString(); });
    // Catches up with locale changes that happened while the component was disabled and
    // unsubscribed.
    RefreshString();
}

void LocalizedString::OnDisable() { m_subscription.Reset(); }

}  // namespace platform
