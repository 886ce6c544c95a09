#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

// A background scene load. While activation is held, progress stops at exactly 0.9.
class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool allowSceneActivation() const { return m_allowActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }

private:
    friend class SceneManager;
    float m_progress = 0.0f;
    bool m_done = false;
    bool m_allowActivation = true;
    int m_buildIndex = -1;
    std::unique_ptr<Scene> m_held;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Build index = order of registration.
    void Register(std::string name, SceneBuilder builder);
    int BuildIndexOf(std::string_view name) const;
    size_t RegisteredCount() const { return m_entries.size(); }

    // Replaces the active scene at the end of the frame; unknown or empty names log and
    // do nothing. Returns whether the load was queued.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Loads at once; only for hosts and tests before the first frame.
    bool LoadSceneNow(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene* ActiveScene() const { return m_active.get(); }
    Scene& PersistentScene() const { return *m_persistent; }
    // The active scene, then the scene of objects that survive loads.
    std::vector<Scene*> LoadedScenes() const;

    // End of frame: pending single loads, background loads and their activation.
    void ProcessEndOfFrame();
    void UnloadAll();

private:
    std::unique_ptr<Scene> Build(int buildIndex);
    void SwitchTo(std::unique_ptr<Scene> scene);

    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    Engine& m_engine;
    std::vector<Entry> m_entries;
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_persistent;
    int m_pendingLoad = -1;
    std::vector<std::shared_ptr<AsyncOperation>> m_async;
    // Unloaded scenes stay until the next frame, so nothing freed this frame outlives them.
    std::vector<std::unique_ptr<Scene>> m_unloaded;
};

}  // namespace platform
