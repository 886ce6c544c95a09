/*
 * Looks texts up by locale, table and key, fills in their placeholders and tells listeners when
 * the locale or the whole service changes. The tables belong to the subclass: GetString works
 * through its Find and ReportMissing, SelectLocale through its SelectLocaleAt. Listeners sit in a
 * shared list that subscriptions only refer to weakly, which lets Install hand the same list to a
 * new service without breaking existing subscriptions.
 */
#include "platform/services/Localization.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/FileLocalization.h"

namespace platform {

namespace {
struct LocalizationSlot {
    std::unique_ptr<Localization> service;
};
}  // namespace

LocaleSubscription& LocaleSubscription::operator=(LocaleSubscription&& other) noexcept {
    if (this != &other) {
        // Unregisters the listener held so far before the new one is taken over. The
        // self-assignment test matters here: without it this call would drop the very listener
        // being kept.
        Reset();
        m_listeners = std::move(other.m_listeners);
        // Zeroing the source's id keeps its destructor from removing the listener that now belongs
        // here.
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void LocaleSubscription::Reset() {
    if (m_id == 0) return;
    // The lock fails once no service holds the list any more; then there is nothing to erase.
    if (auto listeners = m_listeners.lock()) listeners->entries.erase(m_id);
    m_id = 0;
    m_listeners.reset();
}

Localization& Localization::Of(Engine& engine) {
    LocalizationSlot& slot = engine.State<LocalizationSlot>();
    if (!slot.service) {
        engine.Log().Warning("No string tables are loaded; texts show their keys.");
        slot.service = std::make_unique<FileLocalization>(*engine.services().settings, engine.Log());
    }
    return *slot.service;
}

void Localization::Install(Engine& engine, std::unique_ptr<Localization> service) {
    LocalizationSlot& slot = engine.State<LocalizationSlot>();
    // Read before the old service is replaced. On a first install there is no old service, so
    // nobody is notified.
    const bool hadListeners = slot.service && !slot.service->m_listeners->entries.empty();
    // The new service adopts the old list in place of its own, so ids handed out earlier stay
    // valid and nextId goes on counting without reusing one.
    if (slot.service) service->m_listeners = slot.service->m_listeners;
    slot.service = std::move(service);
    if (hadListeners) slot.service->NotifyLocaleChanged();
}

Localization::Localization() : m_listeners(std::make_shared<detail::LocaleListeners>()) {}

// Takes the first exact, case-sensitive match and ignores `listed`, so hidden tool languages can
// be reached too.
bool Localization::SelectLocale(std::string_view code) {
    const auto& locales = AvailableLocales();
    for (size_t i = 0; i < locales.size(); ++i)
        if (locales[i].code == code) return SelectLocaleAt(static_cast<int>(i));
    return false;
}

const LocaleInfo* Localization::SelectedLocale() const {
    const int index = SelectedLocaleIndex();
    const auto& locales = AvailableLocales();
    if (index < 0 || index >= static_cast<int>(locales.size())) return nullptr;
    return &locales[static_cast<size_t>(index)];
}

std::string Localization::GetString(std::string_view table, std::string_view key) {
    const int selected = SelectedLocaleIndex();
    if (selected >= 0) {
        if (const std::string* text = Find(selected, table, key)) return *text;
        // Locale 0 is itself the fallback, so searching it again would be pointless. With -1
        // selected both lookups are skipped and the key is returned.
        if (selected != 0) {
            if (const std::string* text = Find(0, table, key)) {
                ReportMissing(selected, table, key, true);
                return *text;
            }
        }
    }
    ReportMissing(selected, table, key, false);
    return std::string(key);
}

std::string Localization::GetString(std::string_view table, std::string_view key, const std::vector<std::string>& arguments) {
    return FormatPositional(GetString(table, key), arguments);
}

LocaleSubscription Localization::OnLocaleChanged(std::function<void()> listener) {
    const uint64_t id = m_listeners->nextId++;
    m_listeners->entries.emplace(id, std::move(listener));
    return LocaleSubscription(m_listeners, id);
}

void Localization::NotifyLocaleChanged() {
    // A listener may add or remove listeners; only those registered before the change
    // and still registered when their turn comes are called.
    std::shared_ptr<detail::LocaleListeners> listeners = m_listeners;
    // Ids come out of the map in ascending order, so listeners run in the order they registered.
    std::vector<uint64_t> ids;
    for (const auto& entry : listeners->entries) ids.push_back(entry.first);
    for (uint64_t id : ids) {
        const auto entry = listeners->entries.find(id);
        if (entry == listeners->entries.end()) continue;
        // A copy: the listener may remove itself while it runs.
        const std::function<void()> call = entry->second;
        if (call) call();
    }
}

// Works in a single pass, so braces inside an inserted argument are not expanded again. "{0} of
// {1}" with the one argument "3" gives "3 of {1}", and "{{0}}" with "x" gives "{x}".
std::string FormatPositional(std::string_view text, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            size_t end = i + 1;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            // Needs at least one digit and a closing brace. The distance counts the opening brace,
            // so 4 allows three digits, up to "{999}", which also keeps std::stoul from
            // overflowing.
            if (end > i + 1 && end < text.size() && text[end] == '}' && end - i <= 4) {
                const size_t index = std::stoul(std::string(text.substr(i + 1, end - i - 1)));
                if (index < arguments.size()) {
                    out += arguments[index];
                    i = end + 1;
                    continue;
                }
            }
        }
        // Reached for ordinary characters and for a brace that is no usable placeholder; only that
        // one character is copied, and scanning resumes right behind it.
        out += text[i++];
    }
    return out;
}

}  // namespace platform
