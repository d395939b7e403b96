/*
 * Turns a finger drag into two clamped ratios and lets the background parts offset their objects
 * from a rest pose by them. The manager steps one state a frame: it rests while the menu is open,
 * drags while it is closed, and glides back when it opens again. Parts enter themselves on
 * creation, and the manager's first frame gathers those that found no manager then.
 * `BackGroundControl` takes no part in this: it applies its own ratios to its own lists every
 * frame.
 */
#include "models/camera/back_ground_control.h"

#include "engine/widgets/ui_root.h"

REGISTER_COMPONENT(BackGroundControlManage);
REGISTER_COMPONENT(BackGroundMoveControl);
REGISTER_COMPONENT(BackGroundRotateControl);
REGISTER_COMPONENT(BackGroundControl);

namespace {

// The horizontal ratio moves along x and the vertical one along y: a range of (2, 1) with vartical
// 0.5 and horizonal -1 gives (-2, 0.5, 0).
Vec3 shiftOf(Vec2 range, float vartical, float horizonal) {
  return {range * Vec2(horizonal, vartical), 0};
}

// The ratios swap places against `shiftOf`, since a vertical drag turns about the x axis: a range
// of (10, 20) with vartical 0.5 and horizonal -1 gives (5, -20, 0).
Vec3 turnOf(Vec2 range, float vartical, float horizonal) {
  return {range * Vec2(vartical, horizonal), 0};
}

// Calls `visit(info, item)` for each listed object that still exists.
template <class Infos, class Visit>
void forEachListed(Infos& infos, Visit visit) {
  for (auto& info : infos) {
    for (BackGroundControl::ObjectInfo& item : info.obj_list) {
      if (item.obj) visit(info, item);
    }
  }
}

}  // namespace

void BackGroundControlManage::Entry(Ref<BackGroundControlBase> ctrl_base) {
  // A part can come twice, from its own creation and from the search on the first frame, but is
  // listed once.
  if (ctrl_base && std::ranges::count(entry_list, ctrl_base) == 0) entry_list.push_back(ctrl_base);
}

void BackGroundControlManage::Release(Ref<BackGroundControlBase> ctrl_base) {
  std::erase(entry_list, ctrl_base);
}

void BackGroundControlManage::ChangeUpdate(UPDATE_TYPE type) {
  // Asking for the present state again changes nothing, so a running glide is not restarted.
  if (std::exchange(update_type, type) == type) return;
  if (type == UPDATE_TYPE::MenuOpening) m_update_time = restore_sec;
  if (type == UPDATE_TYPE::MenuOpen) vartical_ratio.ratio = horizonal_ratio.ratio = 0;
}

void BackGroundControlManage::onCreate() {
  entry_list.clear();
  // In the order of `UPDATE_TYPE`, whose value is the index that `onFrame` uses.
  updateFunctions() = {&BackGroundControlManage::UpdateMenuOpen,
                       &BackGroundControlManage::UpdateMenuClose,
                       &BackGroundControlManage::UpdateMenuOpening};
  ChangeUpdate(UPDATE_TYPE::MenuOpen);
}

void BackGroundControlManage::onFirstFrame() {
  for (const auto part : SceneObject::findComponents<BackGroundControlBase>()) Entry(part);
}

void BackGroundControlManage::onFrame() {
  // `None` has the value 3, one past the end of the table.
  if (update_type == UPDATE_TYPE::None) return;
  const UpdateFunction step = updateFunctions().at(toInt(update_type));
  if (step) (this->*step)();
}

void BackGroundControlManage::UpdateMenuOpen() {
  if (isMenuClosed()) ChangeUpdate(UPDATE_TYPE::MenuClose);
}

void BackGroundControlManage::UpdateMenuClose() {
  // The drag comes before the check, so the frame in which the menu starts to open still counts
  // its movement; the glide begins a frame later.
  drag();
  if (!isMenuClosed()) ChangeUpdate(UPDATE_TYPE::MenuOpening);
}

void BackGroundControlManage::UpdateMenuOpening() {
  if (isMenuClosed()) return ChangeUpdate(UPDATE_TYPE::MenuClose);
  glideBack();
}

BackGroundMenu* BackGroundControlManage::get_menu() {
  if (!m_get_menu) {
    for (const Ref<Component> component : SceneObject::findComponents<Component>()) {
      // The menu interface is not a `Component`, so every component is tried by a cast. The
      // component is what is kept, and it is cast again on each call.
      if (dynamic_cast<BackGroundMenu*>(component.get())) {
        m_get_menu = component;
        break;
      }
    }
  }
  return dynamic_cast<BackGroundMenu*>(m_get_menu.get());
}

bool BackGroundControlManage::isMenuClosed() {
  const BackGroundMenu* menu = get_menu();
  // Without a menu this is false, so the manager stays at rest.
  return menu && !menu->is_open();
}

Ref<UIRoot> BackGroundControlManage::ui_root() {
  if (!m_ui_root) m_ui_root = SceneObject::findComponent<UIRoot>();
  return m_ui_root;
}

int32_t BackGroundControlManage::input_height() {
  const Ref<UIRoot> root = ui_root();
  return root ? root->manualHeight() : 0;
}

void BackGroundControlManage::drag() {
  BackGroundInput* input = input_mgr();
  if (!input || !input->isPress()) return;
  const int32_t height = input_height();
  if (height <= 0) return;
  // Both axes are divided by the height, so a drag counts the same in either direction: 64 units
  // at a height of 640 make 0.1.
  const Vec2 move = Vec2(input->getMove(0)) / float(height);
  vartical_ratio.ratio += vartical_ratio.input_ratio.x * move.y;
  horizonal_ratio.ratio += horizonal_ratio.input_ratio.y * move.x;
  // The stored ratio itself is limited, so pulling past the end builds up nothing that would have
  // to be dragged back first.
  vartical_ratio.Clamp();
  horizonal_ratio.Clamp();
  show(1);
}

void BackGroundControlManage::glideBack() {
  m_update_time -= Time::delta();
  if (m_update_time <= 0) {
    m_update_time = 0;
    // This also sets both ratios to zero, so the `show` below puts the parts exactly at rest.
    ChangeUpdate(UPDATE_TYPE::MenuOpen);
  }
  // The ratios stay whole during the glide and only the share shrinks: with 0.15 of 0.2 seconds
  // left it is 0.75, and a ratio of 0.8 shows as 0.6.
  show(restore_sec > 0 ? m_update_time / restore_sec : 0);
}

void BackGroundControlManage::show(float share) {
  for (const Ref<BackGroundControlBase> part : entry_list) {
    if (part) part->UpdateBackGround(share * vartical_ratio.ratio, share * horizonal_ratio.ratio);
  }
}

Ref<BackGroundControlManage> BackGroundControlBase::bg_ctrl_mgr() {
  if (!m_bg_ctrl_mgr) m_bg_ctrl_mgr = SceneObject::findComponent<BackGroundControlManage>();
  return m_bg_ctrl_mgr;
}

void BackGroundControlBase::onCreate() {
  if (const Ref<BackGroundControlManage> manager = bg_ctrl_mgr()) manager->Entry(this);
}

void BackGroundControlBase::onDestroyed() {
  if (const Ref<BackGroundControlManage> manager = bg_ctrl_mgr()) manager->Release(this);
  OZMComponent::onDestroyed();
}

void BackGroundMoveControl::onCreate() {
  BackGroundControlBase::onCreate();
  base_position = object()->localPosition();
}

void BackGroundMoveControl::UpdateBackGround(float vartical, float horizonal) {
  // Counted from the rest place and not from the present one, so repeated calls do not add up.
  object()->set_localPosition(base_position + shiftOf(move_range, vartical, horizonal));
}

void BackGroundRotateControl::onCreate() {
  BackGroundControlBase::onCreate();
  base_rotation = object()->eulerAngles();
}

void BackGroundRotateControl::UpdateBackGround(float vartical, float horizonal) {
  object()->set_eulerAngles(base_rotation + turnOf(rotate_range, vartical, horizonal));
}

void BackGroundControl::RotateControlInfo::Init() {
  for (ObjectInfo& item : obj_list) {
    if (item.obj) item.base_value = item.obj->eulerAngles();
  }
}

void BackGroundControl::MoveControlInfo::Init() {
  for (ObjectInfo& item : obj_list) {
    if (item.obj) item.base_value = item.obj->position();
  }
}

void BackGroundControl::onFirstFrame() {
  // The rest poses have to be taken before the first `UpdateBackGround`, which places every object
  // relative to them.
  vartical_ratio.ratio = horizonal_ratio.ratio = 0;
  for (RotateControlInfo& info : rotate_control_list) info.Init();
  for (MoveControlInfo& info : move_control_list) info.Init();
}

void BackGroundControl::UpdateBackGround() {
  // The ratios are public and may have been set to anything since the last frame.
  vartical_ratio.Clamp();
  horizonal_ratio.Clamp();
  forEachListed(rotate_control_list, [this](const RotateControlInfo& info, ObjectInfo& item) {
    item.obj->set_eulerAngles(
        item.base_value + turnOf(info.rotate_range, vartical_ratio.ratio, horizonal_ratio.ratio));
  });
  forEachListed(move_control_list, [this](const MoveControlInfo& info, ObjectInfo& item) {
    item.obj->set_position(item.base_value +
                           shiftOf(info.move_range, vartical_ratio.ratio, horizonal_ratio.ratio));
  });
}
