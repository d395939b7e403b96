/*
 * Sets up a stage for trying out where the members of a battle stand. PreStart installs the camera
 * control, makes one marker per member, then waits for the placement data and writes it onto the
 * markers before setting m_initialized. From then on each marker's PvPTextCharacterSphere copies
 * its position and rotation to the member's model every frame. Data flows one way, from marker to
 * model, so a model is moved through its marker.
 */
#include "app/core/app.h"
#include "app/scene/scene_base_behaviour.h"
#include "battle/staging/pvp_model_mgr.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "models/camera/camera_mgr.h"
#include "models/camera/pvp_camera_control.h"
#include "models/chara_model.h"
#include "shared/singleton/ozm_component.h"

using battle::PvPModelMgr;
using Member = BATTLE5_MEMBER_TYPE;

// For placing the commanders of a battle between players: a marker for each member, stood where
// the placement "default" puts it, and the member's model, when there is one, kept on its marker.
// Moving a marker in the scene moves the model; the camera looks at the object "CameraTarget".
class PvPTest : public TSceneBaseBehaviourSingleton<PvPTest> {
 public:
  static constexpr float SPHERE_SCALE = 0.3f;
  static constexpr std::string_view kPlacement = "default";

  bool mp_initialized() const { return m_initialized; }
  Ref<SceneObject> marker(Member member) const {
    // A negative value turns into a huge unsigned index, so it fails the bounds check and gives
    // null like any other member without a marker.
    const auto index = static_cast<size_t>(toInt(member));
    return index < m_chara_sphere.size() ? m_chara_sphere[index] : nullptr;
  }
  Ref<SceneObject> mp_camera_target() const { return m_camera_target; }

 private:
  Routine PreStart() override;
  void OnUpdate() override;
  Ref<SceneObject> makeSphere(std::string_view name, Ref<SceneObject> parent);

  // Indexed by the member's numeric value. A slot outside USER1 to ENEMY4 stays null, so loops
  // over the array must check.
  std::array<Ref<SceneObject>, PvPModelMgr::kMembers> m_chara_sphere{};
  Ref<SceneObject> m_camera_target;
  bool m_initialized = false;
  COMPONENT(PvPTest, SceneBaseBehaviour);
};
REGISTER_COMPONENT(PvPTest);

// Stands the model of its member where its object is.
class PvPTextCharacterSphere : public OZMComponent {
 public:
  Member member_type = Member::NONE;
  bool automatic_tracking = true;

  void onFrame() override {
    const Ref<PvPTest> test = PvPTest::getInstance();
    const Ref<PvPModelMgr> models = PvPModelMgr::getInstance();
    // Until the placement is applied the markers are still where they were created, and copying
    // from them would drag the models there.
    if (!test || !test->mp_initialized() || !automatic_tracking || !models) return;
    // Looked up anew each frame, so a model that arrives late or is replaced is picked up.
    const Ptr<battle::CharaModel> model = models->getPlayerModel(member_type);
    if (!model || !model->model()) return;
    model->model()->set_position(object()->position());
    model->model()->set_rotation(object()->rotation());
  }

 private:
  COMPONENT(PvPTextCharacterSphere, OZMComponent, BIND(member_type, automatic_tracking));
};
REGISTER_COMPONENT(PvPTextCharacterSphere);

Ref<SceneObject> PvPTest::makeSphere(std::string_view name, Ref<SceneObject> parent) {
  const Ref<SceneObject> sphere = SceneObject::create(name, parent);
  sphere->addComponent<MeshFilter>()->mesh = Mesh::sphere();
  sphere->addComponent<MeshRenderer>();
  sphere->set_localScale(Vec3(SPHERE_SCALE));
  return sphere;
}

Routine PvPTest::PreStart() {
  const Ref<CameraMgr> cameras = CameraMgr::Instance();
  cameras->initialize();
  // The control gets a function, not the object, because the target is made further down; until
  // then the function gives null.
  cameras->addCameraControl(std::string(PvPCameraControl::NAME),
                            makePtr<CameraControlPvPText>(bind(this, &PvPTest::mp_camera_target)));
  cameras->setCameraControl(PvPCameraControl::NAME);
  // Relies on the values from USER1 to ENEMY4 being consecutive, as each integer between them is
  // cast to a member.
  for (int32_t type = toInt(Member::USER1); type <= toInt(Member::ENEMY4); ++type) {
    const auto member = static_cast<Member>(type);
    const Ref<SceneObject> marker = SceneObject::create(enumName(member), object());
    makeSphere("Sphere", marker);
    marker->addComponent<PvPTextCharacterSphere>()->member_type = member;
    m_chara_sphere.at(static_cast<size_t>(type)) = marker;
  }
  m_camera_target = makeSphere("CameraTarget", object());
  // Empty means no answer yet; false is an answer too, so a failed load also ends the wait below.
  std::optional<bool> loaded;
  const Ref<PvPModelMgr> models = PvPModelMgr::Instance();
  models->loadPlacementData(std::string(kPlacement),
                            bind(this, [&loaded](bool is_loaded) { loaded = is_loaded; }));
  co_await until([&] { return loaded.has_value(); });
  // After a failed load the markers stay where they were created, and tracking still starts.
  const auto placement = *loaded ? models->getPlacementData(kPlacement) : std::nullopt;
  for (const Ref<SceneObject>& marker : m_chara_sphere) {
    if (marker && placement)
      placement->output(marker->getComponent<PvPTextCharacterSphere>()->member_type, *marker);
  }
  m_initialized = true;
  co_await nextFrame();
}

void PvPTest::OnUpdate() {
  if (const Ref<CameraMgr> cameras = CameraMgr::getInstance())
    cameras->update(Time::delta(), Time::realDelta());
}
