#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/DeviceBridge.h"
#include "platform/ui/Geometry.h"

namespace platform {

class Engine;

// What a scenario script drives. Every callback is set by the host.
struct ScriptHost {
    Engine* engine = nullptr;
    double frameSeconds = 1.0 / 60.0;
    // One frame on the virtual clock.
    std::function<void()> step;
    std::function<bool(const std::filesystem::path&)> screenshot;
    std::function<void(bool online)> setOnline;
    // The system's permission prompt: the question it shows while one is open, and its
    // answer (false when none is open). Unset on hosts without one.
    std::function<std::optional<std::string>()> permissionPrompt;
    std::function<bool(PermissionAnswer)> answerPermission;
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

private:
    std::optional<std::string> Execute(const std::vector<std::string>& words, std::string_view rest);
    // One command each; `rest` is the line after the command word.
    std::optional<std::string> Wait(const std::vector<std::string>& words, std::string_view rest);
    std::optional<std::string> RunFrames(const std::vector<std::string>& words, std::string_view rest);
    std::optional<std::string> Touch(const std::vector<std::string>& words, std::string_view rest);
    std::optional<std::string> Release(const std::vector<std::string>& words, std::string_view rest);
    std::optional<std::string> Drag(const std::vector<std::string>& words, std::string_view rest);
    std::optional<std::string> Back(const std::vector<std::string>& words, std::string_view rest);
    std::optional<std::string> Type(const std::vector<std::string>& words, std::string_view rest);
    std::optional<std::string> Permission(const std::vector<std::string>& words, std::string_view rest);
    std::optional<std::string> Online(const std::vector<std::string>& words, std::string_view rest);
    std::optional<std::string> Expect(const std::vector<std::string>& words, std::string_view rest);
    std::optional<std::string> Dump(const std::vector<std::string>& words, std::string_view rest);
    std::optional<std::string> Screenshot(const std::vector<std::string>& words, std::string_view rest);
    void Frames(int64_t count);
    void DeliverInput();
    std::optional<std::string> Locate(const std::string& path, Vector2& centre);
    // An error while the system's prompt covers the app, which then takes no touches.
    std::optional<std::string> CoveredByPrompt() const;

    ScriptHost m_host;
    std::optional<Vector2> m_pressed;
};

}  // namespace platform
