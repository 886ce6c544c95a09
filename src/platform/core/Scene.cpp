/*
 * Creates objects under a parent or as scene roots, and finds live roots by name.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

Scene::Scene(Engine& engine, std::string name, int buildIndex) : m_engine(&engine), m_name(std::move(name)), m_buildIndex(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*m_engine, *this, std::move(name)));
    GameObject& ref = *object;
    if (parent) {
        // The parent's scene wins over this one, so the activation check below goes through the
        // object, not this scene.
        object->m_scene = parent->m_scene;
        object->m_parent = parent;
        parent->m_children.push_back(std::move(object));
        parent->NoteShapeChange();
    } else {
        m_roots.push_back(std::move(object));
    }
    // In a scene not yet activated the object is only linked in and stays inactive in the
    // hierarchy.
    if (ref.m_scene->m_activated) m_engine->RefreshActivation(ref);
    return ref;
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& root : m_roots)
        if (root->name() == name && !root->IsDestroyed()) return root.get();
    return nullptr;
}

}  // namespace platform
