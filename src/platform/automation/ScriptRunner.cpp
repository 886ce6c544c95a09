#include "platform/automation/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "platform/automation/ObjectFinder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TreeDump.h"
#include "platform/input/Input.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {
constexpr int kMaxDeliveryFrames = 16;
constexpr double kDefaultDragSeconds = 0.25;
constexpr int kTapFinger = 0;

std::optional<double> ParseNumber(const std::string& word) {
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Describe(const SettingsStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return fmt::format("{} (int)", *i);
    if (const float* f = std::get_if<float>(&value)) return fmt::format("{} (float)", *f);
    return fmt::format("\"{}\" (string)", std::get<std::string>(value));
}

bool Matches(const SettingsStore::Value& value, const std::string& expected) {
    if (const std::string* s = std::get_if<std::string>(&value)) return *s == expected;
    const std::optional<double> number = ParseNumber(expected);
    if (!number) return false;
    if (const int* i = std::get_if<int>(&value)) return static_cast<double>(*i) == *number;
    return std::fabs(static_cast<double>(std::get<float>(value)) - *number) <= 1e-4 * std::max(1.0, std::fabs(*number));
}

const Text* TextOf(const GameObject& object) {
    if (const Text* text = object.GetComponent<Text>()) return text;
    return object.GetComponentInChildren<Text>(true);
}
}  // namespace

ScriptRunner::ScriptRunner(ScriptHost host) : m_host(std::move(host)) {}

namespace {
// Reads the quoted word that starts at `i` (on the opening quote); false when it is not
// closed before the end of the line.
bool ReadQuoted(std::string_view line, size_t& i, std::string& word) {
    for (++i; i < line.size();) {
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
            word += line[i + 1];
            i += 2;
        } else if (line[i] == '"') {
            ++i;
            return true;
        } else {
            word += line[i++];
        }
    }
    return false;
}
}  // namespace

std::optional<std::vector<std::string>> ScriptRunner::Tokenize(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            if (!ReadQuoted(line, i, word)) return std::nullopt;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<ScriptRunner::Failure> ScriptRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (auto error = RunLine(line)) return Failure{number, line, *error};
    }
    return std::nullopt;
}

std::optional<ScriptRunner::Failure> ScriptRunner::RunFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return Failure{0, "", fmt::format("cannot read the script {}", file.string())};
    return Run(in);
}

std::optional<std::string> ScriptRunner::RunLine(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') return std::nullopt;
    const auto words = Tokenize(line);
    if (!words) return "unclosed quote";
    // The text after the command word, for `type`.
    const size_t commandEnd = line.find_first_of(" \t", first);
    std::string_view rest = commandEnd == std::string_view::npos ? std::string_view{} : line.substr(commandEnd);
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
    return Execute(*words, rest);
}

void ScriptRunner::Frames(int64_t count) {
    for (int64_t i = 0; i < count; ++i) m_host.step();
}

void ScriptRunner::DeliverInput() {
    Input& input = Input::Of(*m_host.engine);
    // Each finger and key changes once per frame, so a tap takes two frames.
    for (int i = 0; i < kMaxDeliveryFrames && input.HasPendingEvents(); ++i) m_host.step();
}

std::optional<std::string> ScriptRunner::Locate(const std::string& path, Vector2& centre) {
    const auto found = FindObjectsByPath(*m_host.engine, path);
    if (found.empty()) return fmt::format("no object at '{}'", path);
    for (GameObject* object : found) {
        if (IsVisible(*object)) {
            centre = ScreenCentre(*object);
            return std::nullopt;
        }
    }
    return fmt::format("'{}' is not visible ({} found: {})", path, found.size(), found.front()->activeInHierarchy() ? "faded out" : "inactive");
}

std::optional<std::string> ScriptRunner::CoveredByPrompt() const {
    if (!m_host.permissionPrompt) return std::nullopt;
    const std::optional<std::string> question = m_host.permissionPrompt();
    if (!question) return std::nullopt;
    return fmt::format("the permission prompt \"{}\" covers the screen; answer it with `permission allow|deny`", *question);
}

namespace {

using Error = std::optional<std::string>;
using Words = std::vector<std::string>;

Error Arity(const Words& w, size_t minimum, size_t maximum, const char* usage) {
    if (w.size() < minimum + 1 || w.size() > maximum + 1) return fmt::format("usage: {}", usage);
    return std::nullopt;
}

Error Number(const Words& w, size_t index, double& out) {
    const std::optional<double> value = ParseNumber(w[index]);
    if (!value) return fmt::format("'{}' is not a number", w[index]);
    out = *value;
    return std::nullopt;
}

Error ExpectVisibility(Engine& engine, const Words& w) {
    const std::string& what = w[1];
    if (w.size() != 3) return fmt::format("usage: expect {} PATH", what);
    const auto found = FindObjectsByPath(engine, w[2]);
    size_t visible = 0;
    for (GameObject* object : found) visible += IsVisible(*object) ? 1 : 0;
    if (what == "visible" && visible == 0)
        return found.empty() ? fmt::format("no object at '{}'", w[2])
                             : fmt::format("'{}' is not visible ({} found, {})", w[2], found.size(),
                                           found.front()->activeInHierarchy() ? "faded out" : "inactive");
    if (what == "hidden" && visible > 0) return fmt::format("'{}' is visible", w[2]);
    return std::nullopt;
}

Error ExpectText(Engine& engine, const Words& w) {
    if (w.size() != 4) return "usage: expect text PATH \"TEXT\"";
    const auto found = FindObjectsByPath(engine, w[2]);
    if (found.empty()) return fmt::format("no object at '{}'", w[2]);
    std::string seen;
    for (GameObject* object : found) {
        const Text* text = TextOf(*object);
        if (!text) continue;
        if (text->text == w[3]) return std::nullopt;
        if (seen.empty()) seen = text->text;
    }
    return fmt::format("text of '{}' is \"{}\"", w[2], seen);
}

Error ExpectPref(Engine& engine, const Words& w) {
    if (w.size() != 4) return "usage: expect pref KEY VALUE";
    const SettingsStore* settings = engine.services().settings;
    if (!settings) return "no settings store";
    const auto it = settings->Values().find(w[2]);
    if (it == settings->Values().end()) return fmt::format("pref '{}' is absent", w[2]);
    if (!Matches(it->second, w[3])) return fmt::format("pref '{}' is {}", w[2], Describe(it->second));
    return std::nullopt;
}

Error ExpectLog(Engine& engine, const Words& w) {
    if (w.size() != 3) return "usage: expect log \"TEXT\"";
    if (engine.Log().Contains(w[2])) return std::nullopt;
    const auto lines = engine.Log().Lines();
    return fmt::format("no log line contains \"{}\" (last: \"{}\")", w[2], lines.empty() ? "" : lines.back().text);
}

Error ExpectFile(Engine& engine, const Words& w) {
    if (w.size() != 4) return "usage: expect file NAME \"TEXT\"";
    const std::filesystem::path name(w[2]);
    if (name.empty() || name.is_absolute() || std::find(name.begin(), name.end(), "..") != name.end())
        return fmt::format("'{}' is not a name inside the data folder", w[2]);
    const std::filesystem::path& folder = engine.services().dataFolder;
    if (folder.empty()) return "no data folder";
    const std::optional<std::string> text = files::ReadAll(folder / name);
    if (!text) return fmt::format("no file '{}' in the data folder", w[2]);
    if (text->find(w[3]) == std::string::npos) return fmt::format("'{}' does not contain \"{}\"", w[2], w[3]);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ScriptRunner::Execute(const std::vector<std::string>& w, std::string_view rest) {
    using Command = Error (ScriptRunner::*)(const Words&, std::string_view);
    static const std::map<std::string, Command, std::less<>> kCommands = {
        {"wait", &ScriptRunner::Wait},       {"frames", &ScriptRunner::RunFrames}, {"tap", &ScriptRunner::Touch},
        {"press", &ScriptRunner::Touch},     {"release", &ScriptRunner::Release},  {"drag", &ScriptRunner::Drag},
        {"back", &ScriptRunner::Back},       {"type", &ScriptRunner::Type},        {"permission", &ScriptRunner::Permission},
        {"online", &ScriptRunner::Online},   {"expect", &ScriptRunner::Expect},    {"dump", &ScriptRunner::Dump},
        {"screenshot", &ScriptRunner::Screenshot},
    };
    const auto command = kCommands.find(w[0]);
    if (command == kCommands.end()) return fmt::format("unknown command '{}'", w[0]);
    return (this->*command->second)(w, rest);
}

std::optional<std::string> ScriptRunner::Wait(const std::vector<std::string>& w, std::string_view) {
    if (auto e = Arity(w, 1, 1, "wait SECONDS")) return e;
    double seconds = 0;
    if (auto e = Number(w, 1, seconds)) return e;
    if (seconds < 0) return "cannot wait a negative time";
    Frames(static_cast<int64_t>(std::ceil(seconds / m_host.frameSeconds - 1e-6)));
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::RunFrames(const std::vector<std::string>& w, std::string_view) {
    if (auto e = Arity(w, 1, 1, "frames N")) return e;
    double count = 0;
    if (auto e = Number(w, 1, count)) return e;
    if (count < 0 || count != std::floor(count)) return "frames takes a whole, non-negative count";
    Frames(static_cast<int64_t>(count));
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Touch(const std::vector<std::string>& w, std::string_view) {
    if (auto e = Arity(w, 1, 1, "tap PATH")) return e;
    if (m_pressed) return "a finger is already down; release it first";
    if (auto e = CoveredByPrompt()) return e;
    Vector2 centre;
    if (auto e = Locate(w[1], centre)) return e;
    Input& input = Input::Of(*m_host.engine);
    input.InjectPointerDown(kTapFinger, centre);
    if (w[0] == "tap") input.InjectPointerUp(kTapFinger, centre);
    else m_pressed = centre;
    DeliverInput();
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Release(const std::vector<std::string>& w, std::string_view) {
    if (auto e = Arity(w, 0, 0, "release")) return e;
    if (!m_pressed) return "no finger is down";
    Input::Of(*m_host.engine).InjectPointerUp(kTapFinger, *m_pressed);
    m_pressed.reset();
    DeliverInput();
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Drag(const std::vector<std::string>& w, std::string_view) {
    if (auto e = Arity(w, 3, 4, "drag PATH DX DY [SECONDS]")) return e;
    if (m_pressed) return "a finger is already down; release it first";
    double dx = 0, dy = 0, seconds = kDefaultDragSeconds;
    if (auto e = Number(w, 2, dx)) return e;
    if (auto e = Number(w, 3, dy)) return e;
    if (w.size() == 5)
        if (auto e = Number(w, 4, seconds)) return e;
    if (auto e = CoveredByPrompt()) return e;
    Vector2 start;
    if (auto e = Locate(w[1], start)) return e;
    Input& input = Input::Of(*m_host.engine);
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / m_host.frameSeconds - 1e-6)));
    input.InjectPointerDown(kTapFinger, start);
    DeliverInput();
    const Vector2 delta{static_cast<float>(dx), static_cast<float>(dy)};
    for (int i = 1; i <= steps; ++i) {
        input.InjectPointerMove(kTapFinger, start + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        m_host.step();
    }
    input.InjectPointerUp(kTapFinger, start + delta);
    DeliverInput();
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Back(const std::vector<std::string>& w, std::string_view) {
    if (auto e = Arity(w, 0, 0, "back")) return e;
    if (CoveredByPrompt()) {
        // On a phone the back key dismisses the system's prompt, which refuses it.
        m_host.answerPermission(PermissionAnswer::Denied);
        Frames(2);
        return std::nullopt;
    }
    Input::Of(*m_host.engine).InjectKeyPress(KeyCode::Escape);
    DeliverInput();
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Type(const std::vector<std::string>& w, std::string_view rest) {
    if (w.size() < 2) return "usage: type TEXT";
    // A single quoted word types exactly what is inside the quotes.
    const std::string text = w.size() == 2 ? w[1] : std::string(rest);
    Input::Of(*m_host.engine).InjectText(text);
    DeliverInput();
    m_host.step();
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Permission(const std::vector<std::string>& w, std::string_view) {
    if (auto e = Arity(w, 1, 1, "permission allow|deny")) return e;
    if (w[1] != "allow" && w[1] != "deny") return "usage: permission allow|deny";
    if (!m_host.permissionPrompt || !m_host.answerPermission) return "this host has no permission prompt";
    if (!m_host.permissionPrompt()) return "no permission prompt is open";
    if (!m_host.answerPermission(w[1] == "allow" ? PermissionAnswer::Granted : PermissionAnswer::Denied))
        return "the permission prompt could not be answered";
    // The app takes the answer in the callbacks; one frame lets it show what follows.
    m_host.step();
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Online(const std::vector<std::string>& w, std::string_view) {
    if (auto e = Arity(w, 1, 1, "online true|false")) return e;
    if (w[1] != "true" && w[1] != "false") return "usage: online true|false";
    if (!m_host.setOnline) return "this host cannot change the network";
    m_host.setOnline(w[1] == "true");
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Expect(const std::vector<std::string>& w, std::string_view) {
    if (w.size() < 2) return "usage: expect visible|hidden|text|pref|log|file ...";
    using Expectation = Error (*)(Engine&, const Words&);
    static const std::map<std::string, Expectation, std::less<>> kExpectations = {
        {"visible", &ExpectVisibility}, {"hidden", &ExpectVisibility}, {"text", &ExpectText},
        {"pref", &ExpectPref},          {"log", &ExpectLog},           {"file", &ExpectFile},
    };
    const auto expectation = kExpectations.find(w[1]);
    if (expectation == kExpectations.end()) return fmt::format("unknown expectation '{}'", w[1]);
    return expectation->second(*m_host.engine, w);
}

std::optional<std::string> ScriptRunner::Dump(const std::vector<std::string>& w, std::string_view) {
    if (auto e = Arity(w, 1, 1, "dump FILE")) return e;
    std::ofstream out(w[1]);
    if (!out) return fmt::format("cannot write {}", w[1]);
    out << DumpTree(*m_host.engine).dump(2) << "\n";
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Screenshot(const std::vector<std::string>& w, std::string_view) {
    if (auto e = Arity(w, 1, 1, "screenshot FILE")) return e;
    if (!m_host.screenshot) return "this host cannot take screenshots";
    if (!m_host.screenshot(w[1])) return fmt::format("cannot write the screenshot {}", w[1]);
    return std::nullopt;
}

}  // namespace platform
