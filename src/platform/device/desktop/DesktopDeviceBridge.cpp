/*
 * Stands in for a phone's system services on the desktop: requests become log lines plus a little
 * state that the host polls. Permission calls go through m_permissions, which is filled from a
 * file at construction and written back after an answered prompt or a grant. Vibrations and opened
 * targets carry a serial that grows by one each time, so a poller can tell a repeat from the one
 * it has already handled.
 */
#include "platform/device/desktop/DesktopDeviceBridge.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace platform {

namespace {

// Texts from the app go into single log lines; control characters would split or
// disguise them.
std::string Printable(std::string_view text) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would compare as negative
    // and be replaced. With it, "a\nb" becomes "a?b" and accented text stays intact.
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

std::string_view AnswerName(PermissionAnswer answer) {
    switch (answer) {
    case PermissionAnswer::Granted: return "granted";
    case PermissionAnswer::Denied: return "denied";
    case PermissionAnswer::DeniedAndDontAskAgain: return "denied, don't ask again";
    }
    return "?";
}

}  // namespace

// The logger is held by reference and must outlive the bridge. Loading needs both the logger and
// the options, so it runs in the body, after the members are set.
DesktopDeviceBridge::DesktopDeviceBridge(Logger& log, DesktopDeviceOptions options) : m_log(log), m_options(std::move(options)) {
    LoadPermissions();
}

void DesktopDeviceBridge::ShowToast(std::string_view text) {
    m_toasts.emplace_back(text);
    m_log.Info("[toast] {}", Printable(text));
}

void DesktopDeviceBridge::RequestUserPermission(std::string_view permission, PermissionCallbacks callbacks) {
    const std::string name = Printable(permission);
    // Read before Request, which may run the callbacks inside the call, and those could change the
    // grant. An immediate answer means either granted or refused for good, so this one flag is
    // enough to name it in the log.
    const bool granted = m_permissions.IsGranted(permission);
    switch (m_permissions.Request(permission, std::move(callbacks))) {
    case RuntimePermissions::Outcome::Prompted: m_log.Info("[permission] prompt {}", name); break;
    case RuntimePermissions::Outcome::JoinedOpenPrompt: m_log.Info("[permission] prompt {} already open", name); break;
    case RuntimePermissions::Outcome::AnsweredAtOnce:
        m_log.Info("[permission] {} answered at once: {}", name,
                   AnswerName(granted ? PermissionAnswer::Granted : PermissionAnswer::DeniedAndDontAskAgain));
        break;
    }
}

bool DesktopDeviceBridge::AnswerPermission(PermissionAnswer answer) {
    // The name is copied out first because answering closes the prompt, and the log line should
    // come before anything the callbacks log.
    const std::optional<std::string> pending = m_permissions.Pending();
    if (!pending) {
        m_log.Warning("[permission] no prompt is open to answer");
        return false;
    }
    m_log.Info("[permission] {} {}", Printable(*pending), AnswerName(answer));
    // Stored before the callbacks run, so whatever they do the answer is kept.
    return m_permissions.Answer(answer, [this] { StorePermissions(); });
}

void DesktopDeviceBridge::GrantPermission(std::string_view permission) {
    m_permissions.Grant(permission);
    m_log.Info("[permission] {} granted in the system settings", Printable(permission));
    StorePermissions();
}

void DesktopDeviceBridge::Vibrate(std::chrono::milliseconds duration) {
    // Two calls of 50 ms give serials 1 and 2, so the host sees two pulses. A cancel after that
    // leaves serial 2 with duration 0, which ends the pulse without looking like a new one.
    m_vibration = {m_vibration.serial + 1, duration};
    m_log.Info("[vibrate] {} ms", duration.count());
}

void DesktopDeviceBridge::CancelVibration() {
    m_vibration.duration = std::chrono::milliseconds{0};
    m_log.Info("[vibrate] cancel");
}

bool DesktopDeviceBridge::StartActivity(const Intent& intent) {
    if (intent.data.empty()) m_log.Info("[intent] {}", Printable(intent.action));
    else m_log.Info("[intent] {} {}", Printable(intent.action), Printable(intent.data));
    m_lastOpened = {m_lastOpened.serial + 1, intent.data.empty() ? Printable(intent.action) : Printable(intent.action + " " + intent.data)};
    // Every intent counts as taken, so a caller's fallback for a missing activity does not run
    // with this backend.
    return true;
}

namespace {
// Only a plain web address, with nothing a shell or the opener could read as more than one
// argument or as an option.
bool IsWebAddress(std::string_view url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    return web && std::none_of(url.begin(), url.end(), [](char c) {
               return static_cast<unsigned char>(c) <= ' ' || c == 0x7f || c == '"' || c == '\\' || c == '`';
           });
}
}  // namespace

void DesktopDeviceBridge::OpenURL(std::string_view url) {
    // The opener is tested first because it may be unset. When it succeeds the function returns
    // without touching m_lastOpened, so the host gets no note; a failed or unsuitable address
    // falls through to the note below.
    if (m_options.openWebAddress && IsWebAddress(url)) {
        if (m_options.openWebAddress(std::string(url))) {
            m_log.Info("[open-url] {} (opened on the desktop)", Printable(url));
            return;
        }
        m_log.Warning("[open-url] the desktop could not open {}", Printable(url));
    } else {
        m_log.Info("[open-url] {}", Printable(url));
    }
    m_lastOpened = {m_lastOpened.serial + 1, Printable(url)};
}

void DesktopDeviceBridge::NoteOpened(std::string_view what) { m_lastOpened = {m_lastOpened.serial + 1, Printable(what)}; }

void DesktopDeviceBridge::OpenKeyboard(std::string_view text) {
    // Recorded even when the options ask for no on-screen keyboard; keyboardVisible combines the
    // two. Only the size of the text is logged, which keeps what the user typed out of the log.
    m_keyboardOpen = true;
    m_log.Info("[keyboard] open ({} bytes of text)", text.size());
}

void DesktopDeviceBridge::HideKeyboard() {
    if (!m_keyboardOpen) return;
    m_keyboardOpen = false;
    m_log.Info("[keyboard] hide");
}

void DesktopDeviceBridge::LoadPermissions() {
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still goes on to
    // ReadFile instead of passing for a first run. The error argument keeps a failed lookup from
    // throwing.
    if (m_options.permissionsFile.empty() || !std::filesystem::exists(std::filesystem::symlink_status(m_options.permissionsFile, error)))
        return;
    const files::FileRead read = files::ReadFile(m_options.permissionsFile);
    if (!read.bytes) {
        m_log.Warning("[permission] cannot read the stored permission state {} ({}); starting with nothing granted",
                      m_options.permissionsFile.string(), read.problem);
        return;
    }
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // fails the checks below.
    const nlohmann::json state = nlohmann::json::parse(*read.bytes, nullptr, false);
    const auto listed = [&](const char* key) {
        // The order of the tests matters: indexing a const value by a key it lacks is not allowed,
        // so contains comes first. The entries must be strings because get would throw on others;
        // an empty list passes.
        return state.is_object() && state.contains(key) && state[key].is_array() &&
               std::all_of(state[key].begin(), state[key].end(), [](const nlohmann::json& v) { return v.is_string(); });
    };
    if (!listed("granted") || !listed("refusedForGood")) {
        m_log.Warning("[permission] stored permission state in {} is unreadable; starting with nothing granted",
                      m_options.permissionsFile.string());
        return;
    }
    // Both lists were checked before either is applied, so a bad file changes nothing. Refusals go
    // first because a grant lifts a refusal: a name in both lists ends up granted.
    for (const auto& name : state["refusedForGood"]) m_permissions.RefuseForGood(name.get<std::string>());
    for (const auto& name : state["granted"]) m_permissions.Grant(name.get<std::string>());
}

void DesktopDeviceBridge::StorePermissions() {
    if (m_options.permissionsFile.empty()) return;
    // The two sets become arrays under the same keys that LoadPermissions requires, so a renamed
    // key must change in both places. A failed write is only logged, and the state in memory still
    // holds for this run.
    const nlohmann::json state = {{"granted", m_permissions.granted()}, {"refusedForGood", m_permissions.refusedForGood()}};
    if (!files::WriteAllAtomic(m_options.permissionsFile, state.dump()))
        m_log.Warning("[permission] cannot write {}", m_options.permissionsFile.string());
}

}  // namespace platform
