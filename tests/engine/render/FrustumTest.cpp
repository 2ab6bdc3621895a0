// Which spheres a camera's view volume may hold.
#include <gtest/gtest.h>

#include "engine/render/Frustum.h"

namespace {

using Engine::Vector3;

TEST(FrustumTest, SpheresInsideOrStraddlingAPlanePassAndThoseOutsideAnyPlaneDoNot) {
    // At the origin looking along +z: 60 degrees high, twice as wide, 0.1 to 100 deep.
    const Engine::Frustum frustum =
        Engine::Frustum::FromViewProjection(Engine::Matrix4::Perspective(60, 2, 0.1f, 100));
    struct Case {
        const char* what;
        Vector3 centre;
        float radius;
        bool inside;
    };
    // At depth 10 the view reaches 10 * tan(30) = 5.77 up and twice that, 11.55, to the side. A
    // centre at x = 12 is outside by less than its radius of 1 and passes, while one at y = 10 is
    // about 3.7 from the top plane and fails.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, 0.5f, true},
        {"behind", {0, 0, -5}, 1, false},
        {"across the near plane", {0, 0, -0.5f}, 1, true},
        {"beyond the far plane", {0, 0, 150}, 1, false},
        {"across the far plane", {0, 0, 100.5f}, 1, true},
        {"far to the right", {100, 0, 10}, 1, false},
        {"to the right but inside the wide view", {10, 0, 10}, 0.5f, true},
        {"just past the right edge, its rim inside", {12, 0, 10}, 1, true},
        {"above", {0, 10, 10}, 1, false},
        {"just over the top edge, its rim inside", {0, 6.2f, 10}, 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.inside, frustum.MayContainSphere(c.centre, c.radius)) << c.what;
    }
}

}  // namespace
