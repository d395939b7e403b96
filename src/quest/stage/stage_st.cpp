/*
 * Drives the stage quest scene as a set of pages, the current one held in m_page. A page turn goes
 * through OpenPage(), which may refuse, then shuts the old page in leavePage() and opens the new
 * one in enterPage(), where m_page changes. The map appears once the card data and the show data
 * have come and PostStart() has initialised it. From the deck page a solo battle goes on by the
 * partner page to StartSend(), others by RoomCreateSend() to the team room. While a request runs,
 * m_is_busy makes notifyNext(), notifyBack() and a second send return at once.
 */
#include "quest/stage/stage_st.h"

#include "raid/manager/team_bt_mgr.h"

#include "app/scene/simple_scene_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "decks/deck_utility.h"
#include "decks/select/deck_sl.h"
#include "decks/select/deck_sl_buttons.h"
#include "engine/io/stored_settings.h"
#include "quest/stage/stage_info.h"
#include "quest/stage/stage_mgr.h"
#include "quest/stage/stage_sl.h"
#include "raid/flow/team_st.h"
#include "story/playback/story_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/menu/menu_status.h"

using menu::Menu;
using menu::Title;

REGISTER_COMPONENT(StageSt);

namespace {

void goHome(Ref<SceneObject> window) {
  DialogMgr::onErrorDialogClose(window);
  sceneMgr().setNextSceneID(SCENE_HOME);
}

void questTitle(Title title) {
  const Ref<Menu> menu = Menu::getInstance();
  const Ref<StageMgr> stage = StageMgr::getInstance();
  // The last argument is false for a solo battle alone; without a manager it is true.
  if (menu) menu->title()->SetQuestTitle(title, true, !(stage && stage->IsSoloBattle()));
}

void slideStatus(bool is_in) {
  const Ref<Menu> menu = Menu::getInstance();
  if (!menu) return;
  if (is_in) {
    menu->status()->Open();
  } else {
    menu->status()->Close();
  }
}

}  // namespace

void StageSt::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  m_addscene_list.emplace_back(Global::SCENE_DECK_SELECT_NAME);
  m_addscene_list.emplace_back("StageSl");
  m_addscene_list.emplace_back("StageInfo");
  const Ref<StageMgr> stage = StageMgr::getInstance();
  // The partner scene is added for solo battles alone, so StageMgr must know the kind of battle
  // before the scenes are listed. Code that uses TeamSlPl checks it for null for this reason.
  if (stage && stage->IsSoloBattle()) m_addscene_list.emplace_back("TeamSlPl");
}

void StageSt::onCreate() {
  // Subscribed before PostStart() sends the card request, so the reply cannot be missed.
  cardMgr().notify_show_recv += bind(this, &StageSt::OnCardShow);
  TSceneBaseBehaviourSingleton<StageSt>::onCreate();
}

void StageSt::onDestroyed() {
  cardMgr().notify_show_recv -= bind(this, &StageSt::OnCardShow);
  const SCENE_ID next = sceneMgr().next_scene_id();
  // The chosen stage and the battle data outlive this scene on the way to a battle or a team room;
  // any other scene drops both managers.
  if (next != SCENE_BATTLE && next != SCENE_TEAMROOM) {
    StageMgr::delete_();
    TeamBtMgr::delete_();
  }
  if (next != SCENE_STORY && StoryMgr::getInstance()) StoryMgr::getInstance()->release();
  TSceneBaseBehaviourSingleton<StageSt>::onDestroyed();
}

Routine StageSt::PostStart() {
  co_await cardMgr().CardShowSend({.is_send_sphr_show = true, .is_send_buddy_show = true});
  co_await cardMgr().CardCategoryGetSend();
  StageSl::Instance()->Initialize();
  StageInfo::Instance()->Initialize();
  m_is_map_ready = true;
  if (const Ref<DeckSl> deck_select = DeckSl::getInstance()) {
    deck_select->backButton()->click_callback += bind(this, [this] { notifyBack(); });
  }
  const Ref<StageMgr> stage = StageMgr::Instance();
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  // What the OK button does is fixed here for the life of the scene: in a solo battle it leads to
  // the partner page, otherwise it creates a room.
  if (deck_select && stage->IsSoloBattle()) {
    deck_select->okButton()->click_callback += bind(this, &StageSt::OnDravelDeckOK);
    deck_select->partnerOkButton()->click_callback += bind(this, &StageSt::OnPartnerRentalDeckOK);
  } else if (deck_select) {
    deck_select->okButton()->click_callback += bind(this, &StageSt::OnRoomCreate);
  }
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance(); partners && stage->IsSoloBattle()) {
    partners->next_callback += bind(this, &StageSt::OnPartnerOK);
    partners->return_callback += bind(this, [this] { notifyBack(); });
    partners->setHost({.open_deck_view = bind(this, &StageSt::OpenDeckView),
                       .open_my_deck_view = bind(this, &StageSt::OpenDeckMyDeckView)});
    partners->setMode(TeamSlPl::MODE::QUEST);
  }
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn01", m_bg_tex);
  // Hidden at first because the map has its own background; enterPage() switches between the two.
  m_bg_tex->object()->setActive(false);
  co_await nextFrame();
}

void StageSt::OnCardShow(bool) {
  // Card data may be received again later; taking the handler off lets the map start once.
  cardMgr().notify_show_recv -= bind(this, &StageSt::OnCardShow);
  const Ref<StageMgr> stage = StageMgr::Instance();
  if (stage->_show_data) return OnStageStart();
  stage->StageQuestShowSend(
      true, bind(this, [this](const proto::CommonReceiveData&) { OnStageStart(); }));
}

void StageSt::OnStageStart() { startRoutine(openMap()); }

// The map is initialised at the end of the start routine, which the show reply may precede.
Routine StageSt::openMap() {
  co_await until([&] { return m_is_map_ready; });
  // The map opens while its icons still load: OpenPage() asks IsBusy() when leaving the map, not
  // when entering it.
  StageSl::Instance()->SetStageInfo();
  OpenPage(PAGE_STAGE_SELECT, false);
}

void StageSt::notifyNext() {
  if (m_is_busy) return;
  // The order of the PAGE values is the way forward. Past the last one the current page is asked
  // for, which OpenPage() drops as no change.
  const int32_t next = m_page + 1;
  OpenPage(next < sizeof_PAGE ? static_cast<PAGE>(next) : m_page, false);
}

void StageSt::notifyBack(bool is_ok) {
  if (m_is_busy) return;
  // Going back is not simply one value down: the partner's deck view and the player's own lead to
  // the partner page, the clear and defeat ranking views to the stage info.
  switch (m_page) {
    case PAGE_STAGE_SELECT: return OpenPage(PAGE_STAGE_NONE, is_ok);
    case PAGE_STAGE_INFO: return OpenPage(PAGE_STAGE_SELECT, is_ok);
    case PAGE_STAGE_DECK: return OpenPage(PAGE_STAGE_INFO, is_ok);
    case sizeof_PAGE:
    case PAGE_STAGE_PARTNER: return OpenPage(PAGE_STAGE_DECK, is_ok);
    case PAGE_STAGE_DECK_VIEW:
    case PAGE_STAGE_MY_DECK_VIEW: return OpenPage(PAGE_STAGE_PARTNER, is_ok);
    case PAGE_CLEAR_DECK_VIEW:
    case PAGE_DEFEAT_RANKING_DECK_VIEW: return OpenPage(PAGE_STAGE_INFO, is_ok);
    default: return;
  }
}

void StageSt::OpenPage(PAGE page, bool is_ok) {
  if (page == m_page) return;
  const Ref<StageSl> map = StageSl::getInstance();
  if (m_page == PAGE_STAGE_SELECT && map && map->IsBusy()) return;
  if (m_page == PAGE_STAGE_INFO && page == PAGE_STAGE_DECK) {
    const Ref<StageMgr> stage = StageMgr::Instance();
    const std::string key = std::to_string(stage->_select_boss.bossid);
    // A solo boss with state 0 and no stored entry under its id gets the info window in place of
    // the deck page. onStartReply() removes the entry when a battle starts, so the window can come
    // up again for the same boss.
    if (stage->IsSoloBattle() && stage->_select_boss.state == 0 && !StoredSettings::has(key)) {
      StageInfo::Instance()->OpenStageInfoWindow(stage->_select_boss);
      return;
    }
  }
  // leavePage() works on the old m_page, so it must come before enterPage(), which sets the new
  // one at its end.
  leavePage(page);
  if (page == PAGE_STAGE_NONE) return leaveScene();
  enterPage(page, is_ok);
}

void StageSt::leavePage(PAGE next) {
  switch (m_page) {
    case PAGE_STAGE_SELECT:
      StageSl::Instance()->Close({});
      if (next != PAGE_STAGE_NONE) StageSl::Instance()->SetIconVisible(false);
      break;
    case PAGE_STAGE_INFO: StageInfo::Instance()->Close(); break;
    // These pages share DeckSl and slid the status out on entry, so leaving one of them closes the
    // deck scene and slides the status back in.
    case PAGE_STAGE_DECK:
    case PAGE_STAGE_DECK_VIEW:
    case PAGE_STAGE_MY_DECK_VIEW:
    case PAGE_CLEAR_DECK_VIEW:
    case PAGE_DEFEAT_RANKING_DECK_VIEW:
      if (const Ref<DeckSl> deck_select = DeckSl::getInstance()) deck_select->Close();
      slideStatus(true);
      break;
    case PAGE_STAGE_PARTNER:
      if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->Close();
      break;
    default: break;
  }
}

void StageSt::leaveScene() {
  const Ref<StageMgr> stage = StageMgr::Instance();
  // With no page open, further back presses fall to the default in notifyBack() and do nothing.
  m_page = PAGE_STAGE_NONE;
  SCENE_ID back = static_cast<SCENE_ID>(stage->_return_scene);
  // A map entered from nowhere that is remembered leads home.
  if (back == SCENE_NULL) back = SCENE_HOME;
  sceneMgr().setNextSceneID(back, {.page_id = stage->_return_boss_groupid});
}

void StageSt::enterPage(PAGE page, bool is_ok) {
  const Ref<StageSl> map = StageSl::getInstance();
  switch (page) {
    case PAGE_STAGE_SELECT:
      questTitle(Title::TeamSelectEnemy);
      m_bg_tex->object()->setActive(false);
      if (map) map->SetBackTextureEnable(true);
      map->Open();
      map->Show();
      m_page = page;
      // Returns before the common end below, which would show the common background and turn the
      // map's off.
      return;
    case PAGE_STAGE_INFO:
      StageInfo::Instance()->Open();
      questTitle(Title::TeamSelectEnemyDiff);
      break;
    case PAGE_STAGE_DECK:
      if (const Ref<DeckSl> deck_select = DeckSl::getInstance()) {
        const auto& boss = TeamBtMgr::Instance()->mp_select_boss_info;
        deck_select->SetDravelLimit(boss ? boss->dravel_limit : DRAVEL_TYPE::NULL_);
        deck_select->Open(decksl::OpenType::DeckSelect);
      }
      slideStatus(false);
      questTitle(Title::BattleSelectDeck);
      break;
    case PAGE_STAGE_PARTNER:
      if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->Open(is_ok);
      break;
    case PAGE_STAGE_DECK_VIEW:
    case PAGE_STAGE_MY_DECK_VIEW:
    case PAGE_CLEAR_DECK_VIEW:
    case PAGE_DEFEAT_RANKING_DECK_VIEW:
      openDeckView(page);
      slideStatus(false);
      if (const Ref<Menu> menu = Menu::getInstance()) {
        menu->title()->SetTitle(Title::BattleSelectPartnerDeckView, true);
      }
      break;
    case sizeof_PAGE: m_page = page; return;
    default: return;
  }
  m_bg_tex->object()->setActive(true);
  if (map) map->SetBackTextureEnable(false);
  m_page = page;
}

// True means that a dialog has been opened and the caller must stop. For -3203 and -101 closing
// that dialog leads home through goHome().
bool StageSt::CheckProtoStartError(const proto::CommonReceiveData& cmndata) {
  if (cmndata.res_code == 0) return false;
  const Ref<DialogMgr> dialogs = DialogMgr::Instance();
  switch (cmndata.res_code) {
    case -6501: {
      std::vector<Ptr<proto::DeckInfo>> decks;
      // The partners' decks come first and the player's own is added last; without a partner page
      // the list holds the own deck alone.
      if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) {
        decks = partners->select_partners_mydecks();
      }
      decks.push_back(cardMgr().select_deck());
      DeckUtility::OpenDeckConfrictError(decks);
      break;
    }
    case -3203:
    case -101: dialogs->openErrorDialog(cmndata, goHome); break;
    case -2902: dialogs->openSphrLimitErrorDialog(); break;
    case -2900: dialogs->openCardLimitErrorDialog(); break;
    default: dialogs->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE); break;
  }
  return true;
}

void StageSt::openDeckView(PAGE page) {
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  if (!deck_select) return;
  switch (page) {
    case PAGE_STAGE_DECK_VIEW:
      return deck_select->OpenDeckView(m_select_user_id, m_select_deck_idx);
    case PAGE_STAGE_MY_DECK_VIEW:
      return deck_select->OpenMyDeckView(toInt(m_select_my_deck_dravel_type), m_select_deck_idx);
    case PAGE_CLEAR_DECK_VIEW: {
      DeckSl::PartnerDecks list;
      // Without clear data the view still opens, with an empty list.
      if (const auto& cleared = TeamBtMgr::Instance()->mp_clearDeckShowData) {
        for (const proto::PartnerDeckInfo& deck : cleared->partner_deck) {
          list.push_back(makePtr<proto::PartnerDeckInfo>(deck));
        }
      }
      return deck_select->OpenClearDeckView(list, 0, 0);
    }
    // The defeat ranking opened its deck itself.
    default: return;
  }
}

void StageSt::OpenDeckView(int32_t user_id, int32_t rental_idx) {
  // Stored before OpenPage(), since openDeckView() reads both within that call. m_select_deck_idx
  // is shared with OpenDeckMyDeckView(), so the last request counts.
  m_select_user_id = user_id;
  m_select_deck_idx = rental_idx;
  OpenPage(PAGE_STAGE_DECK_VIEW, false);
}

void StageSt::OpenDeckMyDeckView(DRAVEL_TYPE dravel_type, int32_t deck_idx) {
  m_select_my_deck_dravel_type = dravel_type;
  m_select_deck_idx = deck_idx;
  OpenPage(PAGE_STAGE_MY_DECK_VIEW, false);
}

void StageSt::OnDravelDeckOK() {
  if (m_is_busy || m_page != PAGE_STAGE_DECK) return;
  // The first callback opens the partner page; the second keeps m_is_busy in step, so back and
  // next are ignored while the partners are being filled.
  TeamStBase::fillPartnerSelect(bind(this, [this] { OpenPage(PAGE_STAGE_PARTNER, true); }),
                                bind(this, [this](bool is_busy) { m_is_busy = is_busy; }));
}

void StageSt::OnRoomCreate() {
  if (m_is_busy || m_page != PAGE_STAGE_DECK) return;
  startRoutine(RoomCreateSend());
}

// Makes the room in three waits: the room request, the connection to the battle server and the
// room request to that server. An error in the first is left to CheckProtoStartError(), one in the
// later two leads home.
Routine StageSt::RoomCreateSend() {
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::Instance();
  TeamBtMgr& teams = *TeamBtMgr::Instance();
  m_is_busy = true;
  teams.SetStageBossSelect();
  effects->waitWall();
  const Pending<proto::CommonReceiveData> created;
  teams.TeamBattleMultiRoomCreateSend(cardMgr().select_deck_dravel_type(),
                                      cardMgr().select_deck_dravel_type_idx, created.resolver());
  const proto::CommonReceiveData cmndata = co_await created;
  // Lowered before the error check, because an error can leave the player on this page. Once
  // raised again below it stays up, since both failure and success then leave the scene.
  m_is_busy = false;
  effects->clearWaitWall();
  if (CheckProtoStartError(cmndata)) co_return;

  m_is_busy = true;
  effects->waitWall();
  const Pending<bool> connected;
  teams.BattleSvConnect(connected.resolver(), false);
  const bool is_connected = co_await connected;
  effects->clearWaitWall();
  if (!is_connected) co_return failHome(std::string(TeamBtMgr::BATTLE_SV_CONNECT_FAILED));

  effects->waitWall();
  const Pending<TeamBtMgr::RoomAnswer> answered;
  teams.BattleSvRoomCreateRequest(answered.resolver());
  const TeamBtMgr::RoomAnswer answer = co_await answered;
  effects->clearWaitWall();
  if (answer.res_code != 0) co_return failHome(answer.res_str);
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) decks->Close();
  sceneMgr().setNextSceneID(SCENE_TEAMROOM);
}

void StageSt::failHome(std::string message) {
  DialogMgr::Instance()->openErrorDialog(std::move(message),
                                         bind(this, [](Ref<SceneObject> window) {
                                           DialogMgr::onErrorDialogClose(window);
                                           sceneMgr().setNextSceneID(SCENE_HOME);
                                         }));
}

void StageSt::OnPartnerRentalDeckOK() {
  // The viewed deck is taken over before the page turns; the true below is handed on to
  // TeamSlPl::Open().
  TeamStBase::takeViewedPartnerDeck();
  notifyBack(true);
}

void StageSt::OnPartnerOK(const TeamSlPl::Party& partners, TeamSlPl::NEXT) {
  TeamBtMgr::Instance()->SetStageBossSelect();
  StartSend(partners);
}

void StageSt::StartSend(const TeamSlPl::Party& partners) {
  if (m_is_busy) return;
  m_is_busy = true;
  ScreenEffectMgr::Instance()->waitWall();
  std::vector<teamslpl::PartnerData> party;
  // An empty place is sent as a blank entry, so the positions are kept: partners A, none, B become
  // three entries with a blank second.
  for (const Ptr<teamslpl::PartnerData>& partner : partners) {
    party.push_back(partner ? *partner : teamslpl::PartnerData{});
  }
  TeamBtMgr::Instance()->TeamBattleSoloStartSend(cardMgr().select_deck_dravel_type(),
                                                 cardMgr().select_deck_dravel_type_idx, party,
                                                 bind(this, &StageSt::onStartReply));
}

void StageSt::onStartReply(const proto::CommonReceiveData& cmndata) {
  m_is_busy = false;
  ScreenEffectMgr::Instance()->clearWaitWall();
  if (CheckProtoStartError(cmndata)) return;
  TeamBtMgr::Instance()->GoToBattleScene();
  // Raised again until the scene goes, so that no page is turned and no second start is sent in
  // between.
  m_is_busy = true;
  const std::string key = std::to_string(StageMgr::Instance()->_select_boss.bossid);
  if (StoredSettings::has(key)) StoredSettings::remove(key);
}
