#pragma once

#include "framework/SceneInstance.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// The confirmation before a recorded video is deleted. It lies over the list without
// closing it; accepting posts EventID::DeleteMyVideo, which the row that asked answers.
class DeleteUI : public UIBase {
    DECLARE_COMPONENT("Brondel.DeleteUI")
public:
    static constexpr double kShowTime = 0.3;

    platform::Ref<platform::RectTransform> mainFrame;
    platform::Ref<ButtonBase> acceptButton;
    platform::Ref<ButtonBase> denyButton;

    void AddEvent() override;
    void Open() override;
    void Close() override;
    void PhysicalBack() override { Close(); }
    bool shown() const;

protected:
    // The feature's parts reach this screen through its SceneInstance.
    void Awake() override { SceneInstance<DeleteUI>::Claim(*this); }

private:
    void Delete();
};

}  // namespace brondel
