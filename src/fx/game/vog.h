#pragma once

#include "fx/runtime/zob_fx_binary.h"

namespace vog {

// What an effect template carries: the player of the effect that it names, as in
// <VoG effect="VoG_Cmn_Slide"/>. Each effect of `effectNames` is a component of that name too,
// `vog::VoG_Cmn_Slide`, which plays its own binary when the template names none.
class VoG : public zorbe::zobFXBinary {
 public:
  std::string effect;

  static std::span<const std::string_view> effectNames();

  std::string GetName() const override;

  COMPONENT(VoG, zobFXBinary, BIND(effect));
};

}  // namespace vog
