/*
 * Runs a line-based script against a live engine: each line is split into words, matched to a
 * table entry and passed to a handler that injects input, changes simulated services or checks
 * state. A handler returns nothing on success or an error text, and the first error ends the run
 * with its line number. Handlers advance the engine through the host's step function, and those
 * whose effect needs frames run them before returning. The finger put down by `press` is
 * remembered between lines and blocks another tap, press or drag until `release`.
 */
#include "platform/automation/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "platform/automation/AdCommands.h"
#include "platform/automation/LayoutCommands.h"
#include "platform/automation/ObjectFinder.h"
#include "platform/automation/ScreenDump.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/simulated/SimulatedAdNetwork.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {
// Upper limit on the frames DeliverInput runs for one delivery, so it returns even if events are
// still pending after 16 steps.
constexpr int kMaxDeliveryFrames = 16;
constexpr double kDefaultDragSeconds = 0.25;
// Bounds of what one line may ask for; beyond them a number is a typo (or a fuzzer) and
// would only turn into an hour-long run or an integer it does not fit.
constexpr double kMaxWaitSeconds = 3600.0;
constexpr double kMaxDragSeconds = 60.0;
constexpr double kMaxDragDistance = 100000.0;
// A script is a short text file; anything longer is not one.
constexpr std::uint64_t kMaxScriptBytes = 1u << 20;

// The continuation bytes a UTF-8 lead byte announces; -1 for a byte no character starts
// with (C0 and C1 only start overlong forms).
int ContinuationCount(unsigned char c) {
    // Each mask keeps the lead bits: 0xE2 & 0xF0 is 0xE0, so two bytes follow, while 0x80, a
    // continuation byte on its own, fits no pattern and falls through to -1.
    if (c < 0x80) return 0;
    if ((c & 0xE0) == 0xC0) return c < 0xC2 ? -1 : 1;
    if ((c & 0xF0) == 0xE0) return 2;
    if ((c & 0xF8) == 0xF0) return 3;
    return -1;
}

// Text: no NUL bytes and valid UTF-8, so a binary file fails as "not text" instead of
// running as garbage lines.
bool IsText(std::string_view bytes) {
    // At the top of the loop i stands on the first byte of a character; each pass checks that
    // character whole and steps over it.
    size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 0) return false;
        const int extra = ContinuationCount(c);
        if (extra < 0) return false;
        // A two-byte character starting on the last byte has i + 1 equal to the size and fails
        // here, which keeps the loop below from reading past the end.
        if (extra > 0 && i + static_cast<size_t>(extra) >= bytes.size()) return false;  // cut off mid-character
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]) & 0xC0) != 0x80) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}
// The injected touches share this one id, so a down, its moves and its up belong to the same
// finger.
constexpr int kTapFinger = 0;

// Accepts a word only if all of it is one finite number. "12px" stops before the end, "+5" has a
// sign from_chars does not take, an empty word gives an error, and "inf" or "nan" parse but are
// turned away by the finite check.
std::optional<double> ParseNumber(const std::string& word) {
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Names the stored type, since a failed check may come from the type alone: 5 (int) and "5"
// (string) would otherwise read alike.
std::string Describe(const SettingsStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return fmt::format("{} (int)", *i);
    if (const float* f = std::get_if<float>(&value)) return fmt::format("{} (float)", *f);
    return fmt::format("\"{}\" (string)", std::get<std::string>(value));
}

// The stored type picks the comparison: a string must equal the word exactly, while a number is
// compared by value, so a stored int 3 matches "3.0" but a stored string "3" does not.
bool Matches(const SettingsStore::Value& value, const std::string& expected) {
    if (const std::string* s = std::get_if<std::string>(&value)) return *s == expected;
    const std::optional<double> number = ParseNumber(expected);
    if (!number) return false;
    if (const int* i = std::get_if<int>(&value)) return static_cast<double>(*i) == *number;
    // The tolerance grows with the expected number but never drops below 0.0001: expecting 1000
    // allows a difference of 0.1, expecting 0.5 allows 0.0001. A float such as 0.1f would not
    // equal the double parsed from "0.1".
    return std::fabs(static_cast<double>(std::get<float>(value)) - *number) <= 1e-4 * std::max(1.0, std::fabs(*number));
}

// The object's own text wins over one below it, so a path may name a button and still reach its
// caption. Null when there is neither, which callers must check.
const Text* TextOf(const GameObject& object) {
    if (const Text* text = object.GetComponent<Text>()) return text;
    return object.GetComponentInChildren<Text>(true);
}

// The quoted word that starts at line[i] ('"'), with \" and \\ taken as the characters;
// i moves past its closing quote. Nothing when the quote is not closed.
std::optional<std::string> QuotedWord(std::string_view line, size_t& i) {
    std::string word;
    ++i;
    while (i < line.size()) {
        // Only these two escapes are decoded; any other backslash stays in the word, so \n remains
        // two characters.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
            word += line[i + 1];
            i += 2;
        } else if (line[i] == '"') {
            ++i;
            return word;
        } else {
            word += line[i++];
        }
    }
    return std::nullopt;
}
}  // namespace

ScriptRunner::ScriptRunner(ScriptHost host) : m_host(std::move(host)) {}

// Splits at spaces and tabs. Nothing is returned for an unclosed quote, while a blank line gives
// an empty list, so the two cases stay distinct for the caller.
std::optional<std::vector<std::string>> ScriptRunner::Tokenize(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        // A quote counts only at the start of a word: 5" stays one plain word, and "" gives an
        // empty word instead of being dropped. Text directly after a closing quote starts a new
        // word.
        if (line[i] == '"') {
            std::optional<std::string> quoted = QuotedWord(line, i);
            if (!quoted) return std::nullopt;
            words.push_back(std::move(*quoted));
            continue;
        }
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        words.push_back(std::move(word));
    }
    return words;
}

// Stops at the first failing line, leaving the engine in the state that line reached. Blank and
// comment lines are counted too, so the number agrees with a text editor's, starting at 1.
std::optional<ScriptRunner::Failure> ScriptRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        // getline removes only the newline; with Windows line ends the carriage return would
        // otherwise become part of the last word and spoil paths and numbers.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (auto error = RunLine(line)) return Failure{number, line, *error};
    }
    return std::nullopt;
}

// The whole file is read and checked before its first line runs, so a bad file has no effect on
// the engine. Failures at this stage carry line number 0, which Run never gives.
std::optional<ScriptRunner::Failure> ScriptRunner::RunFile(const std::filesystem::path& file) {
    const files::FileRead read = files::ReadFile(file, kMaxScriptBytes);
    if (!read.bytes) return Failure{0, "", fmt::format("cannot read the script {}: {}", file.string(), read.problem)};
    if (!IsText(*read.bytes)) return Failure{0, "", fmt::format("the script {} is not text", file.string())};
    std::istringstream in(*read.bytes);
    return Run(in);
}

std::optional<std::string> ScriptRunner::RunLine(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    // A # starts a comment only as the first character after the blanks; later in a line it is an
    // ordinary word or part of one. Past this point the line has at least one word, which Execute
    // relies on when it reads words[0].
    if (first == std::string_view::npos || line[first] == '#') return std::nullopt;
    const auto words = Tokenize(line);
    if (!words) return "unclosed quote";
    // The text after the command word, for `type`.
    const size_t commandEnd = line.find_first_of(" \t", first);
    std::string_view rest = commandEnd == std::string_view::npos ? std::string_view{} : line.substr(commandEnd);
    // When nothing but blanks is left the search gives npos, and the minimum turns that into
    // removing the entire rest; remove_prefix must not be given more than the view holds.
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
    return Execute(*words, rest);
}

void ScriptRunner::Frames(int64_t count) {
    for (int64_t i = 0; i < count; ++i) m_host.step();
}

// Steps frames until the input queue is empty, so callers must inject their events first; with
// nothing pending no frame runs at all.
void ScriptRunner::DeliverInput() {
    Input& input = Input::Of(*m_host.engine);
    // Each finger and key changes once per frame, so a tap takes two frames.
    for (int i = 0; i < kMaxDeliveryFrames && input.HasPendingEvents(); ++i) m_host.step();
}

// Takes the first visible object among those the path matches, so an inactive duplicate earlier in
// the scene does not hide a usable one. On an error, centre is left as it was.
std::optional<std::string> ScriptRunner::Locate(const std::string& path, Vector2& centre) {
    const auto found = FindObjectsByPath(*m_host.engine, path);
    if (found.empty()) return fmt::format("no object at '{}'", path);
    for (GameObject* object : found) {
        if (IsVisible(*object)) {
            centre = ScreenCentre(*object);
            return std::nullopt;
        }
    }
    // The reason given describes the first match only, even when several were found.
    return fmt::format("'{}' is not visible ({} found: {})", path, found.size(),
                       found.front()->activeInHierarchy() ? "faded out" : "inactive");
}

// A returned text means that something covers the screen, and nothing means that touches may go
// ahead. The ad is asked first, so it is the one named when both an ad and a prompt are up.
std::optional<std::string> ScriptRunner::CoveredByPrompt() const {
    if (m_host.ads)
        if (auto covered = AdCoversScreen(*m_host.ads)) return covered;
    if (!m_host.permissionPrompt) return std::nullopt;
    const std::optional<std::string> question = m_host.permissionPrompt();
    if (!question) return std::nullopt;
    return fmt::format("the permission prompt \"{}\" covers the screen; answer it with `permission allow|deny`", *question);
}

namespace {

// The bounds count arguments, while w also holds the command word, hence the + 1: a drag with 3 to
// 4 arguments has 4 to 5 words.
std::optional<std::string> Arity(const std::vector<std::string>& w, size_t minimum, size_t maximum, const char* usage) {
    if (w.size() < minimum + 1 || w.size() > maximum + 1) return fmt::format("usage: {}", usage);
    return std::nullopt;
}

// The index must lie inside w, so handlers check the word count first. On an error, out keeps its
// earlier value.
std::optional<std::string> Number(const std::vector<std::string>& w, size_t index, double& out) {
    const std::optional<double> value = ParseNumber(w[index]);
    if (!value) return fmt::format("'{}' is not a number", w[index]);
    out = *value;
    return std::nullopt;
}

}  // namespace

// The table is static because the returned span only points at it. The plain `expect` entry
// answers with nothing but errors, so the lookup has to prefer the two-word names for those checks
// to run. Several names share a handler, which tells them apart by the words.
std::span<const Command<ScriptRunner::Line>> ScriptRunner::Commands() {
    static const Command<Line> kCommands[] = {
        {"wait", "wait SECONDS", &Wait},
        {"frames", "frames N", &RunFrames},
        {"tap", "tap PATH", &Tap},
        {"press", "press PATH", &Press},
        {"release", "release", &Release},
        {"drag", "drag PATH DX DY [SECONDS]", &Drag},
        {"back", "back", &Back},
        {"type", "type TEXT", &Type},
        {"drop", "drop PATH", &Drop},
        {"permission", "permission allow|deny", &Permission},
        {"pause", "pause", &Pause},
        {"resume", "resume", &Resume},
        {"app", "app WORD...", &App},
        {"online", "online true|false", &Online},
        {"ads", "ads fill|none|flaky|slow|broken", &Ad},
        {"ad", "ad close|click|fold", &Ad},
        {"expect ad", "expect ad KIND", &Ad},
        {"expect ad-hidden", "expect ad-hidden KIND", &Ad},
        {"expect", "expect visible|hidden|text|pref|log|file|layout|ad|ad-hidden ...", &Expect},
        {"expect visible", "expect visible PATH", &ExpectShown},
        {"expect hidden", "expect hidden PATH", &ExpectShown},
        {"expect text", "expect text PATH \"TEXT\"", &ExpectText},
        {"expect pref", "expect pref KEY VALUE", &ExpectPref},
        {"expect log", "expect log \"TEXT\"", &ExpectLog},
        {"expect file", "expect file NAME \"TEXT\"", &ExpectFile},
        {"expect layout", "expect layout clean [PATH]", &ExpectLayout},
        {"dump", "dump FILE", &Dump},
        {"screenshot", "screenshot FILE", &Screenshot},
    };
    return kCommands;
}

// The handlers take the runner from the line instead of through `this`, which lets the table hold
// them as plain function pointers.
ScriptRunner::Result ScriptRunner::Execute(const std::vector<std::string>& words, std::string_view rest) {
    const Command<Line>* command = FindCommand(Commands(), words);
    if (!command) return fmt::format("unknown command '{}'", words[0]);
    Line line{*this, words, rest};
    return command->run(line);
}

ScriptRunner::Result ScriptRunner::Wait(Line& line) {
    const std::vector<std::string>& w = line.words;
    if (auto e = Arity(w, 1, 1, "wait SECONDS")) return e;
    double seconds = 0;
    if (auto e = Number(w, 1, seconds)) return e;
    if (seconds < 0) return "cannot wait a negative time";
    if (seconds > kMaxWaitSeconds) return fmt::format("cannot wait longer than {:g} seconds in one line", kMaxWaitSeconds);
    // Rounds up to whole frames, so a wait is not cut short. The small subtraction absorbs
    // division error: 0.1 s at 1/60 s per frame should be 6 frames, but a quotient a hair above 6
    // would round up to 7. A wait of 0 runs none.
    line.runner.Frames(static_cast<int64_t>(std::ceil(seconds / line.runner.m_host.frameSeconds - 1e-6)));
    return std::nullopt;
}

ScriptRunner::Result ScriptRunner::RunFrames(Line& line) {
    const std::vector<std::string>& w = line.words;
    if (auto e = Arity(w, 1, 1, "frames N")) return e;
    double count = 0;
    if (auto e = Number(w, 1, count)) return e;
    if (count < 0 || count != std::floor(count)) return "frames takes a whole, non-negative count";
    // The same time limit as `wait`, expressed in frames: at 1/60 s per frame it is 216000.
    // Checking it before the cast below also keeps huge values out of the integer conversion.
    const double most = kMaxWaitSeconds / line.runner.m_host.frameSeconds;
    if (count > most) return fmt::format("cannot run more than {:g} frames in one line", std::floor(most));
    line.runner.Frames(static_cast<int64_t>(count));
    return std::nullopt;
}

// Shared by tap and press. The checks come before any injection, so a refused touch leaves no
// event in the queue and no finger down.
ScriptRunner::Result ScriptRunner::Touch(const std::string& path, bool release) {
    if (m_pressed) return "a finger is already down; release it first";
    if (auto e = CoveredByPrompt()) return e;
    Vector2 centre;
    if (auto e = Locate(path, centre)) return e;
    Input& input = Input::Of(*m_host.engine);
    input.InjectPointerDown(kTapFinger, centre);
    // A tap queues down and up together and lets DeliverInput spread them over frames. A press
    // remembers its point instead, because `release` must lift the finger there even if the object
    // has moved since.
    if (release) input.InjectPointerUp(kTapFinger, centre);
    else m_pressed = centre;
    DeliverInput();
    return std::nullopt;
}

ScriptRunner::Result ScriptRunner::Tap(Line& line) {
    if (auto e = Arity(line.words, 1, 1, "tap PATH")) return e;
    return line.runner.Touch(line.words[1], true);
}

ScriptRunner::Result ScriptRunner::Press(Line& line) {
    if (auto e = Arity(line.words, 1, 1, "tap PATH")) return e;
    return line.runner.Touch(line.words[1], false);
}

// Does not ask whether a prompt covers the screen, so a finger put down before an ad or a prompt
// appeared can still be lifted.
ScriptRunner::Result ScriptRunner::Release(Line& line) {
    if (auto e = Arity(line.words, 0, 0, "release")) return e;
    ScriptRunner& runner = line.runner;
    if (!runner.m_pressed) return "no finger is down";
    Input::Of(*runner.m_host.engine).InjectPointerUp(kTapFinger, *runner.m_pressed);
    runner.m_pressed.reset();
    runner.DeliverInput();
    return std::nullopt;
}

// A whole gesture in one line: down, evenly spaced moves, up. The finger is up again at the end,
// so m_pressed is not set and no `release` follows.
ScriptRunner::Result ScriptRunner::Drag(Line& line) {
    const std::vector<std::string>& w = line.words;
    ScriptRunner& runner = line.runner;
    if (auto e = Arity(w, 3, 4, "drag PATH DX DY [SECONDS]")) return e;
    if (runner.m_pressed) return "a finger is already down; release it first";
    double dx = 0, dy = 0, seconds = kDefaultDragSeconds;
    if (auto e = Number(w, 2, dx)) return e;
    if (auto e = Number(w, 3, dy)) return e;
    // The optional duration is the fifth word, counting the command; without it the default stays
    // in place.
    if (w.size() == 5)
        if (auto e = Number(w, 4, seconds)) return e;
    if (std::fabs(dx) > kMaxDragDistance || std::fabs(dy) > kMaxDragDistance)
        return fmt::format("a drag moves at most {:g} units each way", kMaxDragDistance);
    if (seconds < 0 || seconds > kMaxDragSeconds) return fmt::format("a drag lasts 0 to {:g} seconds", kMaxDragSeconds);
    if (auto e = runner.CoveredByPrompt()) return e;
    Vector2 start;
    if (auto e = runner.Locate(w[1], start)) return e;
    Input& input = Input::Of(*runner.m_host.engine);
    // One move per frame, 15 for the default 0.25 s at 1/60 s per frame. At least one is needed: a
    // duration of 0 would otherwise make no move and jump straight to the lift.
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / runner.m_host.frameSeconds - 1e-6)));
    input.InjectPointerDown(kTapFinger, start);
    // The down is delivered before the first move is queued, so the app sees the press at the
    // start point in a frame of its own.
    runner.DeliverInput();
    const Vector2 delta{static_cast<float>(dx), static_cast<float>(dy)};
    for (int i = 1; i <= steps; ++i) {
        // Each point is computed from the start, not from the previous point, so rounding does not
        // add up. With DX 300 and 15 steps, step 5 is at 100 and the last one lands on the full
        // distance.
        input.InjectPointerMove(kTapFinger, start + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        runner.m_host.step();
    }
    input.InjectPointerUp(kTapFinger, start + delta);
    runner.DeliverInput();
    return std::nullopt;
}

// The key goes to whatever lies on top: first a covering ad, then an open permission prompt, and
// only then the app as Escape. Unlike a tap, it is not refused when one of them covers the screen.
ScriptRunner::Result ScriptRunner::Back(Line& line) {
    if (auto e = Arity(line.words, 0, 0, "back")) return e;
    ScriptRunner& runner = line.runner;
    ScriptHost& host = runner.m_host;
    if (host.ads && AdCoversScreen(*host.ads)) {
        // The back key leaves a full-screen ad once it may be closed, and does nothing before.
        if (host.ads->CanClose()) host.ads->Close();
        runner.Frames(2);
        return std::nullopt;
    }
    if (runner.CoveredByPrompt()) {
        // On a phone the back key dismisses the system's prompt, which refuses it.
        host.answerPermission(PermissionAnswer::Denied);
        runner.Frames(2);
        return std::nullopt;
    }
    Input::Of(*host.engine).InjectKeyPress(KeyCode::Escape);
    runner.DeliverInput();
    return std::nullopt;
}

ScriptRunner::Result ScriptRunner::Type(Line& line) {
    const std::vector<std::string>& w = line.words;
    // The upper word count is left open because the text may contain blanks.
    if (w.size() < 2) return "usage: type TEXT";
    // A single quoted word types exactly what is inside the quotes.
    const std::string text = w.size() == 2 ? w[1] : std::string(line.rest);
    Input::Of(*line.runner.m_host.engine).InjectText(text);
    line.runner.DeliverInput();
    line.runner.m_host.step();
    return std::nullopt;
}

ScriptRunner::Result ScriptRunner::Drop(Line& line) {
    const std::vector<std::string>& w = line.words;
    if (auto e = Arity(w, 1, 1, "drop PATH")) return e;
    if (auto covered = line.runner.CoveredByPrompt()) return covered;
    // The desktop names a dropped file by its full path, whatever folder the app runs in.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(w[1], error);
    // If the full path cannot be worked out, the word goes in as written.
    Input::Of(*line.runner.m_host.engine).InjectDrop(error ? w[1] : absolute.string());
    line.runner.DeliverInput();
    line.runner.m_host.step();
    return std::nullopt;
}

ScriptRunner::Result ScriptRunner::Permission(Line& line) {
    const std::vector<std::string>& w = line.words;
    ScriptHost& host = line.runner.m_host;
    if (auto e = Arity(w, 1, 1, "permission allow|deny")) return e;
    if (w[1] != "allow" && w[1] != "deny") return "usage: permission allow|deny";
    // Both callbacks are needed: one to tell whether a question is open, the other to answer it.
    if (!host.permissionPrompt || !host.answerPermission) return "this host has no permission prompt";
    if (!host.permissionPrompt()) return "no permission prompt is open";
    if (!host.answerPermission(w[1] == "allow" ? PermissionAnswer::Granted : PermissionAnswer::Denied))
        return "the permission prompt could not be answered";
    // The app takes the answer in the callbacks; one frame lets it show what follows.
    host.step();
    return std::nullopt;
}

// Pausing runs no frame, so the engine stays at the point where the script stopped it; resuming
// runs one, so the next line sees the app after it has woken.
ScriptRunner::Result ScriptRunner::PauseOrResume(const std::string& command) {
    m_host.engine->Pause(command == "pause");
    if (command == "resume") Frames(1);
    return std::nullopt;
}

ScriptRunner::Result ScriptRunner::Pause(Line& line) {
    if (auto e = Arity(line.words, 0, 0, "pause|resume")) return e;
    return line.runner.PauseOrResume("pause");
}

ScriptRunner::Result ScriptRunner::Resume(Line& line) {
    if (auto e = Arity(line.words, 0, 0, "pause|resume")) return e;
    return line.runner.PauseOrResume("resume");
}

ScriptRunner::Result ScriptRunner::App(Line& line) {
    const std::vector<std::string>& w = line.words;
    if (w.size() < 2) return "usage: app WORD...";
    if (!line.runner.m_host.app) return "this host has no app commands";
    // The host gets the words without the leading `app`, and its result is returned as it is, so
    // an error text from it fails the line.
    return line.runner.m_host.app(std::vector<std::string>(w.begin() + 1, w.end()));
}

ScriptRunner::Result ScriptRunner::Online(Line& line) {
    const std::vector<std::string>& w = line.words;
    if (auto e = Arity(w, 1, 1, "online true|false")) return e;
    if (w[1] != "true" && w[1] != "false") return "usage: online true|false";
    if (!line.runner.m_host.setOnline) return "this host cannot change the network";
    line.runner.m_host.setOnline(w[1] == "true");
    return std::nullopt;
}

ScriptRunner::Result ScriptRunner::Ad(Line& line) {
    ScriptRunner& runner = line.runner;
    if (!runner.m_host.ads) return "this host has no simulated ad network";
    Result error = RunAdCommand(*runner.m_host.ads, line.words);
    // The app hears of what the user did on the next frame, as it would in the window.
    if (!error && line.words[0] == "ad") runner.Frames(1);
    return error;
}

// Reached for a bare `expect` or a kind with no table entry of its own, so it has only errors to
// return.
ScriptRunner::Result ScriptRunner::Expect(Line& line) {
    if (line.words.size() < 2) return "usage: expect visible|hidden|text|pref|log|file|layout|ad|ad-hidden ...";
    return fmt::format("unknown expectation '{}'", line.words[1]);
}

// Serves both `visible` and `hidden`, which treat several matches differently: one visible object
// is enough for the first, while the second needs none. With three matches and one showing,
// `visible` passes and `hidden` fails. A path that matches nothing counts as hidden.
ScriptRunner::Result ScriptRunner::ExpectShown(Line& line) {
    const std::vector<std::string>& w = line.words;
    const std::string& what = w[1];
    if (w.size() != 3) return fmt::format("usage: expect {} PATH", what);
    const auto found = FindObjectsByPath(*line.runner.m_host.engine, w[2]);
    size_t visible = 0;
    for (GameObject* object : found) visible += IsVisible(*object) ? 1 : 0;
    if (what == "visible" && visible == 0)
        return found.empty() ? fmt::format("no object at '{}'", w[2])
                             : fmt::format("'{}' is not visible ({} found, {})", w[2], found.size(),
                                           found.front()->activeInHierarchy() ? "faded out" : "inactive");
    if (what == "hidden" && visible > 0) return fmt::format("'{}' is visible", w[2]);
    return std::nullopt;
}

// Passes as soon as one matching object shows exactly this text, whether or not that object is
// visible. Otherwise the message quotes the first text found that was not empty.
ScriptRunner::Result ScriptRunner::ExpectText(Line& line) {
    const std::vector<std::string>& w = line.words;
    if (w.size() != 4) return "usage: expect text PATH \"TEXT\"";
    const auto found = FindObjectsByPath(*line.runner.m_host.engine, w[2]);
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

ScriptRunner::Result ScriptRunner::ExpectPref(Line& line) {
    const std::vector<std::string>& w = line.words;
    if (w.size() != 4) return "usage: expect pref KEY VALUE";
    const SettingsStore* settings = line.runner.m_host.engine->services().settings;
    if (!settings) return "no settings store";
    const auto it = settings->Values().find(w[2]);
    // A missing key is reported apart from a wrong value, so it is not mistaken for a stored empty
    // string or zero.
    if (it == settings->Values().end()) return fmt::format("pref '{}' is absent", w[2]);
    if (!Matches(it->second, w[3])) return fmt::format("pref '{}' is {}", w[2], Describe(it->second));
    return std::nullopt;
}

ScriptRunner::Result ScriptRunner::ExpectLog(Line& line) {
    const std::vector<std::string>& w = line.words;
    if (w.size() != 3) return "usage: expect log \"TEXT\"";
    Logger& log = line.runner.m_host.engine->Log();
    if (log.Contains(w[2])) return std::nullopt;
    const auto lines = log.Lines();
    // The last line is quoted to show how far the app got; an empty log gives an empty quote.
    return fmt::format("no log line contains \"{}\" (last: \"{}\")", w[2], lines.empty() ? "" : lines.back().text);
}

ScriptRunner::Result ScriptRunner::ExpectFile(Line& line) {
    const std::vector<std::string>& w = line.words;
    if (w.size() != 4) return "usage: expect file NAME \"TEXT\"";
    const std::filesystem::path name(w[2]);
    // Path parts are compared whole, so "a/../b" is refused although it ends up inside the folder,
    // while a file called "..notes" is allowed.
    if (name.empty() || name.is_absolute() || std::find(name.begin(), name.end(), "..") != name.end())
        return fmt::format("'{}' is not a name inside the data folder", w[2]);
    const std::filesystem::path& folder = line.runner.m_host.engine->services().dataFolder;
    if (folder.empty()) return "no data folder";
    const std::optional<std::string> text = files::ReadAll(folder / name);
    if (!text) return fmt::format("no file '{}' in the data folder", w[2]);
    // Looks for the text anywhere in the file. An empty text is found in any string, so `expect
    // file NAME ""` only checks that the file can be read.
    if (text->find(w[3]) == std::string::npos) return fmt::format("'{}' does not contain \"{}\"", w[2], w[3]);
    return std::nullopt;
}

ScriptRunner::Result ScriptRunner::ExpectLayout(Line& line) {
    ScriptRunner& runner = line.runner;
    LayoutReport report;
    // Without a reporting host, report stays empty and the faults fail the line. With one, they
    // are passed on along with the last screenshot, so a script should take its screenshot before
    // this check for the two to belong together.
    if (runner.m_host.reportLayout)
        report = [&runner](const std::string& faults) { runner.m_host.reportLayout(runner.m_lastScreenshot, faults); };
    return ExpectLayoutClean(*runner.m_host.engine, line.words, runner.m_host.paint, report);
}

ScriptRunner::Result ScriptRunner::Dump(Line& line) {
    const std::vector<std::string>& w = line.words;
    if (auto e = Arity(w, 1, 1, "dump FILE")) return e;
    nlohmann::ordered_json tree = DumpScreen(*line.runner.m_host.engine);
    // The ads key is added only when the host has an overlay, so readers of the dump must not
    // count on it.
    if (line.runner.m_host.adOverlay) tree["ads"] = DumpAds(*line.runner.m_host.adOverlay);
    std::string problem;
    if (!files::WriteAll(w[1], tree.dump(2) + "\n", problem)) return fmt::format("cannot write {}: {}", w[1], problem);
    return std::nullopt;
}

ScriptRunner::Result ScriptRunner::Screenshot(Line& line) {
    const std::vector<std::string>& w = line.words;
    if (auto e = Arity(w, 1, 1, "screenshot FILE")) return e;
    if (!line.runner.m_host.screenshot) return "this host cannot take screenshots";
    if (!line.runner.m_host.screenshot(w[1])) return fmt::format("cannot write the screenshot {}", w[1]);
    // Updated only after a successful write, so layout reports do not point at a picture that
    // could not be saved.
    line.runner.m_lastScreenshot = w[1];
    return std::nullopt;
}

}  // namespace platform
