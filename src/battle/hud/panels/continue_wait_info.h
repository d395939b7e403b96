#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "shared/singleton/ozm_component.h"

namespace ui::battle {

// The strip that tells a player who has answered a continue offer that the others still decide.
// The continue window of a room battle slides it in and out; the battle screen holds it hidden, so
// that every other battle never shows it.
class ContinueWaitInfo : public OZMComponent {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "TeamRm_InfoBelt_In_00";
  static constexpr std::string_view OUT_ANIM_NAME = "TeamRm_InfoBelt_Out_00";

  // Hidden, slid out, with its text.
  bool initialize();
  // A slide to where it already is, or is going, does nothing.
  void inout(bool is_in);
  bool isIn() const { return m_is_in; }

 private:
  Ref<Label> m_info_lbl;
  bool m_is_in = false;
  COMPONENT(ContinueWaitInfo, OZMComponent, BIND(m_info_lbl));
};

}  // namespace ui::battle
