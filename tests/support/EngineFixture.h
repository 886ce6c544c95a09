#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/device/DeviceBridge.h"
#include "platform/net/Reachability.h"
#include "platform/net/fake/FakeWebClient.h"
#include "platform/storage/sqlite/SqliteSettingsStore.h"
#include "platform/time/Calendar.h"
#include "platform/time/VirtualClock.h"

namespace testing_support {

// A fresh engine on the virtual clock with test backends and a temporary data folder.
// Restart() ends the engine as a quitting app would and starts a new one on the same
// data folder, like the next launch of the app.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;
    // The engine goes first, while the test's own members it may call into still exist.
    void TearDown() override;

    platform::Engine& engine() { return *m_engine; }
    platform::Logger& log() { return *m_log; }
    platform::SettingsStore& settings() { return *m_settings; }
    platform::RecordingDeviceBridge& device() { return m_device; }
    platform::FixedReachability& reachability() { return m_reachability; }
    platform::FixedCalendar& calendar() { return m_calendar; }
    platform::FakeWebClient& web() { return m_web; }
    const std::filesystem::path& dataFolder() const { return m_dataFolder; }
    double Now() const { return m_engine->Time().time; }

    void Frames(int count);
    // Whole frames at 60 per second covering `seconds`.
    void Advance(double seconds);
    // Loads a registered scene at once, or an empty scene named "Test".
    platform::Scene& LoadScene(const std::string& name = "Test");
    void Restart();
    virtual void RegisterScenes(platform::SceneManager&) {}

private:
    void StartEngine();

    std::filesystem::path m_dataFolder;
    std::unique_ptr<platform::Logger> m_log;
    std::unique_ptr<platform::SqliteSettingsStore> m_settings;
    platform::RecordingDeviceBridge m_device;
    platform::FixedReachability m_reachability;
    platform::FixedCalendar m_calendar;
    platform::Screen m_screen;
    platform::FakeWebClient m_web;
    platform::VirtualClock m_clock;
    std::unique_ptr<platform::Engine> m_engine;
    bool m_scenesRegistered = false;
};

}  // namespace testing_support
