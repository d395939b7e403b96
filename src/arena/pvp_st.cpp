/*
 * Loads the cards for an arena start scene, clears up the managers when the scene is left, and
 * turns refused replies into dialogs. The card handler is hooked at creation and unhooked at
 * destruction, around the requests sent at the start. The next scene decides whether the arena's
 * manager outlives this one. The reply checks return true once they have reacted, so a caller goes
 * on only after false; what follows a dialog depends on the result code.
 */
#include "arena/pvp_st.h"

#include "app/scene/simple_scene_mgr.h"
#include "arena/pvp_mgr.h"
#include "cards/box/card_mgr.h"
#include "decks/deck_utility.h"
#include "decks/select/deck_sl.h"
#include "raid/race/team_race_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/menu/menu_status.h"

namespace {

// Result codes with a reaction of their own; the others get the default dialog.
constexpr int32_t kMaintenance = -101;
constexpr int32_t kDeckConflict = -6501;
constexpr size_t kDecksThatClash = 2;
constexpr int32_t kItemShort = -1200;
constexpr int32_t kBattlePointShort = -1041;
constexpr std::string_view kMissingReplyText = "Error";
// The card box comes with the commanders' decks.
constexpr int32_t kWithDecks = 1;

}  // namespace

void PvPSt::slideStatus(bool is_in) {
  const Ref<menu::Menu> bar = menu::Menu::getInstance();
  if (!bar) return;
  if (is_in) {
    bar->status()->Open();
  } else {
    bar->status()->Close();
  }
}

void PvPSt::onCreate() {
  cardMgr().notify_show_recv += bind(this, &PvPSt::onCardShow);
  SceneBaseBehaviour::onCreate();
}

void PvPSt::forgetCardShow() { cardMgr().notify_show_recv -= bind(this, &PvPSt::onCardShow); }

void PvPSt::onDestroyed() {
  // The card manager would otherwise keep a handler bound to a scene that is gone.
  forgetCardShow();
  const SCENE_ID next = sceneMgr().next_scene_id();
  // The battle and result scenes still use the manager and its start data. Without an arena
  // manager nothing is released here, the race manager included.
  if (PvPMgr::getInstance() && next != SCENE_BATTLE && next != SCENE_RESULT) release();
  SceneBaseBehaviour::onDestroyed();
}

void PvPSt::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  m_addscene_list.emplace_back(Global::SCENE_DECK_SELECT_NAME);
}

Routine PvPSt::PostStart() {
  // The category request waits until the card request is through.
  co_await cardMgr().CardShowSend(
      {.deck_info_type = kWithDecks, .is_send_sphr_show = true, .is_send_buddy_show = true});
  co_await cardMgr().CardCategoryGetSend();
}

void PvPSt::openDeck() {
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) decks->Open(decksl::OpenType::DeckSelect);
  slideStatus(false);
  if (const Ref<menu::Menu> bar = menu::Menu::getInstance())
    bar->title()->SetTitle(menu::Title::BattleSelectDeck, true);
}

void PvPSt::closeDeck() {
  if (const Ref<DeckSl> decks = DeckSl::getInstance()) decks->Close();
  slideStatus(true);
}

void PvPSt::release() {
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  // A retry keeps the arena manager and the data it holds; the race manager is released either
  // way.
  if (arena && !arena->mp_is_retry) PvPMgr::release();
  if (const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance()) race->release();
}

void PvPSt::goToHome() {
  release();
  sceneMgr().setNextSceneID(SCENE_HOME);
}

void PvPSt::goToTitle() {
  release();
  DialogMgr::onErrorDialogGotoTitle();
}

void PvPSt::closeErrDialog(Ref<SceneObject> window) {
  DialogMgr::onErrorDialogClose(window);
  goToHome();
}

void PvPSt::openMissingReplyError() {
  DialogMgr::Instance()->openErrorDialog(std::string(kMissingReplyText),
                                         bind(this, [this](Ref<SceneObject> window) {
                                           DialogMgr::onErrorDialogClose(window);
                                           goToTitle();
                                         }));
}

bool PvPSt::checkProtoShowError(const proto::CommonReceiveData* reply) {
  if (!reply) {
    openMissingReplyError();
    return true;
  }
  const proto::CommonReceiveData& cmndata = *reply;
  if (cmndata.ok()) return false;
  const Ref<DialogMgr> dialogs = DialogMgr::Instance();
  // Maintenance sends the player home when the dialog closes; with other codes the default dialog
  // is only closed.
  if (cmndata.res_code == kMaintenance) {
    dialogs->openErrorDialog(cmndata, bind(this, &PvPSt::closeErrDialog));
  } else {
    dialogs->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
  }
  return true;
}

bool PvPSt::checkProtoStartError(const proto::CommonReceiveData* reply) {
  if (!reply) {
    openMissingReplyError();
    return true;
  }
  const proto::CommonReceiveData& cmndata = *reply;
  if (cmndata.ok()) return false;
  const Ref<DialogMgr> dialogs = DialogMgr::Instance();
  // Closes the dialog first, then runs the action. The action is moved into the handler, because
  // the dialog closes after this function has returned.
  const auto then = [this](Action action) {
    return bind(this, [action = std::move(action)](Ref<SceneObject> window) {
      DialogMgr::onErrorDialogClose(window);
      action();
    });
  };
  switch (cmndata.res_code) {
    case kDeckConflict: {
      std::vector<Ptr<proto::DeckInfo>> decks;
      if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance())
        decks = partners->select_partners_mydecks();
      // The player's own deck joins those chosen for the partners: one partner deck makes two and
      // opens the conflict list, while none leaves a single deck and the default dialog.
      decks.push_back(cardMgr().select_deck());
      // The window lists what decks used together share; a clash within one deck, as in a race,
      // is the server's to tell.
      if (decks.size() < kDecksThatClash) {
        dialogs->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
      } else {
        DeckUtility::OpenDeckConfrictError(decks);
      }
      break;
    }
    case kItemShort:
    case kBattlePointShort:
      // The call is virtual and made when the dialog closes: a scene that does not override it
      // just stays where it is.
      dialogs->openErrorDialog(cmndata, then(bind(this, [this] { goToTopPage(); })));
      break;
    case kMaintenance: dialogs->openErrorDialog(cmndata, bind(this, &PvPSt::closeErrDialog)); break;
    default: dialogs->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE); break;
  }
  return true;
}
