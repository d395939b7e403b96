#pragma once

#include "shared/singleton/ozm_component.h"

// Slides its object in and out with the first clips whose names contain "In" and "Out".
class UI_InOut : public OZMComponent {
 public:
  NAMED_ENUM(ANIMATION, int32_t, In, Out, None);

  void onCreate() override;
  void onFrame() override;
  // `callback` runs once: when the clip has ended, or at once when another change comes first, or
  // when the part is hidden and so cannot be seen to slide.
  virtual bool ChangeInOut(ANIMATION anim, Action callback = {});
  // False, changing nothing, when there is no such clip.
  virtual bool ChangeAnimation(ANIMATION anim);
  float GetAnimTime(ANIMATION anim) const;
  bool IsPlaying() const;
  // The last one that was started.
  ANIMATION mp_animation_stat() const { return m_animation_stat; }

  // Whether In activates the object, and the end of Out deactivates it.
  void SetAutoVisible(bool b) { m_auto_visible = b; }
  void ShowObject();
  void HideObject();

 protected:
  // Empty when there is none.
  std::string clipName(ANIMATION anim) const;
  void endAtOnce();

  // The clips of In and Out, found when it is created, or first used while it has never been
  // active.
  mutable std::optional<std::array<std::string, 2>> m_animation_list;
  Action m_update_action;
  Action m_end_callback;
  bool m_auto_visible = true;
  ANIMATION m_animation_stat = ANIMATION::None;
  COMPONENT(UI_InOut, OZMComponent, BIND(m_auto_visible));
};

// The base of the parts of a screen that slide in and out.
class UI_InOutObject : public OZMComponent {
 public:
  void onCreate() override { inout(); }
  // Without a slide.
  virtual void Show() { object()->setActive(true); }
  virtual void Hide();
  // The callback runs when the slide has ended.
  virtual void Open(Action callback = {});
  virtual void Close(Action callback = {});

  // Changes as soon as it is asked to open, close or hide.
  bool is_open = false;
  bool is_show() const { return object()->activeSelf(); }
  bool is_playing() const { return inout()->IsPlaying(); }
  float GetAnimTime(UI_InOut::ANIMATION anim) const { return inout()->GetAnimTime(anim); }
  void SetAutoVisible(bool b) { inout()->SetAutoVisible(b); }

 protected:
  // Added when there is none; so a part works before it has ever been active.
  Ref<UI_InOut> inout() const;

  mutable Ref<UI_InOut> m_inout;
  COMPONENT(UI_InOutObject, OZMComponent);
};

// A sliding part that is a button.
class UI_InOutBtn : public UI_InOutObject {
 public:
  Event<> click_callback;

  void onClick() { click_callback(); }

  COMPONENT(UI_InOutBtn, UI_InOutObject, HANDLERS(onClick));
};
