#pragma once
// A runtime with a screen canvas and helpers that build UI elements under it, and scripted
// input to drive them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/HeadlessInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/services/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/RuntimeFixture.h"

namespace EngineTest {

/// Rectangles equal to a hundredth of a unit.
inline void ExpectRect(const Engine::Rect& expected, const Engine::Rect& actual,
                       const std::string& what) {
    EXPECT_NEAR(expected.x, actual.x, 0.01f) << what;
    EXPECT_NEAR(expected.y, actual.y, 0.01f) << what;
    EXPECT_NEAR(expected.width, actual.width, 0.01f) << what;
    EXPECT_NEAR(expected.height, actual.height, 0.01f) << what;
}

class CanvasFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::Screen::SetSize(400, 300);
        canvas = MakeCanvas("Canvas", 0);
    }

    Engine::Canvas* MakeCanvas(const char* name, int32_t sortOrder) {
        Engine::SceneObject* object = World().CreateObject(name);
        object->AddComponent<Engine::RectTransform>();
        auto* made = object->AddComponent<Engine::Canvas>();
        made->sortOrder = sortOrder;
        return made;
    }

    /// An element under `parent` anchored at its bottom-left, at `x, y` with size `w, h`.
    Engine::RectTransform* MakeRect(const char* name, Engine::Component* parent, float x, float y,
                                    float w, float h) {
        Engine::SceneObject* object = World().CreateObject(name);
        object->transform.SetParent(&parent->GetTransform(), false);
        auto* rect = object->AddComponent<Engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = Engine::Vector2{0, 0};
        rect->anchoredPosition = {x, y};
        rect->sizeDelta = {w, h};
        return rect;
    }

    /// A widget with an image to hit, placed as MakeRect places it.
    template <class T>
    T* MakeWidget(const char* name, Engine::Component* parent, float x, float y, float w, float h) {
        Engine::RectTransform* rect = MakeRect(name, parent, x, y, w, h);
        rect->Owner().AddComponent<Engine::UiImage>();
        return rect->Owner().AddComponent<T>();
    }

    void Play(Engine::ScriptedInput script) {
        runtime->SetInput(std::make_unique<Engine::HeadlessInput>(std::move(script)));
    }

    Engine::UiSystem& Ui() { return runtime->Ui(); }

    Engine::Canvas* canvas = nullptr;
};

}  // namespace EngineTest
