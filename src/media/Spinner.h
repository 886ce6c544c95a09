#pragma once

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace brondel {

// The loading indicator of the video players. Any spinning comes from the object it sits on.
class Spinner : public platform::Component {
    DECLARE_COMPONENT("Brondel.Spinner")
public:
    platform::Ref<platform::RectTransform> m_Transform;

protected:
    void Start() override { m_Transform = platform::RectOf(gameObject()).SelfRef<platform::RectTransform>(); }
};

}  // namespace brondel
