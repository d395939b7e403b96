// The windows that the deck select panel opens over a deck: the chooser of what to look into, and
// the skill list of its cards.
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "decks/deck_utility.h"
#include "decks/limit/deck_limit_parts.h"
#include "decks/select/deck_sl.h"

#include "decks/select/deck_sl_windows.h"
#include "net/reply.h"
#include "raid/manager/team_bt_mgr.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace {

using decksl::DISPLAY;
using ui::decksl::DeckLimitWarningWindow;
using ui::decksl::DeckSlCheckWindow;
using ui::decksl::DeckSlSphereWindow;
using ui::decksl::SkillListWindow;

// Both deck-opening paths end here when the selected page has no deck: text 10 speaks for the
// player's own deck and text 11 for a partner's.
void openNoDeckDialog(int32_t text_id) {
  DialogMgr::Instance()->openOneBtnDialog(StrTable::format(StrTable::COMMON, 0, 13),
                                          StrTable::format(StrTable::DECK, 20, text_id),
                                          StrTable::format(StrTable::COMMON, 0, 12));
}

// The captions of the rows, and the rows that only the window with buddies has.
constexpr int32_t kRowTexts[] = {1, 3, 4, 6, 7};

// Wraps a deck of either kind, the player's own or a partner's, in the same set of questions, so
// that one window routine serves both. Every lambda captures the deck pointer and asks DeckUtility
// when it is called, not here. A null deck must not come in, as the name is read straight through
// the pointer.
template <class Deck>
DeckSl::CheckedDeck checkedDeck(const Ptr<Deck>& deck) {
  return {.usable =
              [deck] {
                // The order is the order of the window's rows: main cards, support cards, spheres,
                // buddy leader, buddies. The window without buddies reads just the first three, so
                // a new entry belongs at the end, together with its caption in kRowTexts.
                return std::array{!DeckUtility::IsEmptyDeck(deck),
                                  !DeckUtility::IsEmptySupportDeck(deck),
                                  !DeckUtility::IsEmptyDeckSphere(deck),
                                  !DeckUtility::IsEmptyDeckBuddyLeader(deck),
                                  !DeckUtility::IsEmptyDeckBuddy(deck)};
              },
          .name = [deck] { return deck->name; },
          .main_cards = [deck] { return DeckUtility::GetDeckCardInfoArray(deck); },
          .support_cards = [deck] { return DeckUtility::GetDeckSupportCardInfoArray(deck); },
          .open_spheres =
              [deck] {
                // This free function has no panel of its own, so it looks up the running one at
                // the moment of the press and does nothing when it is gone. The type of the deck
                // picks the matching OpenSphereWindowView.
                if (const Ref<DeckSl> scene = DeckSl::getInstance())
                  scene->OpenSphereWindowView(deck);
              },
          .buddies = [deck] { return DeckUtility::GetDeckBuddyInfoArray(deck); }};
}

}  // namespace

// Commander types count from 1 and the checks from 0, so type 1 asks entry 0 and a type of value 0
// gives -1, which answers false. The entry's second member is a function, so the answer is worked
// out anew on each call.
bool DeckSl::burstCheck(const proto::DeckInfo& deck) {
  const Ref<GameMgr> game = GameMgr::getInstance();
  if (!game) return false;
  const auto bursts = game->IsBurstDravelChecks();
  const int32_t i = toInt(deck.dravel_type) - 1;
  return i >= 0 && i < std::ssize(bursts) && bursts[i].second();
}

// A locked commander type is passed over in silence, while a missing deck is told in a dialog. For
// the player's own deck the current burst check decides between the two windows.
void DeckSl::OnOpenSkillList() {
  if (!IsUnlockDravel(m_selected_dravel_type)) return;
  const auto deck = GetDeckInfoProxy(m_selected_dravel_type, m_selected_deck_index);
  if (!deck) return openNoDeckDialog(10);
  burstCheck(*deck) ? OpenBurstDeckCheckWindow(deck) : OpenDeckCheckWindow(deck);
}

// The same path for another player's deck, with one difference: whether it is a burst deck comes
// from the deck record itself, not from burstCheck, which asks the player's own game state.
void DeckSl::OnOpenPartnerSkillList() {
  if (!IsUnlockDravel(m_selected_dravel_type)) return;
  const auto deck = getPartnerDeckInfo(m_selected_dravel_type, m_selected_deck_index);
  if (!deck) return openNoDeckDialog(11);
  deck->is_burst >= 1 ? OpenBurstDeckCheckWindow(deck) : OpenDeckCheckWindow(deck);
}

void DeckSl::OnOpenSkillList(Ref<SceneObject>) {
  isDeckView() ? OnOpenPartnerSkillList() : OnOpenSkillList();
}

// The four openers below differ in the kind of deck and in the flag alone; false brings the window
// of three rows and true the one of five.
void DeckSl::OpenDeckCheckWindow(const Ptr<proto::DeckInfo>& deck) {
  openCheckWindow(checkedDeck(deck), false);
}

void DeckSl::OpenBurstDeckCheckWindow(const Ptr<proto::DeckInfo>& deck) {
  openCheckWindow(checkedDeck(deck), true);
}

void DeckSl::OpenDeckCheckWindow(const Ptr<proto::PartnerDeckInfo>& deck) {
  openCheckWindow(checkedDeck(deck), false);
}

void DeckSl::OpenBurstDeckCheckWindow(const Ptr<proto::PartnerDeckInfo>& deck) {
  openCheckWindow(checkedDeck(deck), true);
}

// The deck's name and the selection are taken when the window comes; its cards when a row is
// pressed.
void DeckSl::openCheckWindow(CheckedDeck checked, bool is_burst) {
  // The window is made asynchronously, so everything it needs is captured by value. A failed load,
  // or an object without the window component, ends here without a message.
  const auto arrive = [this, checked, is_burst](Ref<SceneObject> obj) {
    const auto window = obj ? obj->getComponent<DeckSlCheckWindow>() : nullptr;
    if (!window) return;
    const DRAVEL_TYPE type = m_selected_dravel_type;
    const int32_t index = m_selected_deck_index;
    // The count has to match the template chosen at the end of this method: five rows in
    // Deck_WindowCheck3, three in Deck_WindowCheck. A row whose part of the deck is empty is
    // greyed and takes no touch.
    const int32_t rows = is_burst ? 5 : 3;
    const std::array<bool, 5> usable = checked.usable();
    for (int32_t row = 0; row < rows; ++row) window->setBtnActive(row, usable.at(row));
    const std::string name = checked.name();
    // Without a deck to look into there is nothing to offer; the window goes unopened.
    if (index < 0 || type == DRAVEL_TYPE::NULL_) return destroy(obj);
    // The window closes itself before it runs one of these. Type and name are the ones taken on
    // arrival, so a list opened from here keeps its heading even if the selection behind it has
    // moved on.
    window->btn01_cb = bind(this, [this, checked, type, name] {
      OpenSkillListWindow(checked.main_cards(), type, name, DISPLAY::Deck);
    });
    window->btn02_cb = bind(this, [this, checked, type, name] {
      OpenSkillListWindow(checked.support_cards(), type, name, DISPLAY::Support);
    });
    window->btn03_cb = checked.open_spheres;
    // Row four lists the skills of the leader and row five lists the buddies, which is why their
    // usable flags ask about the leader and the buddies separately. In the window of three rows
    // these two are set as well, but their rows get neither caption nor state.
    window->btn04_cb = bind(this, [this, checked, type, name] {
      OpenBuddySkillListWindow(checked.buddies(), type, name,
                               ui::decksl::BuddySkillListWindow::MODE::ABILITY);
    });
    window->btn05_cb = bind(this, [this, checked, type, name] {
      OpenBuddySkillListWindow(checked.buddies(), type, name,
                               ui::decksl::BuddySkillListWindow::MODE::BURST);
    });
    // This window serves one opening: it destroys its own object once its closing animation has
    // ended, and the next request makes a new one. The sphere window, by contrast, is kept.
    window->endedCloseAnimationFunc += bind(window, [window] { destroy(window->object()); });
    obj->setActive(false);
    window->setExplan(StrTable::format(StrTable::DECK, 20, 0));
    // Captions come from kRowTexts by row, so row 2 shows text 4 and row 3 shows text 6. Both
    // loops run to the same row count.
    for (int32_t row = 0; row < rows; ++row)
      window->setBtnName(row, StrTable::format(StrTable::DECK, 20, kRowTexts[row]));
    window->Open();
  };
  UIMgr::create2DAsync(is_burst ? "Deck_WindowCheck3" : "Deck_WindowCheck",
                       {Global::ANCHOR::C, Global::LAYER::N}, bind(this, arrive), this);
}

void DeckSl::OpenSkillListWindow(const CardInfos& deck_card_infos, DRAVEL_TYPE deck_dravel_type,
                                 std::string deck_name, DISPLAY deck_display) {
  const auto arrive = [deck_card_infos, deck_dravel_type, deck_name,
                       deck_display](Ref<SceneObject> obj) {
    const auto window = obj ? obj->getComponent<SkillListWindow>() : nullptr;
    if (!window) return;
    // Support has its own mode; whatever other display is passed in falls to the plain skill list.
    window->SetMode(deck_display == DISPLAY::Support ? SkillListWindow::MODE::SUPPORTSKILL
                                                     : SkillListWindow::MODE::SKILL);
    // The mode and the cards must be in place before Open, because opening sets the number of rows
    // from the stored cards and the rows read them back by index.
    window->SetDeckCards(deck_card_infos, deck_dravel_type);
    window->setDeckName(deck_name);
    window->endedCloseAnimationFunc += bind(window, [window] { destroy(window->object()); });
    window->Open();
  };
  UIMgr::create2DAsync("Deck_WindowSkill", {Global::ANCHOR::C, Global::LAYER::N}, arrive);
}

void DeckSl::OpenBuddySkillListWindow(const BuddyInfos& deckBuddyInfos, DRAVEL_TYPE deckDravelType,
                                      std::string deckName,
                                      ui::decksl::BuddySkillListWindow::MODE deckDisplay) {
  using ui::decksl::BuddySkillListWindow;
  const auto arrive = [deckBuddyInfos, deckDravelType, deckName,
                       deckDisplay](Ref<SceneObject> obj) {
    const auto window = obj ? obj->getComponent<BuddySkillListWindow>() : nullptr;
    if (!window) return;
    // BURST lists the deck's buddies, and anything else falls to ABILITY, the skills of the leader
    // alone.
    window->SetMode(deckDisplay == BuddySkillListWindow::MODE::BURST
                        ? BuddySkillListWindow::MODE::BURST
                        : BuddySkillListWindow::MODE::ABILITY);
    // This has to come before Open, which counts its rows from the stored buddies and leaves the
    // list untouched when it finds none stored.
    window->SetDeckBuddys(deckBuddyInfos, deckDravelType);
    window->setDeckName(deckName);
    window->endedCloseAnimationFunc += bind(window, [window] { destroy(window->object()); });
    window->Open();
  };
  UIMgr::create2DAsync("Deck_WindowBuddy", {Global::ANCHOR::C, Global::LAYER::N}, arrive);
}

void DeckSl::OpenSphereWindowEdit(Ptr<proto::DeckInfo> deck_info, int32_t sphere_idx,
                                  Action close_callback) {
  // The request runs only after the window has been made and kept, so m_sphere_window can be used
  // inside it without a check. The slot index and the close action travel along with it.
  CreateSphereWindow(bind(this, [this, deck_info, sphere_idx, close_callback] {
    m_sphere_window->openEdit(deck_info, sphere_idx, close_callback);
  }));
}

void DeckSl::OpenSphereWindowView(Ptr<proto::DeckInfo> deck_info) {
  CreateSphereWindow(bind(this, [this, deck_info] { m_sphere_window->openView(deck_info); }));
}

void DeckSl::OpenSphereWindowView(Ptr<proto::PartnerDeckInfo> deck_info) {
  CreateSphereWindow(bind(this, [this, deck_info] { m_sphere_window->openView(deck_info); }));
}

// The spheres' skill texts need their parameters first.
void DeckSl::CreateSphereWindow(Action request) {
  // The outcome of the fetch is ignored, so the window comes even when the parameters could not be
  // had. The run is kept in a member while it works.
  m_sphere_cache_run =
      battle::SkillParameterCacheRunner::StartAllSphere(this, bind(this, [this, request](bool) {
                                                          if (!m_sphere_window)
                                                            return CreateSphereWindowImpl(request);
                                                          // A window that is already open keeps its present
                                                          // session, and the new request is dropped.
                                                          if (!m_sphere_window->isOpen()) request();
                                                        }));
}

// Made once and kept; a request while it is being made is dropped.
void DeckSl::CreateSphereWindowImpl(Action request) {
  // The flag is shared with the limit warning window, so while either of the two is being made, a
  // request for the other is dropped as well.
  if (std::exchange(isWindowCreate, true)) return;
  const auto arrive = [this, request](Ref<SceneObject> obj) {
    // Cleared before anything can fail, so that a load that brought nothing can be tried again by
    // the next request.
    isWindowCreate = false;
    if (!obj) return;
    obj->setActive(false);
    m_sphere_window = obj->getComponent<DeckSlSphereWindow>();
    // An object without the component leaves the member null, which makes the next request build
    // the window again.
    if (!m_sphere_window) return destroy(obj);
    m_sphere_window->Initialize();
    request();
  };
  UIMgr::create2DAsync("Deck_WindowSphere", {Global::ANCHOR::C, Global::LAYER::N},
                       bind(this, arrive), this);
}

void DeckSl::openDeckLimitWarningWindow(std::string text, bool is_deck_ok, bool is_avatar_ok) {
  CreateDeckLimitWarningWindow(bind(this, [this, text, is_deck_ok, is_avatar_ok] {
    m_limit_warning_window->Open();
    m_limit_warning_window->setWarningText(text);
    // The flags turn round here: a button is offered for the part that breaks the limit. A bad
    // deck with a good avatar gives true, false, so the deck's button works and the avatar's is
    // greyed.
    m_limit_warning_window->setBtnActive(!is_deck_ok, !is_avatar_ok);
  }));
}

// A request while the window is open is dropped.
void DeckSl::CreateDeckLimitWarningWindow(Action request) {
  if (!m_limit_warning_window) return CreateDeckLimitWarningWindowImpl(request);
  if (!m_limit_warning_window->isOpen()) request();
}

// Made once and kept; a request while it is being made is dropped.
void DeckSl::CreateDeckLimitWarningWindowImpl(Action request) {
  if (std::exchange(isWindowCreate, true)) return;
  const auto arrive = [this, request](Ref<SceneObject> obj) {
    isWindowCreate = false;
    if (!obj) return;
    obj->setActive(false);
    m_limit_warning_window = obj->getComponent<DeckLimitWarningWindow>();
    if (!m_limit_warning_window) return destroy(obj);
    m_limit_warning_window->Initialize();
    request();
  };
  UIMgr::create2DAsync("Deck_WindowCaution", {Global::ANCHOR::C, Global::LAYER::N},
                       bind(this, arrive), this);
}

// Leaves for the deck scene and notes first which deck it is to show. With the deck feature still
// locked it tells so and goes nowhere.
void DeckSl::onMoveDeckEdit() {
  if (const Ref<GameMgr> game = GameMgr::getInstance();
      game && !game->isUnlockFeature(FEATURE_TYPE::CARD_DECK)) {
    return DialogMgr::Instance()->openErrorDialogDefault(StrTable::format(StrTable::MENU, 10, 0),
                                                         ERROR_DIALOG_CB::CLOSE);
  }
  // So that the deck edit's back returns to the team battle's boss.
  if (const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance()) {
    teams->SetNowTeamBattleSceneTransitionInfo();
  }
  const DRAVEL_TYPE type = m_selected_dravel_type;
  const int32_t index =
      isMyDeckView() ? GetDravelSelectedMyDeckParamIndex(type) : m_selected_deck_index;
  // In these two scenes a single flag stands for the alchemist deck, and the requested type and
  // index are left as they were. Elsewhere the type and index are handed over, and the index in
  // the view of the player's own decks is the one remembered for that type.
  if (sceneMgr().isNowSceneID(SCENE_TOWER_QUEST_ENTRY) ||
      sceneMgr().isNowSceneID(SCENE_TEAM_START_ALCHEMIST)) {
    isRequestAlchemistDeck = true;
  } else {
    requestSelectDravelType = type;
    requestSelectDeckIndex = index;
  }
  sceneMgr().pushNowAndChange(SCENE_DECK);
}

void DeckSl::OpenDeckAutoEditWindow(DeckUtility::DECK_KIND deck_kind) {
  // Unlike the skill list, which ignores a locked type, this one tells the player. The window
  // answers through OnCreateRecommendDeck.
  if (!IsUnlockDravel(m_selected_dravel_type)) return DeckUtility::OpenLockDravelError();
  DeckUtility::OpenDeckAutoEditWindow(m_selected_dravel_type, deck_kind, m_selected_deck_index,
                                      bind(this, &DeckSl::OnCreateRecommendDeck), std::nullopt);
}

// The recommended deck is kept at once; an identical one sends nothing.
void DeckSl::OnCreateRecommendDeck(DeckUtility::DECK_KIND deck_kind, int32_t deck_index,
                                   std::optional<DeckUtility::AutoEditDesc> auto_edit_desc) {
  // Taken once and carried into the answer, since the player may have turned to another commander
  // type by the time the server replies.
  const DRAVEL_TYPE type = m_selected_dravel_type;
  // The changes go into a clone, so the deck in the box stays as it is until the server has
  // accepted them. An index that holds no deck yet starts from a new one.
  Ptr<proto::DeckInfo> deck = DeckUtility::CloneDeckInfo(cardMgr().GetDeckInfo(type, deck_index));
  if (!deck) deck = DeckUtility::CreateNewDeckInfo(type, deck_index);
  DeckUtility::CreateRecommendDeck(*deck, deck_kind, type, auto_edit_desc);
  // The handler is added after a send has really gone out; a deck that sends nothing would
  // otherwise leave a handler waiting for some other deck's answer.
  if (!cardMgr().CardDeckSetSend({deck})) return;
  cardMgr().OnCardDeckSetFunc +=
      bind(this, [this, type, deck_index](const Ptr<proto::CardDeckSetReceiveData>&,
                                          const proto::CommonReceiveData& cmndata) {
        if (cmndata.res_code != 0) {
          // The dispatcher may have told the error already, and a second dialog would repeat it.
          // On either path the shown deck stays unchanged.
          if (isErrorShown(cmndata)) return;
          return DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
        }
        // The deck is read again from the box, which now holds the accepted one, instead of using
        // the clone. The display is redrawn after the skill parameters are cached, because its
        // texts take their numbers from them.
        SetActiveDeck(cardMgr().GetDeckInfo(type, deck_index));
        CacheSkillParameter(bind(this, [this] { UpdateDisplay(); }));
      });
}
