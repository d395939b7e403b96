#pragma once

#include "engine/anim/animation.h"
#include "shared/singleton/singleton.h"
#include "ui/gauges/number_tip_sprite.h"

namespace ui::battle {

// The turns left in a battle with a turn limit, or a dash once the limit has passed.
class LimitTurnDisplay : public TComponentSingleton<LimitTurnDisplay> {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "Battle_Turn_In_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Battle_Turn_Out_00";

  // A turn below 0 shows the dash.
  void setTurn(int32_t turn);
  void inout(bool is_in);

 private:
  Ref<common::NumberTipSpriteLong> m_turn;
  Ref<SceneObject> m_line_obj;
  Ref<Animation> m_anim;
  COMPONENT(LimitTurnDisplay, TComponentSingleton<LimitTurnDisplay>,
            BIND(m_turn, m_line_obj, m_anim));
};

}  // namespace ui::battle
