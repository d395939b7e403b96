#pragma once

#include "ui/toggles/toggle.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::battle {

class DravelMemberPanel;

// Whether the chat stamps of another player in an online battle are heard. The choice shows on
// the player's panel and is kept for their commander type while the battle room lasts.
class MuteSwitchWindow : public cmn::CmnWindowBase {
 public:
  void set_owner(Ref<DravelMemberPanel> owner) { m_owner = std::move(owner); }

  void setMuteState(bool is_stamp_sound);
  // Opens with the toggle at the present choice.
  void OpenWindow();
  void onClickOn();
  void onClickOff();
  void onClickClose();

 protected:
  bool DoInitialize() override;
  // It holds nothing of its own to let go: the choice stays with the room.
  void DoDestroy() override {}
  void DoClose() override;

 private:
  void showChoice();

  static constexpr int32_t kToggleOn = 0;
  static constexpr int32_t kToggleOff = 1;

  Ref<common::ToggleGroup> m_MuteButtonGroup;
  Ref<DravelMemberPanel> m_owner;

 public:
  // The member's stamp sounds are heard.
  bool isStampSound = true;

  COMPONENT(MuteSwitchWindow, cmn::CmnWindowBase, BIND(m_MuteButtonGroup),
            HANDLERS(onClickOn, onClickOff, onClickClose));
};

}  // namespace ui::battle
