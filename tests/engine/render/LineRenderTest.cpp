// Line renderers: the ribbon each segment makes, and the line drawn by the GL renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/render/ScenePixelFixture.h"

namespace {

using Engine::Vector3;

// Checks a line renderer at two levels. The first test calls BuildRibbon directly with an eye
// position and inspects the vertices and indices, which needs no GL context. The second draws a
// line through a camera and reads pixels, so it must start the offscreen renderer first and is
// skipped where that fails. MakeLine gives both a fresh object in the fixture's world.
class LineRenderTest : public EngineTest::ScenePixelFixture {
protected:
    Engine::LineRenderer* MakeLine(std::vector<Vector3> points) {
        auto* line = World().CreateObject("Line")->AddComponent<Engine::LineRenderer>();
        line->positions = std::move(points);
        return line;
    }
};

TEST_F(LineRenderTest, EachSegmentIsAQuadAcrossTheViewAndFacingTheEye) {
    struct Case {
        const char* what;
        std::vector<Vector3> points;
        bool loop;
        float width;
        size_t quads;
    };
    // The quad count is the number of segments that have length. Closing the triangle adds the
    // segment from last point to first, giving 3 instead of 2, and the repeated point leaves one
    // of its two segments empty, giving 1.
    const Case cases[] = {
        {"one segment", {{-1, 0, 0}, {1, 0, 0}}, false, 0.2f, 1},
        {"a closed triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, true, 0.2f, 3},
        {"an open triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false, 0.2f, 2},
        {"a repeated point", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, false, 0.2f, 1},
        {"a single point", {{0, 0, 0}}, false, 0.2f, 0},
        {"no width", {{-1, 0, 0}, {1, 0, 0}}, false, 0.0f, 0},
    };
    // One mesh serves every case, so the counts also prove that BuildRibbon replaces its contents:
    // the second case expects 12 vertices, not 16.
    Engine::MeshData ribbon;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::LineRenderer* line = MakeLine(c.points);
        line->loop = c.loop;
        line->width = c.width;
        line->BuildRibbon({0, 0, -5}, ribbon);
        // Each quad has four vertices of its own and two triangles, so neighbouring segments share
        // no vertices.
        EXPECT_EQ(c.quads * 4, ribbon.vertices.size());
        EXPECT_EQ(c.quads * 6, ribbon.indices.size());
    }
    // Seen from -z, a segment along x spreads along y by half the width each way.
    Engine::LineRenderer* line = MakeLine({{-1, 0, 0}, {1, 0, 0}});
    line->width = 0.5f;
    line->BuildRibbon({0, 0, -5}, ribbon);
    ASSERT_EQ(4u, ribbon.vertices.size());
    // Half of 0.5 is 0.25; the absolute value leaves open which edge comes first.
    EXPECT_NEAR(0.25f, std::fabs(ribbon.vertices[0].position.y), 1e-5f);
    EXPECT_NEAR(-1.0f, ribbon.vertices[0].normal.z, 1e-3f);
    // In the object's own space the points follow its transform.
    line->useWorldSpace = false;
    line->GetTransform().SetPosition({0, 3, 0});
    line->BuildRibbon({0, 0, -5}, ribbon);
    // Vertices 0 and 1 are the two edges at the segment's start, so their mean is the centre line,
    // lifted from 0 to 3 by the transform.
    EXPECT_NEAR(3.0f, (ribbon.vertices[0].position.y + ribbon.vertices[1].position.y) / 2, 1e-5f);
}

TEST_F(LineRenderTest, ALineDrawsInItsColourAcrossTheView) {
    if (!StartOffscreen(160, 120)) {
        GTEST_SKIP() << "SDL's offscreen video driver gives no OpenGL core context here";
    }
    auto* camera = World().CreateObject("Camera")->AddComponent<Engine::Camera>();
    camera->GetTransform().SetPosition({0, 0, -5});
    // Blue behind a red line lets the red and blue channels tell line from background.
    camera->clearColor = {0, 0, 1, 1};
    Engine::LineRenderer* line = MakeLine({{-10, 0, 0}, {10, 0, 0}});
    line->width = 0.2f;  // about four pixels at this distance
    line->color = {1, 0, 0, 1};
    const Engine::Image shot = Render();
    const uint8_t* on = shot.Pixel(80, 60);
    // Ten rows from the centre is well clear of a line about four pixels thick.
    const uint8_t* off = shot.Pixel(80, 50);
    ASSERT_NE(nullptr, on);
    ASSERT_NE(nullptr, off);
    EXPECT_GT(on[0], 240);
    EXPECT_LT(on[2], 20);
    EXPECT_EQ(255, off[2]);
    EXPECT_EQ(1u, Engine::ActiveRenderer()->SceneStats().drawCalls);
}

}  // namespace
