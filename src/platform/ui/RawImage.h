#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/gfx/Texture.h"
#include "platform/ui/Graphic.h"

namespace platform {

// Shows a texture made at run time (video, camera). Each raw image has its own material
// values, so two previews never rotate or mirror each other: "_Rotation" turns the
// picture (radians) and "_Scale" -1 mirrors it horizontally.
class RawImage : public Graphic {
    DECLARE_COMPONENT("UI.RawImage")
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    float GetFloat(const std::string& name, float fallback = 0) const {
        auto it = m_material.find(name);
        return it == m_material.end() ? fallback : it->second;
    }
    void SetFloat(const std::string& name, float value) { m_material[name] = value; }
    const std::map<std::string, float>& material() const { return m_material; }

private:
    std::map<std::string, float> m_material{{"_Rotation", 0.0f}, {"_Scale", 1.0f}};
};

}  // namespace platform
