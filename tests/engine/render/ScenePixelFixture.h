#pragma once
// Offscreen GL renders of 3D scenes compared with reference images in tests/data/engine/render/,
// with the UI pixel tests' rules (a missing reference is written and fails; see UiPixelFixture).

#include <string>

#include "engine/render/Image.h"
#include "engine/services/Screen.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiPixelFixture.h"

namespace EngineTest {

class ScenePixelFixture : public UiPixelFixture {
protected:
    /// The references of scenes live beside the UI's, under render/.
    static void ExpectMatchesScene(const Engine::Image& shot, const std::string& name) {
        ExpectMatchesReference(shot, "../render/" + name);
    }
    /// Covers the screen with black at `alpha` in this frame's UI, as a fade does.
    static void AddFade(float alpha) {
        Engine::UiDrawList::Frame().BeginCanvas();
        Engine::UiQuad fade;
        fade.rect = {0.0f, 0.0f, static_cast<float>(Engine::Screen::Width()),
                     static_cast<float>(Engine::Screen::Height())};
        fade.color = {0.0f, 0.0f, 0.0f, alpha};
        Engine::UiDrawList::Frame().Add(fade);
    }
};

}  // namespace EngineTest
