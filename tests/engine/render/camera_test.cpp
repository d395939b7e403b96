/*
 * Checks how a camera maps between world and screen, which spheres it sees, and in what order
 * cameras are listed. The fixed 800 by 400 screen set by the fixture underlies the expected pixel
 * values.
 */
#include "engine/render/camera.h"

#include "engine/render/screen.h"
#include "support/world_test.h"

namespace {

MATCHER_P(IsNear, expected, "") { return glm::distance(arg, expected) < 0.01f; }

class CameraTest : public WorldTest {
 protected:
  CameraTest() { Screen::setSize(800, 400); }
  static Ref<Camera> addCamera() { return SceneObject::create("Camera")->addComponent<Camera>(); }
};

TEST_F(CameraTest, OrthographicPointsFollowTheViewportAndIgnoreScale) {
  const Ref<Camera> camera = addCamera();
  camera->orthographic = true;
  camera->orthographicSize = 1;
  camera->viewport = {0.5f, 0, 0.5f, 1};
  camera->object()->set_localScale(Vec3(0.01f));
  camera->object()->set_position({10, 0, -2});

  // The viewport covers x 400..800 and is square, so one unit right of the camera is the edge,
  // 800. Height 0.5 of -1..1 gives 300, and z is the distance, 2.
  EXPECT_THAT(camera->worldToScreen({11, 0.5f, 0}), IsNear(Vec3(800, 300, 2)));
  EXPECT_THAT(camera->screenToWorld({400, 0, 2}), IsNear(Vec3(9, -1, 0)));
  EXPECT_THAT(camera->screenPointToRay({500, 100}).direction, IsNear(Vec3(0, 0, 1)));
}

TEST_F(CameraTest, PerspectiveRaysPassThroughWhatTheyShow) {
  const Ref<Camera> camera = addCamera();
  camera->fieldOfView = 90;
  camera->object()->set_eulerAngles({0, 90, 0});

  const Vec3 point(4, 2, -4);
  // Turned to face +x, the camera sees the point 4 ahead, 4 right and 2 up. At that depth the view
  // reaches 8 sideways and 4 up, so both land halfway out: 600 and 300.
  EXPECT_THAT(camera->worldToScreen(point), IsNear(Vec3(600, 300, 4)));
  EXPECT_THAT(camera->screenPointToRay({600, 300}).direction, IsNear(normalized(point)));
  // The centre lies 1 / sqrt(2), about 0.71, outside the upper 45 degree plane, between the two
  // radii.
  EXPECT_TRUE(camera->seesSphere({4, 5, 0}, 0.8f));
  EXPECT_FALSE(camera->seesSphere({4, 5, 0}, 0.6f));
  EXPECT_FALSE(camera->seesSphere({-4, 0, 0}, 1));
}

TEST_F(CameraTest, TexturesDrawFirstAndThenByDepth) {
  const Ref<Camera> top = addCamera();
  const Ref<Camera> bottom = addCamera();
  const Ref<Camera> offscreen = addCamera();
  top->depth = 1;
  offscreen->depth = 2;
  offscreen->targetTexture = makePtr<RenderTexture>(8, 8);
  addCamera()->set_enabled(false);
  destroyNow(addCamera()->object());

  EXPECT_THAT(std::vector(Camera::all().begin(), Camera::all().end()),
              testing::ElementsAre(offscreen, bottom, top));
}

}  // namespace
