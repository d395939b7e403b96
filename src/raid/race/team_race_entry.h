#pragma once

#include "app/session/session_types.h"
#include "arena/pvp_st.h"
#include "net/api/records/envelope.h"
#include "raid/rooms/room_password_window.h"
#include "ui/windows/lazy_window.h"

// The room password of a team race: a switch and four digits, remembered on the device with the
// arena room's password. Matching saves what passes the check and starts the entry.
class TeamRaceBattleSetup : public RoomPasswordWindow {
 public:
  static RoomPasswordRule passwordRule();

  struct RoomData {
    // Only four digits are a password; anything else stored is kept there, and is none here.
    static RoomPasswordData Load() { return RoomPasswordWindow::Load(passwordRule()); }
    static void Save(const RoomPasswordData& data) {
      RoomPasswordWindow::Save(data, passwordRule());
    }
  };

  TeamRaceBattleSetup() : RoomPasswordWindow(passwordRule()) {}

 protected:
  void notifyMatchingClick() override;

  COMPONENT(TeamRaceBattleSetup, RoomPasswordWindow);
};

// The team race's entry: the race being held, then a deck and the room password, then the race's
// room server and the matching room. Every failure on that way ends at home. It stands on the
// arena's start scene for the deck page, the checks of replies and the way home.
class TeamRaceEntry : public TPvPStSingleton<TeamRaceEntry> {
 public:
  NAMED_ENUM(PAGE, int32_t, BossConfirm, DeckSl);

  PAGE page() const { return m_page; }
  void notifyBack() override;
  // The password window's matching button.
  void notifyMatchingClick();
  // The race opened or closed: the schedule is asked for again each second until it settles.
  void startScheduleUpdateRoutine();

 protected:
  void registAddScenes() override;
  void onCreate() override;
  void onDestroyed() override;
  Routine PostStart() override;
  // The deck page waits for the card box itself; its arrival asks nothing more.
  void onCardShow(bool is_success) override;
  void openDeck() override;

 private:
  bool onTeamRaceShowReceive(const proto::CommonReceiveData& cmn_data);
  Routine open();
  Routine scheduleUpdate();
  Routine matching();
  void openBossConfirm();
  void closeBossConfirm();
  void onBossConfirmOK();
  void onBossConfirmBack();
  void onDeckOK();
  void onDeckBack();
  // Shows the text, then goes home.
  void failHome(std::string message);

  PAGE m_page = PAGE::BossConfirm;
  bool m_is_show_proto = false;
  bool m_is_matching = false;
  RoutineHandle m_schedule_upd_routine;
  LazyWindow<TeamRaceBattleSetup> m_btl_setup{"Race_Password"};
  COMPONENT(TeamRaceEntry, PvPSt);
};
