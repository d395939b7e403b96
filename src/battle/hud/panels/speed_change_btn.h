#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/sprite.h"
#include "shared/singleton/singleton.h"

namespace ui::battle {

// Cycles the battle's speed, and shows it by the last two digits of its sprites' names.
class SpeedChangeBtn : public TComponentSingleton<SpeedChangeBtn> {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "Battle_CpBar_In_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Battle_CpBar_Out_00";
  // The server's client behaviour bit that keeps the button as it is.
  static constexpr int64_t kFixedBehaviour = 4;

  void onFirstFrame() override;
  void inout(bool b);
  void onClick();
  // The battle manager's speed has been set.
  void onChangeSpeedMode();
  void SetBuddy(bool is_buddy);
  bool is_in() const { return m_UIIn; }

 private:
  static bool isFixed();
  void showSpeedMode(int32_t mode);
  // The slide clips run on the button's own object.
  Ref<Animation> anim() const { return getComponent<Animation>(); }

  Ref<Sprite> m_button_sprite;
  Ref<Sprite> m_button_buddy_sprite;
  std::string m_sprite_name;
  std::string m_sprite_name_buddy;
  bool m_UIIn = false;
  COMPONENT(SpeedChangeBtn, TComponentSingleton<SpeedChangeBtn>,
            BIND(m_button_sprite, m_button_buddy_sprite), HANDLERS(onClick));
};

}  // namespace ui::battle
