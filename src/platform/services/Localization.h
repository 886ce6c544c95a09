#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Engine;

struct LocaleInfo {
    std::string code;  // "en"
    std::string name;  // the language's own name, "Français"
    std::string flag;  // a picture path of the content, may be empty
    // Offered to the user in the language lists; a tool language (the pseudo-language that
    // shows cut and hard-coded texts) is selected only by code.
    bool listed = true;
};

namespace detail {
// By id, which is the order of registration; a lookup or a removal does not walk every
// label of a long list.
struct LocaleListeners {
    uint64_t nextId = 1;
    std::map<uint64_t, std::function<void()>> entries;
};
}  // namespace detail

// Keeps a locale-change listener registered for as long as it lives; harmless once the
// service is gone.
class LocaleSubscription {
public:
    LocaleSubscription() = default;
    LocaleSubscription(std::weak_ptr<detail::LocaleListeners> listeners, uint64_t id) : m_listeners(std::move(listeners)), m_id(id) {}
    LocaleSubscription(LocaleSubscription&& other) noexcept
        : m_listeners(std::move(other.m_listeners)), m_id(std::exchange(other.m_id, 0)) {}
    LocaleSubscription& operator=(LocaleSubscription&& other) noexcept;
    LocaleSubscription(const LocaleSubscription&) = delete;
    LocaleSubscription& operator=(const LocaleSubscription&) = delete;
    ~LocaleSubscription() { Reset(); }

    void Reset();
    explicit operator bool() const { return m_id != 0; }

private:
    std::weak_ptr<detail::LocaleListeners> m_listeners;
    uint64_t m_id = 0;
};

// String tables per locale. The locales come in a fixed order (a language id is the
// position in that list); the selected one is kept in the settings store under
// kSelectedLocaleKey and is the start locale of the next run.
//
// Missing entries: a key the selected locale lacks shows the text of the first locale
// (the fallback, normally English); a key no locale has shows the key itself. Each
// missing (locale, table, key) logs one warning, the first time it is asked for.
//
// A backend must implement:
//   AvailableLocales, SelectedLocaleIndex, SelectLocaleAt, Find.
// and call NotifyLocaleChanged() after the selected locale changed.
class Localization {
public:
    static constexpr const char* kSelectedLocaleKey = "localization.selected_locale";

    // The engine's service: the installed one, or else an empty one (no locales, every
    // text shows its key) made on first use.
    static Localization& Of(Engine& engine);
    // Replaces the engine's service. Listeners of the old one move over and hear of the
    // change, so labels bound earlier follow the new tables.
    static void Install(Engine& engine, std::unique_ptr<Localization> service);

    Localization();
    virtual ~Localization() = default;

    virtual const std::vector<LocaleInfo>& AvailableLocales() const = 0;
    // -1 when there are no locales.
    virtual int SelectedLocaleIndex() const = 0;
    // False for an index outside the list. Listeners run synchronously, only when the
    // locale really changed.
    virtual bool SelectLocaleAt(int index) = 0;
    bool SelectLocale(std::string_view code);
    const LocaleInfo* SelectedLocale() const;

    // The text of `key` in `table`, with the fallbacks above.
    std::string GetString(std::string_view table, std::string_view key);
    // The same with "{0}", "{1}" ... replaced by the arguments.
    std::string GetString(std::string_view table, std::string_view key, const std::vector<std::string>& arguments);

    LocaleSubscription OnLocaleChanged(std::function<void()> listener);

protected:
    // The entry of one locale, if it has one.
    virtual const std::string* Find(int localeIndex, std::string_view table, std::string_view key) const = 0;
    // Tells about a missing entry; the default does nothing.
    virtual void ReportMissing(int /*localeIndex*/, std::string_view /*table*/, std::string_view /*key*/, bool /*fellBack*/) {}
    void NotifyLocaleChanged();

private:
    std::shared_ptr<detail::LocaleListeners> m_listeners;
};

// Replaces "{0}", "{1}" ... by the arguments; other braces stay as they are.
std::string FormatPositional(std::string_view text, const std::vector<std::string>& arguments);

}  // namespace platform
