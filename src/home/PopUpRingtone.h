#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/media/audio/AudioSourceComponent.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedString.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// The ringtone popup, opened from settings: one row per choice (each look's own tone, the
// pack's tones, the user's own sound), the chosen one marked; a tap on a row chooses it and
// plays it for Ringtones::kPreviewSeconds (the own sound's row, before there is one, points
// to the field). Below, a field for the path of a sound file of the user's own and its
// button: the file is checked and kept, or refused
// with a message and the old choice stays. Shows at once over the current screen, as
// settings does.
class PopUpRingtone : public UIBase {
    DECLARE_COMPONENT("Brondel.PopUpRingtone")
public:
    struct Row {
        std::string id;
        platform::Ref<ButtonBase> button;
        platform::Ref<platform::GameObject> mark;
    };
    std::vector<Row> rows;
    platform::Ref<platform::InputField> pathField;
    platform::Ref<ButtonBase> btnUseFile;
    platform::Ref<platform::LocalizedString> txtMessage;
    platform::Ref<ButtonBase> btnClose;
    platform::Ref<ButtonBase> btnCloseX;
    platform::Ref<platform::AudioSourceComponent> preview;

    void Open() override;
    void Close() override;
    void AddEvent() override;

    // A tap on a row: keeps the choice and plays it.
    void Pick(const std::string& id);
    // The user's own file (the path typed into the field).
    void UseFile(const std::string& path);
    bool previewing() const { return m_previewEnd.has_value(); }

protected:
    void Update() override;

private:
    void ShowChoice();
    void Say(const std::string& messageKey);
    void StopPreview();

    std::optional<double> m_previewEnd;
};

}  // namespace brondel
