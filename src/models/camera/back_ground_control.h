#pragma once

#include "engine/core/fields.h"
#include "models/camera/back_ground_sources.h"
#include "shared/singleton/ozm_component.h"

namespace engine {
class UIRoot;
}

class BackGroundControlBase;

// Lets the player drag the home background a little, and has it glide back while the menu is open.
class BackGroundControlManage : public OZMComponent {
 public:
  // `None` until it is made.
  enum class UPDATE_TYPE { MenuOpen, MenuClose, MenuOpening, None };

  // How far the background has been pulled one way.
  struct RatioInfo {
    void Clamp() { ratio = clampTo(ratio, min, max); }

    float min = -1;
    float max = 1;
    // Of a drag: x counts for the vertical ratio, y for the horizontal one.
    Vec2 input_ratio{1, 1};
    float ratio = 0;
    FIELDS(min, max, input_ratio, ratio);
  };

  void Entry(Ref<BackGroundControlBase> ctrl_base);
  void Release(Ref<BackGroundControlBase> ctrl_base);
  void ChangeUpdate(UPDATE_TYPE type);

  // The step of each state: at rest while the menu is open, dragged, gliding back.
  void UpdateMenuOpen();
  void UpdateMenuClose();
  void UpdateMenuOpening();
  // Nothing before the input manager has been made.
  BackGroundInput* input_mgr() { return BackGroundInput::instance(); }
  // Found in the scene on first use.
  Ref<UIRoot> ui_root();
  // The UI's design height, in UI units; 0 without a UI root.
  int32_t input_height();
  // The global menu, found in the scene on first use; nothing without one.
  BackGroundMenu* get_menu();

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;

 private:
  using UpdateFunction = void (BackGroundControlManage::*)();
  using UpdateFunctions = std::array<UpdateFunction, 3>;

  // By `UPDATE_TYPE`; filled on creation.
  UpdateFunctions& updateFunctions() { return m_updateFunctions; }
  bool isMenuClosed();
  void drag();
  void glideBack();
  void show(float share);

  UPDATE_TYPE update_type = UPDATE_TYPE::None;
  UpdateFunctions m_updateFunctions{};
  Ref<UIRoot> m_ui_root;
  Ref<Component> m_get_menu;
  std::vector<Ref<BackGroundControlBase>> entry_list;
  RatioInfo vartical_ratio;
  RatioInfo horizonal_ratio;
  // What is left of the glide.
  float m_update_time = 0;
  float restore_sec = 0.2f;
  COMPONENT(BackGroundControlManage, OZMComponent,
            BIND(vartical_ratio, horizonal_ratio, restore_sec));
};

// A part of the background that follows the drag.
class BackGroundControlBase : public OZMComponent {
 public:
  virtual void UpdateBackGround(float /*vartical*/, float /*horizonal*/) {}
  // The first manager of the scene, kept once found.
  Ref<BackGroundControlManage> bg_ctrl_mgr();

  void onCreate() override;
  void onDestroyed() override;

 private:
  Ref<BackGroundControlManage> m_bg_ctrl_mgr;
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
  struct RatioInfo {
    void Clamp() { ratio = clampTo(ratio, min, max); }

    float ratio = 0;
    float min = -1;
    float max = 1;
    FIELDS(ratio, min, max);
  };
  struct ObjectInfo {
    Ref<SceneObject> obj;
    Vec3 base_value;
    FIELDS(obj);
  };
  struct RotateControlInfo {
    std::vector<ObjectInfo> obj_list;
    Vec2 rotate_range;
    // Each listed object's present turn becomes its rest.
    void Init();
    FIELDS(obj_list, rotate_range);
  };
  struct MoveControlInfo {
    std::vector<ObjectInfo> obj_list;
    Vec2 move_range;
    // Each listed object's present place becomes its rest.
    void Init();
    FIELDS(obj_list, move_range);
  };

  // Set by the scene; the ratios are driven by whoever holds this.
  std::vector<RotateControlInfo> rotate_control_list;
  std::vector<MoveControlInfo> move_control_list;
  RatioInfo vartical_ratio;
  RatioInfo horizonal_ratio;

  void UpdateBackGround();

  void onFirstFrame() override;
  void onFrame() override { UpdateBackGround(); }
  COMPONENT(BackGroundControl, OZMComponent,
            BIND(rotate_control_list, move_control_list, vartical_ratio, horizonal_ratio));
};
