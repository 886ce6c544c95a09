#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/CommandTable.h"
#include "platform/device/DeviceBridge.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Texture.h"

namespace platform {

struct DrawList;
class Engine;
class AdOverlay;
class SimulatedAdNetwork;

// What a scenario script drives. Every callback is set by the host.
struct ScriptHost {
    Engine* engine = nullptr;
    double frameSeconds = 1.0 / 60.0;
    // One frame on the virtual clock.
    std::function<void()> step;
    std::function<bool(const std::filesystem::path&)> screenshot;
    // Paints a draw list at the screen's size (rows top down), for `expect layout clean` to
    // see what each label is drawn on; unset on hosts without a renderer (no contrast check).
    std::function<std::optional<Texture>(const DrawList&)> paint;
    // When set, `expect layout clean` hands its faults here (with the last screenshot the
    // script took, naming the screen) and goes on: a run then lists every screen's faults.
    std::function<void(const std::string& screen, const std::string& faults)> reportLayout;
    std::function<void(bool online)> setOnline;
    // The system's permission prompt: the question it shows while one is open, and its
    // answer (false when none is open). Unset on hosts without one.
    std::function<std::optional<std::string>()> permissionPrompt;
    std::function<bool(PermissionAnswer)> answerPermission;
    // The simulated ad network the `ads`, `ad` and `expect ad` commands drive; none on
    // hosts without one.
    SimulatedAdNetwork* ads = nullptr;
    // What draws those ads, so `dump` can say where they are; none on hosts without one.
    const AdOverlay* adOverlay = nullptr;
    // The host's own commands, "app WORD...": the words after "app"; the error message when
    // one fails. Unset on hosts without any.
    std::function<std::optional<std::string>(const std::vector<std::string>& words)> app;
};

// Runs the line-based scenario language of docs/automation.md: waits, taps, drags, keys,
// typing, permission prompts, network, expectations on the tree, the settings and the log, dumps and
// screenshots. Every step runs on the virtual clock, so a script gives the same result
// on every run.
class ScriptRunner {
public:
    struct Failure {
        int line = 0;
        std::string command;
        std::string message;
    };

    explicit ScriptRunner(ScriptHost host);

    // Runs line by line; stops at the first failed expectation or unreadable line.
    std::optional<Failure> Run(std::istream& script);
    std::optional<Failure> RunFile(const std::filesystem::path& file);
    // One line; the error message when it failed.
    std::optional<std::string> RunLine(std::string_view line);

    // Splits a line into words; "double quotes" keep spaces, \" and \\ escape.
    static std::optional<std::vector<std::string>> Tokenize(std::string_view line);

    // What a command runs on: the runner, the line's words (the command's own first) and the
    // text after the command word, as typed.
    struct Line {
        ScriptRunner& runner;
        const std::vector<std::string>& words;
        std::string_view rest;
    };
    using Result = std::optional<std::string>;
    // Every command of the language; docs/automation.md lists the same.
    static std::span<const Command<Line>> Commands();

private:
    Result Execute(const std::vector<std::string>& words, std::string_view rest);
    static Result Wait(Line& line);
    static Result RunFrames(Line& line);
    static Result Tap(Line& line);
    static Result Press(Line& line);
    static Result Release(Line& line);
    static Result Drag(Line& line);
    static Result Back(Line& line);
    static Result Type(Line& line);
    static Result Drop(Line& line);
    static Result Permission(Line& line);
    static Result Pause(Line& line);
    static Result Resume(Line& line);
    static Result App(Line& line);
    static Result Online(Line& line);
    static Result Ad(Line& line);
    static Result Expect(Line& line);
    static Result ExpectShown(Line& line);
    static Result ExpectText(Line& line);
    static Result ExpectPref(Line& line);
    static Result ExpectLog(Line& line);
    static Result ExpectFile(Line& line);
    static Result ExpectLayout(Line& line);
    static Result Dump(Line& line);
    static Result Screenshot(Line& line);
    Result Touch(const std::string& path, bool release);
    Result PauseOrResume(const std::string& command);
    void Frames(int64_t count);
    void DeliverInput();
    std::optional<std::string> Locate(const std::string& path, Vector2& centre);
    // An error while the system's prompt covers the app, which then takes no touches.
    std::optional<std::string> CoveredByPrompt() const;

    ScriptHost m_host;
    std::optional<Vector2> m_pressed;
    std::string m_lastScreenshot;
};

}  // namespace platform
