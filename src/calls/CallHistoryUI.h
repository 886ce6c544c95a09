#pragma once

#include <vector>

#include "calls/CallHistory.h"
#include "framework/Prefab.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedString.h"
#include "platform/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// One row of the call history: who, in which look, video or voice, when, how long and how
// it ended; a tap calls again.
class CallHistoryItem : public platform::Component {
    DECLARE_COMPONENT("Brondel.CallHistoryItem")
public:
    platform::Ref<platform::Image> imgAvatar;
    platform::Ref<platform::Image> imgLook;
    platform::Ref<platform::Image> imgKind;
    platform::Ref<platform::Text> txtName;
    platform::Ref<platform::LocalizedString> txtDetail;
    platform::Ref<platform::Text> txtWhen;
    CallRecord call;

    void Show(const CallRecord& record);
    void CallAgain();
};

// The list of past calls, newest first, with a button that clears it.
class CallHistoryUI : public UIBase {
    DECLARE_COMPONENT("Brondel.CallHistoryUI")
public:
    platform::Ref<platform::GameObject> content;
    PrefabRef rowTemplate;
    platform::Ref<platform::GameObject> emptyNote;
    platform::Ref<ButtonBase> btnBack;
    platform::Ref<ButtonBase> btnClear;

    void Open() override;
    void PhysicalBack() override;
    void Refill();
    void ClearHistory();

protected:
    void AddEvent() override;

private:
    std::vector<platform::Ref<platform::GameObject>> m_rows;
};

// The colour of each call look, in app-id order, as the request screen shows them.
const char* LookColour(int look);

}  // namespace brondel
