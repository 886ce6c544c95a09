#pragma once

#include "platform/core/Component.h"

namespace brondel {

// Remembers the selected bottom tab across scene loads (not across restarts). The first
// one made wins and survives loads; a later one removes itself.
class BottomNavControl : public platform::Component {
    DECLARE_COMPONENT("Brondel.BottomNavControl")
public:
    int currentBottomNav = 0;

    static BottomNavControl* Instance();
    void SetCurrent(int index) { currentBottomNav = index; }
    int GetCurrent() const { return currentBottomNav; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StoreGameTabKeys();

    bool m_duplicate = false;
};

}  // namespace brondel
