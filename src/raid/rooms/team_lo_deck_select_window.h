#pragma once

#include "engine/widgets/label.h"
#include "raid/stage_select/team_sl_st_deck_info_list_item.h"
#include "shared/global/date_time.h"
#include "ui/lists/dynamic_list.h"
#include "ui/windows/cmn_window_base.h"

// After a room has been reserved: the player's decks of the chosen commander, marked where they
// fall short of the room's terms, and the seconds left of the reservation. A deck chosen, or the
// time run out, enters the room; closing gives the reservation up.
class TeamLoDeckSelectWindow : public ui::cmn::CmnWindowBase {
 public:
  using WARNING_TYPE = ui::teamsl::WARNING_TYPE;

  Event<> OnRoomCancelFunc;
  Event<> OnRoomEntryFunc;

  // The countdown's step: the text to show and when to look again; true once the reservation has
  // run out, which is a whole second after its limit on the server's clock.
  static bool GetTimeLeft(DateTime end_dtime, DateTime& next_update_dtime,
                          std::string& time_left_string);
  static ui::teamsl::WarningList CheckDeckInfo(const Ptr<proto::DeckInfo>& deck_info);

  void ChangeDeckIndex(int32_t index);
  void OnCloseButton();
  bool isTimeOut() const { return m_is_time_out; }

 protected:
  // A reservation that has already run out enters at once, and the window stays closed.
  bool IsCanOpen() override;
  void DoOpen() override;
  void DoClose() override;
  void DoNotifyBack() override { OnCloseButton(); }
  void onFrame() override;

 private:
  void SetTimer();
  void OnForceEntry();
  Routine setupDeckList();

  Ref<ui::common::DynamicList> m_deck_list;
  Ref<Label> m_reserve_time_lbl;
  bool m_is_time_out = false;
  int32_t reserveLimitTime = 0;
  DateTime limitDateTime;
  DateTime nextUpdateTime;
  COMPONENT(TeamLoDeckSelectWindow, CmnWindowBase, BIND(m_deck_list, m_reserve_time_lbl),
            HANDLERS(OnCloseButton));
};
