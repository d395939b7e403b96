#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/sprite.h"
#include "shared/masterdata/game_enums.h"
#include "ui/sliding/ui_in_out.h"

class Avatar;
class AvatarSelectDravel;
class ModelControlBase;

// The touch area over the model: a drag turns it, a tap plays the next show motion.
class AvatarModelWindow : public UI_InOutObject {
 public:
  void initialize(Ref<Avatar> avatar) { m_scene_base = avatar; }
  void setVisibleLoad(bool visible) { m_link_load->setActive(visible); }
  void Close(Action callback = {}) override;

  void onCreate() override;
  void onDestroyed() override;
  void onFrame() override;
  void onPress();
  void onClick();

 private:
  Ref<SceneObject> m_link_load;
  Ref<SceneObject> m_load_obj;
  Ref<Avatar> m_scene_base;
  bool m_press = false;
  Vec3 m_last_touch_pos{};
  int32_t m_motion_idx = 0;
  COMPONENT(AvatarModelWindow, UI_InOutObject, BIND(m_link_load), HANDLERS(onPress, onClick));
};

class AvatarSelectDravelBtn : public OZMComponent {
 public:
  void initialize(Ref<AvatarSelectDravel> master) { m_master = master; }
  void select(bool is_select);
  void onClick();
  DRAVEL_TYPE mp_dravel_type() const { return m_dravel_type; }

 private:
  Ref<Sprite> m_btn_sprite;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  Ref<AvatarSelectDravel> m_master;
  COMPONENT(AvatarSelectDravelBtn, OZMComponent, BIND(m_btn_sprite, m_dravel_type),
            HANDLERS(onClick));
};

// The commander types to dress, one button each.
class AvatarSelectDravel : public UI_InOutObject {
 public:
  void initialize(Ref<Avatar> avatar) { m_scene_base = avatar; }
  void setDravel(DRAVEL_TYPE dravel_type);
  void notifyClickBtn(Ref<AvatarSelectDravelBtn> btn);
  DRAVEL_TYPE mp_select_dravel_type() const {
    return m_select_btn ? m_select_btn->mp_dravel_type() : DRAVEL_TYPE::NULL_;
  }

  void onCreate() override;

 private:
  std::vector<Ref<AvatarSelectDravelBtn>> m_btns;
  Ref<AvatarSelectDravelBtn> m_select_btn;
  Ref<Avatar> m_scene_base;
  COMPONENT(AvatarSelectDravel, UI_InOutObject, BIND(m_btns));
};

// The four commanders side by side in their base looks, for a developer to look at.
class AvatarView : public SceneBaseBehaviour {
 public:
  void CreateModel(DRAVEL_TYPE dravel_type, Vec3 position, Quat rotation);

  void onCreate() override;
  void onDestroyed() override;

 private:
  Routine PostStart() override;
  // A view of its own: no menu comes with it.
  void registAddScenes() override {}

  std::array<Vec3, 4> chr_position{Vec3{10, 0, 0}, Vec3{12, 0, 0}, Vec3{14, 0, 0}, Vec3{16, 0, 0}};
  void playWait(Ref<ModelControlBase> control);
  static constexpr std::string_view kWaitClip = "mot_0100_wait";
  static std::array<Quat, 4> facingBack();

  std::array<Quat, 4> chr_rotation = facingBack();
  COMPONENT(AvatarView, SceneBaseBehaviour);
};
