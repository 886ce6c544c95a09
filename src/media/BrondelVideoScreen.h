#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// The character video scene "BrondelVideo": two pages, the playlist of every character clip
// and a single featured clip, chosen by the tabs at the top; back (the button or the key)
// returns to the call scene.
class BrondelVideoScreen : public platform::Component {
    DECLARE_COMPONENT("Brondel.BrondelVideoScreen")
public:
    platform::Ref<ButtonBase> btnBack;
    // Tab i shows page i and hides the others.
    std::vector<platform::Ref<ButtonBase>> tabs;
    std::vector<platform::Ref<platform::GameObject>> pages;
    // Tinted on the tab of the page shown.
    std::vector<platform::Ref<platform::GameObject>> tabMarks;

    void ShowPage(size_t index);
    void Back();
    size_t page() const { return m_page; }

protected:
    void Start() override;
    void Update() override;

private:
    size_t m_page = 0;
    bool m_leaving = false;
};

}  // namespace brondel
