#pragma once

#include "ui/messages/message_window_base.h"

namespace ui::home {

// The navigator's speech balloon. It takes no taps.
class HomeMessageWindow : public common::MessageWindowBase {
 public:
  void onClick() override {}

 protected:
  std::string_view getOpenAnimName() const override { return "Home_Window_In_00"; }
  std::string_view getCloseAnimName() const override { return "Home_Window_Out_00"; }

  COMPONENT(HomeMessageWindow, MessageWindowBase);
};

// The pages with which the navigator welcomes a new player.
class NaviCommentWindow : public common::MessageWindowBase {
 public:
  Event<> OnCloseWindowDelegate;

 protected:
  std::string_view getOpenAnimName() const override { return "Home_Window_In_00"; }
  std::string_view getCloseAnimName() const override { return "Home_Window_Out_00"; }
  void _close_fin() override;

  COMPONENT(NaviCommentWindow, MessageWindowBase);
};

}  // namespace ui::home

// The navigator's remark inside another window, which tells it when it has opened and closed: the
// tag <NaviRemark>.
class HomePopupMessageWindow : public ui::common::MessageWindowBase {
 public:
  void openEnded() { _open_fin(); }
  void closeEnded() { _close_fin(); }

 protected:
  void openAnimation() override {}
  void closeAnimation() override {}

  COMPONENT(HomePopupMessageWindow, MessageWindowBase);
};

// Puts a navigator's window where the screen that includes it wants it.
class NaviWindow : public OZMComponent {
 public:
  void onFirstFrame() override { window->set_localPosition(m_pos); }

 private:
  Ref<SceneObject> window;
  Vec3 m_pos;
  COMPONENT(NaviWindow, OZMComponent, BIND(window, m_pos));
};
