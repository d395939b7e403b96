/*
 * Runs the tower quest scene from loading to battle. PreStart and PostStart chain the requests:
 * items first, then cards, whose arrival makes OnCardShow ask for the tower, whose reply fills
 * TowerQuestMgr and opens the floor page. From then on OpenPage is the one place that writes the
 * page status: it closes the old page through leavePage and opens the new one. An OK on the deck
 * or partner page asks about the item cost, checks it, sends the start request and hands over to
 * the battle scene. isConnectiong is shared by all of this: the load waits on it, and the next,
 * back and OK handlers ignore input while it is set.
 */
#include "quest/tower/tower_quest_entry.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "decks/select/deck_sl.h"
#include "decks/select/deck_sl_buttons.h"
#include "quest/tower/tower_quest_mgr.h"
#include "quest/tower/tower_quest_ranking.h"
#include "quest/tower/tower_quest_select.h"
#include "raid/manager/team_bt_mgr.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/masterdata/item_table.h"
#include "shared/text/str_table.h"
#include "shop/items/item_cache.h"
#include "story/playback/story_mgr.h"
#include "story/tutorial/tutorial_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/menu/menu_status.h"

using tower_quest::TowerQuestMgr;
using Status = TowerQuestEntry::TowerQuestStatus;

REGISTER_COMPONENT(TowerQuestEntry);

using menu::Menu;
using menu::Title;

namespace {

// kBpTexts is the middle argument for the SHOP table. The other three are last arguments:
// kBpOverMaxText goes with kBpTexts, and the kItem values go with group 0 of the TOWER_QUEST
// table.
constexpr int32_t kBpTexts = 500;
constexpr int32_t kBpOverMaxText = 14;
constexpr int32_t kItemTitle = 10;
constexpr int32_t kItemAsk = 11;
constexpr int32_t kItemShort = 12;

void setTitle(Title title) {
  if (const Ref<Menu> menu = Menu::getInstance()) menu->title()->SetTitle(title, true);
}

Ref<tower_quest::TowerQuestSelect> selectPage() {
  return tower_quest::TowerQuestSelect::Instance();
}
Ref<tower_quest::TowerQuestRanking> rankingPage() {
  return tower_quest::TowerQuestRanking::Instance();
}

// Given to the error dialog as its close action, so the scene changes when the player closes the
// message and not while it is still being read.
void goHome(Ref<SceneObject> window) {
  DialogMgr::onErrorDialogClose(window);
  sceneMgr().setNextSceneID(SCENE_HOME);
}

}  // namespace

void TowerQuestEntry::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  m_addscene_list.emplace_back(Global::SCENE_DECK_SELECT_NAME);
  m_addscene_list.emplace_back("TeamSlPl");
  m_addscene_list.emplace_back("TowerQuestSelect");
  m_addscene_list.emplace_back("TowerQuestRanking");
  // The ranking's rows open a player's profile here.
  m_addscene_list.emplace_back("Profile");
}

// The card handler is attached here, ahead of the request in PostStart, so the reply that starts
// the tower request cannot be missed.
void TowerQuestEntry::onCreate() {
  cardMgr().notify_show_recv += bind(this, &TowerQuestEntry::OnCardShow);
  if (!StoryMgr::getInstance()) StoryMgr::Instance()->initialize();
  isError = false;
  // Starts as a failure and is cleared by the success callback in PostStart, so a card request
  // that fails without calling it still leads to the Err page.
  isCardError = true;
  TSceneBaseBehaviourSingleton<TowerQuestEntry>::onCreate();
}

// OnCardShow detaches itself when it runs, but if the scene ends before the cards arrive the
// handler is still attached and has to be removed here.
void TowerQuestEntry::onDestroyed() {
  cardMgr().notify_show_recv -= bind(this, &TowerQuestEntry::OnCardShow);
  // getInstance is used so that leaving the scene does not create a manager just to release it.
  // The release also decides whether TeamBtMgr survives into the next scene.
  if (const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance()) mgr->release();
  if (towerEntryScriptor) towerEntryScriptor->release();
  TSceneBaseBehaviourSingleton<TowerQuestEntry>::onDestroyed();
}

Routine TowerQuestEntry::PreStart() {
  if (const auto plugin = battle::BattlePluginMgr::getInstance()) plugin->release();
  TowerQuestMgr::Instance()->Initialize();
  // The story manager brings a tower's sub story back here only while it holds this list.
  StoryMgr::Instance()->StorySubShowSend();
  // Raised before the request goes out. Set afterwards, it could overwrite the false of a reply
  // that came back at once, and PostStart would wait forever.
  isConnectiong = true;
  ItemCache::Instance()->OnGetItemFunc +=
      bind(this, [this](const Ptr<proto::ItemShowReceiveData>&) { isConnectiong = false; });
  ItemCache::Instance()->GetItemDataSend();
  // Raised before the icon is made for the same reason: the loaded callback may run straight away.
  isLoading = true;
  // A hidden reward icon of our own loads the templates that the floors' icons are made from.
  const auto loaded = [this] { isLoading = false; };
  ui::common::RewardIcon::makeHidden(object(), bind(this, loaded), this);
  co_await nextFrame();
}

// Each wait guards the next step. Items and icon templates must be there before the cards are
// requested, because the card reply leads on to the tower and the tower opens the floor page that
// uses both.
Routine TowerQuestEntry::PostStart() {
  co_await until([&] { return !isConnectiong; });
  // The floors' reward icons are made from these.
  co_await until([&] { return !isLoading; });
  // Made before the wait: a callback in a temporary of a co_await operand is destroyed twice.
  const Pending<> cards_shown =
      cardMgr().CardShowSend({.deck_info_type = 2,
                              .onSuccess = bind(this, [this] { isCardError = false; }),
                              .is_send_sphr_show = true,
                              .is_send_buddy_show = true});
  co_await cards_shown;
  co_await cardMgr().CardCategoryGetSend();
  // The deck and partner pages are hooked up while the tower request may still be running. Their
  // handlers test isConnectiong, so an early press does nothing.
  if (const Ref<DeckSl> deck_select = DeckSl::getInstance()) {
    deck_select->backButton()->click_callback += bind(this, [this] { notifyBack(); });
    deck_select->okButton()->click_callback += bind(this, &TowerQuestEntry::OnDeckOK);
    deck_select->partnerOkButton()->click_callback +=
        bind(this, &TowerQuestEntry::OnPartnerRentalDeckOK);
  }
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) {
    partners->next_callback += bind(this, &TowerQuestEntry::OnPartnerOK);
    partners->return_callback += bind(this, &TowerQuestEntry::OnPartnerBack);
    // The partner page cannot turn this scene's pages itself, so it is handed OpenDeckMyDeckView
    // to call when a deck of the player's own is to be viewed.
    partners->setHost({.open_my_deck_view = bind(this, &TowerQuestEntry::OpenDeckMyDeckView)});
    partners->setMode(TeamSlPl::MODE::QUEST);
  }
  // OnCardShow raised the flag again for the tower request, and OnTowerQuestShow lowers it on
  // success and on error alike, so this wait ends either way.
  co_await until([&] { return !isConnectiong; });
  selectPage()->Initialize(bind(this, &TowerQuestEntry::OnFirstInitialize));
  // Done after the page is initialized, and it replaces the floor page if that was already opened:
  // a tower that loaded without its cards still ends on Err, from which back leads home.
  if (isError || isCardError) OpenPage(Status::Err);
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn01", bgTexture);
  bgTexture->object()->setActive(false);
  co_await nextFrame();
}

void TowerQuestEntry::OnCardShow(bool) {
  // Detached at the first reply. A later card refresh in this scene would otherwise request the
  // tower again and throw the player back to the floor page.
  cardMgr().notify_show_recv -= bind(this, &TowerQuestEntry::OnCardShow);
  isConnectiong = true;
  TowerQuestMgr::Instance()->TowerQuestShowSend(gameMgr().towerid,
                                                bind(this, &TowerQuestEntry::OnTowerQuestShow));
}

void TowerQuestEntry::OnTowerQuestShow(const proto::CommonReceiveData& cmndata) {
  isConnectiong = false;
  if (CheckProtoStartError(cmndata)) {
    // Just noted here. PostStart is still waiting and opens the Err page itself once the wait
    // ends.
    isError = true;
    return;
  }
  towerEntryScriptor =
      tutorial::TutorialMgr::Instance()->runScript(TUTORIAL_FLAG::TOWERQUEST_ENTRY);
  // runScript can return null, in which case there is no tutorial to steer. With a script, its
  // ScriptPause signal halts it until OpenPage turns a page and resumes it.
  if (towerEntryScriptor) {
    towerEntryScriptor->AddSignalFunc("ScriptPause",
                                      [](ScriptorBase& script) { script.pause(true); });
  }
  OnStartQuestSelect();
}

// The manager copies the reply into its fields before the page is told and opened, so the page
// does not start from the previous values.
void TowerQuestEntry::OnStartQuestSelect() {
  TowerQuestMgr::Instance()->SetTowerQuestShowInfo();
  selectPage()->SetTowerQuestShowInfo();
  OpenPage(Status::SelectQuest);
}

// Turns to a page in a fixed order: refuse, resume the tutorial, close the old page, open the new
// one, store the status. The status is written last because leavePage reads it to know what to
// close. PartnerView and Err have no case here, so for them the old page is closed and the status
// changes; OpenDeckMyDeckView then opens the partner's deck itself.
void TowerQuestEntry::OpenPage(Status status) {
  // Asking for the current page does nothing, with one exception: SelectQuest goes through again
  // when its page is not open, so the status alone cannot block showing it.
  if (status == statusTowerQuest && !(status == Status::SelectQuest && !selectPage()->isOpen())) {
    return;
  }
  // Without a floor there is no deck to choose, and the page shown stays.
  if (status == Status::SelectDeck && !hasSelectedFloor()) return;
  if (towerEntryScriptor && towerEntryScriptor->isPause()) towerEntryScriptor->pause(false);
  leavePage();
  const Ref<Menu> menu = Menu::getInstance();
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  switch (status) {
    case Status::None: sceneMgr().setNextSceneID(SCENE_HOME); break;
    case Status::SelectQuest:
      bgTexture->object()->setActive(true);
      selectPage()->Open();
      setTitle(Title::TowerQuest);
      break;
    case Status::SelectDeck: {
      if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) {
        // Set before the player can move on to the partner page, which is opened from this one.
        partners->SetDravelPartnerInfoMyDeckOnly();
      }
      if (deck_select) {
        deck_select->SetDravelLimit(DRAVEL_TYPE::NULL_);
        deck_select->Open(decksl::OpenType::AlchemistDeckSelect);
      }
      if (menu) menu->status()->Close();
      setTitle(Title::BattleSelectDeck);
      bgTexture->object()->setActive(true);
      partnerButton->ChangeInOut(UI_InOut::ANIMATION::In);
      break;
    }
    case Status::SelectPartner:
      if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->Open(true);
      bgTexture->object()->setActive(true);
      break;
    case Status::ShowRanking:
      rankingPage()->Open();
      setTitle(Title::TowerQuestRanking);
      break;
    case Status::ClearDeckView: {
      // Keeps the ALCHEMIST decks of the clear data and copies each into its own object. Of three
      // decks with one of another type, two are shown; with no clear data the view opens on an
      // empty list.
      DeckSl::PartnerDecks decks;
      if (const auto& cleared = TeamBtMgr::Instance()->mp_clearDeckShowData) {
        for (const proto::PartnerDeckInfo& deck : cleared->partner_deck) {
          if (deck.dravel_type == DRAVEL_TYPE::ALCHEMIST) {
            decks.push_back(makePtr<proto::PartnerDeckInfo>(deck));
          }
        }
      }
      if (deck_select) deck_select->OpenClearDeckView(decks, 0, 0);
      if (menu) menu->status()->Close();
      setTitle(Title::BattleSelectPartnerDeckView);
      break;
    }
    default: break;
  }
  statusTowerQuest = status;
}

// The selected floor number alone is not enough: it has to match a floor in the loaded tower, so a
// leftover or unset number counts as no selection.
bool TowerQuestEntry::hasSelectedFloor() {
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  return mgr && mgr->GetQuest(mgr->selectFloor);
}

// Undoes what OpenPage did for the current status and must run before that status changes. A page
// added to OpenPage needs its closing half here, or it stays on screen under the next one.
void TowerQuestEntry::leavePage() {
  const Ref<Menu> menu = Menu::getInstance();
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  switch (statusTowerQuest) {
    case Status::SelectQuest:
      selectPage()->Close();
      if (menu) menu->status()->Open();
      break;
    // Falls through on purpose: the deck page closes the same deck window as the clear deck view
    // and has the partner button to slide out as well.
    case Status::SelectDeck: partnerButton->ChangeInOut(UI_InOut::ANIMATION::Out); [[fallthrough]];
    case Status::ClearDeckView:
      if (deck_select) deck_select->Close();
      if (menu) menu->status()->Open();
      break;
    case Status::SelectPartner:
      if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->Close();
      break;
    case Status::PartnerView:
      if (deck_select) deck_select->Close();
      break;
    case Status::ShowRanking: rankingPage()->Close(); break;
    default: break;
  }
}

void TowerQuestEntry::OpenDeckMyDeckView(DRAVEL_TYPE dravel_type, int32_t deck_idx) {
  // Comes first so that leavePage closes the partner page before the deck window opens.
  OpenPage(Status::PartnerView);
  if (const Ref<DeckSl> deck_select = DeckSl::getInstance()) {
    deck_select->OpenMyDeckView(toInt(dravel_type), deck_idx);
  }
  if (const Ref<Menu> menu = Menu::getInstance()) menu->status()->Close();
  setTitle(Title::BattleSelectPartnerDeckView);
}

void TowerQuestEntry::OnPartnerRentalDeckOK() {
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  const Ref<TeamSlPl> partners = TeamSlPl::getInstance();
  // The choice is handed over just for a deck of the player's own. For other decks the OK simply
  // returns to the partner page.
  if (deck_select && partners && deck_select->isMyDeckView()) {
    partners->onMyDeckMembersDecision(deck_select->selectedDravelType(),
                                      deck_select->selectListIndex());
  }
  OpenPage(Status::SelectPartner);
}

// Steps to the next enum value, so it depends on the order of TowerQuestStatus. SelectQuest (1)
// goes to SelectDeck (2) and that to SelectPartner (3); from 3 on the test stops it, since the
// later values are not successive steps.
void TowerQuestEntry::notifyNext() {
  if (isConnectiong || statusTowerQuest > Status::SelectDeck) return;
  OpenPage(static_cast<Status>(toInt(statusTowerQuest) + 1));
}

// Going back is a table and not a subtraction, because the side pages return to the page they
// belong to: the ranking goes to the floors, not to PartnerView, which precedes it in the enum.
void TowerQuestEntry::notifyBack() {
  if (isConnectiong) return;
  switch (statusTowerQuest) {
    case Status::SelectQuest: return OpenPage(Status::None);
    case Status::SelectDeck:
    case Status::ShowRanking:
    case Status::ClearDeckView: return OpenPage(Status::SelectQuest);
    case Status::SelectPartner: return OpenPage(Status::SelectDeck);
    case Status::PartnerView: return OpenPage(Status::SelectPartner);
    case Status::PAGE_STAGE_DECK_VIEW: return OpenPage(Status::ClearDeckView);
    // The tower did not load: there is no page to go back to, and no deck to view.
    case Status::Err: return OpenPage(Status::None);
    default: return;
  }
}

// Runs start at once for a floor that costs no item, otherwise from the dialog's confirm button.
// If the floor or its item is unknown, nothing starts and no dialog appears. Owning enough is not
// checked here but by hasItemsFor, after the player agrees.
void TowerQuestEntry::confirmItemUse(Action start) {
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  const auto floor = mgr ? mgr->GetQuest(mgr->selectFloor) : std::nullopt;
  if (!floor) return;
  if (floor->item_use < 1) return start();
  const Ptr<const ItemCsvData> item = ItemDataContainer::Instance()->getItemCsvData(floor->itemid);
  if (!item) return;
  DialogMgr::Instance()->openTwoBtnDialog(
      StrTable::format(StrTable::TOWER_QUEST, 0, kItemTitle),
      StrTable::format(StrTable::TOWER_QUEST, 0, kItemAsk, item->name, floor->item_use,
                       ItemCache::Instance()->GetHaveItemNumFromID(floor->itemid)),
      StrTable::format(StrTable::TOWER_QUEST, 0, 1), StrTable::format(StrTable::COMMON, 0, 11),
      std::move(start), {}, {}, {}, true, Global::LAYER::N_NUM);
}

void TowerQuestEntry::OnDeckOK() {
  if (isConnectiong) return;
  confirmItemUse(bind(this, &TowerQuestEntry::startFloor));
}

void TowerQuestEntry::OnPartnerOK(const TeamSlPl::Party& partnaers, TeamSlPl::NEXT) {
  if (isConnectiong) return;
  // The party is copied into the callback, because the dialog may be answered long after the
  // reference passed in has gone.
  confirmItemUse(bind(this, [this, partnaers] { startFloorWithPartners(partnaers); }));
}

// Tells the player when the items fall short. With 2 owned and 3 needed it shows the message and
// returns false; with 3 owned it returns true, and a cost of 0 passes with none owned.
bool TowerQuestEntry::hasItemsFor(const proto::TowerQuestFloorInfo& floor) {
  if (ItemCache::Instance()->GetHaveItemNumFromID(floor.itemid) >= floor.item_use) return true;
  DialogMgr::Instance()->openOneBtnDialog(StrTable::format(StrTable::TOWER_QUEST, 0, kItemTitle),
                                          StrTable::format(StrTable::TOWER_QUEST, 0, kItemShort),
                                          StrTable::format(StrTable::COMMON, 0, 2));
  return false;
}

void TowerQuestEntry::startFloor() {
  const std::optional<proto::TowerQuestFloorInfo> floor =
      TowerQuestMgr::Instance()->GetQuest(TowerQuestMgr::Instance()->selectFloor);
  if (!floor || !hasItemsFor(*floor)) return;
  const Ptr<proto::UserInfo> user = gameMgr().user_info();
  // The maximum is tested before the current value. With a maximum of 50, a floor costing 60 gets
  // the error message; one costing 30 with 20 left gets the healing window instead. In both cases
  // nothing is sent, and the player has to press OK again after healing.
  if (user->bp_max < floor->bp_use) {
    DialogMgr::Instance()->openErrorDialogDefault(
        StrTable::format(StrTable::SHOP, kBpTexts, kBpOverMaxText), ERROR_DIALOG_CB::CLOSE);
    return;
  }
  if (user->bp < floor->bp_use) {
    return m_item_use_window.use(
        [](Ref<ui::cmn::CmnWindowItemUse> window) { window->Open(ITEM_TYPE::BP_HEAL); });
  }
  // The flag and the wall go up before sending, so a second OK cannot start the floor twice.
  // onStartReply takes both down.
  isConnectiong = true;
  ScreenEffectMgr::Instance()->waitWall();
  TeamBtMgr::Instance()->TeamBattleSoloStartSend(cardMgr().select_deck_dravel_type(),
                                                 cardMgr().select_deck_dravel_type_idx,
                                                 bind(this, &TowerQuestEntry::onStartReply));
}

void TowerQuestEntry::startFloorWithPartners(const TeamSlPl::Party& partnaers) {
  const std::optional<proto::TowerQuestFloorInfo> floor =
      TowerQuestMgr::Instance()->GetQuest(TowerQuestMgr::Instance()->selectFloor);
  if (!floor || !hasItemsFor(*floor)) return;
  isConnectiong = true;
  ScreenEffectMgr::Instance()->waitWall();
  std::vector<teamslpl::PartnerData> party;
  for (const Ptr<teamslpl::PartnerData>& partner : partnaers) {
    // An empty slot becomes a default PartnerData and is not skipped, so the others keep their
    // positions: A, null, B is sent as A, default, B.
    party.push_back(partner ? *partner : teamslpl::PartnerData{});
  }
  TowerQuestMgr::Instance()->TowerQuestStartSend(toInt(cardMgr().select_deck_dravel_type()),
                                                 cardMgr().select_deck_dravel_type_idx, party,
                                                 bind(this, &TowerQuestEntry::onStartReply));
}

void TowerQuestEntry::onStartReply(const proto::CommonReceiveData& cmndata) {
  // Lowered for the error case, where the player stays on the page and may try again.
  isConnectiong = false;
  ScreenEffectMgr::Instance()->clearWaitWall();
  if (CheckProtoStartError(cmndata)) return;
  TeamBtMgr::Instance()->GoToBattleScene();
  // Nothing moves while the battle scene loads.
  isConnectiong = true;
}

// Decides what to present before the floors can be used. A loss, or a win with a rank up, raises
// the wall and plays its effect; a plain win or no result goes straight on. When both are present
// the win is taken.
void TowerQuestEntry::OnFirstInitialize() {
  const Ref<TowerQuestMgr> mgr = TowerQuestMgr::getInstance();
  if (!mgr) return;
  const auto win = mgr->GetWinInfo();
  const auto lose = mgr->GetLoseInfo();
  if (!lose && !(win && win->is_rank_up != 0)) {
    selectPage()->isFirstOpen = false;
    return;
  }
  ScreenEffectMgr::Instance()->wall();
  if (win) return OnPlayEffectQuestWin(*win);
  // lose has a value here: without it the first test lets through just a rank-up win, and a win
  // has already returned above.
  OnPlayEffectQuestLose(*lose);
}

void TowerQuestEntry::OnPlayEffectQuestWin(const proto::TowerQuestWinInfo& win) {
  selectPage()->endedEffectFunc += bind(this, &TowerQuestEntry::OnFinishFirstInitialize);
  // With a rank up, the page's effect calls OnFinishFirstInitialize when it ends. Without one
  // there is no effect to wait for, so it is called directly below.
  if (win.is_rank_up != 0) return selectPage()->SetPlayRankUpEffect();
  selectPage()->OnStartShowQuestAfterEffect();
  OnFinishFirstInitialize();
}

void TowerQuestEntry::OnPlayEffectQuestLose(const proto::TowerQuestLoseInfo& lose) {
  if (!TowerQuestMgr::getInstance()) return;
  // A loss that strikes no mark (beyond the allowance, or none at all) has nothing to present.
  if (!selectPage()->isLoseMark(lose.lose_count)) return OnFinishFirstInitialize();
  selectPage()->endedEffectFunc += bind(this, &TowerQuestEntry::OnFinishFirstInitialize);
  selectPage()->SetPlayFailedEffect(lose.lose_count);
}

// The common end of the win and loss paths. It lifts the wall and detaches itself, so effects
// played later do not come back here.
void TowerQuestEntry::OnFinishFirstInitialize() {
  ScreenEffectMgr::Instance()->clearWall();
  selectPage()->endedEffectFunc -= bind(this, &TowerQuestEntry::OnFinishFirstInitialize);
  selectPage()->isFirstOpen = false;
}

// The floor record is copied into the dialog's callback, since the answer comes later.
void TowerQuestEntry::onSubStoryEnter(const proto::TowerQuestFloorInfo& info) {
  DialogMgr::Instance()->openTwoBtnDialog(
      StrTable::format(StrTable::COMMON, 0, 13), StrTable::format(StrTable::STORY, 30, 0),
      StrTable::format(StrTable::COMMON, 0, 0), StrTable::format(StrTable::COMMON, 0, 10), [info] {
        if (!StoryMgr::getInstance()) StoryMgr::Instance()->initialize();
        const Ref<TeamBtMgr> team = TeamBtMgr::Instance();
        const Ref<StoryMgr> stories = StoryMgr::Instance();
        // Must be filled before the story starts, as it describes where to return. In the
        // ALCHEMIST mode that TowerQuestMgr::Initialize asks for, is_owner and is_solo are both 0.
        stories->return_info =
            makePtr<proto::TeamBattleSceneTransitionInfo>(proto::TeamBattleSceneTransitionInfo{
                .bossid = info.boss.bossid,
                .is_owner =
                    static_cast<int8_t>(team->mp_play_mode == TeamBtMgr::PLAY_MODE::ROOM_CREATE),
                .is_solo = static_cast<int8_t>(team->mp_play_mode == TeamBtMgr::PLAY_MODE::SOLO)});
        stories->story_id = info.story.talkid;
        stories->StorySubStartSend(StoryMgr::MODE::SUB_STORY, true, gameMgr().towerid, info.floor);
      });
}

// Returns true when the reply was an error and a dialog has been opened for it, so callers just
// stop. Three codes send the player home on closing, two have their own limit dialogs, and any
// other nonzero code gets a dialog that merely closes.
bool TowerQuestEntry::CheckProtoStartError(const proto::CommonReceiveData& cmndata) {
  if (cmndata.res_code == 0) return false;
  const Ref<DialogMgr> dialogs = DialogMgr::Instance();
  switch (cmndata.res_code) {
    case -3211:
    case -3203:
    case -101: dialogs->openErrorDialog(cmndata, goHome); break;
    case -2902: dialogs->openSphrLimitErrorDialog(); break;
    case -2900: dialogs->openCardLimitErrorDialog(); break;
    default: dialogs->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE); break;
  }
  return true;
}
