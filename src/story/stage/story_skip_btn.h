#pragma once

#include "engine/widgets/sprite.h"
#include "shared/singleton/singleton.h"

namespace ui::story {

// Runs through a story at speed, until the player touches anything else.
class StorySkipBtn : public TComponentSingleton<StorySkipBtn> {
 public:
  // Raised, with true, when the player switches skipping on.
  Event<bool> on_skip_state_change;

  static bool isSkipping() { return getInstance() && getInstance()->is_skip(); }
  bool is_skip() const { return m_is_skip; }
  void setSkip(bool is_skip);
  void onClick();

  void onCreate() override;
  void onFrame() override;

 private:
  Ref<Sprite> m_icon;
  bool m_is_skip = false;
  // The touch that is ending was on this button.
  bool m_is_click = false;
  COMPONENT(StorySkipBtn, OZMComponent, BIND(m_icon), HANDLERS(onClick));
};

}  // namespace ui::story
