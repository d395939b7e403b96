#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "net/api/core/session.h"
#include "net/api/records/envelope.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/partner_select/team_sl_pl.h"
#include "script/scriptor.h"
#include "ui/dialogs/message_windows.h"
#include "ui/windows/lazy_window.h"

class TeamLoDeckSelectWindow;

// What the flow scenes of team battles share: the deck select beside their own screens, the card
// box asked for on creation, the deck limits after the show request, and the errors of the show
// and start replies.
class TeamStBase : public SceneBaseBehaviour {
 public:
  void GoToHome();
  static void Release();
  // False for a good reply; else the reaction is shown and true returned.
  bool CheckProtoShowError(const proto::CommonReceiveData& cmndata);
  bool CheckProtoStartError(const proto::CommonReceiveData& cmndata);
  // Fills partner select for the selected boss, asking the server for its partners when they are
  // not at hand, and then calls `ready`. `busy` hears whether a request is out.
  static void fillPartnerSelect(Action ready, Callback<void(bool)> busy);
  // Takes the deck that deck select shows, an own deck or a partner's, into the party.
  static void takeViewedPartnerDeck();

 protected:
  void registAddScenes() override;
  void onCreate() override;
  void onDestroyed() override;
  virtual void CardShowSend();
  virtual void Open() {}
  virtual void GoToTopPage() {}
  void DeckLimitShowSend();
  // The answer to the show request that each flow starts with: the deck limits come next, unless
  // it failed.
  TeamBtMgr::RecvCallback onShowReply();
  void OpenDeck();
  void CloseDeck();
  // The stage select page, with the boss that the scene was opened for.
  void OpenStageSelect();
  // False when the boss must first be shown to the player; its information opens instead.
  bool passFirstLook();
  void OnSelectStageBack();
  // The back key over the deck select goes first to the card or sphere information open on it.
  static bool backToInfo();
  // Closes the stage select for the deck select once the boss has been seen, and holds the deck
  // select's tutorial; false while the boss must first be shown.
  bool leaveStageSelect(Ptr<Scriptor>& deck_tutorial);
  // False when the deck breaks the boss's deck limit; its warning opens instead.
  bool passDeckLimit(DRAVEL_TYPE type, int32_t deck_idx);
  void onStartReply(const proto::CommonReceiveData& cmndata);
  void applyDravelLimit();
  // Runs the tutorial of a step while none is held, and keeps it paused at its pause signal.
  void keepScript(Ptr<Scriptor>& held, TUTORIAL_FLAG step);
  static void OnScriptPause(ScriptorBase& script) { script.pause(true); }
  static void resume(const Ptr<Scriptor>& script) {
    if (script) script->pause(false);
  }

  bool m_is_busy = false;
  COMPONENT(TeamStBase, SceneBaseBehaviour);
};

// The root of one flow scene of team battles, the only one of its kind while its scene is loaded.
template <class T>
using TeamSt = TPlacedSingleton<T, TeamStBase>;

// The solo team battle: boss, deck, partners, and the start.
class TeamStOne : public TeamSt<TeamStOne> {
 public:
  enum class PAGE { SlSt, DeckSl, SlPl, DeckView };

  void OpenDeckView(int32_t user_id, int32_t rental_idx);
  void OpenDeckMyDeckView(DRAVEL_TYPE dravel_type, int32_t deck_idx);
  void notifyBack() override;
  void notifyUpdatePage() override { GoToTopPage(); }
  PAGE page() const { return m_page; }

 protected:
  void registAddScenes() override;
  void onCreate() override;
  void onDestroyed() override;
  Routine PostStart() override;
  void Open() override;
  void GoToTopPage() override;

 private:
  void ShowSend();
  void OnSelectStageOK();
  void OnDeckOK();
  void OnDeckBack() { OnDeckBack(false); }
  void OnDeckBack(bool is_ok);
  void OnPartnerRentalDeckOK();
  void OnPartnerOK(const TeamSlPl::Party& partners, TeamSlPl::NEXT next);
  void OnPartnerBack();
  void OpenPartnerSelect();
  void StartSend(const TeamSlPl::Party& partners);

  PAGE m_page = PAGE::SlSt;
  Ptr<Scriptor> m_deck_select_scriptor;
  Ptr<Scriptor> m_partner_select_scriptor;
  COMPONENT(TeamStOne, TeamStBase);
};

// The host of a room: boss, deck and the room's terms, then the room made on the game server and
// on the battle room server, and the room scene.
class TeamStMake : public TeamSt<TeamStMake> {
 public:
  enum class PAGE { SlSt, DeckSl };

  void notifyBack() override;
  void notifyUpdatePage() override { GoToTopPage(); }
  PAGE page() const { return m_page; }

 protected:
  void registAddScenes() override;
  void onCreate() override;
  void onDestroyed() override;
  Routine PostStart() override;
  void Open() override { OpenStageSelect(); }
  void GoToTopPage() override;

 private:
  void wireEvents();
  void ShowSend();
  void OnSelectStageOK();
  void OnDeckOK();
  void OnDeckBack();
  Routine RoomCreateSend();
  // Shows the text and goes home when it is closed.
  void failHome(std::string message);

  PAGE m_page = PAGE::SlSt;
  Ptr<Scriptor> m_host_scriptor;
  COMPONENT(TeamStMake, TeamStBase);
};

// The alchemist's trials: a boss of the alchemist tab and an alchemist deck, without partners.
class TeamStAlchemist : public TeamSt<TeamStAlchemist> {
 public:
  enum class PAGE { SlSt, DeckSl };

  void notifyBack() override;
  void notifyUpdatePage() override { GoToTopPage(); }
  PAGE page() const { return m_page; }

 protected:
  void registAddScenes() override;
  void onCreate() override;
  void onDestroyed() override;
  void CardShowSend() override;
  Routine PostStart() override;
  void Open() override { OpenStageSelect(); }
  void GoToTopPage() override;

 private:
  void ShowSend();
  void OnSelectStageOK();
  void OnDeckOK() { StartSend(); }
  void OnDeckBack(bool is_ok);
  void StartSend();

  PAGE m_page = PAGE::SlSt;
  Ptr<Scriptor> m_deck_select_scriptor;
  COMPONENT(TeamStAlchemist, TeamStBase);
};

// A guest's way into someone else's room: the deck, the lobby, a reservation with the deck window
// under its countdown, the room on the game server and on the battle room server, and the room
// scene. Where the room has gone or its seat is taken, automatic matching looks for another.
class TeamStSearch : public TeamSt<TeamStSearch> {
 public:
  enum class PAGE { DeckSl, Lo };

  void notifyBack() override;
  PAGE page() const { return m_page; }
  // The lobby's searches; the callback hears whether the reply was good, a bad one having shown
  // its error.
  void RoomShowSend(const TeamBtMgr::RoomSearch& search, Callback<void(bool)> callback);
  void openDeckLimitWarningWindow(std::string text, bool is_deck_ok, bool is_avatar_ok);
  bool IsOpenAutoMatchingWindow() const;
  void CloseAutoMatchingWindow();
  Ref<TeamLoDeckSelectWindow> deckSelectWindow() const;
  // A request or the battle room server's answer is awaited.
  bool isSearching() const { return m_is_busy; }

 protected:
  void registAddScenes() override;
  void onCreate() override;
  void onDestroyed() override;
  Routine PostStart() override;
  void Open() override;
  void GoToTopPage() override;
  void OnUpdate() override;

 private:
  Routine PretreatScene();
  void wireEvents();
  void ShowSend();
  void OnDeckOK();
  void OnDeckBack();
  void OnSelectRoomBack();
  void OnSelectRoomOK();
  void OnRoomReserve();
  void OnRoomReserveCansel();
  Routine RoomEnterSend();
  // Closes the link after a refusal of the battle room server, then shows why.
  Routine leaveRefusedRoom(TeamBtMgr::RoomAnswer answer);
  void OpenReEnter();
  void OpenAutoMatchingWindow();
  void OnCancelAutoMatching();
  void OnAutoReserved(bool found);
  void refreshLobby();

  PAGE m_page = PAGE::DeckSl;
  Ptr<Scriptor> m_deck_select_scriptor;
  Ptr<Scriptor> m_member_scriptor;
  Ptr<LazyWindow<TeamLoDeckSelectWindow>> m_deckSelectWindow;
  LazyWindow<ui::cmn::CmnWindow06> windowAutoMatching{"Cmn_Window06"};
  double timerCloseAutoMatching = 0;
  double timerReSendAutoMatching = 0;
  bool isCancelAutoMatching = false;
  COMPONENT(TeamStSearch, TeamStBase);
};
