#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "shared/singleton/ozm_component.h"

namespace ui::battle {

// A strip of text that fades in and out over the battle: that another commander can be chosen, or
// that a card's target is to be picked. Touches wait only while it fades in.
class InfoBeltDravelChange : public OZMComponent {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "Cmn_Fade_In_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Cmn_Fade_Out_00";

  void setMsg(std::string_view text);
  void Open();
  void Close();
  bool isOpen() const { return m_is_open; }
  std::string_view InAnimationName() const { return IN_ANIM_NAME; }
  std::string_view OutAnimationName() const { return OUT_ANIM_NAME; }

  void onDestroyed() override;

 private:
  Routine fadeIn();
  Routine fadeOut();
  void dropWall();
  Ref<Animation> animation() const;

  Ref<Label> m_bodyText;
  RoutineHandle m_fade;
  bool m_is_open = false;
  bool m_has_wall = false;
  COMPONENT(InfoBeltDravelChange, OZMComponent, BIND(m_bodyText));
};

}  // namespace ui::battle
