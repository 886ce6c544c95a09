/*
 * Turns game and ad happenings into named analytics events. The Log methods only choose the event
 * name and parameters, and Send does the delivery, so a failing report is logged instead of
 * breaking the caller. One instance per engine sits in a slot that Awake claims and OnDestroy
 * releases.
 */
#include "ads/AnalyticsManager.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brondel {

AnalyticsManager* AnalyticsManager::instance() { return platform::Engine::Current()->State<Slot>().instance.Get(); }

void AnalyticsManager::Awake() {
    Slot& slot = engine().State<Slot>();
    // A later copy removes itself and leaves the first holder in place.
    if (slot.instance && slot.instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    slot.instance = SelfRef<AnalyticsManager>();
    engine().DontDestroyOnLoad(gameObject());
}

void AnalyticsManager::OnDestroy() {
    Slot& slot = engine().State<Slot>();
    if (slot.instance.Get() == this) slot.instance.Reset();
}

// Both handlers are needed: the first logs the message of a standard exception, the second stops
// anything else that is thrown.
void AnalyticsManager::Send(const std::string& eventName, std::vector<platform::AnalyticsParameter> parameters) {
    try {
        platform::Analytics& analytics = platform::Analytics::Of(engine());
        if (parameters.empty()) analytics.LogEvent(eventName);
        else analytics.LogEvent(eventName, std::move(parameters));
    } catch (const std::exception& error) {
        Log().Error("Analytics event {} failed: {}", eventName, error.what());
    } catch (...) {
        Log().Error("Analytics event {} failed with an unknown error", eventName);
    }
}

void AnalyticsManager::LogModeEvent(const std::string& modeName) { Send("mode_play", {{"mode", modeName}}); }

void AnalyticsManager::LogSlecetItemEvents(const std::string& modeName, const std::string& celebName) {
    // The mode name is the parameter's key, not its value: mode "quiz" with "star" sends
    // quiz=star.
    Send("char_selected", {{modeName, celebName}});
}

void AnalyticsManager::LogResetChatEvent(const std::string& characterName) { Send("reset_chat", {{"character", characterName}}); }

void AnalyticsManager::LogLevelEvent(const std::string& level) {
    // An empty level is dropped before both the log line and the event.
    if (level.empty()) return;
    Log().Error(std::string_view("================= LEVEL" + level));
    Send("level_play", {{"level", level}});
}

void AnalyticsManager::LogAdsEvent(const std::string& eventName, const std::string& placement, const std::string& error) {
    // A placement is sent together with the error text, even an empty one. With both empty, an
    // empty placement is sent.
    if (!placement.empty()) Send(eventName, {{"placement", placement}, {"error", error}});
    else if (error.empty()) Send(eventName, {{"placement", std::string()}});
    else Send(eventName, {});
}

void AnalyticsManager::LogEventCheckPoint(const std::string& eventName, int /*step*/) { Send(eventName, {}); }

}  // namespace brondel
