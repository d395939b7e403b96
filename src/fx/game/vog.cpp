#include "fx/game/vog.h"

namespace vog {
namespace {

// The effects whose file is not named after them.
constexpr std::pair<std::string_view, std::string_view> kRenamed[] = {
    {"VoG_Exp_EventSymbolCard01", "VoG_Exp_EventSymbolCard00"},
    {"VoG_Exp_EventSymbolCard02", "VoG_Exp_EventSymbolCard01"},
    {"VoG_Exp_EventSymbolCard03", "VoG_Exp_EventSymbolCard02"},
    {"VoG_Exp_EventSymbolCoin", "VoG_Exp_EventSymbolCrystal00"},
};

}  // namespace

REGISTER_COMPONENT(VoG);

std::string VoG::GetName() const {
  for (const auto& [name, file_name] : kRenamed) {
    if (effect == name) return std::string(file_name);
  }
  return effect;
}

}  // namespace vog
