#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "net/api/quest/pvp.h"
#include "net/api/records/envelope.h"
#include "raid/partner_select/team_sl_pl.h"

// What the arena's start scenes share: the card box asked for at the start, the deck select beside
// them, the way home or to the title, which ends the arena's manager, and the checks of the show
// and start replies.
class PvPSt : public SceneBaseBehaviour {
 public:
  // False for a good reply; else the reaction is shown and true returned. No envelope (a request
  // that was not sent) is an error that leads to the title.
  bool checkProtoShowError(const proto::CommonReceiveData* cmndata);
  bool checkProtoStartError(const proto::CommonReceiveData* cmndata);
  void goToHome();
  void goToTitle();
  // An error window's close that leads home.
  void closeErrDialog(Ref<SceneObject> window);

 protected:
  void openMissingReplyError();
  void onCreate() override;
  void onDestroyed() override;
  void registAddScenes() override;
  Routine PostStart() override;
  virtual void onCardShow(bool is_success) = 0;
  // Once the card box has arrived, it is no longer listened to.
  void forgetCardShow();
  virtual void goToTopPage() {}
  virtual void openDeck();
  void closeDeck();
  void release();
  // The global menu's status panel slides in or out.
  static void slideStatus(bool is_in);

  COMPONENT(PvPSt, SceneBaseBehaviour);
};

// An arena start scene's root, reached by its type while its scene is loaded.
template <class T>
using TPvPStSingleton = TPlacedSingleton<T, PvPSt>;

// The arena's start: the main deck, then the partner decks of the other commander types, then a
// rank or free battle against another player's decks, watched or skipped.
class PvPStNPC : public TPvPStSingleton<PvPStNPC> {
 public:
  enum class PAGE { DeckSl, SlPl };

  PAGE page() const { return m_page; }
  // A request or a step of the connection is on its way; the back key waits.
  bool isBusy() const { return m_is_busy; }
  void OpenDeckMyDeckView(DRAVEL_TYPE dravel_type, int32_t deck_idx);
  // From the schedule display of partner select, when it reports a change.
  void startScheduleRoutine(PVP_BATTLE_TYPE type, bool is_go_home);
  void startScheduleUpdateRoutine();

  void onCreate() override;
  void onDestroyed() override;
  void notifyBack() override;
  void notifyUpdatePage() override { goToTopPage(); }

  // Online matching: from the matching settings' button, with the chosen partners.
  void notifyMatchingClick(const TeamSlPl::Party& partners);
  // From the online room session.
  void onRoomDelete();
  void goToBattle();
  void onRoomCountdownFailed(int32_t res_code, const std::string& res_str);

 protected:
  void registAddScenes() override;
  void onCardShow(bool is_success) override;
  void goToTopPage() override;

 private:
  void showSend();
  void onShowReply(const proto::CommonReceiveData* cmndata);
  void showRefusal();
  void reselectDecks();
  void onDeckOK();
  void onDeckBack();
  void OnPartnerRentalDeckOK();
  void onPartnerOK(const TeamSlPl::Party& partners, TeamSlPl::NEXT next_type);
  void onPartnerBack();
  void openPartnerSelect(bool is_forcus_space);
  void startPvP(const TeamSlPl::Party& partners, TeamSlPl::NEXT next_type, bool is_skip);
  void startSend(PVP_BATTLE_TYPE type, const TeamSlPl::Party& partners, bool is_skip);
  void onStartReply(const proto::CommonReceiveData* cmndata, bool is_skip);
  Routine scheduleCheck(PVP_BATTLE_TYPE type, bool is_go_home);
  Routine scheduleUpdate();
  void entrySend(PVP_BATTLE_TYPE type, const TeamSlPl::Party& partners);
  void entrySendRetry();
  void onPvPEntryReceive(const proto::CommonReceiveData* cmndata);
  void onConnect(bool is_connected);
  void onClose();
  void onEntry(int32_t res_code, const std::string& res_str);
  // The player leaves the matching window before the room has filled.
  void onLeaveMatching();
  void closeRoomThenHome();

  bool m_is_busy = false;
  PAGE m_page = PAGE::DeckSl;
  bool m_go_home = false;
  bool m_room_delete = false;
  bool m_schedule_out = false;
  RoutineHandle m_schedule_routine;
  RoutineHandle m_schedule_upd_routine;
  // The room has filled and the scene leads into its battle, which keeps the link.
  bool m_is_to_battle = false;
  COMPONENT(PvPStNPC, PvPSt);
};
