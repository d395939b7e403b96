/*
 * Drives the touch area over an avatar's model, the commander selector beside it and a plain scene
 * that lines up four commanders. A press records a touch position and the following frames turn
 * the model by how far the touch moved, while a click plays the next show motion and then falls
 * back to the wait. A click on a commander button goes to its master, which moves the highlight
 * and tells the scene. The line-up scene loads its tables, requests one model per position and
 * finishes each model in its own callback, so the models may arrive in any order.
 */
#include "avatar/avatar_model_window.h"

#include "app/input/input_mgr.h"
#include "assets/file_loader.h"
#include "avatar/avatar.h"
#include "models/chr_loader.h"
#include "models/motion/model_control_base.h"
#include "shared/masterdata/avatar_tables.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(AvatarModelWindow);
REGISTER_COMPONENT(AvatarSelectDravel);
REGISTER_COMPONENT(AvatarSelectDravelBtn);
REGISTER_COMPONENT(AvatarView);

namespace {

struct ShowMotion {
  const char* clip;
  const char* event;
};
constexpr ShowMotion kShowMotions[] = {{"mot_1000_pvp_Attack00", "event_1000_pvp_Attack00"},
                                       {"mot_1000_pvp_buff00", "event_1000_pvp_buff00"},
                                       {"mot_1000_pvp_Win00", "event_1000_pvp_Win00"}};

}  // namespace

void AvatarModelWindow::onCreate() {
  UI_InOutObject::onCreate();
  UIMgr::create2DAsync("Loading_Load02", m_link_load,
                       bind(this,
                            [this](Ref<SceneObject> made) {
                              // Kept so that onDestroyed can destroy it. The link is switched off
                              // only here, and the loading object then stays hidden until
                              // setVisibleLoad(true).
                              m_load_obj = made;
                              m_link_load->setActive(false);
                            }),
                       this);
}

void AvatarModelWindow::onDestroyed() {
  if (m_load_obj) destroy(m_load_obj);
  UI_InOutObject::onDestroyed();
}

void AvatarModelWindow::Close(Action callback) {
  m_press = false;
  UI_InOutObject::Close(std::move(callback));
}

void AvatarModelWindow::onPress() {
  // A second press during a drag is ignored, so the stored position isn't overwritten while
  // onFrame is measuring from it.
  if (!is_open || m_press || !InputMgr::getInstance()) return;
  m_press = true;
  m_last_touch_pos = inputMgr().getLastPos(0);
}

void AvatarModelWindow::onFrame() {
  UI_InOutObject::onFrame();
  if (!is_open || !m_press) return;
  // No release event is handled; the drag ends on the first frame without input.
  if (inputMgr().isNotInput()) {
    m_press = false;
    return;
  }
  const Vec3 now = inputMgr().getLastPos(0);
  const float angle = now.x - m_last_touch_pos.x;
  // Stored before the model is checked, so movement made while no model is there is dropped and
  // doesn't turn the next model in one jump.
  m_last_touch_pos = now;
  const Ptr<battle::CharaModel> model = m_scene_base ? m_scene_base->mp_model() : nullptr;
  if (angle == 0 || !model || !model->model()) return;
  const Ref<SceneObject> root = model->model();
  // One unit of horizontal movement is one degree about the model's own vertical axis: from x =
  // 100 to x = 110 the root turns by 10. The turn is added to the current rotation, so successive
  // frames accumulate.
  root->set_localRotation(root->localRotation() * fromEuler({0, angle, 0}));
}

void AvatarModelWindow::onClick() {
  const ShowMotion& motion = kShowMotions[m_motion_idx];
  // The index runs 0, 1, 2, 0. It moves on after the reference to the current motion is taken, so
  // this tap still plays the old index.
  m_motion_idx = (m_motion_idx + 1) % std::ssize(kShowMotions);
  // A tap without a model to play on still moves the cycle on.
  const Ptr<battle::CharaModel> model = m_scene_base ? m_scene_base->mp_model() : nullptr;
  if (!model || !model->control()) return;
  // Captured by both callbacks and tested again in each, because the model can be replaced or
  // destroyed before they run.
  const Ref<ModelControlBase> control = model->control();
  control->playAnimation(motion.clip, {},
                         bind(this,
                              [control, event = std::string(motion.event)](bool started) {
                                if (!control) return;
                                if (started) {
                                  // The event animation goes with the body clip, so it is changed
                                  // only when the clip really started; otherwise the model returns
                                  // to its wait.
                                  control->ChangeEventAnimation(event, false);
                                } else {
                                  control->playWaitAnimation(true, false);
                                }
                              }),
                         bind(this,
                              [control] {
                                if (control) control->playWaitAnimation(true, false);
                              }),
                         0, true, ModelControlBase::ANIMATION_TYPE::none);
}

void AvatarSelectDravelBtn::select(bool is_select) {
  avatar::setSpriteState(m_btn_sprite, is_select ? 1 : 0);
}

void AvatarSelectDravelBtn::onClick() {
  if (m_master) m_master->notifyClickBtn(this);
}

void AvatarSelectDravel::onCreate() {
  UI_InOutObject::onCreate();
  for (const Ref<AvatarSelectDravelBtn>& btn : m_btns) btn->initialize(this);
}

// Goes through notifyClickBtn, so a selection made by code highlights the button and informs the
// scene just as a tap does. A type without a button leaves the selection as it was.
void AvatarSelectDravel::setDravel(DRAVEL_TYPE dravel_type) {
  const auto found = std::ranges::find(m_btns, dravel_type, &AvatarSelectDravelBtn::mp_dravel_type);
  if (found != m_btns.end()) notifyClickBtn(*found);
}

void AvatarSelectDravel::notifyClickBtn(Ref<AvatarSelectDravelBtn> btn) {
  // Tapping the selected button again does nothing, so the scene isn't notified twice for one
  // commander.
  if (btn == m_select_btn) return;
  if (m_select_btn) m_select_btn->select(false);
  if (btn) btn->select(true);
  // Must be set before the scene is notified, since mp_select_dravel_type() reads it. A null
  // button clears the selection and reports NULL_.
  m_select_btn = btn;
  if (m_scene_base) m_scene_base->notifySelectDravl(mp_select_dravel_type());
}

std::array<Quat, 4> AvatarView::facingBack() {
  std::array<Quat, 4> rotations;
  rotations.fill(fromEuler({0, 180, 0}));
  return rotations;
}

void AvatarView::onCreate() {
  SceneBaseBehaviour::onCreate();
  fileLoader().initialize();
}

Routine AvatarView::PostStart() {
  AvatarSeriesContainer::Instance()->initialize();
  AvatarPartsContainer::Instance()->initialize();
  // Positions count from 0 and commander types from 1, so positions 0 to 3 receive types 1 to 4.
  // Both containers are initialized before the first request.
  for (size_t i = 0; i < chr_position.size(); ++i)
    CreateModel(static_cast<DRAVEL_TYPE>(i + 1), chr_position[i], chr_rotation[i]);
  co_await nextFrame();
}

void AvatarView::CreateModel(DRAVEL_TYPE dravel_type, Vec3 position, Quat rotation) {
  chr::ChrLoader::Instance()->LoadPlayerModelAsync(
      dravel_type, 0, std::nullopt, true,
      bind(this, [this, dravel_type, position, rotation](Ptr<battle::CharaModel> model) {
        // A failed load leaves its place in the row empty; the other commanders are unaffected.
        if (!model || !model->model()) return;
        const Ref<SceneObject> root = model->model();
        if (const Ref<SceneObject> shadow = chr::Extension::Find(root, "chr_shadow", true))
          shadow->setActive(false);
        root->set_name(std::string(enumName(dravel_type)));
        root->set_position(position);
        root->set_rotation(rotation);
        playWait(model->control());
      }));
}

// The body's clips load when first asked for: the wait is fetched into the body's clip player,
// as a clip of the view's own that a release of the model's spare clips leaves alone; every clip
// there is set to play once, and the player starts the wait.
void AvatarView::playWait(Ref<ModelControlBase> control) {
  const Ref<ModelCmnAnimData> motions =
      control ? control->getComponent<ModelCmnAnimData>() : nullptr;
  // Without a control or its motion data the model simply stays without a wait clip.
  if (!motions) return;
  fileLoader().loadAsync(motions->GetMotionPath(kWaitClip),
                         bind(this, [control](const std::string&, const Ptr<Asset>& asset) {
                           const Ref<Animation> clips =
                               control ? control->modelAnimation()->model_animation() : nullptr;
                           // The model may have gone during the load, so the control is tested
                           // again along with the asset.
                           if (!clips || !asset) return;
                           // Added before the loop below, so that the wait is also among the
                           // states set to play once.
                           clips->addClip(asset.as<AnimationClip>(), kWaitClip);
                           for (const Ref<AnimationState>& state : clips->states())
                             state->wrap = Wrap::Once;
                           // A clip of a motion file, which no template lists.
                           clips->play(clips->state(kWaitClip)->name());
                         }));
}

void AvatarView::onDestroyed() {
  // The models are released while their loader still exists; deleting the loader comes second.
  if (const auto loader = chr::ChrLoader::getInstance()) {
    loader->ReleaseAllChrModels();
    chr::ChrLoader::delete_();
  }
  if (AvatarPartsContainer::getInstance()) AvatarPartsContainer::delete_();
  if (AvatarSeriesContainer::getInstance()) AvatarSeriesContainer::delete_();
  // The file loader stays: the view is entered from the developer menu of a running game, whose
  // next scenes load through it and its catalog.
  SceneBaseBehaviour::onDestroyed();
}
