/*
 * Checks camera movement through a manager that owns named controls, each holding named camera
 * points. The fixture builds a main camera, makes one control active as "field", and then drives
 * time by hand, so that a move's position can be worked out for a given number of seconds.
 * Controls move the camera the manager holds, which is why a move fails once the manager is
 * released. A control that writes down its calls shows the order in which the manager starts,
 * updates, ends and releases. The shake is tested apart from the manager, through the hooks around
 * a camera's culling and rendering.
 */
#include "models/camera/camera_mgr.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/templates/template.h"
#include "models/camera/camera_shake.h"
#include "shared/log/dbg.h"
#include "support/ui_test.h"

namespace {

using Point = CameraControlBase::Point;

MATCHER_P(IsAbout, expected, "") { return glm::distance(arg, expected) < 1e-3f; }

// Notes what the manager asks of it.
class NotingControl : public CameraControlBase {
 public:
  // The list belongs to the test and must outlive the control, since release writes to it too.
  explicit NotingControl(std::vector<std::string>& notes) : m_notes(notes) {}

  void initialize(std::string name) override {
    CameraControlBase::initialize(name);
    m_notes.push_back("initialize " + name);
  }
  void release() override {
    CameraControlBase::release();
    // The name is read after the base class has released, so this relies on release leaving the
    // name in place.
    m_notes.push_back("release " + name());
  }
  void update(float elapsed_time, float real_elapsed_time) override {
    CameraControlBase::update(elapsed_time, real_elapsed_time);
    m_notes.push_back(fmt::format("update {} {} {}", name(), elapsed_time, real_elapsed_time));
  }
  void onStart() override { m_notes.push_back("start " + name()); }
  void onEnd() override { m_notes.push_back("end " + name()); }

 private:
  std::vector<std::string>& m_notes;
};

// The aspect and near clip keep the defaults of Point; 80 is also its default field of view.
Ptr<Point> pointAt(std::string name, Vec3 camera, Vec3 target, float fov = 80) {
  const auto point = makePtr<Point>(std::move(name));
  point->camera_position = camera;
  point->target_position = target;
  point->field_of_view = fov;
  return point;
}

class CameraControls : public UiTest {
 protected:
  CameraControls() {
    Template::parse("<MainCamera/>")->instantiate();
    step();
    manager = CameraMgr::Instance();
    manager->initialize();
    // Set after initialize, because eye() goes through the main camera that the manager holds.
    // Moves that set no point beforehand start from here.
    eye()->set_position({0, 2, -5});
    control = makePtr<CameraControlBase>();
    manager->addCameraControl("field", control);
    manager->setCameraControl("field");
  }

  // Valid only while the manager has its main camera, so not after release().
  Ref<SceneObject> eye() const { return manager->mp_main_camera()->mp_camera_trans(); }
  // As the application does each frame.
  void advance(float seconds) { manager->update(seconds, seconds); }

  Ref<CameraMgr> manager;
  Ptr<CameraControlBase> control;
  int32_t calls = 0;
  Action count = [this] { ++calls; };
};

TEST(CameraPointText, FillsTheFieldsItNamesAndLeavesTheDefaults) {
  struct Case {
    const char* text;
    Vec3 camera;
    Vec3 target;
    Vec2 aspect;
    float fov;
    float near;
  };
  // In the third text, the capitals of FOV make it an unknown keyword, and "fov,,50,99" gives 50:
  // the empty field is skipped and 99 is one too many, so 50 replaces the 30 of the first line.
  const Case cases[] = {
      {"cpos,1,2,3", {1, 2, 3}, {0, 0, 0}, {4, 3}, 80, 0.3f},
      {"cpos,1,2,3\r\ntpos,0,1.5,-2\r\naspect,16,9\r\nfov,40\r\nnear,0.5\r\n",
       {1, 2, 3},
       {0, 1.5f, -2},
       {16, 9},
       40,
       0.5f},
      // A later line wins; other keywords, empty lines, empty and extra fields are passed over.
      {"fov,30\n\nFOV,10\nroll,5\nfov,,50,99\ncpos,1,2,3,4",
       {1, 2, 3},
       {0, 0, 0},
       {4, 3},
       50,
       0.3f},
      // A line whose numbers are missing or do not parse changes nothing.
      {"cpos,1,2\ntpos,1,x,3\nnear,0.5m", {0, 0, 0}, {0, 0, 0}, {4, 3}, 80, 0.3f},
  };
  for (const Case& c : cases) {
    // A new point for each case, so that fields the text does not name show their defaults and not
    // the case before.
    Point point("target");
    CameraControlBase::readCameraPoint(c.text, point);
    EXPECT_THAT(point.camera_position, IsAbout(c.camera)) << c.text;
    EXPECT_THAT(point.target_position, IsAbout(c.target)) << c.text;
    EXPECT_EQ(point.aspect, c.aspect) << c.text;
    EXPECT_FLOAT_EQ(point.field_of_view, c.fov) << c.text;
    EXPECT_FLOAT_EQ(point.near_clip, c.near) << c.text;
  }
}

// A second point of a known name moves it, but keeps its shape, field of view and near clip.
TEST_F(CameraControls, AKnownPointOnlyTakesTheNewPositions) {
  EXPECT_FALSE(control->addCameraPoint(nullptr));
  EXPECT_FALSE(control->addCameraPoint(makePtr<Point>("")));
  ASSERT_TRUE(control->addCameraPoint(pointAt("target", {1, 1, 1}, {0, 0, 0}, 40)));
  ASSERT_TRUE(control->addCameraPoint(pointAt("target", {2, 2, 2}, {0, 1, 0}, 60)));
  ASSERT_EQ(control->mp_camera_point().size(), 1u);
  const Ptr<Point> point = control->getCameraPoint("target");
  EXPECT_EQ(point->camera_position, Vec3(2, 2, 2));
  EXPECT_EQ(point->target_position, Vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(point->field_of_view, 40);
  EXPECT_EQ(control->getCameraPoint(0), point);
  // With one point stored, 1 is just past the end; an index out of range gives null on either
  // side.
  EXPECT_FALSE(control->getCameraPoint(1));
  EXPECT_FALSE(control->getCameraPoint(-1));
}

TEST_F(CameraControls, APointWithoutTimeIsTakenAtOnceAndAnUnknownOneStillCallsBack) {
  control->addCameraPoint(pointAt("side", {4, 1, 0}, {0, 1, 0}, 45));
  EXPECT_TRUE(control->moveCameraPoint("side", 0, count));
  // The callback has run inside the call itself, with no frame advanced.
  EXPECT_EQ(calls, 1);
  EXPECT_THAT(eye()->position(), IsAbout(Vec3(4, 1, 0)));
  // From (4, 1, 0) to the target (0, 1, 0) is (-4, 0, 0), which has the direction (-1, 0, 0).
  EXPECT_THAT(eye()->forward(), IsAbout(Vec3(-1, 0, 0)));
  EXPECT_FLOAT_EQ(manager->mp_main_camera()->mp_fov_conv->field_of_view, 45);
  EXPECT_EQ(control->point(), control->getCameraPoint("side"));

  EXPECT_FALSE(control->moveCameraPoint("nowhere", 1, count));
  // One call from the first move and one from the unknown name, which does not wait for its second
  // of time.
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(control->isMoving());
}

// The first move sets out from where the camera stands, looking ten ahead; the time is the
// application's, and a step past the end lands on the end point itself.
TEST_F(CameraControls, AMoveGlidesFromTheCameraAndEndsOnItsPoint) {
  eye()->lookAt({0, 2, 5});
  const Ptr<Point> end = pointAt("end", {0, 2, 5}, {0, 2, 15}, 60);
  ASSERT_TRUE(control->moveCameraPoint(end, 2, count));
  // One of two seconds is the midpoint: z goes from -5 to 5 and stands at 0, and the target goes
  // from ten ahead, z 5, to 15 and stands at 10.
  advance(1);
  EXPECT_THAT(eye()->position(), IsAbout(Vec3(0, 2, 0)));
  EXPECT_FLOAT_EQ(control->point()->field_of_view, 52.5f) << "halfway from 45";
  EXPECT_THAT(control->point()->target_position, IsAbout(Vec3(0, 2, 10)));
  EXPECT_EQ(calls, 0);
  advance(5);
  // Six seconds have passed of a move of two. The control now holds the end point object itself,
  // no longer a point in between.
  EXPECT_EQ(control->point(), end);
  EXPECT_THAT(eye()->position(), IsAbout(Vec3(0, 2, 5)));
  EXPECT_EQ(calls, 1);
  advance(1);
  EXPECT_EQ(calls, 1);
}

// A move that gives way calls back first, and the next sets out from where the first had got to.
TEST_F(CameraControls, AMoveThatGivesWayCallsBackAndTheNextStartsWhereItStopped) {
  control->setCameraPoint(pointAt("start", {0, 0, 0}, {0, 0, 10}));
  int32_t first = 0;
  control->moveCameraPoint(pointAt("a", {10, 0, 0}, {10, 0, 10}), 2, [&] { ++first; });
  // Halfway to "a" the camera is at (5, 0, 0).
  advance(1);
  control->moveCameraPoint(pointAt("b", {5, 0, 4}, {5, 0, 14}), 1, count);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(calls, 0);
  // Half of the second move leads from (5, 0, 0) to (5, 0, 2). Had it set out from "start", x
  // would be 2.5.
  advance(0.5f);
  EXPECT_THAT(eye()->position(), IsAbout(Vec3(5, 0, 2)));
  advance(0.5f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(calls, 1);
}

// Without the manager's main camera nothing moves, and whoever waits still hears.
TEST_F(CameraControls, WithoutTheMainCameraAMoveReportsFailureAndCallsBack) {
  manager->release();
  step();
  CameraControlBase alone;
  EXPECT_FALSE(alone.moveCameraPoint(pointAt("a", {1, 0, 0}, {0, 0, 0}), 1, count));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(alone.createCameraPointNow());
}

TEST_F(CameraControls, ACameraPointThatIsNotThereIsReportedAndAddsNothing) {
  // Empty until the callback runs, which tells a load that is still going from one that reported
  // false.
  std::optional<bool> loaded;
  control->loadCameraPoint("target", "text/Placement/Nowhere/target",
                           [&](bool found) { loaded = found; });
  ASSERT_TRUE(stepUntil([&] { return loaded.has_value(); }));
  EXPECT_FALSE(*loaded);
  EXPECT_TRUE(control->mp_camera_point().empty());
}

TEST_F(CameraControls, TheManagerStepsTheActiveControlAndEndsItBeforeAnother) {
  std::vector<std::string> notes;
  EXPECT_TRUE(manager->addCameraControl("a", makePtr<NotingControl>(notes)));
  EXPECT_TRUE(manager->addCameraControl("b", makePtr<NotingControl>(notes)));
  Dbg::set_enabled(true);
  // A refused control is not initialized either: the notes hold a single "initialize a".
  EXPECT_FALSE(manager->addCameraControl("a", makePtr<NotingControl>(notes)));
  EXPECT_FALSE(manager->addCameraControl("c", nullptr));
  Dbg::set_enabled(false);
  EXPECT_THAT(logLines(), testing::Contains(testing::HasSubstr("既に同じ名前[a]")));
  EXPECT_THAT(logLines(), testing::Contains(testing::HasSubstr("[c]のカメラ制御の中身がNULL")));
  EXPECT_FALSE(manager->setCameraControl("c"));

  ASSERT_TRUE(manager->setCameraControl("a"));
  manager->update(0.5f, 0.25f);
  // Setting the control that is already active ends it and starts it again.
  ASSERT_TRUE(manager->setCameraControl("a"));
  ASSERT_TRUE(manager->setCameraControl("b"));
  // Removing the active control ends it before releasing it and leaves none active, so the update
  // that follows adds no note.
  manager->removeCameraControl("b");
  manager->update(1, 1);
  EXPECT_FALSE(manager->mp_active_camera_control());
  EXPECT_FALSE(manager->getCameraControl("b"));
  // "a" was ended when "b" took over, so here it is released without a second end.
  manager->release();
  EXPECT_FALSE(CameraMgr::getInstance());
  EXPECT_THAT(notes, testing::ElementsAre("initialize a", "initialize b", "start a",
                                          "update a 0.5 0.25", "end a", "start a", "end a",
                                          "start b", "end b", "release b", "release a"));
}

TEST_F(CameraControls, AShakeTiltsOnlyItsOwnCameraAndIsUndoneAfterItsRender) {
  const Ref<SceneObject> shaken = SceneObject::create("shaken");
  const Ref<Camera> own = shaken->addComponent<Camera>();
  const Ref<Camera> other = SceneObject::create("other")->addComponent<Camera>();
  const Ref<CameraShake> shake = shaken->addComponent<CameraShake>();
  const Quat still = shaken->rotation();
  shake->ChangeShake(0.5f, 1);

  World::callCameraHooks(Hook::PreCull, *other);
  EXPECT_EQ(shaken->rotation(), still);
  World::callCameraHooks(Hook::PreCull, *own);
  const Quat tilted = shaken->rotation();
  EXPECT_NE(tilted, still);
  // Another camera's whole pass, between the cull and the render of the shaken one, must neither
  // add to the tilt nor undo it.
  World::callCameraHooks(Hook::PreCull, *other);
  World::callCameraHooks(Hook::PostRender, *other);
  EXPECT_EQ(shaken->rotation(), tilted);
  World::callCameraHooks(Hook::PostRender, *own);
  EXPECT_EQ(shaken->rotation(), still);
}

}  // namespace
