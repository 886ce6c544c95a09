#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"

namespace platform {

// Binds a label to a string-table entry: the label shows the entry's text in the current
// locale, with "{0}", "{1}" ... filled from `arguments`, and follows every locale change
// while it is enabled. The target is the Text on the same object unless set.
class LocalizedString : public Component {
    DECLARE_COMPONENT("UI.LocalizedString")
public:
    std::string table;
    std::string key;
    std::vector<std::string> arguments;
    // The arguments are keys of the same table too (a name inside a sentence), so they are
    // shown in the current locale and follow a change with the rest.
    bool argumentsAreKeys = false;
    Ref<Text> target;

    // Sets the entry and shows it at once.
    void SetEntry(std::string tableName, std::string entryKey);
    void SetArguments(std::vector<std::string> values);
    // Writes the text now, so a layout measured right after sees it.
    void RefreshString();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    LocaleSubscription m_subscription;
};

}  // namespace platform
