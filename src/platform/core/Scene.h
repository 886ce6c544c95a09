#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;
class GameObject;

// A loaded (or loading) scene: owns its root objects. Objects of a scene that is not yet
// activated get no lifecycle calls, so a builder can wire references first.
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }
    bool isActivated() const { return m_activated; }
    Engine& engine() const { return *m_engine; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    GameObject* FindRoot(const std::string& name) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;

    Engine* m_engine;
    std::string m_name;
    int m_buildIndex;
    bool m_activated = false;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace platform
