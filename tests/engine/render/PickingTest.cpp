/*
 * Checks the way from a world point to a picked object: the camera turns the point into screen
 * pixels and the pixels into a ray, and Physics::Raycast finds the nearest collider along it. The
 * PickingTest cases run once for each camera in kCameras, since rays are parallel in an
 * orthographic view and spread out in perspective. The plain camera tests pin down the direction
 * of the screen axes and which camera is Camera::main.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Physics.h"
#include "engine/scene/Scene.h"

namespace {

struct CameraCase {
    const char* name;
    bool orthographic;
    Vec3 position;
    Vec3 euler;
};

// Looking along +z from z = -10, straight on or tilted and turned.
const CameraCase kCameras[] = {
    {"orthographic", true, {0, 0, -10}, {}},
    {"perspective", false, {0, 0, -10}, {}},
    {"perspective tilted", false, {1, 6, -8}, {35, -10, 0}},
};

class PickingTest : public ::testing::TestWithParam<CameraCase> {
protected:
    PickingTest() {
        scene.SetScreenSize(kScreen);
        SceneObject& o = scene.CreateObject("camera");
        o.SetLocalPosition(GetParam().position);
        o.SetLocalEulerAngles(GetParam().euler);
        camera = o.AddComponent<Camera>();
        camera->orthographic = GetParam().orthographic;
    }
    BoxCollider* Box(const std::string& name, Vec3 at) {
        SceneObject& o = scene.CreateObject(name);
        o.SetLocalPosition(at);
        return o.AddComponent<BoxCollider>();
    }
    // Projects the point to the screen and casts a ray back through that pixel, so the answer
    // depends on the camera as well as on the colliders. A miss gives "-".
    std::string PickAt(Vec3 world) {
        const auto hit = Physics::Raycast(
            scene, camera->ScreenPointToRay(camera->WorldToScreenPoint(world, kScreen), kScreen));
        return hit ? hit->collider->gameObject().Name() : "-";
    }
    static constexpr Vec2 kScreen{1000.0f, 800.0f};
    Scene scene;
    Camera* camera;
};

TEST_P(PickingTest, NearestEnabledColliderTakesThePress) {
    BoxCollider* far = Box("far", {0, 0, 0});
    // On the line from the camera to the far box, well clear of both.
    const Vec3 between = GetParam().position * 0.4f;
    BoxCollider* nearer = Box("near", between);
    Box("side", {3, 0, 0});
    EXPECT_EQ(PickAt({0, 0, 0}), "near");
    EXPECT_EQ(PickAt({3, 0, 0}), "side");
    // One box is hidden through its collider and the other through its object, so the raycast has
    // to respect both switches.
    nearer->SetEnabled(false);
    EXPECT_EQ(PickAt({0, 0, 0}), "far");
    far->gameObject().SetActive(false);
    EXPECT_EQ(PickAt({0, 0, 0}), "-");
    // Enabled again first, so that the miss below is owed to Destroy and not to the disabled
    // collider. The far box is still inactive.
    nearer->SetEnabled(true);
    nearer->gameObject().Destroy();
    // A frame runs between Destroy and the pick, so the box is not required to vanish at once.
    scene.Frame(1.0 / 60);
    EXPECT_EQ(PickAt(between), "-");
}

TEST_P(PickingTest, ScreenPointAndRayRoundTrip) {
    for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{2, -1.5f, 1}, Vec3{-3, 2, -2}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        const Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(p, kScreen), kScreen);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
        // The point lies on the ray, in front of its origin.
        const Vec3 d = p - ray.origin;
        // With a direction of length 1, checked above, the dot product is the distance along the
        // ray, and GetPoint of that distance must land on the point again.
        const float along = d.x * ray.direction.x + d.y * ray.direction.y + d.z * ray.direction.z;
        EXPECT_GT(along, 0.0f);
        EXPECT_NEAR((ray.GetPoint(along) - p).Magnitude(), 0.0f, 1e-3f);
    }
}

// Test names may not contain spaces, so "perspective tilted" becomes "perspective_tilted".
INSTANTIATE_TEST_SUITE_P(Cameras, PickingTest, ::testing::ValuesIn(kCameras), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (c == ' ') c = '_';
    return n;
});

TEST(CameraTest, ScreenOriginIsTopLeftAndWorldUpIsUp) {
    Scene scene;
    SceneObject& o = scene.CreateObject("camera");
    o.SetLocalPosition({0, 0, -10});
    auto* camera = o.AddComponent<Camera>();  // orthographic, 5 units up from the centre
    const Vec2 screen{1000, 1000};
    EXPECT_EQ(camera->WorldToScreenPoint({0, 0, 0}, screen), (Vec2{500, 500}));
    // Five units fill half of the 1000 pixels, so one unit is 100 pixels. 2.5 to the right is 500
    // + 250 = 750, and 2.5 up is 500 - 250 = 250, because screen y grows downwards.
    const Vec2 upRight = camera->WorldToScreenPoint({2.5f, 2.5f, 0}, screen);
    EXPECT_NEAR(upRight.x, 750.0f, 1e-3f);
    EXPECT_NEAR(upRight.y, 250.0f, 1e-3f);
    EXPECT_EQ(Camera::main, camera);
}

TEST(CameraTest, AnotherEnabledCameraBecomesMainWhenTheMainOneGoes) {
    Scene scene;
    auto* first = scene.CreateObject("a").AddComponent<Camera>();
    auto* second = scene.CreateObject("b").AddComponent<Camera>();
    EXPECT_EQ(Camera::main, first);
    // The first camera goes through its object and the second through its component; both ways
    // must make it give up its place as main.
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main, second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main, nullptr);
}

}  // namespace
