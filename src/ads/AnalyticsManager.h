#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/Analytics.h"

namespace brondel {

// The one facade through which screens report usage. A failure inside a logging call is
// written to the error log and never reaches the calling screen.
class AnalyticsManager : public platform::Component {
    DECLARE_COMPONENT("Brondel.AnalyticsManager")
public:
    static AnalyticsManager* instance();

    void LogModeEvent(const std::string& modeName);
    void LogSlecetItemEvents(const std::string& modeName, const std::string& celebName);
    void LogResetChatEvent(const std::string& characterName);
    // Nothing is logged for an empty level.
    void LogLevelEvent(const std::string& level);
    // With a placement: "placement" and "error"; with neither: an empty "placement";
    // with only an error: no parameters at all.
    void LogAdsEvent(const std::string& eventName, const std::string& placement, const std::string& error);
    void LogEventCheckPoint(const std::string& eventName, int step);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Slot {
        platform::Ref<AnalyticsManager> instance;
    };
    void Send(const std::string& eventName, std::vector<platform::AnalyticsParameter> parameters);
};

}  // namespace brondel
