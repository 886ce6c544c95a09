/*
 * Builds copies of a template by creating a named root, switching it off, running the builder on
 * it and activating it only if asked. A parent also decides the scene, since the root is created
 * in the parent's own.
 */
#include "framework/Prefab.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace brondel {

PrefabRef Prefab::Make(std::string name, Builder build) { return PrefabRef(new Prefab(std::move(name), std::move(build))); }

platform::GameObject& Prefab::Instantiate(platform::Engine& engine, platform::GameObject* parent, PrefabActivation activation) const {
    platform::GameObject& root = parent ? parent->scene().CreateObject(m_name, parent) : engine.CreateObject(m_name);
    root.SetActive(false);
    if (m_build) m_build(root);
    if (activation == PrefabActivation::Active) root.SetActive(true);
    return root;
}

}  // namespace brondel
