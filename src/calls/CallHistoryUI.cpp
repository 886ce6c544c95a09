/*
 * Builds one row for each stored call and lets a row ring its caller again. Opening the screen and
 * clearing the history both run Refill, which drops the old rows, copies the template for each
 * record and hands the record to the row's Show. The row keeps its own copy, and CallAgain rings
 * from that copy after looking the character up afresh.
 */
#include "calls/CallHistoryUI.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "data/Catalogues.h"
#include "framework/EventDispatcherExtension.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"
#include "platform/services/Localization.h"
#include "platform/ui/RectTransform.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {
constexpr const char* kTable = "Tavrel";

// These are the table's keys; the lower-case words of OutcomeName belong to the stored list and
// the log.
const char* OutcomeKey(CallOutcome outcome) {
    switch (outcome) {
    case CallOutcome::answered: return "Answered";
    case CallOutcome::declined: return "Declined";
    case CallOutcome::missed: return "Missed";
    }
    return "Missed";
}

// Expects "#rrggbb" and skips the first character. "#25d366" gives 0x25, 0xd3 and 0x66, so 37, 211
// and 102 over 255, or about 0.15, 0.83 and 0.4. Text that is not hex leaves 0, which is opaque
// black.
platform::Color Parse(const char* hex) {
    unsigned value = 0;
    std::sscanf(hex + 1, "%06x", &value);
    auto channel = [value](int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0), 1.0f};
}
}  // namespace

const char* LookColour(int look) {
    static constexpr const char* kColours[] = {"#25d366", "#8b5cf6", "#2aabee"};
    // Clamped, so -1 takes the first colour and 5 the last instead of reading outside the array.
    return kColours[std::clamp(look, 0, 2)];
}

void CallHistoryItem::Show(const CallRecord& record) {
    // Copied because the tap comes later, when the list this reference points into may have
    // changed.
    call = record;
    const CharacterConfig* character = FindCharacter(engine(), record.character);
    if (platform::Image* avatar = imgAvatar.Get())
        avatar->sprite = character ? character->icon.path : std::string("pictures/ui/avatar_placeholder.png");
    if (platform::Image* look = imgLook.Get()) look->color = Parse(LookColour(record.look));
    if (platform::Image* kind = imgKind.Get())
        kind->sprite = record.kind == CallType::voiceCall ? "pictures/ui/phone_glyph.png" : "pictures/ui/video_marker.png";
    // A character still in the catalogue shows its present name, even if it was called something
    // else at the time.
    if (platform::Text* name = txtName.Get()) name->text = character ? character->nameCharacter : record.name;
    if (platform::LocalizedString* detail = txtDetail.Get()) {
        // Minutes do not roll over into hours: 125 seconds read "02:05" and 3725 read "62:05".
        // Calls that were not answered get an empty text, which picks the shorter pattern below.
        const std::string length =
            record.outcome == CallOutcome::answered ? fmt::format("{:02}:{:02}", record.seconds / 60, record.seconds % 60) : std::string();
        platform::Localization& words = platform::Localization::Of(engine());
        const std::string kind = words.GetString(kTable, record.kind == CallType::voiceCall ? "Voice call" : "Video call");
        const std::string outcome = words.GetString(kTable, OutcomeKey(record.outcome));
        detail->SetArguments({kind, outcome, length});
        detail->SetEntry(kTable, length.empty() ? "{0} · {1}" : "{0} · {1} · {2}");
        // A missed call stands out, as on a phone's own list.
        if (platform::Text* line = detail->target.Get())
            line->color = record.outcome == CallOutcome::missed ? Parse("#b42318") : Parse("#6b6088");
    }
    if (platform::Text* when = txtWhen.Get())
        when->text = fmt::format("{:04}-{:02}-{:02}\n{:02}:{:02}", record.when.year, record.when.month, record.when.day, record.when.hour,
                                 record.when.minute);
}

void CallHistoryItem::CallAgain() {
    Navigator& navigator = Navigator::Of(engine());
    // Looked up again at the tap, since the character may have gone after the row was filled.
    if (!FindCharacter(engine(), call.character)) {
        Log().Error("Call history: {} ({}) is no longer a caller; nothing rings", call.name, call.character);
        if (platform::DeviceBridge* device = engine().services().device)
            device->ShowToast(platform::Localization::Of(engine()).GetString(kTable, "This caller no longer exists"));
        return;
    }
    Log().Info("Call history: calling {} again", call.name);
    // The history is a screen of home: the call ends back home, as one rung from home does.
    navigator.SetModeGame(ModeOfGame::NormalMode);
    navigator.Ring({.character = call.character, .look = call.look, .kind = call.kind});
}

void CallHistoryUI::AddEvent() {
    // The actions test this Ref when they run, so a tap after the screen is gone does nothing.
    platform::Ref<CallHistoryUI> self = SelfRef<CallHistoryUI>();
    if (btnBack)
        btnBack->SetAction([self] {
            if (self) self->PhysicalBack();
        });
    if (btnClear)
        btnClear->SetAction([self] {
            if (self) self->ClearHistory();
        });
}

void CallHistoryUI::Open() {
    UIBase::Open();
    // Calls may have been added since the last opening, so the rows are built anew each time.
    Refill();
}

void CallHistoryUI::PhysicalBack() {
    Close();
    Navigator::Of(engine()).OpenHome();
}

void CallHistoryUI::Refill() {
    for (const platform::Ref<platform::GameObject>& row : m_rows)
        if (row) {
            // Gone at the end of the frame; hidden now, so the new rows take their places.
            row->SetActive(false);
            engine().Destroy(*row);
        }
    // Emptied before the loop, because the row names count from its size.
    m_rows.clear();
    const std::vector<CallRecord>& calls = CallHistory::Of(engine()).Calls();
    if (platform::GameObject* note = emptyNote.Get()) note->SetActive(calls.empty());
    if (btnClear) btnClear->gameObject().SetActive(!calls.empty());
    platform::GameObject* rows = content.Get();
    // Checked after the old rows, the note and the clear button are dealt with, so those are right
    // even without a template.
    if (!rows || !rowTemplate) return;
    for (const CallRecord& call : calls) {
        platform::GameObject& row = rowTemplate->Instantiate(engine(), rows);
        // Scripts and dumps name a row by its place, the newest "Call1".
        row.SetName("Call" + std::to_string(m_rows.size() + 1));
        platform::RectOf(row).localScale = {1, 1};
        if (auto* item = row.GetComponent<CallHistoryItem>()) item->Show(call);
        m_rows.push_back(row.SelfRef());
    }
}

void CallHistoryUI::ClearHistory() {
    CallHistory::Of(engine()).Clear(engine());
    // Takes the rows away, shows the empty note and hides the clear button.
    Refill();
}

}  // namespace brondel
