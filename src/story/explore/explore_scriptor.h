#pragma once

#include "script/scriptor.h"

// The script of an explore event: adds the talk window, treasure boxes, pick-ups and the counters.
class ExploreScriptor : public Scriptor {
 protected:
  RES execFunctionCommand(std::string_view cmd) override;

 private:
  RES _talk();
  RES _treasure();
  // Makes a pick-up display and holds it in a variable of type `Variable`.
  template <class Variable>
  RES _get(std::string_view asset_name, std::string_view link_name);
  RES _itemGetNum();
  RES _getItemSet();
};
