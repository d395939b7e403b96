#pragma once

#include "engine/widgets/label.h"
#include "ui/windows/cmn_window_base.h"

// Stands over the partner select while the arena's room server looks for an opponent, and says
// how far it has come. Leaving it before the room is full gives the match up.
class TeamSlPlMatchingWindow : public ui::cmn::CmnWindowBase {
 public:
  // `on_leave` runs when the player leaves the window, not when the match closes it.
  void show(Action on_leave);
  void setMessage(std::string_view text);
  // Closes it without a word to whoever opened it.
  void dismiss();

 protected:
  void DoNotifyBack() override { OnClickLeave(); }

 private:
  void OnClickLeave();

  Ref<Label> m_message;
  Action m_on_leave;
  COMPONENT(TeamSlPlMatchingWindow, CmnWindowBase, BIND(m_message), HANDLERS(OnClickLeave));
};
