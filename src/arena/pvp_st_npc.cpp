/*
 * Runs the scene in which the player picks a main deck, then partner decks, and starts an arena
 * battle. m_page tells which of the two screens the buttons and the back key act for, and
 * m_is_busy holds input back while a request is on its way. A plain start goes from the partner
 * screen through a choice window to startSend. Matching goes through the entry request, the
 * connect and the room request, with PvPsvMgr calling back into the scene after the last two. A
 * leave that must wait for the link to close is noted in m_go_home, which onClose consumes.
 */
#include "app/scene/simple_scene_mgr.h"
#include "arena/pvp_mgr.h"
#include "arena/pvp_st.h"
#include "arena/pvpsv_mgr.h"
#include "battle/results/result_mgr.h"
#include "battle/setup/battle_setup.h"
#include "cards/box/card_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "decks/select/deck_sl.h"
#include "decks/select/deck_sl_buttons.h"
#include "raid/partner_select/team_sl_pl_side_btn.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/dialogs/message_windows.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/menu/menu_status.h"
#include "ui/windows/popup_ui_mgr.h"

REGISTER_COMPONENT(PvPStNPC);

namespace {

using SPRITE = ui::decksl::DeckSlBackBtn::SPRITE;

// The page with which the result screen asks for another battle with the same decks.
constexpr int32_t kRetryPage = 1;
// These are groups in the PVP texts, except kScheduleTitle and kScheduleEnded, which are entries
// of group kScheduleTexts. onRoomDelete reads that same group with plain numbers.
constexpr int32_t kStartTexts = 60;
constexpr int32_t kShowRefusals = 10;
constexpr int32_t kEntryRefusals = 20;
constexpr int32_t kScheduleTexts = 0;
constexpr int32_t kScheduleTitle = 20;
constexpr int32_t kScheduleEnded = 22;
// The count is kept in PvPMgr, not in the scene: if it starts at 0, 29 updates are sent and the
// 30th opens the error window instead.
constexpr int32_t kScheduleUpdatesMax = 30;
constexpr double kScheduleUpdateSeconds = 1;
constexpr double kScheduleEndSeconds = 10;
constexpr std::string_view kScheduleFailedText = "スケジュールの更新に失敗しました。";

void backSprite(SPRITE sprite) {
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) decks->backButton()->ChangeSprite(sprite);
}

// Empty seats are skipped, so positions are not kept: a party of A, none, B goes out as the two
// entries A, B.
std::vector<teamslpl::PartnerData> partyOf(const TeamSlPl::Party& partners) {
  std::vector<teamslpl::PartnerData> party;
  for (const Ptr<teamslpl::PartnerData>& partner : partners) {
    if (partner) party.push_back(*partner);
  }
  return party;
}

}  // namespace

void PvPStNPC::onCreate() {
  const Ref<PvPsvMgr> session = PvPsvMgr::Instance();
  session->Initialize();
  // The session keeps the first callback it is given and ignores later ones, so these take effect
  // only when the last holder has removed its own, as onDestroyed does.
  session->SetConnectCb(bind(this, &PvPStNPC::onConnect));
  session->SetCloseCb(bind(this, &PvPStNPC::onClose));
  session->SetEntryCb(bind(this, &PvPStNPC::onEntry));
  TPlacedSingleton::onCreate();
}

void PvPStNPC::onDestroyed() {
  // The callbacks go before the close: Close(true) can run the close step at once or on a later
  // frame, and either way it must not call into a scene that is going away.
  if (const Ref<PvPsvMgr> session = PvPsvMgr::getInstance()) {
    session->RemoveConnectCb(bind(this, &PvPStNPC::onConnect));
    session->RemoveCloseCb(bind(this, &PvPStNPC::onClose));
    session->RemoveEntry(bind(this, &PvPStNPC::onEntry));
    // Only the live battle that this scene led into keeps the link; leaving any other way (home
    // from a dialog, a maintenance close) ends the session with the scene.
    if (!m_is_to_battle) session->Close(true);
  }
  m_schedule_routine.stop();
  m_schedule_upd_routine.stop();
  TPlacedSingleton::onDestroyed();
}

void PvPStNPC::registAddScenes() {
  PvPSt::registAddScenes();
  m_addscene_list.emplace_back("TeamSlPl");
}

// On failure nothing is wired and no request goes out. On success the buttons are wired first and
// the request is sent last, because its reply opens the first screen.
void PvPStNPC::onCardShow(bool is_success) {
  forgetCardShow();
  if (!is_success) return;
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) {
    decks->okButton()->click_callback += bind(this, &PvPStNPC::onDeckOK);
    decks->backButton()->click_callback += bind(this, &PvPStNPC::onDeckBack);
    decks->partnerOkButton()->click_callback += bind(this, &PvPStNPC::OnPartnerRentalDeckOK);
  }
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) {
    partners->next_callback += bind(this, &PvPStNPC::onPartnerOK);
    partners->return_callback += bind(this, &PvPStNPC::onPartnerBack);
    partners->setHost({.open_my_deck_view = bind(this, &PvPStNPC::OpenDeckMyDeckView),
                       .matching_click = bind(this, &PvPStNPC::notifyMatchingClick),
                       .schedule_check = bind(this, &PvPStNPC::startScheduleRoutine),
                       .schedule_update = bind(this, &PvPStNPC::startScheduleUpdateRoutine)});
  }
  backSprite(SPRITE::Home);
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance())
    partners->SetDravelPartnerInfoMyDeckOnly();
  showSend();
}

void PvPStNPC::showSend() {
  m_is_busy = true;
  PvPMgr::Instance()->pvpShow(bind(this, &PvPStNPC::onShowReply));
}

void PvPStNPC::onShowReply(const proto::CommonReceiveData* cmndata) {
  m_is_busy = false;
  if (checkProtoShowError(cmndata)) {
    m_schedule_routine.stop();
    return;
  }
  showRefusal();
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance())
    partners->setMode(TeamSlPl::MODE::PVP);
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) decks->SetDravelLimit(DRAVEL_TYPE::NULL_);
  // The page id tells a return for another battle from an ordinary visit. Any id but kRetryPage
  // opens the main deck and stops here; kRetryPage goes straight to the partners with the last
  // party filled in.
  if (sceneMgr().now_page_id() != kRetryPage) {
    m_page = PAGE::DeckSl;
    openDeck();
    return;
  }
  // This also sets m_page to SlPl, so the back key leads to the main deck although it was not
  // shown on this visit.
  openPartnerSelect(true);
  sceneMgr().clearStack();
  reselectDecks();
}

// A show reply that the arena refuses says why, and the scene goes on behind its window.
void PvPStNPC::showRefusal() {
  // A result of 0 is an acceptance. Otherwise the absolute value is the text's entry, so -3 shows
  // entry 3 of group kShowRefusals.
  const int32_t refusal = PvPMgr::Instance()->mp_pvp_show_data().result;
  if (refusal == 0) return;
  DialogMgr::Instance()->openErrorDialogDefault(
      StrTable::format(StrTable::PVP, kShowRefusals, std::abs(refusal)), ERROR_DIALOG_CB::CLOSE);
}

// Another battle with the same decks: each kept deck goes back into the party, unless it is no
// longer among the player's decks.
void PvPStNPC::reselectDecks() {
  const Ref<TeamSlPl> partners = TeamSlPl::getInstance();
  if (!partners) return;
  // The partner screen wants the place in its own list, not the deck's idx: a kept deck with idx 7
  // that stands third in my_decks is passed as 2. A type without a list is passed over and the
  // others still go in.
  for (const proto::DeckInfo& deck : PvPMgr::Instance()->mp_select_deck_list()) {
    const TeamSlPl::PartnerDataList* list = partners->GetDravelPartnerList(deck.dravel_type);
    if (!list) continue;
    const auto found =
        std::ranges::find_if(list->my_decks, [&](const Ptr<TeamSlPl::PartnerData>& data) {
          return data->deck && data->deck->idx == deck.idx;
        });
    if (found != list->my_decks.end())
      partners->onMyDeckMembersDecision(deck.dravel_type,
                                        static_cast<int32_t>(found - list->my_decks.begin()));
  }
}

void PvPStNPC::openPartnerSelect(bool is_forcus_space) {
  m_page = PAGE::SlPl;
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->Open(is_forcus_space);
}

void PvPStNPC::onDeckOK() {
  closeDeck();
  openPartnerSelect(true);
}

// One button serves two deck screens. m_page is still SlPl for a deck viewed from the partners,
// because OpenDeckMyDeckView leaves it alone, and that deck returns there; the main deck goes
// home.
void PvPStNPC::onDeckBack() {
  closeDeck();
  if (m_page == PAGE::SlPl) return openPartnerSelect(false);
  goToHome();
}

void PvPStNPC::OpenDeckMyDeckView(DRAVEL_TYPE dravel_type, int32_t deck_idx) {
  backSprite(SPRITE::Back);
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->Close();
  if (const Ref<DeckSl> decks = DeckSl::getInstance())
    decks->OpenMyDeckView(toInt(dravel_type), deck_idx);
  if (const Ref<menu::Menu> bar = menu::Menu::getInstance()) {
    bar->status()->Close();
    bar->title()->SetTitle(menu::Title::BattleSelectPartnerDeckView, true);
  }
}

void PvPStNPC::OnPartnerRentalDeckOK() {
  const Ref<DeckSl> decks = DeckSl::getInstance();
  const Ref<TeamSlPl> partners = TeamSlPl::getInstance();
  if (!decks || !partners) return;
  // The view's pages are the candidates of its commander type, so its page is the candidate.
  if (decks->isMyDeckView())
    partners->onMyDeckMembersDecision(decks->selectedDravelType(), decks->DeckIndex());
  closeDeck();
  openPartnerSelect(true);
}

void PvPStNPC::onPartnerBack() {
  // Partner select's own return waits as the back key does: an entry still on its way would
  // otherwise match and start a battle behind the main deck.
  if (m_is_busy) return;
  // Close(false) ends the link but keeps the session and its callbacks, so matching can be started
  // again. m_go_home is not set here, as the player stays in the scene.
  if (const Ref<PvPsvMgr> session = PvPsvMgr::getInstance(); session && session->IsConnected())
    session->Close(false);
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->Close();
  m_page = PAGE::DeckSl;
  backSprite(SPRITE::Home);
  openDeck();
}

// From the partners, and from a deck viewed from them, the key goes back to the main deck. Over
// the main deck a card or a sphere shown on top takes the key first.
void PvPStNPC::notifyBack() {
  if (m_is_busy) return;
  if (m_page == PAGE::SlPl) return onPartnerBack();
  const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::getInstance();
  if (info && info->isOpen()) return info->notifyBack();
  const Ref<ui::sphrinfo::SphrInfoScene> sphere = ui::sphrinfo::SphrInfoScene::getInstance();
  if (sphere && sphere->isOpen()) return sphere->notifyBack();
  onDeckBack();
}

void PvPStNPC::goToTopPage() {
  if (m_page != PAGE::SlPl) return;
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->Close();
  closeDeck();
  m_page = PAGE::DeckSl;
  backSprite(SPRITE::Home);
  openDeck();
}

// start builds a button's action with its own copies of the party and the next step, because the
// window is answered after this call has returned. The left button skips the battle, the right one
// plays it; both end in startPvP.
void PvPStNPC::onPartnerOK(const TeamSlPl::Party& partners, TeamSlPl::NEXT next_type) {
  const auto text = [](int32_t id) { return StrTable::format(StrTable::PVP, kStartTexts, id); };
  const auto start = [this, partners, next_type](bool is_skip) {
    return bind(this,
                [this, partners, next_type, is_skip] { startPvP(partners, next_type, is_skip); });
  };
  const ui::cmn::WindowMessage message{.title = text(0),
                                       .text = text(1),
                                       .left_btn_text = text(2),
                                       .left_btn_event = start(true),
                                       .right_btn_text = text(3),
                                       .right_btn_event = start(false)};
  // Its close button leaves the choice without a battle.
  const auto ask = [message](Ref<ui::cmn::CmnWindow02> window) {
    window->fill(message);
    window->set_closeBtnEnable(true);
    window->postCloseCallback += bind(window, [window] { destroy(window->object()); });
    window->Open();
  };
  UIMgr::create<ui::cmn::CmnWindow02>("Cmn_Window02", {Global::ANCHOR::C, Global::LAYER::N}, ask,
                                      this);
}

void PvPStNPC::startPvP(const TeamSlPl::Party& partners, TeamSlPl::NEXT next_type, bool is_skip) {
  std::optional<PVP_BATTLE_TYPE> type;
  if (next_type == TeamSlPl::NEXT::PVP_RANK) type = PVP_BATTLE_TYPE::RANK;
  if (next_type == TeamSlPl::NEXT::PVP_FREE) type = PVP_BATTLE_TYPE::FREE;
  if (type) startSend(*type, partners, is_skip);
}

void PvPStNPC::startSend(PVP_BATTLE_TYPE type, const TeamSlPl::Party& partners, bool is_skip) {
  m_is_busy = true;
  PvPMgr::Instance()->pvpStartSend(
      type, partyOf(partners), bind(this, [this, is_skip](const proto::CommonReceiveData* cmndata) {
        onStartReply(cmndata, is_skip);
      }));
}

// m_is_busy falls first so that an error leaves the scene usable, then rises again on success,
// since the scene is then being left and a key must not interrupt that.
void PvPStNPC::onStartReply(const proto::CommonReceiveData* cmndata, bool is_skip) {
  m_is_busy = false;
  if (checkProtoStartError(cmndata)) return;
  m_is_busy = true;
  // This is PvPMgr's goToBattle, not the scene's own: m_is_to_battle stays false, so onDestroyed
  // closes the session for this kind of battle.
  if (!is_skip) return PvPMgr::goToBattle();
  if (!ResultMgr::getInstance()) ResultMgr::Instance()->initialize();
  PvPMgr::Instance()->PvPEnd();
}

void PvPStNPC::startScheduleRoutine(PVP_BATTLE_TYPE type, bool is_go_home) {
  m_schedule_routine.stop();
  m_schedule_routine = startRoutine(scheduleCheck(type, is_go_home));
}

void PvPStNPC::startScheduleUpdateRoutine() {
  m_schedule_upd_routine.stop();
  m_schedule_upd_routine = startRoutine(scheduleUpdate());
}

// The rank session has just ended during matching: the matching ends after a while, with a word.
Routine PvPStNPC::scheduleCheck(PVP_BATTLE_TYPE type, bool is_go_home) {
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  if (type != PVP_BATTLE_TYPE::RANK || !arena || !arena->mp_is_change_schedule ||
      arena->mp_is_rank_btl_session)
    co_return;
  // Up through the wait and until the window is answered, so that onEntry does not restart the ten
  // seconds. onLeaveMatching lowers it too, because a stopped routine does not reach the window.
  m_schedule_out = true;
  co_await waitSeconds(kScheduleEndSeconds);
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->closeMatchingWindow();
  if (const auto popups = PopupUIMgr::getInstance()) popups->clear(PopupUIMgr::KIND::NORMAL);
  DialogMgr::Instance()->openOneBtnDialog(
      StrTable::getString(StrTable::PVP, kScheduleTexts, kScheduleTitle),
      StrTable::getString(StrTable::PVP, kScheduleTexts, kScheduleEnded),
      StrTable::getString(StrTable::COMMON, 0, 12), bind(this, [this, is_go_home] {
        m_schedule_out = false;
        m_go_home = is_go_home;
        closeRoomThenHome();
      }));
}

// Asks for the schedule again a second after a change, once no other request is on its way. The
// reply refreshes what the screen shows of it, and says why when the arena refuses it, but leaves
// the pages as they are.
Routine PvPStNPC::scheduleUpdate() {
  co_await waitSeconds(kScheduleUpdateSeconds);
  const Ref<PvPMgr> arena = PvPMgr::Instance();
  if (++arena->mp_show_cnt >= kScheduleUpdatesMax) {
    DialogMgr::Instance()->openErrorDialog(std::string(kScheduleFailedText),
                                           &DialogMgr::onErrorDialogGotoHome);
    co_return;
  }
  // Both the scene's and the arena's own requests must be done; m_is_busy is raised right after,
  // with no wait in between.
  co_await until([&] { return !m_is_busy && !arena->isBusy(); });
  m_is_busy = true;
  arena->pvpShow(bind(this, [this](const proto::CommonReceiveData* cmndata) {
    m_is_busy = false;
    if (checkProtoShowError(cmndata)) {
      m_schedule_routine.stop();
      return;
    }
    showRefusal();
    if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance())
      partners->setMode(TeamSlPl::MODE::PVP);
  }));
}

// Online matching.

void PvPStNPC::notifyMatchingClick(const TeamSlPl::Party& partners) {
  if (m_is_busy) return;
  entrySend(PVP_BATTLE_TYPE::FREE, partners);
}

// Starts the online chain: entry reply, connect, room request, onEntry. m_is_busy is lowered and
// raised again at each step, so it is down when a step fails and the player can try again.
void PvPStNPC::entrySend(PVP_BATTLE_TYPE type, const TeamSlPl::Party& partners) {
  m_is_busy = true;
  PvPMgr::Instance()->pvpEntrySend(type, partyOf(partners),
                                   bind(this, &PvPStNPC::onPvPEntryReceive));
}

// Lowering m_room_delete matters twice: onClose would otherwise ask again at the next close, and
// onRoomDelete would ignore the next lost room.
void PvPStNPC::entrySendRetry() {
  m_is_busy = true;
  m_room_delete = false;
  PvPMgr::Instance()->pvpEntrySendRetry(bind(this, &PvPStNPC::onPvPEntryReceive));
}

void PvPStNPC::onPvPEntryReceive(const proto::CommonReceiveData* cmndata) {
  m_is_busy = false;
  if (checkProtoStartError(cmndata)) return;
  // A reply can arrive well and still refuse the entry; -2 shows entry 2 of group kEntryRefusals,
  // and no link is opened.
  const proto::PvpOnlineEntryReceiveData& entry = PvPMgr::Instance()->mp_pvp_entry_data;
  if (entry.result != 0) {
    DialogMgr::Instance()->openErrorDialogDefault(
        StrTable::format(StrTable::PVP, kEntryRefusals, std::abs(entry.result)),
        ERROR_DIALOG_CB::CLOSE);
    return;
  }
  m_is_busy = true;
  const Ref<PvPsvMgr> session = PvPsvMgr::Instance();
  session->SetSvInfo(entry.pvpsv);
  session->Connect();
}

void PvPStNPC::onConnect(bool is_connected) {
  m_is_busy = false;
  if (!is_connected) {
    DialogMgr::Instance()->openErrorDialog("バトルサーバー接続失敗",
                                           bind(this, &PvPSt::closeErrDialog));
    return;
  }
  m_is_busy = true;
  const Ref<PvPsvMgr> session = PvPsvMgr::Instance();
  // A room id other than 0 names a room to enter as a guest; with 0 this player creates the room
  // and becomes its host.
  if (PvPMgr::Instance()->mp_pvp_entry_data.roomid != 0) {
    session->RoomEnterSend();
  } else {
    session->RoomCreateSend();
  }
}

// The session also calls this with -1 when the room request could not be sent or the link failed
// while it was pending. m_go_home is set before the close because onClose reads it.
void PvPStNPC::onEntry(int32_t res_code, const std::string& res_str) {
  m_is_busy = false;
  if (res_code != 0) {
    DialogMgr::Instance()->openErrorDialog(res_str, bind(this, [this](Ref<SceneObject> window) {
                                             DialogMgr::onErrorDialogClose(window);
                                             m_go_home = true;
                                             closeRoomThenHome();
                                           }));
    return;
  }
  if (!m_schedule_out) startScheduleRoutine(PvPMgr::Instance()->mp_pvp_battle_mode, false);
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance())
    partners->openMatchingWindow(bind(this, &PvPStNPC::onLeaveMatching));
}

// Once all eight seats are filled the cancel is ignored and the battle goes ahead. Before that,
// the schedule wait is stopped and m_go_home lowered ahead of the close, so onClose leaves the
// player on the page.
void PvPStNPC::onLeaveMatching() {
  const Ref<PvPsvMgr> session = PvPsvMgr::getInstance();
  if (session && session->IsRoomMemberGathered()) return;
  m_schedule_out = false;
  m_go_home = false;
  m_schedule_routine.stop();
  if (session) session->Close(false);
}

void PvPStNPC::goToBattle() {
  // Must be set before the scene goes: onDestroyed would otherwise close the link that the battle
  // is about to use.
  m_is_to_battle = true;
  PvPMgr::goToOnlineBattle();
}

void PvPStNPC::onRoomCountdownFailed(int32_t, const std::string& res_str) {
  DialogMgr::Instance()->openErrorDialog(res_str, bind(this, [this](Ref<SceneObject> window) {
                                           DialogMgr::onErrorDialogClose(window);
                                           m_go_home = true;
                                           closeRoomThenHome();
                                         }));
}

void PvPStNPC::onRoomDelete() {
  // While a retry is waiting for the old link to close, further notices are ignored and no second
  // window opens.
  if (m_room_delete) return;
  const Ref<PvPsvMgr> session = PvPsvMgr::getInstance();
  // This close happens with m_room_delete still down, so onClose does not retry before the player
  // has answered.
  if (session) session->Close(false);
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->closeMatchingWindow();
  if (const auto popups = PopupUIMgr::getInstance()) popups->clear(PopupUIMgr::KIND::NORMAL);
  const auto pvp = [](int32_t id) { return StrTable::getString(StrTable::PVP, 0, id); };
  const auto common = [](int32_t id) { return StrTable::getString(StrTable::COMMON, 0, id); };
  DialogMgr::Instance()->openTwoBtnDialog(pvp(20), pvp(23), common(0), common(10),
                                          bind(this, [this] {
                                            // With the old link gone the entry is sent at once. If
                                            // it is still closing, the wish is kept in
                                            // m_room_delete and onClose sends the entry.
                                            const Ref<PvPsvMgr> link = PvPsvMgr::getInstance();
                                            if (!link || !link->IsConnected())
                                              return entrySendRetry();
                                            m_room_delete = true;
                                          }));
}

void PvPStNPC::onClose() {
  if (m_room_delete) entrySendRetry();
  if (std::exchange(m_go_home, false)) goToHome();
}

// The room's link closes, and its close (at once when no link is open) then goes home when asked;
// without a session, nothing would close, so the scene goes home itself.
void PvPStNPC::closeRoomThenHome() {
  // Callers set m_go_home first, because the close callback can run inside this call.
  if (const Ref<PvPsvMgr> session = PvPsvMgr::getInstance()) return session->Close(false);
  if (std::exchange(m_go_home, false)) goToHome();
}
