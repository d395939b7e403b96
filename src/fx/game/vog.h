#pragma once

#include "fx/runtime/zob_fx_binary.h"

namespace vog {

// What an effect template carries: the player of the effect that it names, as in
// <VoG effect="VoG_Cmn_Slide"/>. The names that skin/effects.xml lists are tags for it as well.
class VoG : public zorbe::zobFXBinary {
 public:
  std::string effect;

  std::string GetName() const override;

  COMPONENT(VoG, zobFXBinary, BIND(effect));
};

}  // namespace vog
