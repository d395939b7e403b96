#pragma once

#include "shared/singleton/singleton.h"

namespace battle {

// Readies the file loader and the effects, which every manager of the field relies on.
void prepareBattleServices();

// The base of the battle field's managers: one of each kind, reached by its type while it lives.
template <class T>
class BattleManageBase : public TPlacedSingleton<T, Component> {
 public:
  static Ref<T> instance() { return T::getInstance(); }

  void onCreate() override {
    TPlacedSingleton<T, Component>::onCreate();
    prepareBattleServices();
  }
};

}  // namespace battle
