/*
 * Takes a guest from choosing a deck into someone else's room. Control runs from PostStart through
 * PretreatScene and the show request to Open, then moves between the deck select and the lobby by
 * the handlers that wireEvents attaches. Entering asks the game server, then links to the battle
 * room server, then asks for its room; a failed step ends in an error or in the offer of automatic
 * matching. m_is_busy is shared by these steps: while it is set, the back key does nothing and
 * matching sends nothing. OnUpdate drives the matching with two timers that OpenAutoMatchingWindow
 * starts.
 */
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "decks/select/deck_sl.h"
#include "decks/select/deck_sl_buttons.h"
#include "home/chat/chat_stamp_mgr.h"
#include "raid/flow/team_st.h"
#include "raid/rooms/battlesv_mgr.h"
#include "raid/rooms/team_lo.h"
#include "raid/rooms/team_lo_deck_select_window.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"

REGISTER_COMPONENT(TeamStSearch);

namespace {

constexpr int32_t kRoomSub = 20;
constexpr int32_t kReEnterTitle = 60;
constexpr int32_t kReEnterBody = 61;
constexpr int32_t kReEnterGroup = 62;
constexpr int32_t kReEnterBoss = 63;
constexpr int32_t kMatchingBody = 64;
constexpr int32_t kMatchingTimeUp = 66;
constexpr int32_t kMatchingCancelling = 67;
constexpr int32_t kMatchingTitleSub = 0;
constexpr int32_t kMatchingTitle = 20;
constexpr int32_t kYes = 0;
constexpr int32_t kOk = 2;
constexpr int32_t kNo = 10;
constexpr int32_t kCancel = 11;

TeamBtMgr& teams() { return *TeamBtMgr::Instance(); }

// Both codes mean that this room is lost while another may still do, so entry answers them with
// the offer of matching and not with a plain error.
bool isGone(int32_t code) {
  return code == toInt(SV_ERR::TEAMBATTLE_ROOM_NOT_FOUND) ||
         code == toInt(SV_ERR::TEAMBATTLE_ROOM_DRAVEL_TYPE_FILL);
}

}  // namespace

void TeamStSearch::registAddScenes() {
  TeamStBase::registAddScenes();
  m_addscene_list.emplace_back("TeamLo");
}

void TeamStSearch::onCreate() { TeamSt<TeamStSearch>::onCreate(); }

void TeamStSearch::onDestroyed() { TeamSt<TeamStSearch>::onDestroyed(); }

// The room's chat needs the player's stamps; the flow begins once they have been asked for, also
// when that failed.
Routine TeamStSearch::PostStart() {
  // PostStart does not wait for the stamps: it ends a frame later, and the flow goes on in a
  // routine of its own, started from the callback.
  ChatStampMgr::Instance()->stampShowSend(bind(this, [this] { startRoutine(PretreatScene()); }));
  co_await nextFrame();
}

Routine TeamStSearch::PretreatScene() {
  // Creation has sent card requests; no window is made and no show request goes out before they
  // are done.
  co_await cardMgr().requestsDone();
  m_deckSelectWindow = makePtr<LazyWindow<TeamLoDeckSelectWindow>>("TeamLo_DeckSelectWindow");
  // Attached before the first use, because the window is made on demand and its handlers must be
  // added just once, when it comes into being.
  m_deckSelectWindow->created += bind(this, [this](Ref<TeamLoDeckSelectWindow> window) {
    window->OnRoomEntryFunc += bind(this, &TeamStSearch::OnSelectRoomOK);
    window->OnRoomCancelFunc += bind(this, &TeamStSearch::OnRoomReserveCansel);
  });
  // An empty use makes the window ahead of time. deckSelectWindow() only looks for it and would
  // give null when a reservation succeeds if nothing had made it before.
  m_deckSelectWindow->use([](Ref<TeamLoDeckSelectWindow>) {});
  // Empties the boss tabs and puts the room terms back to their defaults, so it has to come before
  // the show request, not after it.
  teams().Initialize(TeamBtMgr::PLAY_MODE::ROOM_ENTER);
  wireEvents();
  ShowSend();
}

void TeamStSearch::wireEvents() {
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) {
    decks->okButton()->click_callback += bind(this, &TeamStSearch::OnDeckOK);
    decks->backButton()->click_callback += bind(this, &TeamStSearch::OnDeckBack);
  }
  const Ref<TeamLo> lobby = TeamLo::getInstance();
  if (!lobby) return;
  lobby->mp_master = this;
  lobby->me_back_callback += bind(this, &TeamStSearch::OnSelectRoomBack);
  // The flag word has one bit per behavior, at the position of its enum value: position 3, for
  // example, is tested with 1 << 3 = 8. With the bit set, the lobby's next button enters the room
  // directly; otherwise it reserves first, and entry follows from the deck window.
  const bool is_reserve_off =
      (gameMgr().cl_behavior_flag & (1 << toInt(CL_BEHAVIOR::ROOM_RESERVE_OFF))) != 0;
  lobby->me_next_callback += is_reserve_off ? bind(this, &TeamStSearch::OnSelectRoomOK)
                                            : bind(this, &TeamStSearch::OnRoomReserve);
}

void TeamStSearch::ShowSend() {
  // Raised before sending, so that notifyBack ignores the back key from this moment on.
  m_is_busy = true;
  teams().TeamBattleMultiShowSend(onShowReply());
}

void TeamStSearch::Open() {
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) {
    // Deck select is the first page of this flow and going back from it leads home, so its button
    // shows that.
    decks->backButton()->ChangeSprite(ui::decksl::DeckSlBackBtn::SPRITE::Home);
  }
  OpenDeck();
  keepScript(m_deck_select_scriptor, TUTORIAL_FLAG::TEAMBT_MULTIDECKSELECT);
}

void TeamStSearch::OnDeckOK() {
  CloseDeck();
  // notifyBack decides by m_page who gets the back key, so the page changes together with the
  // screen.
  m_page = PAGE::Lo;
  if (const Ref<TeamLo> lobby = TeamLo::getInstance()) lobby->Open();
  keepScript(m_member_scriptor, TUTORIAL_FLAG::TEAMBT_MULTIMEMBER);
  // The deck select's tutorial was held at its pause signal; leaving the page lets it run on.
  // Nothing happens when none is held.
  resume(m_deck_select_scriptor);
}

void TeamStSearch::OnDeckBack() {
  CloseDeck();
  GoToHome();
  resume(m_deck_select_scriptor);
}

void TeamStSearch::OnSelectRoomBack() {
  if (const Ref<TeamLo> lobby = TeamLo::getInstance()) lobby->Close();
  m_page = PAGE::DeckSl;
  OpenDeck();
  resume(m_member_scriptor);
}

// Reached in two ways: from the lobby's next button when reservations are off, and from the deck
// window's entry event after a reservation.
void TeamStSearch::OnSelectRoomOK() {
  startRoutine(RoomEnterSend());
  resume(m_member_scriptor);
}

void TeamStSearch::RoomShowSend(const TeamBtMgr::RoomSearch& search,
                                Callback<void(bool)> callback) {
  teams().TeamBattleMultiRoomSearchSend(
      search,
      bind(this, [this, callback = std::move(callback)](const proto::CommonReceiveData& cmndata) {
        // CheckProtoShowError answers true for an error, hence the negation: the caller hears true
        // for a good reply.
        callback(!CheckProtoShowError(cmndata));
      }));
}

void TeamStSearch::openDeckLimitWarningWindow(std::string text, bool is_deck_ok,
                                              bool is_avatar_ok) {
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) {
    decks->openDeckLimitWarningWindow(std::move(text), is_deck_ok, is_avatar_ok);
  }
}

// Null until PretreatScene has set the window up, so callers test the result.
Ref<TeamLoDeckSelectWindow> TeamStSearch::deckSelectWindow() const {
  return m_deckSelectWindow ? m_deckSelectWindow->get() : nullptr;
}

// Reservation.

void TeamStSearch::OnRoomReserve() {
  m_is_busy = true;
  teams().TeamBattleMultiRoomReserveSend(
      bind(this, [this](const proto::CommonReceiveData& cmndata) {
        m_is_busy = false;
        // A seat taken under the reservation is told as the server words it.
        if (cmndata.res_code == toInt(SV_ERR::TEAMBATTLE_ROOM_NOT_FOUND)) return OpenReEnter();
        if (CheckProtoStartError(cmndata)) return;
        // The reservation now holds, and the deck window decides what becomes of it: its entry
        // event leads to RoomEnterSend, its cancel event to OnRoomReserveCansel.
        if (const Ref<TeamLoDeckSelectWindow> window = deckSelectWindow()) window->Open();
      }));
}

void TeamStSearch::OnRoomReserveCansel() {
  m_is_busy = true;
  teams().TeamBattleMultiRoomReserveCancelSend(
      bind(this, [this](const proto::CommonReceiveData& cmndata) {
        m_is_busy = false;
        // After a good answer the list is searched again; after a bad one the error has already
        // been shown and the list stays as it is.
        if (!CheckProtoStartError(cmndata)) refreshLobby();
      }));
}

void TeamStSearch::refreshLobby() {
  if (const Ref<TeamLo> lobby = TeamLo::getInstance()) lobby->RoomSearch();
}

// Entry: the game server, the battle room server's link, then its room.
Routine TeamStSearch::RoomEnterSend() {
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::Instance();
  m_is_busy = true;
  effects->waitWall();
  // The resolver takes the place of a callback: the reply completes the Pending, and the routine
  // goes on at the co_await with the reply as its value.
  const Pending<proto::CommonReceiveData> entered;
  teams().TeamBattleMultiRoomEnterSend(entered.resolver());
  const proto::CommonReceiveData cmndata = co_await entered;
  // Lowered before the checks, since either may end the routine here. Left up, it would block the
  // back key and stall automatic matching, which does not search while busy.
  m_is_busy = false;
  effects->clearWaitWall();
  // Must come before CheckProtoStartError, which would show the same codes as an ordinary error
  // and offer no other room.
  if (isGone(cmndata.res_code)) co_return OpenReEnter();
  if (CheckProtoStartError(cmndata)) co_return;

  m_is_busy = true;
  effects->waitWall();
  const Pending<bool> connected;
  teams().BattleSvConnect(connected.resolver(), false);
  const bool is_connected = co_await connected;
  effects->clearWaitWall();
  // A link that can't be made is handled like a room that has gone, with the offer to look for
  // another.
  if (!is_connected) {
    m_is_busy = false;
    co_return OpenReEnter();
  }

  effects->waitWall();
  const Pending<TeamBtMgr::RoomAnswer> answered;
  teams().BattleSvRoomEnterRequest(answered.resolver());
  const TeamBtMgr::RoomAnswer answer = co_await answered;
  effects->clearWaitWall();
  // Zero is acceptance. After a refusal m_is_busy stays up on purpose: leaveRefusedRoom lowers it
  // once the link is closed.
  if (answer.res_code != 0) {
    startRoutine(leaveRefusedRoom(answer));
    co_return;
  }
  // On success m_is_busy is never lowered, so the back key stays dead while the scene changes.
  if (const Ref<TeamLo> lobby = TeamLo::getInstance()) lobby->Close();
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) decks->Close();
  sceneMgr().setNextSceneID(SCENE_TEAMROOM);
}

Routine TeamStSearch::leaveRefusedRoom(TeamBtMgr::RoomAnswer answer) {
  if (const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance()) {
    const Pending<> closed;
    rooms->Disconnect(true, closed.resolver());
    // Busy holds until the link is down, so that no new entry or search begins over the one being
    // closed.
    co_await closed;
  }
  m_is_busy = false;
  if (isGone(answer.res_code)) co_return OpenReEnter();
  DialogMgr::Instance()->openErrorDialog(answer.res_str,
                                         bind(this, [this](Ref<SceneObject> window) {
                                           DialogMgr::onErrorDialogClose(window);
                                           refreshLobby();
                                         }));
}

// The room has gone: another one, found by the server, or back to the list.
void TeamStSearch::OpenReEnter() {
  const TeamBtMgr& mgr = teams();
  // Either selection may be empty; its line then appears with an empty name.
  const std::string group = mgr.mp_select_boss_group ? mgr.mp_select_boss_group->name : "";
  const std::string boss = mgr.mp_select_boss_info ? mgr.mp_select_boss_info->difficulty : "";
  // Tags are converted once over the joined text, so that the breaks put between the parts are
  // covered too.
  const std::string body = StrTable::convTag(
      StrTable::getString(StrTable::TEAM_BATTLE, kRoomSub, kReEnterBody) + "<br>" +
      StrTable::format(StrTable::TEAM_BATTLE, kRoomSub, kReEnterGroup, group) + "<br>" +
      StrTable::format(StrTable::TEAM_BATTLE, kRoomSub, kReEnterBoss, boss));
  DialogMgr::Instance()->openTwoBtnScrollDialog(
      StrTable::format(StrTable::TEAM_BATTLE, kRoomSub, kReEnterTitle), body,
      StrTable::format(StrTable::COMMON, 0, kYes), StrTable::format(StrTable::COMMON, 0, kNo),
      bind(this, &TeamStSearch::OpenAutoMatchingWindow), bind(this, &TeamStSearch::refreshLobby));
}

// Automatic matching.

void TeamStSearch::OpenAutoMatchingWindow() {
  // A window already open keeps its running timers; starting again would prolong the search.
  if (IsOpenAutoMatchingWindow()) return;
  const auto& data = teams().mp_multi_search_data;
  // Both timers count in seconds, while the retry interval comes in milliseconds: 5000 becomes
  // 5.0. Without search data both start at 0, so the first update that sees time pass takes the
  // closing timer below zero and ends with the time-up message.
  timerCloseAutoMatching = data ? data->auto_search_time : 0;
  timerReSendAutoMatching = data ? data->retry_interval / 1000.0 : 0;
  isCancelAutoMatching = false;
  const bool is_made = windowAutoMatching.get() != nullptr;
  windowAutoMatching.use(bind(this, [this, is_made](Ref<ui::cmn::CmnWindow06> window) {
    // The window is kept between openings, so the title, the button and its event are filled only
    // when it is made. Later openings just undo what OnCancelAutoMatching changed: the body text
    // and the button. It doesn't close by itself, because a cancel may have to wait for a search.
    if (!is_made) {
      window->fill({.title = StrTable::format(StrTable::PVP, kMatchingTitleSub, kMatchingTitle),
                    .btn_text = StrTable::format(StrTable::COMMON, 0, kCancel),
                    .btn_event = bind(this, &TeamStSearch::OnCancelAutoMatching),
                    .is_autoclose = false});
    }
    window->SetBodyText(StrTable::format(StrTable::TEAM_BATTLE, kRoomSub, kMatchingBody));
    window->SetActiveCenterButton(true);
    window->Open();
  }));
}

bool TeamStSearch::IsOpenAutoMatchingWindow() const {
  const Ref<ui::cmn::CmnWindow06> window = windowAutoMatching.get();
  return window && window->isOpen();
}

void TeamStSearch::CloseAutoMatchingWindow() {
  if (IsOpenAutoMatchingWindow()) windowAutoMatching.get()->Close();
}

void TeamStSearch::OnCancelAutoMatching() {
  // With no search out the flag is enough, and the next update closes the window. With one out,
  // its answer must be awaited first, so the window stays with another text and a dead button.
  isCancelAutoMatching = true;
  if (!m_is_busy) return;
  const Ref<ui::cmn::CmnWindow06> window = windowAutoMatching.get();
  window->SetBodyText(StrTable::format(StrTable::TEAM_BATTLE, kRoomSub, kMatchingCancelling));
  window->SetActiveCenterButton(false);
}

// Gives up when its time is over, stops when cancelled, and otherwise searches again a while after
// each answer; nothing of this while a search is out.
void TeamStSearch::OnUpdate() {
  if (!IsOpenAutoMatchingWindow()) return;
  const double delta = Time::delta();
  // This countdown also runs while a search is out, but is acted on only after the answer. With 1
  // second left and an answer that takes 3, a room found is still taken.
  if (timerCloseAutoMatching >= 0) timerCloseAutoMatching -= delta;
  if (m_is_busy) return;
  // Tested before the cancel flag, so when both hold the player sees the time-up message; the flag
  // is cleared by the next opening.
  if (timerCloseAutoMatching < 0) {
    CloseAutoMatchingWindow();
    DialogMgr::Instance()->openOneBtnDialog(
        StrTable::format(StrTable::PVP, kMatchingTitleSub, kMatchingTitle),
        StrTable::format(StrTable::TEAM_BATTLE, kRoomSub, kMatchingTimeUp),
        StrTable::format(StrTable::COMMON, 0, kOk), {}, {}, {},
        bind(this, &TeamStSearch::refreshLobby));
    return;
  }
  if (isCancelAutoMatching) {
    CloseAutoMatchingWindow();
    isCancelAutoMatching = false;
    return refreshLobby();
  }
  if (timerReSendAutoMatching >= 0) timerReSendAutoMatching -= delta;
  const Ref<TeamLo> lobby = TeamLo::getInstance();
  // Without a lobby nothing is sent; the timer stays below zero, and the next frame tries again.
  if (timerReSendAutoMatching >= 0 || !lobby) return;
  // Holds only until the answer, when OnAutoReserved puts the pause before the next search in its
  // place.
  timerReSendAutoMatching = teams().mp_multi_search_data
                                ? teams().mp_multi_search_data->auto_search_time
                                : timerCloseAutoMatching;
  // Raised before the call, so that an answer given at once can lower it again and isn't
  // overwritten.
  m_is_busy = true;
  lobby->AutoRoomReserve(bind(this, &TeamStSearch::OnAutoReserved));
}

// A room found while the player's cancel waited is still offered: its deck window can give it up.
void TeamStSearch::OnAutoReserved(bool found) {
  m_is_busy = false;
  const auto& data = teams().mp_multi_search_data;
  timerReSendAutoMatching = data ? data->retry_interval / 1000.0 : 0;
  // With no room found, the window and the cancel flag are left alone, and the next update gives
  // up, stops or counts down to another search.
  if (!found) return;
  CloseAutoMatchingWindow();
  if (const Ref<TeamLoDeckSelectWindow> window = deckSelectWindow()) window->Open();
  isCancelAutoMatching = false;
}

// The back key and the top page.

void TeamStSearch::notifyBack() {
  if (m_is_busy) return;
  if (m_page == PAGE::Lo) {
    // The lobby handles the key itself, as it may have something of its own open to close first.
    if (const Ref<TeamLo> lobby = TeamLo::getInstance()) lobby->notifyBack();
    return;
  }
  if (!backToInfo()) OnDeckBack();
}

void TeamStSearch::GoToTopPage() {
  // Only an open lobby is closed, since the top page can be asked for from deck select as well.
  if (const Ref<TeamLo> lobby = TeamLo::getInstance(); lobby && lobby->mp_is_open()) lobby->Close();
  m_page = PAGE::DeckSl;
  OpenDeck();
}
