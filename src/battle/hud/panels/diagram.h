#pragma once

#include "engine/anim/animation.h"
#include "shared/singleton/singleton.h"

namespace ui::battle {

// The chart beside the battle of which attribute strikes which the harder. It slides with the rest
// of the battle's interface.
class Diagram : public TComponentSingleton<Diagram> {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "Cmn_Std_In02_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Cmn_Std_Out02_00";

  // A slide that is already under way goes on.
  void inout(bool b);

  COMPONENT(Diagram, TComponentSingleton<Diagram>);
};

}  // namespace ui::battle
