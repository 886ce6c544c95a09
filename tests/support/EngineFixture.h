#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/device/recording/RecordingDeviceBridge.h"
#include "platform/media/audio/synthetic/ToneCapture.h"
#include "platform/media/synthetic/SyntheticRecorder.h"
#include "platform/media/synthetic/SyntheticVideoDecoder.h"
#include "platform/net/Reachability.h"
#include "platform/net/fake/FakeWebClient.h"
#include "platform/services/jsonl/JsonlAnalytics.h"
#include "platform/services/memory/MemoryNotificationCenter.h"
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
    // Events of the running engine, also appended to the data folder's "analytics.jsonl".
    platform::JsonlAnalytics& analytics() { return *m_analytics; }
    platform::FakeWebClient& web() { return m_web; }
    // The device's notification centre; it survives Restart(), as the phone's does.
    platform::MemoryNotificationCenter& notifications() { return m_notifications; }
    const std::filesystem::path& dataFolder() const { return m_dataFolder; }
    // The clips the synthetic video backend of the engine can open; they survive Restart().
    platform::SyntheticVideoCatalog& videoCatalog() { return *m_videoCatalog; }
    // What the engine's recorders (synthetic ones) were given; survives Restart().
    platform::SyntheticRecordingLog& recordings() { return *m_recordings; }
    double Now() const { return m_engine->Time().time; }
    // The engine's microphone: a 1 kHz tone at half scale on the virtual clock (a new one
    // after Restart()); Lose() unplugs it.
    platform::ToneCapture& microphone() { return *m_microphone; }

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
    std::unique_ptr<platform::JsonlAnalytics> m_analytics;
    platform::RecordingDeviceBridge m_device{{.applicationIdentifier = "com.brondel.app", .productName = "Brondel"}};
    platform::FixedReachability m_reachability;
    platform::FixedCalendar m_calendar;
    platform::Screen m_screen;
    std::shared_ptr<platform::SyntheticVideoCatalog> m_videoCatalog = std::make_shared<platform::SyntheticVideoCatalog>();
    std::shared_ptr<platform::SyntheticRecordingLog> m_recordings = std::make_shared<platform::SyntheticRecordingLog>();
    platform::FakeWebClient m_web;
    platform::MemoryNotificationCenter m_notifications;
    platform::VirtualClock m_clock;
    std::unique_ptr<platform::Engine> m_engine;
    platform::ToneCapture* m_microphone = nullptr;  // owned by the engine's microphone
    bool m_scenesRegistered = false;
};

}  // namespace testing_support
