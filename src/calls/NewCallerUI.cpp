/*
 * Runs the form for a user's own caller: files come in by drop, by typed path or from the
 * microphone, and wait in memory until Save passes them to MakeCaller. Each part is a pair of path
 * and value. A path without a value marks a refused file and blocks Save; neither path nor value
 * means nothing new was given, so an edit keeps what it had. OpenFor clears both pairs before the
 * form is shown, and Update drains the microphone and collects dropped files every frame.
 */
#include "calls/NewCallerUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>

#include "calls/CallerMaker.h"
#include "data/OwnCallers.h"
#include "framework/EventDispatcherExtension.h"
#include "media/CallerClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"
#include "platform/input/Input.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/PictureFile.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/services/Localization.h"
#include "platform/storage/Files.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {

constexpr const char* kTable = "Tavrel";
constexpr const char* kPlaceholderPicture = "pictures/ui/avatar_placeholder.png";

// Goes by the extension alone, in either case, so PHOTO.JPG counts as a picture. TakeFile treats
// whatever fails this test as a voice. The unsigned char parameter matters, since tolower is
// undefined for negative char values, which bytes of non-ASCII names can have.
bool LooksLikePicture(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".gif" || extension == ".bmp" ||
           extension == ".webp";
}

void Toast(platform::Engine& engine, const char* key) {
    if (platform::DeviceBridge* device = engine.services().device)
        device->ShowToast(platform::Localization::Of(engine).GetString(kTable, key));
}

}  // namespace

void NewCallerUI::AddEvent() {
    // The callbacks hold a Ref and test it before each use, so a late event does nothing once the
    // form is gone.
    platform::Ref<NewCallerUI> self = SelfRef<NewCallerUI>();
    if (btnSave)
        btnSave->SetAction([self] {
            if (self) self->Save();
        });
    if (btnBack)
        btnBack->SetAction([self] {
            if (self) self->Leave();
        });
    if (btnReplay)
        btnReplay->SetAction([self] {
            if (self) self->Replay();
        });
    if (btnRecord)
        btnRecord->SetAction([self] {
            if (self) self->ToggleRecording();
        });
    WatchPathFields();
}

// The text is compared with the path taken last, so leaving a field without changing it does not
// import the same file again.
void NewCallerUI::WatchPathFields() {
    platform::Ref<NewCallerUI> self = SelfRef<NewCallerUI>();
    if (inputPicture)
        m_subscriptions.push_back(inputPicture->onEndEdit.AddListener([self](const std::string& text) {
            if (self && !text.empty() && text != self->m_picturePath) self->TakePicture(text);
        }));
    if (inputVoice)
        m_subscriptions.push_back(inputVoice->onEndEdit.AddListener([self](const std::string& text) {
            if (self && !text.empty() && text != self->m_voicePath) self->TakeVoice(text);
        }));
}

// A form in the middle of a fade counts as shown once it is more than half opaque and blocks
// raycasts. Update uses this so that files dropped on another screen are not taken here.
bool NewCallerUI::Shown() const {
    const platform::CanvasGroup* group = Group.Get();
    return group && group->blocksRaycasts && group->alpha > 0.5f;
}

void NewCallerUI::Update() {
    // The microphone is read before the Shown test, so a running recording is drained, and stopped
    // at its limit, whatever the form's visibility.
    if (m_mic && TakeMicrophone()) {
        Log().Info("New caller: the recording reached {} s and stops", kMaxCallerVoiceSeconds);
        StopRecording(true);
    }
    if (!Shown()) return;
    for (const std::string& file : platform::Input::Of(engine()).droppedFiles()) TakeFile(file);
}

// A number that is not an own caller, or is no longer in the list, opens the form for a new caller
// with m_editing at 0. For an edit only the name is filled in; the picture and voice fields stay
// empty, which Save reads as "keep what is there".
void NewCallerUI::OpenFor(int caller) {
    const OwnCaller* existing = OwnCallers::IsOwn(caller) ? OwnCallers::Of(engine()).Find(caller) : nullptr;
    m_editing = existing ? existing->index : 0;
    m_picture.reset();
    m_picturePath.clear();
    m_voice.reset();
    m_voicePath.clear();
    DropDraft();
    if (inputName) inputName->SetTextWithoutNotify(existing ? existing->name : "");
    if (inputPicture) inputPicture->SetTextWithoutNotify("");
    if (inputVoice) inputVoice->SetTextWithoutNotify("");
    if (platform::LocalizedString* title = txtTitle.Get()) title->SetEntry(kTable, existing ? "Edit caller" : "New caller");
    const CharacterConfig* config = existing ? OwnCallers::Of(engine()).Config(existing->index) : nullptr;
    ShowPicture(config ? config->icon.path : kPlaceholderPicture);
    ShowMessage("");
    ShowVoice();
    Open();
}

void NewCallerUI::Close() {
    UIBase::Close();
    // Leaving the form while it records drops the recording.
    StopRecording(false);
    // The replay source outlives the form's closing, so it has to be stopped here or the voice
    // would play on over the next screen.
    if (m_replay) m_replay->Stop();
    if (inputName) inputName->DeactivateInputField();
    DropDraft();
}

void NewCallerUI::PhysicalBack() { Leave(); }

void NewCallerUI::Leave() {
    Close();
    Navigator::Of(engine()).OpenOtherCharacterScene();
    // The list keeps the bottom bar the form covered.
    PostEvent(*this, EventID::ShowBottmNav);
}

// An empty key blanks the line: besides the entry, the target's own text is cleared directly.
// Otherwise the arguments are set before the entry that uses them.
void NewCallerUI::ShowMessage(const std::string& key, std::vector<std::string> arguments) {
    platform::LocalizedString* line = txtMessage.Get();
    if (!line) return;
    if (key.empty()) {
        line->SetArguments({});
        line->SetEntry(kTable, "");
        if (line->target) line->target->text.clear();
        return;
    }
    line->SetArguments(std::move(arguments));
    line->SetEntry(kTable, key);
}

// The line has three states: a voice taken now, an edit that keeps the stored voice, and none yet.
// The length is rounded to the nearest second, so 7.6 s reads as 8. Replay is offered only for a
// voice held in memory, not for the stored voice of an edited caller.
void NewCallerUI::ShowVoice() {
    platform::LocalizedString* line = txtVoice.Get();
    if (!line) return;
    if (m_voice) {
        line->SetArguments({std::to_string(static_cast<int>(std::lround(m_voice->Length())))});
        line->SetEntry(kTable, "Voice: {0} s");
    } else if (m_editing) {
        line->SetArguments({});
        line->SetEntry(kTable, "The voice stays as it is");
    } else {
        line->SetArguments({});
        line->SetEntry(kTable, "No voice yet");
    }
    if (btnReplay) btnReplay->gameObject().SetActive(m_voice != nullptr);
}

void NewCallerUI::ShowPicture(const std::string& sprite) {
    if (platform::Image* picture = imgPicture.Get()) picture->sprite = sprite;
}

// Removes the preview file only; the picture itself lives in m_picture, so dropping the draft
// loses nothing Save needs. A failed removal is ignored and the name forgotten.
void NewCallerUI::DropDraft() {
    if (m_draft.empty()) return;
    std::error_code error;
    std::filesystem::remove(OwnCallers::Of(engine()).Folder() / m_draft, error);
    m_draft.clear();
}

void NewCallerUI::TakeFile(const std::string& path) {
    Log().Info("New caller: took the file {}", path);
    if (LooksLikePicture(path)) TakePicture(path);
    else TakeVoice(path);
}

void NewCallerUI::TakePicture(const std::string& path) {
    if (inputPicture) inputPicture->SetTextWithoutNotify(path);
    // Set before the import, so a refused file leaves a path with no picture. Save stops on that
    // state instead of quietly going on with the old picture.
    m_picturePath = path;
    Imported<platform::Texture> picture = ImportCallerPicture(path);
    if (!picture.value) {
        Log().Error("New caller: the picture {} is refused: {}", path, picture.problem);
        m_picture.reset();
        ShowMessage(picture.message);
        return;
    }
    m_picture = std::move(picture.value);
    ShowMessage("");
    // The form shows the square as it will be kept.
    const std::filesystem::path folder = OwnCallers::Of(engine()).Folder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    DropDraft();
    // The counter is not reset when the form opens again, so each preview gets its own name: after
    // draft_1.png.tmp comes draft_2.png.tmp, and the sprite path changes with it.
    const std::string draft = "draft_" + std::to_string(++m_drafts) + ".png.tmp";
    // If the preview cannot be written the picture is still held in m_picture and can be saved;
    // only the image on the form stays as it was.
    if (platform::WritePngFile(*m_picture, folder / draft, Log())) {
        m_draft = draft;
        ShowPicture(std::string(platform::kUserPicturePrefix) + OwnCallers::kFolder + "/" + draft);
    }
}

void NewCallerUI::TakeVoice(const std::string& path) {
    if (inputVoice) inputVoice->SetTextWithoutNotify(path);
    // As with the picture, the path is kept even when the import fails, which is how Save tells a
    // refused sound from no sound given.
    m_voicePath = path;
    Imported<platform::AudioClipPtr> voice = ImportCallerVoice(engine(), path);
    if (!voice.value) {
        Log().Error("New caller: the sound {} is refused: {}", path, voice.problem);
        m_voice.reset();
        ShowVoice();
        ShowMessage(voice.message);
        return;
    }
    m_voice = *voice.value;
    ShowMessage("");
    ShowVoice();
}

void NewCallerUI::TakeRecordedVoice(const platform::AudioClipPtr& voice) {
    // A recording has no path, and an old one must not linger: with the path empty, a recording
    // trimmed to nothing counts as no voice given. A new caller is then asked for one, and an edit
    // keeps its stored voice.
    m_voicePath.clear();
    if (inputVoice) inputVoice->SetTextWithoutNotify("");
    m_voice = TrimCallerVoice(voice);
    if (!m_voice) ShowMessage("The recording holds no sound");
    else ShowMessage("");
    ShowVoice();
}

void NewCallerUI::ToggleRecording() {
    if (m_mic) StopRecording(true);
    else StartRecording();
}

void NewCallerUI::StartRecording() {
    platform::DeviceBridge* device = engine().services().device;
    // On platforms that ask at run time this call only sends the request and returns. The granted
    // callback enters StartRecording again, and that second pass finds the permission given and
    // opens the microphone.
    if (device && device->UsesRuntimePermissions() && !device->HasUserAuthorizedPermission(platform::kMicrophonePermission)) {
        // The system asks first; the recording starts once the user allows it.
        platform::Ref<NewCallerUI> self = SelfRef<NewCallerUI>();
        device->RequestUserPermission(platform::kMicrophonePermission, {.granted =
                                                                            [self](const std::string&) {
                                                                                if (self) self->StartRecording();
                                                                            },
                                                                        .denied =
                                                                            [self](const std::string&) {
                                                                                if (self)
                                                                                    self->ShowMessage("The microphone is not allowed");
                                                                            },
                                                                        .deniedAndDontAskAgain =
                                                                            [self](const std::string&) {
                                                                                if (self)
                                                                                    self->ShowMessage("The microphone is not allowed");
                                                                            }});
        return;
    }
    platform::Microphone& microphone = platform::AudioSystem::Of(engine()).Microphone();
    m_mic = microphone.available() ? microphone.Open("caller voice", 2.0) : nullptr;
    if (!m_mic) {
        ShowMessage("No microphone can be opened");
        return;
    }
    // Everything from here runs only once the microphone is open, so a refusal or a missing device
    // leaves an earlier voice in place. A recording that does start replaces that voice at once.
    // The replay is stopped so that it is not picked up by the microphone.
    if (m_replay) m_replay->Stop();
    m_recorded.clear();
    m_voice.reset();
    m_voicePath.clear();
    if (inputVoice) inputVoice->SetTextWithoutNotify("");
    ShowMessage("");
    if (platform::LocalizedString* label = txtRecord.Get()) label->SetEntry(kTable, "Stop");
    if (btnReplay) btnReplay->gameObject().SetActive(false);
    if (platform::GameObject* meter = imgLevel ? imgLevel->gameObject().parent() : nullptr) meter->SetActive(true);
    Log().Info("New caller: recording the voice from the microphone");
}

bool NewCallerUI::TakeMicrophone() {
    constexpr size_t kChunk = 4096;
    // Counted in single floats, not frames: seconds times rate, then times channels. With a 48000
    // Hz stereo mix, 30 s would be 1,440,000 frames or 2,880,000 floats. The product is cut to
    // whole frames before the channels are multiplied in, so the limit falls on a frame boundary.
    const size_t limit = static_cast<size_t>(kMaxCallerVoiceSeconds * platform::kMixSampleRate) * platform::kMixChannels;
    float buffer[kChunk * platform::kMixChannels];
    while (m_recorded.size() < limit) {
        // Read counts in frames, while m_recorded counts floats, hence the division here and the
        // multiplication when appending. The last request shrinks to the room left, so the buffer
        // ends exactly at the limit: with 1000 frames of room, 1000 are asked for and not 4096.
        const size_t got = m_mic->Read(buffer, std::min(kChunk, (limit - m_recorded.size()) / platform::kMixChannels));
        if (got == 0) break;
        m_recorded.insert(m_recorded.end(), buffer, buffer + got * platform::kMixChannels);
    }
    const platform::AudioLevel level = m_mic->TakeLevel();
    if (platform::Image* meter = imgLevel.Get()) meter->fillAmount = std::clamp(level.peak, 0.0f, 1.0f);
    // Integer division rounds down, so the counter shows 3 until four full seconds are in.
    const int seconds = static_cast<int>(m_recorded.size() / platform::kMixChannels / platform::kMixSampleRate);
    if (platform::LocalizedString* line = txtVoice.Get()) {
        line->SetArguments({std::to_string(seconds)});
        line->SetEntry(kTable, "Recording: {0} s");
    }
    return m_recorded.size() >= limit;
}

void NewCallerUI::StopRecording(bool keep) {
    if (!m_mic) return;
    // Fetches what arrived since the last frame, before the stream is released; without it the end
    // of the last word could be missing. When the limit stopped the recording the buffer is
    // already full and nothing is added.
    if (keep) TakeMicrophone();
    // Has to be asked before the reset, which gives up the stream. It only adds a note to the log;
    // the samples caught until then are still used.
    const bool lost = m_mic->lost();
    m_mic.reset();
    if (platform::LocalizedString* label = txtRecord.Get()) label->SetEntry(kTable, "Record a voice");
    if (platform::GameObject* meter = imgLevel ? imgLevel->gameObject().parent() : nullptr) meter->SetActive(false);
    // Empties m_recorded on both paths, so a dropped recording does not keep its memory.
    std::vector<float> samples = std::exchange(m_recorded, {});
    if (!keep) {
        // Replaces the "Recording" line with the state the form is in now, since no new voice
        // comes to do so.
        ShowVoice();
        return;
    }
    Log().Info("New caller: recorded {:.1f} s{}", static_cast<double>(samples.size()) / platform::kMixChannels / platform::kMixSampleRate,
               lost ? " (the microphone went away)" : "");
    TakeRecordedVoice(platform::AudioClip::FromStereo("recorded voice", std::move(samples)));
}

void NewCallerUI::Replay() {
    if (!m_voice) return;
    platform::AudioSystem& audio = platform::AudioSystem::Of(engine());
    // The source is made at the first replay and reused for later ones; each replay hands it the
    // current clip, which may have changed since.
    if (!m_replay) {
        m_replay = audio.CreateSource("caller voice");
        m_replay->SetGroup(platform::AudioGroup::ClipVoice);
    }
    m_replay->Stop();
    m_replay->SetClip(m_voice);
    m_replay->Play();
    Log().Info("New caller: the voice plays ({:.1f} s)", m_voice->Length());
}

// Works from the cheapest check to the dearest: the name, then paths still to be imported, then
// refused files, and the encoding last. Every early return leaves the form open with its parts in
// place, so the user can correct one thing and save again.
bool NewCallerUI::Save() {
    platform::Engine& engine = this->engine();
    OwnCallers& callers = OwnCallers::Of(engine);
    const std::string name = inputName ? inputName->text() : std::string();
    if (!IsValidCallerName(TrimmedName(name))) {
        ShowMessage("Give the caller a name of 1 to 30 characters");
        return false;
    }
    // A path typed and not yet taken (no Return pressed) counts as given.
    if (inputPicture && !inputPicture->text().empty() && inputPicture->text() != m_picturePath) TakePicture(inputPicture->text());
    if (inputVoice && !inputVoice->text().empty() && inputVoice->text() != m_voicePath) TakeVoice(inputVoice->text());
    // A path without a picture means the import refused it. MakeCaller could not tell this from a
    // part left empty, and for an edit would keep the old picture without a word.
    if (!m_picturePath.empty() && !m_picture) {
        ShowMessage("The picture could not be read");
        return false;
    }
    if (!m_voicePath.empty() && !m_voice) {
        ShowMessage("The sound could not be read");
        return false;
    }
    // The same lookup MakeCaller makes, done before it runs, so the toast says "added" when the
    // edited caller has gone and a new one is made in its place.
    const bool editing = m_editing && callers.Find(m_editing);
    // Picture and voice are handed over in a copy of the parts, so the form still has them if
    // saving fails.
    MadeCaller made = MakeCaller(engine, {m_editing, name, m_picture, m_voice});
    if (!made.caller) {
        ShowMessage(made.message);
        return false;
    }
    Toast(engine, editing ? "Caller saved" : "Caller added");
    Leave();
    return true;
}

}  // namespace brondel
