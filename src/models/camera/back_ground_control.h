#pragma once

#include "engine/core/fields.h"
#include "shared/singleton/ozm_component.h"

class BackGroundControlBase;

// How far a background has been pulled one way.
struct BackGroundRatio {
  void Clamp() { ratio = clampTo(ratio, min, max); }

  float ratio = 0;
  float min = -1;
  float max = 1;
  // Of a drag: x counts for the vertical ratio, y for the horizontal one.
  Vec2 input_ratio{1, 1};
  FIELDS(ratio, min, max, input_ratio);
};

// Lets the player drag the home background a little, and has it glide back while the menu is open.
class BackGroundControlManage : public OZMComponent {
 public:
  // `None` until it is made.
  enum class UPDATE_TYPE { MenuOpen, MenuClose, MenuOpening, None };

  // True while the global menu exists and is closed.
  static inline Callback<bool()> is_menu_closed;

  void Entry(Ref<BackGroundControlBase> ctrl_base);
  void Release(Ref<BackGroundControlBase> ctrl_base);
  void ChangeUpdate(UPDATE_TYPE type);

  // The step of each state: at rest while the menu is open, dragged, gliding back.
  void UpdateMenuOpen();
  void UpdateMenuClose();
  void UpdateMenuOpening();
  // The UI's design height, in UI units; 0 without a UI root.
  static int32_t input_height();

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;

 private:
  void drag();
  void glideBack();
  void show(float share);

  UPDATE_TYPE update_type = UPDATE_TYPE::None;
  std::vector<Ref<BackGroundControlBase>> entry_list;
  BackGroundRatio vartical_ratio;
  BackGroundRatio horizonal_ratio;
  float restore_sec = 0.2f;
  // What is left of the glide.
  float m_update_time = 0;
  COMPONENT(BackGroundControlManage, OZMComponent,
            BIND(vartical_ratio, horizonal_ratio, restore_sec));
};

// A part of the background that follows the drag.
class BackGroundControlBase : public OZMComponent {
 public:
  virtual void UpdateBackGround(float vartical, float horizonal) = 0;

  void onCreate() override;
  void onDestroyed() override;
};

class BackGroundMoveControl : public BackGroundControlBase {
 public:
  void UpdateBackGround(float vartical, float horizonal) override;
  void onCreate() override;

 private:
  Vec3 base_position;
  Vec2 move_range;
  COMPONENT(BackGroundMoveControl, BackGroundControlBase, BIND(move_range));
};

// A vertical drag tilts it, a horizontal one turns it.
class BackGroundRotateControl : public BackGroundControlBase {
 public:
  void UpdateBackGround(float vartical, float horizonal) override;
  void onCreate() override;

 private:
  Vec3 base_rotation;
  Vec2 rotate_range;
  COMPONENT(BackGroundRotateControl, BackGroundControlBase, BIND(rotate_range));
};

// Moves and turns lists of objects by two ratios of its own, whoever changes those.
class BackGroundControl : public OZMComponent {
 public:
  struct ObjectInfo {
    Ref<SceneObject> obj;
    Vec3 base_value;
    FIELDS(obj);
  };
  struct RotateControlInfo {
    std::vector<ObjectInfo> obj_list;
    Vec2 rotate_range;
    FIELDS(obj_list, rotate_range);
  };
  struct MoveControlInfo {
    std::vector<ObjectInfo> obj_list;
    Vec2 move_range;
    FIELDS(obj_list, move_range);
  };

  BackGroundRatio vartical_ratio;
  BackGroundRatio horizonal_ratio;

  void UpdateBackGround();

  void onFirstFrame() override;
  void onFrame() override { UpdateBackGround(); }

 private:
  std::vector<RotateControlInfo> rotate_control_list;
  std::vector<MoveControlInfo> move_control_list;
  COMPONENT(BackGroundControl, OZMComponent,
            BIND(rotate_control_list, move_control_list, vartical_ratio, horizonal_ratio));
};
