#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace brondel {

class Prefab;
// Templates are shared and never change once made; pools key on them.
using PrefabRef = std::shared_ptr<const Prefab>;

enum class PrefabActivation { Active, Inactive };

// A template object: a name and a builder that fills a fresh root with its components and
// children, the way a scene builder does.
class Prefab {
public:
    using Builder = std::function<void(platform::GameObject& root)>;

    static PrefabRef Make(std::string name, Builder build);

    const std::string& name() const { return m_name; }

    // A fresh copy under `parent`, or a root of the active scene. The builder runs on an
    // inactive root, so the copy's components wake with their fields already set.
    platform::GameObject& Instantiate(platform::Engine& engine, platform::GameObject* parent,
                                      PrefabActivation activation = PrefabActivation::Active) const;

private:
    Prefab(std::string name, Builder build) : m_name(std::move(name)), m_build(std::move(build)) {}

    std::string m_name;
    Builder m_build;
};

}  // namespace brondel
