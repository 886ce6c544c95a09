#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/gfx/Texture.h"
#include "platform/media/audio/AudioClip.h"
#include "platform/media/audio/AudioSource.h"
#include "platform/media/audio/Microphone.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedString.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// The form that makes or edits a caller of the user's own: a name, a picture (dropped on
// the window or its path typed) and a voice (a sound or video file, dropped or typed, or
// recorded on the spot). Nothing is kept until Save, and Save keeps all of it or nothing.
class NewCallerUI : public UIBase {
    DECLARE_COMPONENT("Brondel.NewCallerUI")
public:
    platform::Ref<platform::InputField> inputName;
    platform::Ref<platform::InputField> inputPicture;
    platform::Ref<platform::InputField> inputVoice;
    platform::Ref<platform::Image> imgPicture;
    platform::Ref<platform::LocalizedString> txtTitle;
    platform::Ref<platform::LocalizedString> txtVoice;
    platform::Ref<platform::LocalizedString> txtMessage;
    platform::Ref<ButtonBase> btnSave;
    platform::Ref<ButtonBase> btnBack;
    platform::Ref<ButtonBase> btnReplay;
    // Records the voice on the spot; a second tap stops (30 s at most), with a level meter.
    platform::Ref<ButtonBase> btnRecord;
    platform::Ref<platform::LocalizedString> txtRecord;
    platform::Ref<platform::Image> imgLevel;

    // 0 for a new caller, else the own caller to edit.
    void OpenFor(int caller);
    void Close() override;
    void PhysicalBack() override;
    // Keeps the caller; false, with the form's message saying why, when it could not.
    bool Save();
    // Takes a file the user gave, as a picture or as a voice by what it looks like.
    void TakeFile(const std::string& path);
    void TakePicture(const std::string& path);
    void TakeVoice(const std::string& path);
    void TakeRecordedVoice(const platform::AudioClipPtr& voice);
    int editing() const { return m_editing; }
    void ToggleRecording();
    bool recording() const { return m_mic != nullptr; }

protected:
    void AddEvent() override;
    void Update() override;

private:
    // A path typed into the picture or voice field is taken once its editing ends.
    void WatchPathFields();
    bool Shown() const;
    void ShowMessage(const std::string& key, std::vector<std::string> arguments = {});
    void ShowVoice();
    void ShowPicture(const std::string& sprite);
    void DropDraft();
    void Replay();
    void Leave();
    void StartRecording();
    void StopRecording(bool keep);
    // Takes what the microphone caught since the last frame; true once 30 s are in.
    bool TakeMicrophone();

    int m_editing = 0;
    std::optional<platform::Texture> m_picture;
    std::string m_picturePath;
    platform::AudioClipPtr m_voice;
    std::string m_voicePath;
    // The picture shown before Save, a temporary file of callers/ (removed at the next
    // start if the app goes first).
    std::string m_draft;
    int m_drafts = 0;
    std::unique_ptr<platform::AudioSource> m_replay;
    std::vector<platform::Subscription> m_subscriptions;
    std::shared_ptr<platform::MicrophoneStream> m_mic;
    std::vector<float> m_recorded;
};

}  // namespace brondel
