/*
 * Checks ray against box geometry, the bounds a box collider derives from its object, and which
 * collider a raycast picks. The geometry cases call Bounds directly, while the others build real
 * objects in the App that the fixture owns. Tests that cast rays run one frame after building
 * their objects and before the first cast. Later changes to a collider or its object are checked
 * by casting again straight away, without a frame in between.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Camera.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

class PhysicsTest : public ::testing::Test {
protected:
    // A box collider on an object whose rect is w by h, centred on (x, y) at depth z.
    BoxCollider* box(const std::string& name, float x, float y, float z, float w, float h,
                     GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform().anchoredPosition = {x, y};
        go->transform().anchoredZ = z;
        go->transform().sizeDelta = {w, h};
        return go->AddComponent<BoxCollider>();
    }
    // The name of what a ray straight into the screen at (x, y) hits first, "" for nothing.
    static std::string castAt(float x, float y, float maxDistance = Physics::kInfinity, int mask = ~0) {
        RaycastHit hit;
        // The ray starts at z = -1000 and runs along +z, so the distance to a flat box is its
        // depth plus 1000: a box at z = 10 is hit at 1010. The default mask ~0 has every layer bit
        // set.
        if (!Physics::Raycast(Ray({x, y, -1000}, {0, 0, 1}), hit, maxDistance, mask)) return "";
        return hit.collider->gameObject()->name();
    }

    // GoogleTest constructs a new fixture for each test, so no test shares its App with another.
    App app{testing_support::quietOptions()};
};

TEST_F(PhysicsTest, SlabIntersectionHandlesFlatBoxesParallelRaysAndBoxesBehind) {
    // Size is the full extent, so the plate covers -5 to 5 in x and y and has no thickness at z =
    // 5.
    const Bounds plate({0, 0, 5}, {10, 10, 0});
    float d = -1;
    EXPECT_TRUE(plate.IntersectRay(Ray({1, 1, 0}, {0, 0, 1}), d));
    EXPECT_FLOAT_EQ(d, 5);
    EXPECT_FALSE(plate.IntersectRay(Ray({1, 1, 0}, {0, 0, -1}), d)) << "behind the ray";
    // This ray stays at z = 0 while the plate exists only at z = 5. Its z direction is zero, so
    // the z slab has to be decided from the origin alone.
    EXPECT_FALSE(plate.IntersectRay(Ray({1, 1, 0}, {1, 0, 0}), d)) << "parallel, off its plane";
    EXPECT_FALSE(plate.IntersectRay(Ray({20, 1, 0}, {0, 0, 1}), d)) << "beside it";
    EXPECT_FALSE(plate.IntersectRay(Ray({1, 1, 0}, {0, 0, 0}), d)) << "a ray with no direction";

    const Bounds cube({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(cube.IntersectRay(Ray({0, 0, 0}, {1, 0, 0}), d));
    EXPECT_FLOAT_EQ(d, 0) << "a ray starting inside meets it where it starts";
    // The ray enters the cube at (-1, -1, 0), having moved 4 along both x and y, which is 4 *
    // sqrt(2), about 5.66. Its direction is given with length sqrt(2), so the result must be a
    // real distance and not a multiple of that vector.
    EXPECT_TRUE(cube.IntersectRay(Ray({-5, -5, 0}, {1, 1, 0}), d)) << "a slanted ray";
    EXPECT_NEAR(d, 4 * std::sqrt(2.0f), 1e-4);
}

TEST_F(PhysicsTest, BoxBoundsFollowTheRectOrAnExplicitSizeAndTheParentsTransform) {
    // With no size set, the rect decides: 100 ± 20 in x, 200 ± 30 in y, and no depth.
    auto* rectBox = box("rect", 100, 200, 0, 40, 60);
    Bounds b = rectBox->bounds();
    EXPECT_EQ(b.min(), Vector3(80, 170, 0));
    EXPECT_EQ(b.max(), Vector3(120, 230, 0));

    // An explicit size replaces the rect and center shifts the box from the object's position: x
    // is 100 + 5 ± 5, y is 200 ± 5 and z is 0 ± 2.
    rectBox->size = {10, 10, 4};
    rectBox->center = {5, 0, 0};
    b = rectBox->bounds();
    EXPECT_EQ(b.min(), Vector3(100, 195, -2));
    EXPECT_EQ(b.max(), Vector3(110, 205, 2));

    auto* parent = GameObject::Create("parent");
    parent->transform().anchoredPosition = {500, 500};
    parent->transform().localScale = {2, 2, 2};
    parent->transform().localRotationZ = 90;
    auto* child = box("child", 10, 0, 0, 20, 10, parent);
    b = child->bounds();  // turned a quarter: 10 wide and 20 high, doubled, 20 up from the parent
    // The child's offset (10, 0) doubles to (20, 0) and turns to (0, 20), which puts the centre at
    // (500, 520). Its 20 by 10 rect doubles to 40 by 20, and the quarter turn swaps the sides to
    // 20 by 40.
    EXPECT_NEAR(b.center.x, 500, 1e-3);
    EXPECT_NEAR(b.center.y, 520, 1e-3);
    EXPECT_NEAR(b.size.x, 20, 1e-3);
    EXPECT_NEAR(b.size.y, 40, 1e-3);
}

TEST_F(PhysicsTest, RaycastTakesTheNearestColliderThatTakesPart) {
    box("far", 500, 500, 50, 200, 200);
    auto* nearBox = box("near", 500, 500, 10, 100, 100);
    app.runFrames(1);

    EXPECT_EQ(castAt(500, 500), "near");
    // The near box ends at x = 550 and the far one at x = 600, so 590 meets only the far one.
    EXPECT_EQ(castAt(590, 500), "far") << "outside the near box, inside the far one";
    EXPECT_EQ(castAt(700, 500), "");
    // The near box is 1010 away and the far one 1050. The next check uses exactly 1010 and still
    // hits, so the maximum distance is inclusive.
    EXPECT_EQ(castAt(500, 500, 1005), "") << "both lie beyond the distance";
    EXPECT_EQ(castAt(500, 500, 1010), "near");

    nearBox->setEnabled(false);
    EXPECT_EQ(castAt(500, 500), "far") << "a disabled collider";
    nearBox->setEnabled(true);
    nearBox->gameObject()->SetActive(false);
    EXPECT_EQ(castAt(500, 500), "far") << "an inactive object";
    nearBox->gameObject()->SetActive(true);
    nearBox->gameObject()->layer = 3;
    // Layer 3 is bit 1 << 3 of the mask. Clearing that bit alone skips the near box, and setting
    // it alone skips the far one.
    EXPECT_EQ(castAt(500, 500, Physics::kInfinity, ~(1 << 3)), "far") << "a layer left out of the mask";
    EXPECT_EQ(castAt(500, 500, Physics::kInfinity, 1 << 3), "near");

    Destroy(nearBox->gameObject());
    // The object goes only at the end of the frame, but rays must ignore it from the Destroy call
    // on. The cast after the next frame covers the state once it is really gone.
    EXPECT_EQ(castAt(500, 500), "far") << "destroyed this frame";
    app.runFrames(1);
    EXPECT_EQ(castAt(500, 500), "far");
}

TEST_F(PhysicsTest, ColliderOnAnObjectThatWasNeverActiveJoinsOnceActivated) {
    auto* hidden = GameObject::Create("hiddenParent");
    // The parent is switched off before the collider is added, so the collider has never been
    // active in the hierarchy when the first cast is made.
    hidden->SetActive(false);
    box("late", 300, 300, 0, 50, 50, hidden);
    app.runFrames(1);
    EXPECT_EQ(castAt(300, 300), "");
    hidden->SetActive(true);
    EXPECT_EQ(castAt(300, 300), "late");
}

TEST_F(PhysicsTest, CameraRayThroughAScreenPointHitsWhatIsDrawnThere) {
    auto* camGo = GameObject::Create("RoomCamera");
    camGo->transform().anchoredZ = -100;
    auto* cam = camGo->AddComponent<Camera>();
    box("sofa", 400, 800, 20, 300, 150);
    // This box covers the same x and y as the sofa but lies at z = -200, behind the camera at
    // -100, so the ray must not report it.
    box("behindCamera", 400, 800, -200, 300, 150);
    app.runFrames(1);

    Ray ray = cam->ScreenPointToRay({450, 820, 0});
    // The screen point becomes the ray's x and y unchanged and the camera supplies z. From -100 to
    // the sofa at 20 gives the distance of 120 checked below.
    EXPECT_EQ(ray.origin, Vector3(450, 820, -100));
    EXPECT_EQ(ray.direction, Vector3(0, 0, 1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "sofa");
    EXPECT_FLOAT_EQ(hit.distance, 120);
    EXPECT_EQ(hit.point, Vector3(450, 820, 20));
    EXPECT_EQ(hit.transform(), &hit.collider->gameObject()->transform());

    RaycastHit miss;
    // The point (50, 50) is outside both boxes. After a miss the collider is empty, and
    // transform() must return null instead of following it.
    EXPECT_FALSE(Physics::Raycast(cam->ScreenPointToRay({50, 50, 0}), miss));
    EXPECT_FALSE(miss.collider);
    EXPECT_EQ(miss.transform(), nullptr);
}

}  // namespace
