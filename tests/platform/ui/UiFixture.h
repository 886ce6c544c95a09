#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace testing_support {

// An engine with one 1080 x 1920 canvas filling the 1080 x 1920 screen, so canvas units
// are screen pixels and the canvas centre is (540, 960).
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        LoadScene();
        GameObject& canvasObject = engine().CreateObject("Canvas");
        canvasObject.AddComponent<platform::Canvas>();
        canvas = &platform::RectOf(canvasObject);
    }
    using GameObject = platform::GameObject;

    platform::RectTransform& Child(platform::RectTransform& parent, platform::Vector2 size, platform::Vector2 position = {},
                                   const std::string& name = "child") {
        GameObject& object = parent.gameObject().scene().CreateObject(name, &parent.gameObject());
        platform::RectTransform& rt = platform::RectOf(object);
        rt.sizeDelta = size;
        rt.anchoredPosition = position;
        return rt;
    }
    // A pointer event at a screen point, as the event system would hand it over.
    static platform::PointerEventData PointerAt(platform::Vector2 position, platform::Vector2 delta = {}) {
        platform::PointerEventData event;
        event.position = position;
        event.delta = delta;
        event.pressPosition = position;
        return event;
    }

    platform::RectTransform* canvas = nullptr;
};

inline void ExpectNear(platform::Vector2 actual, platform::Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace testing_support
