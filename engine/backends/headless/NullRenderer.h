#pragma once
// The renderer of headless runs without a GL context: draws nothing, and captures an opaque
// black image of the screen's size.

#include "engine/render/Renderer.h"

namespace Engine {

class NullRenderer final : public Renderer {
public:
    bool Initialise() override { return true; }
    void RenderFrame() override {}
    bool CaptureScreen(Image& out) override;
    const char* Name() const override { return "null"; }
};

}  // namespace Engine
