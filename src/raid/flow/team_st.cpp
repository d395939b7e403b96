/*
 * Leads the player through stage select, deck select and, in solo play, partner select up to a
 * raid battle or a new room. Each flow wires its callbacks, initializes the shared manager and
 * asks for the boss list; that reply leads to the deck limit request, and its reply to Open().
 * From then on m_page records which step is showing, and so where the back key leads, while the
 * chosen boss is read from the manager. m_is_busy is up while one of these requests is out, and it
 * holds off the back key and a second start. A start that the server refuses ends in a dialog,
 * which may reload the boss list or leave for home.
 */
#include "raid/flow/team_st.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "decks/deck_utility.h"
#include "decks/select/deck_sl.h"
#include "decks/select/deck_sl_buttons.h"
#include "engine/io/stored_settings.h"
#include "home/chat/chat_stamp_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "raid/stage_select/team_sl_st.h"
#include "shop/items/item_cache.h"
#include "story/tutorial/tutorial_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/menu/menu_status.h"

REGISTER_COMPONENT(TeamStBase);
REGISTER_COMPONENT(TeamStOne);
REGISTER_COMPONENT(TeamStAlchemist);
REGISTER_COMPONENT(TeamStMake);

namespace {

using PLAY_MODE = TeamBtMgr::PLAY_MODE;

// For code that runs while the manager is in use. Teardown asks getInstance() instead and allows
// for null, since Release() may have deleted the manager by then.
TeamBtMgr& teams() { return *TeamBtMgr::Instance(); }

// The status bar is away while the deck select or a deck view is open, and comes back through
// CloseDeck(). Without a menu this does nothing.
void slideStatus(bool is_in) {
  const Ref<menu::Menu> bar = menu::Menu::getInstance();
  if (!bar) return;
  if (is_in) {
    bar->status()->Open();
  } else {
    bar->status()->Close();
  }
}

}  // namespace

// Shared steps.

void TeamStBase::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  // Deck select is common to the three flows; each adds its own further scenes after calling this.
  m_addscene_list.emplace_back(Global::SCENE_DECK_SELECT_NAME);
}

void TeamStBase::onCreate() {
  // The box is requested without raising m_is_busy, so no step here waits for its reply.
  CardShowSend();
  SceneBaseBehaviour::onCreate();
}

void TeamStBase::onDestroyed() {
  // GoToHome() deletes the manager before the scene goes, so it may be missing here. On the way to
  // a battle or a room it can still exist, and then the limits of this visit have to be dropped.
  if (const Ref<TeamBtMgr> mgr = TeamBtMgr::getInstance()) mgr->clearDeckLimitInfo();
  SceneBaseBehaviour::onDestroyed();
}

void TeamStBase::CardShowSend() {
  // Items are asked for only from the success callback, so a failed card request leaves them
  // unrequested.
  cardMgr().CardShowSend({.deck_info_type = 0,
                          .onSuccess = [] { itemCache().GetItemDataSend(); },
                          .is_send_sphr_show = true,
                          .is_send_buddy_show = true});
  cardMgr().CardCategoryGetSend();
}

// Builds the handler for the boss list's reply, the first link of the opening chain. An error
// stops the chain here: no deck limits are requested and Open() is not reached. The flag drops
// before the check, so the back key works again once an error has been reported.
TeamBtMgr::RecvCallback TeamStBase::onShowReply() {
  return bind(this, [this](const proto::CommonReceiveData& cmndata) {
    m_is_busy = false;
    if (!CheckProtoShowError(cmndata)) DeckLimitShowSend();
  });
}

// The second link of the chain. Stage select opens only after this reply, so the limits have been
// asked for before passDeckLimit() can judge a deck.
void TeamStBase::DeckLimitShowSend() {
  m_is_busy = true;
  teams().DeckLimitShowSend(bind(this, [this](const proto::CommonReceiveData& cmndata) {
    m_is_busy = false;
    if (!CheckProtoShowError(cmndata)) Open();
  }));
}

// Gives up the state shared by the steps: the manager, and the battle room connection if there is
// one. Code that runs afterwards must not count on a chosen boss.
void TeamStBase::Release() {
  TeamBtMgr::delete_();
  if (const auto rooms = BattlesvMgr::getInstance()) rooms->Disconnect(true);
}

void TeamStBase::GoToHome() {
  Release();
  sceneMgr().setNextSceneID(SCENE_HOME);
}

// True means that there was an error and a dialog is already open, so the caller must stop. For an
// unavailable battle server, a boss that has not appeared or maintenance, closing the dialog
// leaves for home; for other codes it only closes the dialog and the player stays in the scene.
bool TeamStBase::CheckProtoShowError(const proto::CommonReceiveData& cmndata) {
  if (cmndata.res_code == 0) return false;
  switch (cmndata.res_code) {
    case toInt(SV_ERR::TEAMBATTLE_BATTLESV_UNAVAILABLE):
    case toInt(SV_ERR::TEAMBATTLE_BOSS_NOT_APPEAR):
    case toInt(SV_ERR::MAINTENANCE_READY):
      DialogMgr::Instance()->openErrorDialog(cmndata, bind(this, [this](Ref<SceneObject> window) {
                                               DialogMgr::onErrorDialogClose(window);
                                               GoToHome();
                                             }));
      break;
    default: DialogMgr::Instance()->openErrorDialog(cmndata, DialogMgr::onErrorDialogClose); break;
  }
  return true;
}

// The same contract as CheckProtoShowError(), for replies to a battle start or a room creation:
// true tells the caller to stop. The codes fall into those that reload the boss list, those that
// go home, and those that leave the player on the current step to change something and try again.
bool TeamStBase::CheckProtoStartError(const proto::CommonReceiveData& cmndata) {
  if (cmndata.res_code == 0) return false;
  const Ref<DialogMgr> dialogs = DialogMgr::Instance();
  // Makes the dialog's close handler. With false it restarts the flow at stage select with a fresh
  // list, with true it leaves the scene. The dialog is closed first in both cases.
  const auto then = [this](bool is_home) {
    return bind(this, [this, is_home](Ref<SceneObject> window) {
      DialogMgr::onErrorDialogClose(window);
      is_home ? GoToHome() : GoToTopPage();
    });
  };
  switch (cmndata.res_code) {
    case toInt(SV_ERR::TEAMBATTLE_ROOM_NOT_FOUND):
    case toInt(SV_ERR::TEAMBATTLE_BOSS_NOT_APPEAR):
    case toInt(SV_ERR::TEAMBATTLE_BATTLESV_UNAVAILABLE):
    case toInt(SV_ERR::ITEM_NOTENOUGH):
    case toInt(SV_ERR::USER_NOTENOUGH_BP): dialogs->openErrorDialog(cmndata, then(false)); break;
    case toInt(SV_ERR::TEAMBATTLE_SOLO_PARTNER_SHOW_EXPIRED):
    case toInt(SV_ERR::MAINTENANCE_READY): dialogs->openErrorDialog(cmndata, then(true)); break;
    case toInt(SV_ERR::SPHR_SIZE_OVER): dialogs->openSphrLimitErrorDialog(); break;
    case toInt(SV_ERR::CARD_SIZE_OVER): dialogs->openCardLimitErrorDialog(); break;
    // A card is used twice among the decks brought along, so the dialog gets the decks to compare:
    // the player's own decks chosen as partners, then the selected deck. Without a partner select
    // the list holds the selected deck alone.
    case toInt(SV_ERR::MYDECK_SUPPORT_CARDID_DUPLICATE): {
      std::vector<Ptr<proto::DeckInfo>> decks;
      if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) {
        decks = partners->select_partners_mydecks();
      }
      decks.push_back(cardMgr().select_deck());
      DeckUtility::OpenDeckConfrictError(decks);
      break;
    }
    default: dialogs->openErrorDialog(cmndata, DialogMgr::onErrorDialogClose); break;
  }
  return true;
}

void TeamStBase::OpenDeck() {
  const Ref<DeckSl> decks = DeckSl::getInstance();
  if (!decks) return;
  // One deck select scene serves the three flows, so the running scene decides its mode and the
  // title's last flag. That flag is false for solo and alchemist and true for the host.
  const SCENE_ID scene = sceneMgr().now_scene_id();
  decks->Open(scene == SCENE_TEAM_START_ALCHEMIST ? decksl::OpenType::AlchemistDeckSelect
                                                  : decksl::OpenType::DeckSelect);
  slideStatus(false);
  if (const Ref<menu::Menu> bar = menu::Menu::getInstance()) {
    bar->title()->SetQuestTitle(
        menu::Title::BattleSelectDeck, true,
        scene != SCENE_TEAM_START_ONE && scene != SCENE_TEAM_START_ALCHEMIST);
  }
}

void TeamStBase::CloseDeck() {
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) decks->Close();
  slideStatus(true);
}

// Opens stage select at a page. The scene's page id counts only when both stage tutorials are
// finished or there is no tutorial manager; otherwise the page is 0. A how_to_info_id other than 0
// overrides either. With page id 12 and one tutorial unfinished the page is 0, and with
// how_to_info_id 7 it is 7.
void TeamStBase::OpenStageSelect() {
  const Ref<TeamSlSt> stages = TeamSlSt::getInstance();
  if (!stages) return;
  stages->Initialize();
  stages->Open();
  const Ref<tutorial::TutorialMgr> tutorials = tutorial::TutorialMgr::getInstance();
  const bool is_taught =
      !tutorials || (tutorials->isFinished(TUTORIAL_FLAG::TEAMBT_SINGLESTAGESELECT) &&
                     tutorials->isFinished(TUTORIAL_FLAG::TEAMBT_SINGLEFLOORSELECT));
  int32_t id = is_taught ? sceneMgr().now_page_id() : 0;
  if (gameMgr().how_to_info_id != 0) id = gameMgr().how_to_info_id;
  stages->InitializePage(id, sceneMgr().page_data());
}

// Offers the back key to an open info window before the step beneath it. True means that a window
// took the key, so the caller must not step back as well. Card info is asked first, and one press
// reaches only one window.
bool TeamStBase::backToInfo() {
  const auto info = ui::cardinfo::CardInfoWindow::getInstance();
  if (info && info->isOpen()) {
    info->notifyBack();
    return true;
  }
  const auto sphere = ui::sphrinfo::SphrInfoScene::getInstance();
  if (!sphere || !sphere->isOpen()) return false;
  sphere->notifyBack();
  return true;
}

void TeamStBase::OnSelectStageBack() {
  if (const Ref<TeamSlSt> stages = TeamSlSt::getInstance()) stages->Close();
  GoToHome();
}

// False keeps the player in stage select, and the caller must then leave m_page and the deck
// select alone. The script is passed by reference because the flow has to hold it until it is
// resumed on leaving the deck step.
bool TeamStBase::leaveStageSelect(Ptr<Scriptor>& deck_tutorial) {
  if (!passFirstLook()) return false;
  if (const Ref<TeamSlSt> stages = TeamSlSt::getInstance()) stages->Close();
  keepScript(deck_tutorial, TUTORIAL_FLAG::TEAMBT_SINGLEDECKSELECT);
  return true;
}

// Holds back a boss in the NEW state until the stored settings have an entry under its id. Boss
// 305, still NEW and without an entry "305", gets its info window and the answer is false; with
// the entry the answer is true. With no boss chosen the answer is false and no window opens.
bool TeamStBase::passFirstLook() {
  const auto& boss = teams().mp_select_boss_info;
  if (!boss) return false;
  if (boss->state != toInt(TEAMBATTLE_BOSS_STATE::NEW) ||
      StoredSettings::has(std::to_string(boss->bossid))) {
    return true;
  }
  const Ref<TeamSlSt> stages = TeamSlSt::getInstance();
  if (stages && teams().mp_select_boss_group) {
    stages->OpenStageInfoWindow(*boss, *teams().mp_select_boss_group);
  }
  return false;
}

// True lets the deck go on. A deck on which the server gave no verdict passes, as does one whose
// two flags are both nonzero. With is_deck_ok 1 and is_avatar_ok 0 the warning is opened with true
// and false, and the deck is refused. The refusal does not depend on the warning: without a limit
// text the answer is still false.
bool TeamStBase::passDeckLimit(DRAVEL_TYPE type, int32_t deck_idx) {
  const TeamBtMgr& mgr = teams();
  const int32_t bossid = mgr.mp_select_boss_info ? mgr.mp_select_boss_info->bossid : 0;
  const auto verdict = mgr.getDeckLimitDeckInfo(bossid, type, deck_idx);
  if (!verdict || (verdict->is_deck_ok != 0 && verdict->is_avatar_ok != 0)) return true;
  if (const auto limit = mgr.getDeckLimitInfo(bossid)) {
    if (const Ref<DeckSl> decks = DeckSl::getInstance()) {
      decks->openDeckLimitWarningWindow(limit->text, verdict->is_deck_ok == 1,
                                        verdict->is_avatar_ok == 1);
    }
  }
  return false;
}

// Ends the wait for a battle start. On an error the flag stays down, so the player can act once
// the dialog is closed. On success it goes up again and is not lowered here, which keeps the back
// key and a second start off during the change to the battle.
void TeamStBase::onStartReply(const proto::CommonReceiveData& cmndata) {
  m_is_busy = false;
  ScreenEffectMgr::Instance()->clearWaitWall();
  if (CheckProtoStartError(cmndata)) return;
  TeamBtMgr& mgr = teams();
  mgr.GoToBattleScene();
  m_is_busy = true;
  if (!mgr.mp_select_boss_info) return;
  // The same key that passFirstLook() looks up. Once the battle has been started the entry is
  // removed, so a boss still in the NEW state would show its info window again.
  const std::string key = std::to_string(mgr.mp_select_boss_info->bossid);
  if (StoredSettings::has(key)) StoredSettings::remove(key);
}

// Call this before OpenDeck(), since the limit is set from the callback that runs when the deck
// select has finished opening. The boss is read at that moment, not when the callback is added;
// without a boss the limit is NULL_.
void TeamStBase::applyDravelLimit() {
  const Ref<DeckSl> decks = DeckSl::getInstance();
  if (!decks) return;
  decks->openFinishedCallback += bind(this, [] {
    const Ref<DeckSl> opened = DeckSl::getInstance();
    const auto& boss = TeamBtMgr::Instance()->mp_select_boss_info;
    if (opened) opened->SetDravelLimit(boss ? boss->dravel_limit : DRAVEL_TYPE::NULL_);
  });
}

// Runs the tutorial step only if no script is held yet, so returning to a step does not start a
// second one. When the manager gives no script, held stays null and no signal is attached.
void TeamStBase::keepScript(Ptr<Scriptor>& held, TUTORIAL_FLAG step) {
  const Ref<tutorial::TutorialMgr> tutorials = tutorial::TutorialMgr::getInstance();
  if (!held && tutorials) held = tutorials->runScript(step);
  if (held) {
    held->AddSignalFunc("ScriptPause", &TeamStBase::OnScriptPause);
  }
}

// The solo flow.

void TeamStOne::registAddScenes() {
  TeamStBase::registAddScenes();
  m_addscene_list.emplace_back("TeamSlSt");
  m_addscene_list.emplace_back("TeamSlPl");
}

void TeamStOne::onCreate() { TeamSt<TeamStOne>::onCreate(); }

void TeamStOne::onDestroyed() { TeamSt<TeamStOne>::onDestroyed(); }

// The callbacks are in place before the list is requested, so that stage select can be used as
// soon as the replies open it.
Routine TeamStOne::PostStart() {
  if (const Ref<TeamSlSt> stages = TeamSlSt::getInstance()) {
    stages->me_back_callback += bind(this, &TeamStOne::OnSelectStageBack);
    stages->me_next_callback += bind(this, &TeamStOne::OnSelectStageOK);
  }
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) {
    decks->okButton()->click_callback += bind(this, &TeamStOne::OnDeckOK);
    // Leaving by the back button passes false on to the partner select, while accepting a viewed
    // deck passes true.
    decks->backButton()->click_callback += bind(this, [this] { OnDeckBack(false); });
    decks->partnerOkButton()->click_callback += bind(this, &TeamStOne::OnPartnerRentalDeckOK);
  }
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) {
    partners->next_callback += bind(this, &TeamStOne::OnPartnerOK);
    partners->return_callback += bind(this, &TeamStOne::OnPartnerBack);
    partners->setHost({.open_deck_view = bind(this, &TeamStOne::OpenDeckView),
                       .open_my_deck_view = bind(this, &TeamStOne::OpenDeckMyDeckView)});
    partners->setMode(TeamSlPl::MODE::QUEST);
  }
  teams().Initialize(PLAY_MODE::SOLO);
  ShowSend();
  co_await nextFrame();
}

// The flag goes up before the request and is lowered by the handler from onShowReply(), whether or
// not the reply is an error.
void TeamStOne::ShowSend() {
  m_is_busy = true;
  teams().TeamBattleSoloShowSend(onShowReply());
}

void TeamStOne::Open() { OpenStageSelect(); }

void TeamStOne::OnSelectStageOK() {
  if (!leaveStageSelect(m_deck_select_scriptor)) return;
  m_page = PAGE::DeckSl;
  applyDravelLimit();
  OpenDeck();
}

// An alchemist deck takes no partners, so the battle starts from here without a party. Other decks
// must first pass the boss's deck limit, and then the partner select opens as soon as its
// candidates are there.
void TeamStOne::OnDeckOK() {
  if (m_is_busy) return;
  const Ref<DeckSl> decks = DeckSl::getInstance();
  if (!decks) return;
  if (decks->selectedDravelType() == DRAVEL_TYPE::ALCHEMIST) {
    m_is_busy = true;
    ScreenEffectMgr::Instance()->waitWall();
    teams().TeamBattleSoloStartSend(cardMgr().select_deck_dravel_type(),
                                    cardMgr().select_deck_dravel_type_idx,
                                    bind(this, &TeamStOne::onStartReply));
    return;
  }
  if (!passDeckLimit(decks->selectedDravelType(), decks->selectedDeckIndex())) return;
  fillPartnerSelect(bind(this, &TeamStOne::OpenPartnerSelect),
                    bind(this, [this](bool is_busy) { m_is_busy = is_busy; }));
}

// Runs ready once the partner select has its candidates, from one of three sources: the player's
// own decks, the list already received for this boss, or a new request. If the request fails ready
// is not run, and the dialog leads home.
void TeamStBase::fillPartnerSelect(Action ready, Callback<void(bool)> busy) {
  TeamBtMgr& mgr = teams();
  const Ref<TeamSlPl> partners = TeamSlPl::getInstance();
  if (!partners) return;
  // Only own decks may be partners, so no request is needed. The loop makes four entries, for
  // types 1 to 4, each with nothing but its type set.
  if (mgr.mp_is_only_my_deck()) {
    std::vector<proto::DravelPartnerInfo> types;
    for (int32_t type = 1; type <= 4; ++type) {
      types.push_back({.dravel_type = static_cast<DRAVEL_TYPE>(type)});
    }
    partners->SetDravelPartnerInfo(types, true);
    return ready();
  }
  // A received list is reused only for the boss it was requested for. It was handed to the partner
  // select when it arrived, so nothing has to be filled in again.
  if (mgr.mp_solo_partner_show_data && mgr.mp_select_boss_info &&
      mgr.mp_solo_partner_show_data_boss_id == mgr.mp_select_boss_info->bossid) {
    return ready();
  }
  busy(true);
  // This method has returned by the time the reply comes, so the handler carries ready and busy
  // itself. It lowers the flag before it looks at the result, so that a failure does not leave the
  // flow blocked.
  mgr.TeamBattleSoloPartnerShowSend(
      [ready = std::move(ready), busy](const proto::CommonReceiveData& cmndata) {
        busy(false);
        if (!cmndata.ok()) {
          DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_HOME);
          return;
        }
        if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) {
          partners->SetDravelPartnerInfo(teams().mp_solo_partner_show_data->dravels,
                                         teams().mp_is_only_my_deck());
        }
        ready();
      });
}

// Closes the deck select first, so that the two steps do not overlap. The partner step's script is
// fetched before the deck step's script is resumed.
void TeamStOne::OpenPartnerSelect() {
  CloseDeck();
  keepScript(m_partner_select_scriptor, TUTORIAL_FLAG::TEAMBT_SINGLEPARTNERSELECT);
  resume(m_deck_select_scriptor);
  m_page = PAGE::SlPl;
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->Open(true);
}

// The deck select scene also shows partner decks, so m_page decides where its back leads: from
// DeckView to the partners, from DeckSl to the stages. is_ok matters only to the partner select
// and tells it whether a deck was accepted.
void TeamStOne::OnDeckBack(bool is_ok) {
  CloseDeck();
  if (m_page == PAGE::DeckView) {
    m_page = PAGE::SlPl;
    if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->Open(is_ok);
  } else if (m_page == PAGE::DeckSl) {
    m_page = PAGE::SlSt;
    if (const Ref<TeamSlSt> stages = TeamSlSt::getInstance()) stages->Open();
  }
  resume(m_deck_select_scriptor);
}

// Goes back one step to the player's own deck. The boss's limit is added again ahead of
// OpenDeck(), as on the way in from stage select.
void TeamStOne::OnPartnerBack() {
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->Close();
  m_page = PAGE::DeckSl;
  applyDravelLimit();
  OpenDeck();
  resume(m_partner_select_scriptor);
}

void TeamStOne::OnPartnerOK(const TeamSlPl::Party& partners, TeamSlPl::NEXT) {
  StartSend(partners);
  resume(m_partner_select_scriptor);
}

// The flag guards against a second press while the first start is under way; onStartReply() lowers
// it and takes the wait wall down.
void TeamStOne::StartSend(const TeamSlPl::Party& partners) {
  if (m_is_busy) return;
  m_is_busy = true;
  ScreenEffectMgr::Instance()->waitWall();
  // An empty seat is sent as a default entry instead of being skipped, so the others keep their
  // places: partner, none, partner becomes three entries with the middle one blank.
  std::vector<teamslpl::PartnerData> party;
  for (const Ptr<teamslpl::PartnerData>& partner : partners) {
    party.push_back(partner ? *partner : teamslpl::PartnerData{});
  }
  teams().TeamBattleSoloStartSend(cardMgr().select_deck_dravel_type(),
                                  cardMgr().select_deck_dravel_type_idx, party,
                                  bind(this, &TeamStOne::onStartReply));
}

// Shows another player's deck in the deck select scene. DeckView must be set here, or OnDeckBack()
// would not return to the partner select.
void TeamStOne::OpenDeckView(int32_t user_id, int32_t rental_idx) {
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->Close();
  m_page = PAGE::DeckView;
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) decks->OpenDeckView(user_id, rental_idx);
  slideStatus(false);
  if (const Ref<menu::Menu> bar = menu::Menu::getInstance()) {
    bar->title()->SetTitle(menu::Title::BattleSelectPartnerDeckView, true);
  }
  resume(m_partner_select_scriptor);
}

// The counterpart of OpenDeckView() for the player's own decks. It shares the DeckView page, so
// the way back is the same; isMyDeckView() later tells the two apart.
void TeamStOne::OpenDeckMyDeckView(DRAVEL_TYPE dravel_type, int32_t deck_idx) {
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->Close();
  m_page = PAGE::DeckView;
  if (const Ref<DeckSl> decks = DeckSl::getInstance())
    decks->OpenMyDeckView(toInt(dravel_type), deck_idx);
  slideStatus(false);
  if (const Ref<menu::Menu> bar = menu::Menu::getInstance()) {
    bar->title()->SetTitle(menu::Title::BattleSelectPartnerDeckView, true);
  }
  resume(m_partner_select_scriptor);
}

// A deck that breaks the limit leaves the view open for another choice. The deck is taken before
// OnDeckBack(true) closes the view, because takeViewedPartnerDeck() reads what the view is
// showing.
void TeamStOne::OnPartnerRentalDeckOK() {
  const Ref<DeckSl> decks = DeckSl::getInstance();
  if (!decks || !TeamSlPl::getInstance()) return;
  // The own-deck view pages through the candidates; the server's verdicts name the deck itself.
  const DRAVEL_TYPE type = decks->selectedDravelType();
  const int32_t deck_idx = decks->isMyDeckView() ? decks->GetDravelSelectedMyDeckParamIndex(type)
                                                 : decks->selectedDeckIndex();
  if (!passDeckLimit(type, deck_idx)) return;
  takeViewedPartnerDeck();
  OnDeckBack(true);
}

// Hands the viewed deck to the partner select. An own deck is named by its type and its page in
// the view, another player's deck by its full info.
void TeamStBase::takeViewedPartnerDeck() {
  const Ref<DeckSl> decks = DeckSl::getInstance();
  const Ref<TeamSlPl> partners = TeamSlPl::getInstance();
  if (!decks || !partners) return;
  if (decks->isMyDeckView()) {
    // The view's pages are the candidates of its commander type, so its page is the candidate.
    partners->onMyDeckMembersDecision(decks->selectedDravelType(), decks->selectListIndex());
  } else if (const auto deck = decks->getSelectPartnerDeckInfo(decks->DeckIndex())) {
    partners->setDravelPartnerInfo(*deck);
    const auto selected = partners->member()->GetSelectMember();
    // The deck is decided on only when it has the type of the member now selected; otherwise its
    // info is handed over but the choice does not change.
    if (selected && selected->dravel_type() == deck->dravel_type)
      partners->onMembersDecision(*deck);
  }
}

// Ignored while a request is out. In stage select a deck select that is still open is closed
// before the stages get the key, and on the deck pages an info window comes first.
void TeamStOne::notifyBack() {
  if (m_is_busy) return;
  switch (m_page) {
    case PAGE::SlSt: {
      const Ref<DeckSl> decks = DeckSl::getInstance();
      if (decks && decks->isOpen()) return OnDeckBack(false);
      if (const Ref<TeamSlSt> stages = TeamSlSt::getInstance()) stages->notifyBack();
      return;
    }
    case PAGE::DeckSl:
    case PAGE::DeckView: {
      if (backToInfo()) return;
      return OnDeckBack(false);
    }
    case PAGE::SlPl: return OnPartnerBack();
  }
}

// Starts over after a refused start: every step is closed and the list is requested again, so
// stage select reopens only after both replies. Partner decks kept by the deck select are cleared
// as well, since the next round chooses anew.
void TeamStOne::GoToTopPage() {
  if (const Ref<TeamSlSt> stages = TeamSlSt::getInstance()) stages->Close();
  CloseDeck();
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->Close();
  m_page = PAGE::SlSt;
  ShowSend();
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) decks->clearPartnerDeckInfo();
}

// The alchemist flow.

void TeamStAlchemist::registAddScenes() {
  TeamStBase::registAddScenes();
  m_addscene_list.emplace_back("TeamSlSt");
}

void TeamStAlchemist::onCreate() { TeamSt<TeamStAlchemist>::onCreate(); }

void TeamStAlchemist::onDestroyed() { TeamSt<TeamStAlchemist>::onDestroyed(); }

// The alchemist's own decks come with the box.
void TeamStAlchemist::CardShowSend() {
  cardMgr().CardShowSend({.deck_info_type = 2,
                          .onSuccess = [] { itemCache().GetItemDataSend(); },
                          .is_send_sphr_show = true,
                          .is_send_buddy_show = true});
  cardMgr().CardCategoryGetSend();
}

// No partner callbacks are wired, because this flow loads no partner select and goes from deck to
// battle.
Routine TeamStAlchemist::PostStart() {
  if (const Ref<TeamSlSt> stages = TeamSlSt::getInstance()) {
    stages->me_back_callback += bind(this, &TeamStAlchemist::OnSelectStageBack);
    stages->me_next_callback += bind(this, &TeamStAlchemist::OnSelectStageOK);
  }
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) {
    decks->okButton()->click_callback += bind(this, &TeamStAlchemist::OnDeckOK);
    decks->backButton()->click_callback += bind(this, [this] { OnDeckBack(false); });
  }
  teams().Initialize(PLAY_MODE::ALCHEMIST);
  teams().SetBossType(TeamBtMgr::BOSS_TYPE::ALCHEMIST);
  ShowSend();
  co_await nextFrame();
}

// Uses the solo request, narrowed to the alchemist type, and joins the same chain of replies.
void TeamStAlchemist::ShowSend() {
  m_is_busy = true;
  teams().TeamBattleSoloShowSend(onShowReply(), DRAVEL_TYPE::ALCHEMIST);
}

void TeamStAlchemist::OnSelectStageOK() {
  if (!leaveStageSelect(m_deck_select_scriptor)) return;
  m_page = PAGE::DeckSl;
  applyDravelLimit();
  OpenDeck();
}

// The solo start without a party. The flag and the wait wall stay up until onStartReply().
void TeamStAlchemist::StartSend() {
  if (m_is_busy) return;
  m_is_busy = true;
  ScreenEffectMgr::Instance()->waitWall();
  teams().TeamBattleSoloStartSend(cardMgr().select_deck_dravel_type(),
                                  cardMgr().select_deck_dravel_type_idx,
                                  bind(this, &TeamStAlchemist::onStartReply));
}

// The argument is ignored: there is no partner select to return to, so the way back from the deck
// step is to the stages.
void TeamStAlchemist::OnDeckBack(bool) {
  CloseDeck();
  if (m_page == PAGE::DeckSl) {
    m_page = PAGE::SlSt;
    if (const Ref<TeamSlSt> stages = TeamSlSt::getInstance()) stages->Open();
  }
  resume(m_deck_select_scriptor);
}

void TeamStAlchemist::notifyBack() {
  if (m_is_busy) return;
  switch (m_page) {
    case PAGE::SlSt: {
      const Ref<DeckSl> decks = DeckSl::getInstance();
      if (decks && decks->isOpen()) return OnDeckBack(false);
      if (const Ref<TeamSlSt> stages = TeamSlSt::getInstance()) stages->notifyBack();
      return;
    }
    case PAGE::DeckSl: {
      if (backToInfo()) return;
      return OnDeckBack(false);
    }
  }
}

// The solo restart without a partner select to close.
void TeamStAlchemist::GoToTopPage() {
  if (const Ref<TeamSlSt> stages = TeamSlSt::getInstance()) stages->Close();
  CloseDeck();
  m_page = PAGE::SlSt;
  ShowSend();
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) decks->clearPartnerDeckInfo();
}

// The host of a room.

void TeamStMake::registAddScenes() {
  TeamStBase::registAddScenes();
  m_addscene_list.emplace_back("TeamSlSt");
}

void TeamStMake::onCreate() { TeamSt<TeamStMake>::onCreate(); }

void TeamStMake::onDestroyed() { TeamSt<TeamStMake>::onDestroyed(); }

// The room's chat needs the player's stamps; the flow begins once they have been asked for, also
// when that failed.
Routine TeamStMake::PostStart() {
  ChatStampMgr::Instance()->stampShowSend(bind(this, [this] {
    wireEvents();
    teams().Initialize(PLAY_MODE::ROOM_CREATE);
    ShowSend();
  }));
  co_await nextFrame();
}

// Run from the stamp reply, ahead of the first request, so the callbacks are there when stage
// select opens.
void TeamStMake::wireEvents() {
  if (const Ref<TeamSlSt> stages = TeamSlSt::getInstance()) {
    stages->me_back_callback += bind(this, &TeamStMake::OnSelectStageBack);
    stages->me_next_callback += bind(this, &TeamStMake::OnSelectStageOK);
  }
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) {
    decks->okButton()->click_callback += bind(this, &TeamStMake::OnDeckOK);
    decks->backButton()->click_callback += bind(this, &TeamStMake::OnDeckBack);
  }
}

void TeamStMake::ShowSend() {
  m_is_busy = true;
  teams().TeamBattleMultiShowSend(onShowReply());
}

// The host does not go through leaveStageSelect(): a new boss is not held back for its info
// window, and no deck type limit is set on the deck select.
void TeamStMake::OnSelectStageOK() {
  m_page = PAGE::DeckSl;
  OpenDeck();
  if (const Ref<TeamSlSt> stages = TeamSlSt::getInstance()) stages->Close();
  keepScript(m_host_scriptor, TUTORIAL_FLAG::TEAMBT_MULTIHOST);
}

// The room is made in a routine of its own, so this returns, and the tutorial is resumed, while
// the server is still being asked.
void TeamStMake::OnDeckOK() {
  if (m_is_busy) return;
  const Ref<DeckSl> decks = DeckSl::getInstance();
  if (!decks || !passDeckLimit(decks->selectedDravelType(), decks->selectedDeckIndex())) return;
  startRoutine(RoomCreateSend());
  resume(m_host_scriptor);
}

// The room on the game server, then on the battle room server that its reply names. The back key
// stays off from the reply on, through the change to the room.
Routine TeamStMake::RoomCreateSend() {
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::Instance();
  m_is_busy = true;
  effects->waitWall();
  // The request gets the resolver, and the co_await below suspends the routine until it is called.
  // The two later steps use the same pattern.
  const Pending<proto::CommonReceiveData> created;
  teams().TeamBattleMultiRoomCreateSend(cardMgr().select_deck_dravel_type(),
                                        cardMgr().select_deck_dravel_type_idx, created.resolver());
  const proto::CommonReceiveData cmndata = co_await created;
  // The flag drops before the check, since some of its errors let the player stay and try again.
  // From here on a failure leads home instead, so the flag is raised once more and not lowered.
  m_is_busy = false;
  effects->clearWaitWall();
  if (CheckProtoStartError(cmndata)) co_return;

  m_is_busy = true;
  effects->waitWall();
  const Pending<bool> connected;
  teams().BattleSvConnect(connected.resolver(), false);
  const bool is_connected = co_await connected;
  // The wall comes down before the result is looked at, so it is gone on the failing path too.
  effects->clearWaitWall();
  if (!is_connected) co_return failHome(std::string(TeamBtMgr::BATTLE_SV_CONNECT_FAILED));

  effects->waitWall();
  const Pending<TeamBtMgr::RoomAnswer> answered;
  teams().BattleSvRoomCreateRequest(answered.resolver());
  const TeamBtMgr::RoomAnswer answer = co_await answered;
  effects->clearWaitWall();
  if (answer.res_code != 0) co_return failHome(answer.res_str);
  // Closed directly and not through CloseDeck(), which would bring the status bar back just before
  // the scene changes.
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) decks->Close();
  sceneMgr().setNextSceneID(SCENE_TEAMROOM);
}

// For failures after the room exists on the game server. Closing the dialog runs GoToHome(), whose
// Release() also drops the battle room connection; until then m_is_busy is still up and the back
// key does nothing.
void TeamStMake::failHome(std::string message) {
  DialogMgr::Instance()->openErrorDialog(std::move(message),
                                         bind(this, [this](Ref<SceneObject> window) {
                                           DialogMgr::onErrorDialogClose(window);
                                           GoToHome();
                                         }));
}

void TeamStMake::OnDeckBack() {
  m_page = PAGE::SlSt;
  CloseDeck();
  if (const Ref<TeamSlSt> stages = TeamSlSt::getInstance()) stages->Open();
  resume(m_host_scriptor);
}

void TeamStMake::notifyBack() {
  if (m_is_busy) return;
  switch (m_page) {
    case PAGE::SlSt: {
      const Ref<DeckSl> decks = DeckSl::getInstance();
      if (decks && decks->isOpen()) return OnDeckBack();
      if (const Ref<TeamSlSt> stages = TeamSlSt::getInstance()) stages->notifyBack();
      return;
    }
    case PAGE::DeckSl: {
      if (backToInfo()) return;
      return OnDeckBack();
    }
  }
}

// Reached from the start errors that reload the list. The room has to be set up again from stage
// select with the newly received bosses.
void TeamStMake::GoToTopPage() {
  if (const Ref<TeamSlSt> stages = TeamSlSt::getInstance()) stages->Close();
  CloseDeck();
  m_page = PAGE::SlSt;
  ShowSend();
}
