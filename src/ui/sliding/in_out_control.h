#pragma once

#include "ui/sliding/ui_in_out.h"

namespace Detail {

// Switches between sets of sliding parts: those of the chosen key slide in, all others vanish.
template <class TKey>
class InOutControl {
 public:
  using Parts = std::vector<Ref<UI_InOut>>;

  // Once for each key. A part may belong to several.
  void SetControlTarget(TKey key, const Parts& objs) {
    if (!controlTargets.emplace(key, objs).second) fail("InOutControl: a key is registered twice");
    for (const Ref<UI_InOut>& part : objs) {
      if (std::ranges::count(inouts, part) == 0) inouts.push_back(part);
    }
  }

  void Change(TKey key) {
    curKey = key;
    if (const auto shown = controlTargets.find(key); shown != controlTargets.end()) {
      for (const Ref<UI_InOut>& part : inouts) {
        if (part) send(*part, std::ranges::count(shown->second, part) != 0);
      }
    }
    setChangeCallback(key);
  }

  TKey CurKey() const { return curKey; }

 private:
  static void send(UI_InOut& part, bool is_in) {
    const auto target = is_in ? UI_InOut::ANIMATION::In : UI_InOut::ANIMATION::Out;
    if (part.mp_animation_stat() == target) return;
    part.ChangeInOut(target);
    if (!is_in) part.object()->setActive(false);
  }

  Parts inouts;
  std::map<TKey, Parts> controlTargets;
  TKey curKey{};

 public:
  // After every `Change`, also to a key that has no parts.
  Callback<void(TKey)> setChangeCallback;
};

}  // namespace Detail
