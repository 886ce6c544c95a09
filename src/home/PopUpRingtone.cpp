/*
 * Lets the user choose a ringtone, marks the chosen row and plays a looping preview. Row taps go
 * to Pick; the file button goes to UseFile, which has Ringtones check and keep the file and then
 * hands over to Pick for the marking and the preview. The marks are worked out from
 * Ringtones::chosen() each time, and m_previewEnd holds the time at which Update stops the sound.
 */
#include "home/PopUpRingtone.h"

#include "media/Ringtones.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/audio/AudioGroup.h"

namespace brondel {

void PopUpRingtone::Open() {
    if (!ShowAtOnce(true)) return;
    gameObject().SetAsLastSibling();
    Say("");
    ShowChoice();
}

void PopUpRingtone::Close() {
    StopPreview();
    ShowAtOnce(false);
}

void PopUpRingtone::AddEvent() {
    platform::Ref<PopUpRingtone> self = SelfRef<PopUpRingtone>();
    const std::function<void()> close = [self] {
        if (self) self->Close();
    };
    if (btnClose) btnClose->SetAction(close);
    if (btnCloseX) btnCloseX->SetAction(close);
    for (const Row& row : rows) {
        if (ButtonBase* button = row.button.Get())
            button->SetAction([self, id = row.id] {
                if (self) self->Pick(id);
            });
    }
    if (btnUseFile)
        btnUseFile->SetAction([self] {
            if (self && self->pathField) self->UseFile(self->pathField->text());
        });
}

void PopUpRingtone::Pick(const std::string& id) {
    Ringtones& ringtones = Ringtones::Of(engine());
    // The user's own sound is already kept; choosing it again only needs the stored value back.
    if (id != Ringtones::kOwn && !ringtones.Choose(id)) return;
    if (id == Ringtones::kOwn && ringtones.chosen() != Ringtones::kOwn) {
        Say("Type the path of a sound file below");
        return;
    }
    Say("");
    ShowChoice();
    // Stopped before the new clip is checked, so a missing clip or source gives silence and not
    // the previous tone.
    StopPreview();
    platform::AudioSourceComponent* source = preview.Get();
    platform::AudioClipPtr clip = ringtones.ClipOf(id, 0);
    if (!source || !clip) return;
    source->SetGroup(platform::AudioGroup::Ring);
    source->SetLoop(true);
    source->SetClip(std::move(clip));
    source->Play();
    // The clip loops and would not end by itself, so its end is timed here, on unscaled time so
    // that the time scale cannot stretch it.
    m_previewEnd = engine().Time().unscaledTime + Ringtones::kPreviewSeconds;
}

void PopUpRingtone::UseFile(const std::string& path) {
    if (path.empty()) {
        Say("Type the path of a sound file below");
        return;
    }
    std::string messageKey;
    if (!Ringtones::Of(engine()).ChooseOwnFile(path, messageKey)) {
        Say(messageKey);
        ShowChoice();
        return;
    }
    if (pathField) pathField->SetTextWithoutNotify("");
    Pick(Ringtones::kOwn);
    // Comes after Pick, which sets the message line itself.
    Say("Your sound is now the ringtone");
}

void PopUpRingtone::Update() {
    // The small tolerance lets a clock that lands a rounding error short of the end stop the sound
    // in this frame.
    if (m_previewEnd && engine().Time().unscaledTime >= *m_previewEnd - 1e-9) StopPreview();
}

void PopUpRingtone::StopPreview() {
    // Cleared even when the audio source is gone, or Update would come back here every frame.
    m_previewEnd.reset();
    if (platform::AudioSourceComponent* source = preview.Get()) source->Stop();
}

void PopUpRingtone::ShowChoice() {
    Ringtones& ringtones = Ringtones::Of(engine());
    const std::string chosen = ringtones.chosen();
    for (const Row& row : rows)
        if (platform::GameObject* mark = row.mark.Get()) mark->SetActive(row.id == chosen);
}

void PopUpRingtone::Say(const std::string& messageKey) {
    platform::LocalizedString* message = txtMessage.Get();
    if (!message) return;
    message->gameObject().SetActive(!messageKey.empty());
    if (!messageKey.empty()) message->SetEntry("Tavrel", messageKey);
}

}  // namespace brondel
