#pragma once

#include "engine/prelude.h"
#include "ui/parts/icons/view_mode.h"
#include "ui/toggles/toggle.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::card_inve {

// Lets the player choose the value that the list icons show: "CardInve_FilterMenu02".
class CardInveCardViewChangeWindow : public cmn::CmnWindowBase {
 public:
  using ViewMode = common::IconViewMode;

  // Not raised when the window is merely closed.
  Event<ViewMode> me_close_callback;

  void SetOpenMode(bool is_buddy);
  using CmnWindowBase::Open;
  void Open(ViewMode view_mode);

  // A mode that is not on offer gives the first toggle, and a toggle past the last `None`.
  static int32_t ConvertToToggleType(ViewMode view_mode);
  static ViewMode ConvertToViewMode(int32_t index);

  void OnSelectViewMode(Ref<common::ToggleBase> toggle, int32_t index);
  void OnSelectViewModeImpl(ViewMode view_mode);
  // Closes without a choice.
  void OnCloseButton() { Close(); }

 protected:
  bool DoInitialize() override;
  void DoClose() override;
  // The back key closes without `DoClose`.
  void OnPreClose() override { StopListening(); }

 private:
  // The toggles choose only while the window is open; a choice that still waits is dropped.
  void StopListening();

  Ref<common::ToggleGroup> m_filter_toggle;
  Ref<SceneObject> m_buddyObject;
  Ref<SceneObject> m_cardObject;
  // The skill value waits for the skill figures of every card: a later choice, or a close, goes
  // before it.
  bool m_is_skill_waiting = false;

  COMPONENT(CardInveCardViewChangeWindow, CmnWindowBase,
            BIND(m_filter_toggle, m_buddyObject, m_cardObject), HANDLERS(OnCloseButton));
};

}  // namespace ui::card_inve
