/*
 * Drives the deck panel: a strip of commander types, a strip of the chosen commander's decks, and
 * the buttons around them, all set up for one open type. An open first caches skill parameters,
 * then fills the lists for its type, or is held until the scene's preparation is done. Turned
 * pages come back as index notices, which record the commander first and the deck second, since a
 * deck index is filed under the selected commander. The pages read their data from static fields,
 * so these are filled before a strip updates. Closing plays the panels out, then hides them, and
 * the edit and select types store their choice.
 */
#include "decks/select/deck_sl.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "decks/edit/deck.h"
#include "decks/edit/deck_buttons.h"
#include "decks/limit/deck_limit_parts.h"
#include "decks/recommend/deck_recommend_mgr.h"
#include "decks/select/deck_list.h"
#include "decks/select/deck_sl_buttons.h"
#include "decks/select/deck_sl_windows.h"
#include "net/proto_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/partner_select/partner_data.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"
#include "story/tutorial/quest_guide_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/lists/page_mark.h"
#include "ui/parts/card_icons/card_image.h"
#include "ui/parts/card_icons/view_mode_button.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/menu/menu_status.h"

REGISTER_COMPONENT(DeckSl);

namespace {

using decksl::DISPLAY;
using decksl::OpenType;
using ui::decksl::DeckDravelListItem;
using ui::decksl::DeckListItem;

// The commander types of the commander list, with the feature that opens each.
constexpr std::pair<FEATURE_TYPE, DRAVEL_TYPE> kUnlockTable[] = {
    {FEATURE_TYPE::DRAVEL_MERCENARY, DRAVEL_TYPE::MERCENARY},
    {FEATURE_TYPE::DRAVEL_GOLDWARDEN, DRAVEL_TYPE::GOLDWARDEN},
    {FEATURE_TYPE::DRAVEL_THIEF, DRAVEL_TYPE::THIEF},
    {FEATURE_TYPE::DRAVEL_SINGER, DRAVEL_TYPE::SINGER},
    {FEATURE_TYPE::DRAVEL_ALCHEMIST, DRAVEL_TYPE::ALCHEMIST}};

// Without a game manager a feature counts as locked.
bool isUnlocked(FEATURE_TYPE feature) {
  const Ref<GameMgr> game = GameMgr::getInstance();
  return game && game->isUnlockFeature(feature);
}

// Null while there is no game manager, so callers check the result before they read a limit or a
// type from it.
Ptr<proto::UserInfo> user() {
  const Ref<GameMgr> game = GameMgr::getInstance();
  return game ? game->user_info() : nullptr;
}

// Zero until the user's data is there: loops over the deck slots then make no round.
int32_t decksPerDravel() {
  const auto info = user();
  return info ? info->deck_max_per_dravel : 0;
}

// The text takes the type counted from zero and the deck counted from one: deck index 0 is shown
// as number 1.
std::string defaultDeckName(DRAVEL_TYPE type, int32_t index) {
  return StrTable::format(StrTable::DECK, 0, toInt(type) - 1, index + 1);
}

// A missing animation is passed over, so optional parts need no check at the call.
void play(const Ref<Animation>& animation, std::string_view clip) {
  if (animation) animation->play(clip);
}

// The callback belongs to the part: where the part is missing it is dropped, not called.
void openPart(const Ref<UI_InOutObject>& part, Action callback = {}) {
  if (part) part->Open(std::move(callback));
}

// Touches only a part that is open, so a part that was never brought in does not play its way out.
void closePart(const Ref<UI_InOutObject>& part) {
  if (part && part->is_open) part->Close();
}

// The types that have pages of their own in the commander strip. The alchemist is left out because
// its decks are shown through separate open types.
constexpr DRAVEL_TYPE kBaseTypes[] = {DRAVEL_TYPE::MERCENARY, DRAVEL_TYPE::GOLDWARDEN,
                                      DRAVEL_TYPE::THIEF, DRAVEL_TYPE::SINGER};

// The pulse of a swipe arrow.
constexpr std::string_view kSwipeClip = "Cmn_Scale_Loop_00";

}  // namespace

// False for each type while no deck scene exists, so other screens may ask at any time.
bool decksl::DeckSlDefs::isOpenType(OpenType open_type) {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  return scene && scene->openType() == open_type;
}

bool decksl::DeckSlDefs::isDisplay(DISPLAY display) {
  const Ref<DeckSl> scene = DeckSl::getInstance();
  return scene && scene->display() == display;
}

// Also called when the main menu closes. The status panel comes back only if the last
// `CloseMenuUI` found it open, so one that was closed beforehand stays closed.
void DeckSl::MenuUI::OpenMenuUI() {
  if (menuObj) play(menuObj->getComponent<Animation>(), "Cmn_Std_In03_00");
  const Ref<menu::Menu> main_menu = menu::Menu::Instance();
  if (isOpenDravelStatus && main_menu && main_menu->status() && !main_menu->status()->is_open)
    main_menu->OpenStatus();
}

void DeckSl::MenuUI::CloseMenuUI() {
  if (menuObj) play(menuObj->getComponent<Animation>(), "Cmn_Std_Out03_00");
  const Ref<menu::Menu> main_menu = menu::Menu::Instance();
  // Remembered for the next `OpenMenuUI`. It is overwritten at each close, so the state just
  // before the latest close is what counts.
  isOpenDravelStatus = main_menu && main_menu->status() && main_menu->status()->is_open;
}

// The types whose pages hold other players' decks, read through `getPartnerDeckInfo`. `MyDeckView`
// is not one of them: its decks are the player's own, taken from the partner screen's lists.
bool DeckSl::isDeckView() const {
  return m_open_type == OpenType::DeckView || m_open_type == OpenType::ClearDeckView ||
         m_open_type == OpenType::AlchemistClearDeckView;
}

// Together with `isEditType` this marks the types in which turning a page changes the player's
// active deck and the stored selection.
bool DeckSl::isSelectType() const {
  return m_open_type == OpenType::DeckSelect || m_open_type == OpenType::AlchemistDeckSelect;
}

bool DeckSl::isEditType() const {
  return m_open_type == OpenType::DeckEdit || m_open_type == OpenType::AlchemistDeckEdit;
}

// The page of the strip itself; 0 while there is no strip. The recorded choice is
// `m_selected_deck_index`, which `ChangeDeckIndex` brings in line with it.
int32_t DeckSl::DeckIndex() const { return deckList ? deckList->item_index() : 0; }

void DeckSl::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  // The three detail windows load along with this scene, after whatever the base class has listed.
  m_addscene_list.emplace_back(ui::cardinfo::CardInfoWindow::kScene);
  m_addscene_list.emplace_back(ui::sphrinfo::SphrInfoScene::kScene);
  m_addscene_list.emplace_back(ui::buddyinfo::BuddyInfoScene::kScene);
}

// The scene's own parts and hooks, before its sub-scenes load.
Routine DeckSl::PreStart() {
  // The menu callbacks work on this struct. Any of its parts may be null, and each use through the
  // struct checks for that.
  m_menuUI.menuObj = menuObj ? menuObj->object() : nullptr;
  m_menuUI.skillListBtn = skillListBtn;
  m_menuUI.chatBtn = chatBtn;
  m_menuUI.modelChangeButton = modelChangeBtn ? modelChangeBtn->object() : nullptr;
  m_menuUI.viewChangeButton = viewChangeButton;
  // The hook reads the member at each call, so it follows the selection without being set again.
  ui::common::CardImage::deck_commander = bind(this, [this] { return m_selected_dravel_type; });
  CardInventorySettings::is_support_display =
      bind(this, [this] { return m_display == DISPLAY::Support; });
  api().onTeamBattleSoloPartnerRentalDeck +=
      bind(this, &DeckSl::OnTeamBattleSoloPartnerRentalDeckInfo);
  api().onTeamBattleSoloPartnerInfo += bind(this, &DeckSl::OnShowPartnerDeckInfo);
  // A new list of partners makes the decks kept of the old ones stale.
  api().onTeamBattleSoloPartnerShow.afterwards +=
      bind(this, [this](const auto&, const proto::CommonReceiveData&) { clearPartnerDeckInfo(); });
  co_await SceneBaseBehaviour::PreStart();
}

Routine DeckSl::PostStart() {
  // In front of the windows, whose rows open it too; it can be placed only once it has loaded.
  placeAddScene(ui::cardinfo::CardInfoWindow::kScene, {0, 0, -50});
  // Skill texts and deck checks need the rules; a bridge that another screen started stays its.
  if (!battle::BattlePluginMgr::getInstance()) {
    // Remember who started the rules: `onDestroyed` releases them only when this flag is set.
    battle::BattlePluginMgr::Instance()->initialize(BATTLE5_MODE::TEAMBATTLE, true);
    isBattlepluginInit = true;
  }
  // The bosses' advice is asked for afresh on each visit.
  DeckRecommendMgr::Instance()->Initialize();
  // The leftovers of an earlier visit go before `PretreatScene`, because that may end by running a
  // held open, which works with these values.
  m_display = DISPLAY::Deck;
  m_select_partner_user_id = 0;
  m_select_rental_idx = -1;
  m_max_deck_num = 0;
  openFinishedCallback.clear();
  co_await PretreatScene();
}

// Runs once at the start and again from `ChangeDravelDeck`. It must therefore leave the same hooks
// in place however often it runs.
Routine DeckSl::PretreatScene() {
  // The deck list read below is complete only when the card requests have come back.
  co_await cardMgr().requestsDone();
  if (m_menuUI.viewChangeButton) {
    // Removed before it is added: a second run would otherwise leave two handlers, and one change
    // of the view would be handled twice.
    m_menuUI.viewChangeButton->OnChangeImageFunc.remove(this, &DeckSl::OnChangeViewMode);
    m_menuUI.viewChangeButton->OnChangeImageFunc += bind(this, &DeckSl::OnChangeViewMode);
  }
  DeckListItem::OnChangeRentalFunc.remove(this, &DeckSl::OnSetRentalDeck);
  DeckListItem::OnChangeRentalFunc += bind(this, &DeckSl::OnSetRentalDeck);
  m_selected_dravel_type = cardMgr().select_deck_dravel_type();
  // A fallback. The loop below replaces it with the first active deck of the same commander, if
  // there is one.
  m_selected_deck_index = cardMgr().select_deck_dravel_type_idx;
  for (const auto& deck : cardMgr().cardshow_data().decks) {
    if (deck && deck->dravel_type == m_selected_dravel_type && deck->is_active) {
      m_selected_deck_index = deck->idx;
      break;
    }
  }
  dravelList->OnChangedIndexFunc.remove(this, &DeckSl::OnChangeDravelIndex);
  dravelList->OnChangedIndexFunc += bind(this, &DeckSl::OnChangeDravelIndex);
  deckList->OnChangedIndexFunc.remove(this, &DeckSl::OnChangeDeckIndex);
  deckList->OnChangedIndexFunc += bind(this, &DeckSl::OnChangeDeckIndex);
  // Set before the held open is run: `openProper` would otherwise find the scene unprepared and
  // hold the request once more.
  m_is_initialize = true;
  if (isOpenRequest) {
    isOpenRequest = false;
    // `openProper` stored the type before it returned, so the held request can be repeated from
    // the member alone.
    Open(m_open_type);
  }
}

void DeckSl::Open(OpenType open_type) {
  // The panel opens in the callback. That may be at once, when nothing can be cached, or later, so
  // code after this call cannot count on an open panel.
  CacheSkillParameter(bind(this, [this, open_type] { openProper(open_type); }));
  const Ref<Deck> deck_edit = Deck::getInstance();
  if (const Ref<QuestGuideMgr> guides = QuestGuideMgr::getInstance();
      guides && guides->HasGuide(1) && deck_edit && deck_edit->IsDeckChanged()) {
    guides->SetupGuide(1);
  }
}

void DeckSl::OpenMyDeckView(int32_t dravel_type, int32_t deck_idx) {
  // Both fields are set before the open, because `myDecks` picks its list by the selected type.
  // The index is a position in that list, not the deck's own `idx`.
  m_selected_dravel_type = static_cast<DRAVEL_TYPE>(dravel_type);
  m_selected_deck_index = deck_idx;
  Open(OpenType::MyDeckView);
}

void DeckSl::openProper(OpenType open_type) {
  m_is_open = true;
  if (const Ref<menu::Menu> main_menu = menu::Menu::Instance()) main_menu->CloseStatus();
  // Opening the same type again keeps the display: a player who left it on the buddies finds the
  // buddies. Another type starts from the cards.
  if (open_type != m_open_type) m_display = DISPLAY::Deck;
  m_open_type = open_type;
  if (!m_is_initialize) {
    // Only the request is noted here. `PretreatScene` carries it out when the lists and hooks are
    // ready, and `Close` calls it off.
    isOpenRequest = true;
    return;
  }
  openInitialize();
  playPanels(true);
  m_menuUI.OpenMenuUI();
  // The alchemist types fall in neither group, so they get no chat button, no skill list button
  // and no commander page mark.
  const bool own = open_type == OpenType::DeckEdit || open_type == OpenType::DeckSelect;
  const bool views = open_type == OpenType::DeckView || open_type == OpenType::MyDeckView ||
                     open_type == OpenType::ClearDeckView;
  if (m_menuUI.chatBtn) m_menuUI.chatBtn->SetActive(own);
  if (m_menuUI.skillListBtn) m_menuUI.skillListBtn->setActive(views);
  if (!own && !views && dravelListPageMarkObject) dravelListPageMarkObject->setActive(false);
  showViewChange();
  // A boss with a deck limit takes only decks that the player builds to it.
  if (!isDeckLimitBoss()) openPart(m_easy_btn);
  openButtons();
  // The commander goes first: `ChangeDeckIndex` files its index under the selected type, and
  // outside the own-deck view `ChangeDravel` itself turns to the deck remembered for the type.
  ChangeDravel(m_selected_dravel_type);
  // In the own-deck view `ChangeDravel` leaves the deck alone, so this call is what selects the
  // one the opener asked for.
  ChangeDeckIndex(m_selected_deck_index);
  UpdateDisplay();
  // A deck waiting to be copied counts only in the deck scene. If it belongs to another commander
  // than the one shown, the panel turns to that commander and to its remembered deck.
  if (sceneMgr().isNowSceneID(SCENE_DECK) && GameMgr::Instance()->_copy_deck_info) {
    OnStartAtherPlayerCopy();
    const DRAVEL_TYPE copied = GameMgr::Instance()->_copy_deck_info->dravel_type;
    if (copied != m_selected_dravel_type) {
      ChangeDravel(copied);
      ChangeDeckIndex(GetDravelSelectedDeckIndex(copied));
    }
  }
  // Each callback hears of one open only; whoever wants the next one registers again.
  openFinishedCallback();
  openFinishedCallback.clear();
}

// A closed panel takes no touches: its groups go once they have slid away.
Routine DeckSl::HidePanels() {
  co_await until([this] {
    return !dravelListSwipeAnimation->isPlaying() && !deckListSwipeAnimation->isPlaying();
  });
  // The panel may have been opened again while the animations ran; its groups must then stay.
  if (m_is_open) co_return;
  for (const auto& group : {dravelListSwipeAnimation, deckListSwipeAnimation, menuObj})
    group->object()->setActive(false);
}

void DeckSl::playPanels(bool is_in) {
  if (is_in) {
    // A hide left over from the last close would switch off the groups that are about to be shown.
    m_hide_panels.stop();
    for (const auto& group : {dravelListSwipeAnimation, deckListSwipeAnimation, menuObj})
      group->object()->setActive(true);
  }
  const auto in_or_out = [&](std::string_view in, std::string_view out) {
    return is_in ? in : out;
  };
  play(deckStatusAnimation, in_or_out("Cmn_Std_In01_00", "Cmn_Std_Out01_00"));
  play(dravelListSwipeAnimation, in_or_out("Cmn_Std_In01_00", "Cmn_Std_Out01_00"));
  play(deckCardsAnimation, in_or_out("Cmn_Std_In02_00", "Cmn_Std_Out02_00"));
  play(deckListSwipeAnimation, in_or_out("Cmn_Std_In02_00", "Cmn_Std_Out02_00"));
}

// Cards and buddies keep separate modes. With `Skill` for cards and `Level` for buddies, a change
// to the buddy display shows `Level`, and the change back finds `Skill` again. The support display
// shares the card mode.
void DeckSl::showViewChange() {
  if (!m_menuUI.viewChangeButton) return;
  using OpenKind = ui::common::CardViewImageChangeBtn::OpenType;
  const bool buddy = m_display == DISPLAY::Buddy;
  m_menuUI.viewChangeButton->SetOpenType(buddy ? OpenKind::Buddy : OpenKind::Card);
  // Set without the event, which would come back through `OnChangeViewMode` as if the player had
  // chosen it.
  m_menuUI.viewChangeButton->SetSelectedIndexNotEvents(
      toInt(buddy ? m_buddy_view_mode : m_card_view_mode));
  DeckListItem::viewMode = buddy ? m_buddy_view_mode : m_card_view_mode;
}

void DeckSl::openInitialize() {
  // The lists below are built from card data and bound to prepared strips, so nothing is touched
  // before both are there.
  if (!m_is_initialize || !CardMgr::getInstance()) return;
  isRequestAlchemistDeck = false;
  // The functions below append their types, so rows of the last open must go first.
  m_is_open_dravels.clear();
  switch (m_open_type) {
    case OpenType::DeckEdit:
    case OpenType::DeckSelect: initializeOwnTypes(); break;
    case OpenType::AlchemistDeckEdit:
    case OpenType::AlchemistDeckSelect: initializeAlchemistTypes(); break;
    case OpenType::DeckView:
    case OpenType::ClearDeckView:
    case OpenType::AlchemistClearDeckView: initializePartnerViews(); break;
    case OpenType::MyDeckView: initializeMyDeckView(); break;
  }
  // The commander pages read this static copy. It is taken after the switch, when the list for
  // this type is complete.
  DeckDravelListItem::isOpenDravels = m_is_open_dravels;
  if (dispSwitchBtn) dispSwitchBtn->initialize();
}

// Tries in turn a requested index, the deck remembered for the type, its active deck and the
// stored index. A request is used up: asked for 3, this returns 3 once, and the next call goes on
// to the remembered deck.
int32_t DeckSl::chooseDeckIndex(DRAVEL_TYPE type) const {
  if (requestSelectDeckIndex >= 0) return std::exchange(requestSelectDeckIndex, -1);
  if (const auto it = dravelSelectedDeckIndex.find(type); it != dravelSelectedDeckIndex.end())
    return it->second;
  if (const auto active = cardMgr().GetActiveDeckInfo(type)) return active->idx;
  return cardMgr().select_deck_dravel_type_idx;
}

// A list's page mark and arrows show only while it has pages to turn to.
void DeckSl::setDeckPageCount(int32_t count) {
  deckList->setItemCount(count, count, true);
  deckListPageMark->SetPageCount(count);
  deckListPageMark->object()->setActive(count > 1);
  deckLeftSwipeObject->setActive(count > 1);
  deckRightSwipeObject->setActive(count > 1);
}

void DeckSl::setDravelPageCount(int32_t count, int32_t page) {
  dravelList->setItemCount(count, count, true);
  // Clamped, since the page may come from a type value that this list does not reach: page 2 of a
  // single-page list becomes 0. An empty list gives 0 as well.
  dravelList->setItemIndex(std::clamp(page, 0, std::max(count - 1, 0)), false);
  dravelListPageMark->SetPageCount(count);
  dravelListPageMarkObject->setActive(count > 1);
  dravelLeftSwipeObject->setActive(count > 1);
  dravelRightSwipeObject->setActive(count > 1);
}

void DeckSl::initializeOwnTypes() {
  // The alchemist's row has no page of its own here: the list shows the base types.
  for (const auto& [feature, type] : kUnlockTable)
    m_is_open_dravels.emplace_back(type, isUnlocked(feature));
  // The default source of decks is added only where nobody has supplied one, so a source set from
  // outside stays in charge.
  if (m_open_type == OpenType::DeckSelect && !OnGetDeckInfoFunc) {
    OnGetDeckInfoFunc += &DeckSl::GetDeckInfo;
  }
  DRAVEL_TYPE type = requestSelectDravelType != DRAVEL_TYPE::NULL_
                         ? requestSelectDravelType
                         : cardMgr().select_deck_dravel_type();
  // The alchemist has no page in this list, so a stored alchemist choice cannot be kept. The
  // user's active commander takes its place, or the mercenary while there is no user data.
  if (type == DRAVEL_TYPE::NULL_ || type == DRAVEL_TYPE::ALCHEMIST) {
    type = DRAVEL_TYPE::MERCENARY;
    if (const auto info = user()) type = info->active_dravel_type;
  }
  requestSelectDravelType = DRAVEL_TYPE::NULL_;
  // Built before the index is chosen: building a list also stores the type's active deck in
  // `dravelSelectedDeckIndex`, which `chooseDeckIndex` reads.
  for (const DRAVEL_TYPE base : kBaseTypes) UpdateDravelDeckList(base);
  const int32_t index = chooseDeckIndex(type);
  m_selected_dravel_type = type;
  m_selected_deck_index = index;
  dravelSelectedDeckIndex[type] = index;
  // The player's own choice is kept apart, so that `onDestroyed` can bring it back after a
  // partner's decks have moved the selection.
  reserveSelectedDravelType = type;
  reserveSelectedDeckIndex = index;
  // Type values count from 1 and pages from 0, hence the subtraction.
  setDravelPageCount(Const::DRAVEL_TYPE_MAX, toInt(type) - 1);
  setDeckPageCount(decksPerDravel());
  m_card_view_mode = ViewMode::Skill;
  m_buddy_view_mode = ViewMode::Level;
  setDravelTouch(true);
  if (dispSwitchBtn) dispSwitchBtn->object()->setActive(true);
  if (modelChangeBtn) modelChangeBtn->setVisible(isUnlocked(FEATURE_TYPE::COSTUME));
}

void DeckSl::initializeAlchemistTypes() {
  m_is_open_dravels.emplace_back(DRAVEL_TYPE::ALCHEMIST, true);
  if (m_open_type == OpenType::AlchemistDeckEdit) {
    if (const Ref<menu::Menu> main_menu = menu::Menu::Instance())
      main_menu->title()->SetTitle(menu::Title::AlchemistDeck);
  } else if (!OnGetDeckInfoFunc) {
    OnGetDeckInfoFunc += &DeckSl::GetDeckInfo;
  }
  const auto info = user();
  // Keeps the base type to return to, because the selection becomes the alchemist below. If the
  // alchemist is already stored, the type requested earlier stands.
  if (cardMgr().select_deck_dravel_type() != DRAVEL_TYPE::ALCHEMIST)
    requestSelectDravelType = cardMgr().select_deck_dravel_type();
  for (const DRAVEL_TYPE base : kBaseTypes) UpdateDravelDeckList(base);
  UpdateDravelDeckList(DRAVEL_TYPE::ALCHEMIST);
  const int32_t index = chooseDeckIndex(DRAVEL_TYPE::ALCHEMIST);
  m_selected_dravel_type = DRAVEL_TYPE::ALCHEMIST;
  m_selected_deck_index = index;
  dravelSelectedDeckIndex[DRAVEL_TYPE::ALCHEMIST] = index;
  reserveSelectedDravelType = DRAVEL_TYPE::ALCHEMIST;
  reserveSelectedDeckIndex = index;
  setDravelPageCount(1, 0);
  setDeckPageCount(info ? info->deck_max_alchemist : 0);
  m_card_view_mode = ViewMode::Level;
  m_buddy_view_mode = ViewMode::Level;
  ChangeDravel(DRAVEL_TYPE::ALCHEMIST);
  ChangeDeckIndex(index);
  setDravelTouch(false);
  if (dispSwitchBtn) dispSwitchBtn->object()->setActive(false);
  if (modelChangeBtn) modelChangeBtn->setVisible(false);
}

// Sets up the views of other players' decks. With decks of a chosen partner, the pages are those
// decks and the commander is that of the first one. Without them, the lists per commander are
// shown, each from its first deck.
void DeckSl::initializePartnerViews() {
  const bool alchemist = m_open_type == OpenType::AlchemistClearDeckView;
  if (alchemist) {
    UpdateDravelDeckList(DRAVEL_TYPE::ALCHEMIST);
  } else {
    for (const DRAVEL_TYPE base : kBaseTypes) UpdateDravelDeckList(base);
  }
  const PartnerDecks selected = getSelectPartnerDeckList();
  const Ptr<proto::PartnerDeckInfo> first = selected.empty() ? nullptr : selected.front();
  DRAVEL_TYPE type = DRAVEL_TYPE::MERCENARY;
  if (alchemist) {
    type = DRAVEL_TYPE::ALCHEMIST;
  } else if (m_open_type == OpenType::DeckView || first) {
    // One player's decks offer only the type of the first: its page shows that type's decks.
    if (first) type = first->dravel_type;
  } else {
    // The alchemist's decks left the base type to return to.
    type = cardMgr().select_deck_dravel_type();
    if (type == DRAVEL_TYPE::ALCHEMIST) type = requestSelectDravelType;
    if (type == DRAVEL_TYPE::NULL_ || type == DRAVEL_TYPE::ALCHEMIST) type = DRAVEL_TYPE::MERCENARY;
  }
  m_selected_dravel_type = type;
  const auto list = m_dravel_deck_list.find(type);
  // Empty slots are not counted: a list of deck, null, deck gives 2. The limit per commander
  // serves when the type has no list at all.
  m_max_deck_num =
      list != m_dravel_deck_list.end()
          ? static_cast<int32_t>(std::ranges::count_if(
                list->second.partners, [](const auto& deck) { return static_cast<bool>(deck); }))
          : decksPerDravel();
  setDeckPageCount(selected.empty() ? m_max_deck_num : static_cast<int32_t>(std::ssize(selected)));
  m_selected_deck_index = 0;
  if (m_open_type == OpenType::DeckView) {
    for (int32_t i = 0; i < std::ssize(selected); ++i) {
      // The chosen deck is known by its rental index, which need not be its position here, so the
      // page has to be searched for. Without a match the first page stays selected.
      if (selected[i] && selected[i]->rental_idx == m_select_rental_idx) {
        m_selected_deck_index = i;
        break;
      }
    }
    dravelSelectedDeckIndex[type] = m_selected_deck_index;
  } else if (alchemist) {
    dravelSelectedDeckIndex[DRAVEL_TYPE::ALCHEMIST] = 0;
  } else {
    for (int32_t key = 0; key <= toInt(DRAVEL_TYPE::SINGER); ++key)
      dravelSelectedDeckIndex[static_cast<DRAVEL_TYPE>(key)] = 0;
  }
  deckList->setItemIndex(m_selected_deck_index, false);
  deckList->updateItems();
  if (alchemist) {
    m_is_open_dravels.emplace_back(DRAVEL_TYPE::ALCHEMIST, true);
  } else {
    for (const auto& [feature, row_type] : kUnlockTable) {
      // With a first deck only its commander gets a row, and without one each type does. The rows
      // count as open whatever the player has unlocked.
      if (!first || row_type == first->dravel_type) m_is_open_dravels.emplace_back(row_type, true);
    }
  }
  const int32_t pages = std::min<int32_t>(Const::DRAVEL_TYPE_MAX, std::ssize(m_is_open_dravels));
  // The page follows from the type value only in a list of several commanders. A single row sits
  // on page 0 whatever its type: a lone type with value 3 is on page 0, not 2.
  setDravelPageCount(pages, pages >= 2 ? toInt(type) - 1 : 0);
  m_card_view_mode = alchemist ? ViewMode::Level : ViewMode::Skill;
  m_buddy_view_mode = ViewMode::Abiruty;
  if (alchemist) {
    ChangeDravel(DRAVEL_TYPE::ALCHEMIST);
    ChangeDeckIndex(0);
    setDravelTouch(false);
    if (dispSwitchBtn) dispSwitchBtn->object()->setActive(false);
  }
  if (modelChangeBtn) modelChangeBtn->setVisible(false);
}

void DeckSl::initializeMyDeckView() {
  m_is_open_dravels.emplace_back(m_selected_dravel_type, true);
  if (!OnGetDeckInfoFunc) {
    OnGetDeckInfoFunc += &DeckSl::GetDeckInfo;
  }
  // Null when the partner screen has no list for this type; the strip then gets no pages and the
  // remembered indices stay as they were.
  const auto* decks = myDecks();
  if (decks) {
    const auto deck = GetMyDeckInfo(m_selected_dravel_type, m_selected_deck_index);
    for (const DRAVEL_TYPE base : kBaseTypes) UpdateDravelDeckList(base);
    dravelSelectedDeckIndex[m_selected_dravel_type] = m_selected_deck_index;
    // Two numbers are kept for one choice: the position in the partner screen's list and the
    // deck's own `idx`. The deck with `idx` 4 may well be on page 0.
    dravelSelectedMyDeckParamIndex[m_selected_dravel_type] = deck ? deck->idx : 0;
  }
  setDravelPageCount(1, 0);
  // A page for each own deck that the partner screen lists, the chosen one in view.
  setDeckPageCount(decks ? static_cast<int32_t>(std::ssize(*decks)) : 0);
  deckList->setItemIndex(m_selected_deck_index, false);
  m_card_view_mode = ViewMode::Skill;
  m_buddy_view_mode = ViewMode::Abiruty;
  if (modelChangeBtn) modelChangeBtn->setVisible(false);
}

// Rebuilds what the pages of one commander show. The vectors run parallel to the deck slots, so an
// empty slot keeps its place as a null. Only `partners` or only `decks` is filled, depending on
// the open type.
void DeckSl::UpdateDravelDeckList(DRAVEL_TYPE type) {
  DravelDeckList list;
  const int32_t count = decksPerDravel();
  for (int32_t i = 0; i < count; ++i) {
    // An empty slot is named by its number; a deck keeps the name it has.
    std::optional<std::string> name;
    if (isDeckView()) {
      const auto partner = getPartnerDeckInfo(type, i);
      list.partners.push_back(partner);
      if (partner) name = partner->name;
    } else {
      const auto deck = isMyDeckView() ? GetMyDeckInfo(type, i) : GetDeckInfoProxy(type, i);
      list.decks.push_back(deck);
      if (deck) {
        name = deck->name;
        // Building has a side effect: the active deck becomes the remembered one for its type,
        // over any earlier choice.
        if (!isMyDeckView() && deck->is_active) dravelSelectedDeckIndex[type] = deck->idx;
      }
    }
    list.names.push_back(name ? *name : defaultDeckName(type, i));
  }
  m_dravel_deck_list[type] = std::move(list);
}

// Turns the panel to a commander and then to that commander's deck. A type that is not in the list
// of this open changes nothing.
void DeckSl::ChangeDravel(DRAVEL_TYPE type, bool /*is_list_move*/) {
  const auto it = std::ranges::find(m_is_open_dravels, type, &std::pair<DRAVEL_TYPE, bool>::first);
  if (it == m_is_open_dravels.end()) return;
  const auto position = static_cast<int32_t>(it - m_is_open_dravels.begin());
  // The position to go back to when a later change is refused.
  lastDravelIndex = position;
  m_selected_dravel_type = type;
  if (isEditType() || isSelectType()) {
    // An empty slot has no job to offer, so the last one is kept.
    if (const auto deck = GetDeckInfoProxy(type, m_selected_deck_index))
      m_selected_job_type = deck->job_type;
    cardMgr().set_select_deck_dravel_type(type);
  } else if (isDeckView()) {
    const auto list = m_dravel_deck_list.find(type);
    if (list != m_dravel_deck_list.end()) {
      const auto pages = static_cast<int32_t>(std::ranges::count_if(
          list->second.partners, [](const auto& deck) { return static_cast<bool>(deck); }));
      // Commanders may have different numbers of decks here, so the strip is sized anew and starts
      // from its first page.
      setDeckPageCount(pages);
      deckList->setItemIndex(0, false);
    }
  }
  // After a swipe the strip is already there; it is moved only when the change came from
  // elsewhere.
  if (dravelList->item_index() != position) dravelList->setItemIndex(position, false);
  // The own-deck view keeps the page its opener chose. Elsewhere each commander comes back to the
  // deck it was left on, or to deck 0.
  if (!isMyDeckView()) ChangeDeckIndex(GetDravelSelectedDeckIndex(type));
  if (m_display == DISPLAY::Buddy && dispSwitchBtn) dispSwitchBtn->ChangeDravel(type);
  UpdateDravelDisplay();
}

void DeckSl::ChangeDeckIndex(int32_t deck_index, bool /*is_list_move*/) {
  // Recorded before the strip moves: `OnChangeDeckIndex` then takes a notice about this same page
  // as old news and does not run the change again.
  lastDeckIndex = m_selected_deck_index = deck_index;
  if (deckList->item_index() != deck_index) deckList->setItemIndex(deck_index, false);
  dravelSelectedDeckIndex[m_selected_dravel_type] = deck_index;
  if (isEditType() || isSelectType()) {
    // An empty slot yields null, which `SetActiveDeck` ignores, so the deck that was active stays
    // so while the page moves on.
    SetActiveDeck(GetDeckInfoProxy(m_selected_dravel_type, deck_index));
    // Stored in eight signed bits, so a deck index has to stay within 127.
    cardMgr().select_deck_dravel_type_idx = static_cast<int8_t>(deck_index);
  } else if (isMyDeckView()) {
    const auto deck = GetMyDeckInfo(m_selected_dravel_type, m_selected_deck_index);
    dravelSelectedMyDeckParamIndex[m_selected_dravel_type] = deck ? deck->idx : 0;
  }
  UpdateDeckListDisplay();
}

void DeckSl::SetActiveDeck(const Ptr<proto::DeckInfo>& active_deck_info) {
  if (!active_deck_info) return;
  // Only the decks of its own commander: a copy onto another commander's deck leaves the shown
  // commander's active deck as it is.
  const DRAVEL_TYPE type = active_deck_info->dravel_type;
  // All of the commander's decks are cleared before one is marked, so no two of them are left
  // active.
  for (int32_t i = 0; i < decksPerDravel(); ++i) {
    if (const auto deck = GetDeckInfoProxy(type, i)) deck->is_active = 0;
  }
  active_deck_info->is_active = 1;
  const auto list = m_dravel_deck_list.find(active_deck_info->dravel_type);
  if (list == m_dravel_deck_list.end()) return;
  // The name in the list wins over the one in the record: this is where a name given through
  // `SetDeckName` reaches the deck. An index outside the list leaves the record's name alone.
  if (active_deck_info->idx >= 0 && active_deck_info->idx < std::ssize(list->second.names))
    active_deck_info->name = list->second.names[active_deck_info->idx];
  dravelSelectedDeckIndex[active_deck_info->dravel_type] = active_deck_info->idx;
}

void DeckSl::ChangeDisplay(DISPLAY display) {
  // Set first, because `showViewChange` and the pages choose by it.
  m_display = display;
  showViewChange();
  UpdateDeckListDisplay();
  deckList->updateItems();
  if (const auto side_buttons = sideButtons())
    side_buttons->setDeckSwitchState(toInt(display), false);
}

// The button's index is the value of the mode itself. It is stored for the current display only,
// and the other display keeps its own.
void DeckSl::OnChangeViewMode(int32_t index) {
  const auto mode = static_cast<ViewMode>(index);
  (m_display == DISPLAY::Buddy ? m_buddy_view_mode : m_card_view_mode) = mode;
  DeckListItem::viewMode = mode;
  deckList->updateItems();
}

void DeckSl::UpdateDisplay() {
  // Only the selected commander's list is built anew, and it has to come first because the next
  // call hands that list to the pages.
  UpdateDravelDeckList(m_selected_dravel_type);
  UpdateDravelDisplay();
  UpdateDeckListDisplay();
}

void DeckSl::UpdateDravelDisplay() {
  // A type without a list gets an empty one here, so the pages are cleared and do not keep the
  // decks of the last commander.
  const auto& list = m_dravel_deck_list[m_selected_dravel_type];
  if (isDeckView()) {
    // One of the two static lists is filled and the other emptied, so a page never finds the
    // player's decks beside a partner's.
    DeckListItem::nowPartnerDeckInfos = list.partners;
    DeckListItem::nowDeckInfos.clear();
  } else {
    DeckListItem::nowDeckInfos = list.decks;
    DeckListItem::nowPartnerDeckInfos.clear();
  }
  DeckListItem::nowDeckNameInfos = list.names;
  deckList->updateItems();
  if (dravelListPageMark) dravelListPageMark->SetSelectIndex(dravelList->item_index());
  if (const auto side_buttons = sideButtons()) side_buttons->onChangedDravelType();
}

void DeckSl::UpdateDeckListDisplay() {
  dravelList->updateItems();
  if (deckListPageMark) deckListPageMark->SetSelectIndex(deckList->item_index());
  // These buttons act on the deck in view, so they follow each page. A page without a deck gives
  // user id 0 and hides the copy button.
  if (atherPlayerSidebtnObj && atherPlayerSidebtnObj->is_open) {
    const auto shown = getPartnerDeckInfo(m_selected_dravel_type, m_selected_deck_index);
    if (playerFollowBtn) playerFollowBtn->SetUserID(shown ? shown->userid : 0);
    if (deckCopyBtn) deckCopyBtn->object()->setActive(shown != nullptr);
  }
  if (dispSwitchBtn) dispSwitchBtn->setBtnSprite();
}

// Changes the list alone; the pages show the name after their next refresh. An unknown type or an
// index outside the list is ignored.
void DeckSl::SetDeckName(DRAVEL_TYPE type, int32_t index, std::string name) {
  const auto list = m_dravel_deck_list.find(type);
  if (list == m_dravel_deck_list.end()) return;
  if (index >= 0 && index < std::ssize(list->second.names))
    list->second.names[index] = std::move(name);
}

void DeckSl::OnCostumeSet() { dravelList->updateItems(); }

void DeckSl::stopDeckList() { deckList->setItemIndex(deckList->item_index(), false); }

void DeckSl::OnStartCopySelect() {
  if (m_menuUI.modelChangeButton) m_menuUI.modelChangeButton->setActive(false);
  if (m_menuUI.chatBtn) m_menuUI.chatBtn->SetActive(false);
  // The pages update because they mark the copy destination.
  deckList->updateItems();
}

void DeckSl::OnEndCopySelect(bool is_my_deck) {
  const bool alchemist = m_selected_dravel_type == DRAVEL_TYPE::ALCHEMIST;
  // The model button comes back only where the panel showed it: costumes must be open.
  if (m_menuUI.modelChangeButton)
    m_menuUI.modelChangeButton->setActive(!alchemist && isUnlocked(FEATURE_TYPE::COSTUME));
  if (m_menuUI.chatBtn) m_menuUI.chatBtn->SetActive(!alchemist);
  if (const Ref<Deck> deck_edit = Deck::getInstance()) {
    // Taken as a copy, since the selection changes and the scene's own data is reset before this
    // block ends.
    const Deck::CopyData dest = deck_edit->copy_dest_data();
    // A copy that chose no destination leaves the selection where it is.
    if (is_my_deck && dest.isValid()) {
      ChangeDravel(dest.dravel_type);
      ChangeDeckIndex(dest.deck_index);
    }
    // Reset whether or not a deck was copied, so that the next copy does not start with an old
    // destination.
    deck_edit->set_copy_dest_data({});
  }
  UpdateDisplay();
}

// The deck edit scene's side buttons, while it is the scene.
Ref<ui::deck::DeckSideBtn> DeckSl::sideButtons() {
  // Null outside the deck edit scene, and callers then skip the buttons.
  return Deck::getInstance() ? SceneObject::findComponent<ui::deck::DeckSideBtn>() : nullptr;
}

// Copying another player's deck into one of the player's own: the deck edit scene does the copy.
void DeckSl::OnStartAtherPlayerCopy() {
  if (const Ref<menu::Menu> main_menu = menu::Menu::Instance()) {
    main_menu->title()->SetTitle(menu::Title::DeckCopy);
    main_menu->CloseMenuBtn();
  }
  if (const auto side_buttons = sideButtons())
    side_buttons->setMode(ui::deck::DeckSideBtn::MODE::DECK_COPY);
  if (m_menuUI.modelChangeButton) m_menuUI.modelChangeButton->setActive(false);
  deckList->updateItems();
}

void DeckSl::OnCardSlotClick(Ref<ui::decksl::DeckListCardSlot> card_slot) {
  // The same slots appear in the views and in the selection, where a tap must not start an edit.
  if (!isEditType()) return;
  if (const Ref<Deck> deck = Deck::getInstance()) deck->OnOneEdit(card_slot);
}

void DeckSl::OnChangeDravelIndex(int32_t index) {
  if (m_is_open_dravels.empty()) return;
  // A listener may forbid leaving the commander, for instance by returning false. The last
  // listener's answer decides, and without a listener the change goes ahead.
  if (OnPrevChangeDravelFunc.last().value_or(true)) {
    lastDravelIndex = dravelList->item_index();
    ChangeDravel(m_is_open_dravels[index].first);
    return;
  }
  // The finger that is still down drags it no further.
  dravelList->setItemIndex(toInt(m_is_open_dravels.at(lastDravelIndex).first) - 1, false);
  dravelList->disablePressFlag();
}

void DeckSl::OnChangeDeckIndex(int32_t index) {
  // The notice may concern a page that `ChangeDeckIndex` has just set itself; there is nothing
  // left to do for it.
  if (lastDeckIndex == deckList->item_index()) return;
  if (OnPrevChangeDeckIndexFunc.last().value_or(true)) {
    ChangeDeckIndex(index);
    return;
  }
  // `lastDeckIndex` has not been touched yet, so it still names the page from before the refused
  // swipe.
  deckList->setItemIndex(lastDeckIndex, false);
}

// Asked on opening and on closing alike, so that the button left out for such a boss is not closed
// either. Without a raid manager there is no limit.
bool DeckSl::isDeckLimitBoss() {
  const Ref<TeamBtMgr> raids = TeamBtMgr::getInstance();
  return raids && raids->isDeckLimitBoss(raids->mp_select_bossid);
}

void DeckSl::openButtons() {
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::Instance();
  // Only the editors may lend a deck that is not lent yet.
  DeckListItem::isChangeRentalLock =
      m_open_type != OpenType::DeckEdit && m_open_type != OpenType::AlchemistDeckEdit;
  switch (m_open_type) {
    case OpenType::DeckSelect:
    case OpenType::AlchemistDeckSelect:
      // The wall stands while the buttons come in; the open callback of the side buttons takes it
      // down.
      effects->createWall();
      setMainMenuEvents();
      openPart(m_sidebtn_obj, [] { ScreenEffectMgr::Instance()->clearCreateWall(); });
      openPart(back_btn);
      openPart(dravelLimitIcon);
      if (m_open_type == OpenType::AlchemistDeckSelect) openPart(alchemist_autoBtn);
      break;
    case OpenType::DeckView:
    case OpenType::MyDeckView:
      setMainMenuEvents();
      openPart(partnerInfoBtnObj);
      openPart(back_btn);
      break;
    case OpenType::ClearDeckView:
    case OpenType::AlchemistClearDeckView:
      // Here the back button's callback clears the wall, because this type does not open the side
      // buttons.
      effects->createWall();
      setMainMenuEvents();
      openPart(atherPlayerSidebtnObj);
      openPart(back_btn, [] { ScreenEffectMgr::Instance()->clearCreateWall(); });
      break;
    case OpenType::DeckEdit:
    // The editors bring in no buttons from here.
    case OpenType::AlchemistDeckEdit: break;
  }
}

// The counterpart of `openButtons`: a part opened there for a type is closed here for the same
// type. The edit and select types also store the selection, which the views leave out.
void DeckSl::closeUI() {
  switch (m_open_type) {
    case OpenType::DeckView:
    case OpenType::MyDeckView:
      closePart(partnerInfoBtnObj);
      closePart(back_btn);
      break;
    case OpenType::ClearDeckView:
    case OpenType::AlchemistClearDeckView:
      closePart(atherPlayerSidebtnObj);
      closePart(back_btn);
      break;
    case OpenType::DeckSelect:
    case OpenType::AlchemistDeckSelect:
      closePart(m_sidebtn_obj);
      closePart(back_btn);
      closePart(dravelLimitIcon);
      if (m_open_type == OpenType::AlchemistDeckSelect) closePart(alchemist_autoBtn);
      ApplySelectData();
      break;
    case OpenType::DeckEdit:
    case OpenType::AlchemistDeckEdit: ApplySelectData(); break;
  }
}

void DeckSl::setMainMenuEvents() {
  const Ref<menu::Menu> main_menu = menu::Menu::Instance();
  if (!main_menu) return;
  // The panel's buttons give way while the main menu is open and return when it closes.
  main_menu->menu_open_callback = bind(this, [this] { m_menuUI.CloseMenuUI(); });
  main_menu->menu_close_callback = bind(this, [this] { m_menuUI.OpenMenuUI(); });
  // The hooks are dropped on a scene change, so the menu does not go on driving a panel that is
  // being left.
  main_menu->menu_scene_change_callback = [] { ResetMainMenuEvents(); };
}

void DeckSl::ResetMainMenuEvents() {
  if (const Ref<menu::Menu> main_menu = menu::Menu::Instance()) {
    main_menu->menu_open_callback = {};
    main_menu->menu_close_callback = {};
    main_menu->menu_scene_change_callback = {};
  }
}

void DeckSl::Close() {
  // A second close must not play the animations again or call `OnCloseFunc` listeners twice.
  if (!m_is_open) return;
  m_is_open = false;
  // An open held for the preparation is called off: the close came after it.
  isOpenRequest = false;
  playPanels(false);
  m_menuUI.CloseMenuUI();
  // Started after `playPanels`, so that its wait finds the closing animations running, and after
  // `m_is_open` is cleared, because it leaves the groups alone for an open panel.
  m_hide_panels = startRoutine(HidePanels());
  if (!isDeckLimitBoss()) closePart(m_easy_btn);
  closeUI();
  ResetMainMenuEvents();
  // Runs last, when the selection is stored and the menu hooks are gone; like the open callbacks,
  // each listener is called for one close.
  OnCloseFunc();
  OnCloseFunc.clear();
}

// Writes the selection to the game, to the card data and to the reserve, then sets both strips to
// it without going through the change handlers' refusal check.
void DeckSl::ApplySelectData() {
  if (const Ref<GameMgr> game = GameMgr::getInstance()) game->setDravelType(m_selected_dravel_type);
  cardMgr().set_select_deck_dravel_type(m_selected_dravel_type);
  cardMgr().select_deck_dravel_type_idx = static_cast<int8_t>(m_selected_deck_index);
  reserveSelectedDravelType = m_selected_dravel_type;
  reserveSelectedDeckIndex = m_selected_deck_index;
  dravelList->setItemIndex(toInt(m_selected_dravel_type) - 1, false);
  deckList->setItemIndex(m_selected_deck_index, false);
}

void DeckSl::ChangeDravelDeck() {
  if (const Ref<Deck> deck_edit = Deck::getInstance()) {
    deck_edit->OnEditDeckDataSend(bind(deck_edit, [deck_edit](bool is_sent) {
      // The edits are forgotten only once they have been sent; after a failure they remain in the
      // editor.
      if (is_sent) deck_edit->editedDeckListClear();
    }));
  }
  Close();
  // Cleared after the close and before the new preparation: an open that arrives in between is
  // held, and `PretreatScene` runs it at its end.
  m_is_initialize = false;
  startRoutine(PretreatScene());
  if (dravelListPageMarkObject) dravelListPageMarkObject->setActive(true);
  if (const Ref<menu::Menu> main_menu = menu::Menu::Instance())
    main_menu->title()->SetTitle(menu::Title::Deck);
}

void DeckSl::SetDravelLimit(DRAVEL_TYPE type) {
  // Starts from a free strip, so the limit of an earlier call is lifted before a new one is set.
  setDravelTouch(true);
  if (dravelListPageMarkObject) dravelListPageMarkObject->setActive(true);
  const auto lock_to = [&](DRAVEL_TYPE limit) {
    m_selected_dravel_type = limit;
    ChangeDravel(limit);
    // `ChangeDravel` may have moved the selection to the deck remembered for the type; the member
    // already holds that index.
    ChangeDeckIndex(m_selected_deck_index);
    setDravelTouch(false);
    if (dravelListPageMarkObject) dravelListPageMarkObject->setActive(false);
  };
  dravelLimitIcon->SetDravel(type);
  if (type != DRAVEL_TYPE::NULL_) {
    lock_to(type);
    openPart(dravelLimitIcon);
  } else {
    closePart(dravelLimitIcon);
  }
  // Comes last because it overrides the limit passed in: this type stays on the alchemist, and the
  // limit icon is not shown for it.
  if (m_open_type == OpenType::AlchemistDeckSelect) {
    lock_to(DRAVEL_TYPE::ALCHEMIST);
    closePart(dravelLimitIcon);
  }
}

// True only for a type that is both listed and open. The list is filled by an open, so before the
// first one the answer is false for each type.
bool DeckSl::IsUnlockDravel(DRAVEL_TYPE type) const {
  const auto it = std::ranges::find(m_is_open_dravels, type, &std::pair<DRAVEL_TYPE, bool>::first);
  return it != m_is_open_dravels.end() && it->second;
}

Ptr<proto::DeckInfo> DeckSl::GetDeckInfoProxy(DRAVEL_TYPE type, int32_t deck_idx) const {
  // The last source registered answers; with no source, or no deck in the slot, the result is
  // null.
  return OnGetDeckInfoFunc.last(type, deck_idx).value_or(nullptr);
}

Ptr<proto::DeckInfo> DeckSl::GetDeckInfo(DRAVEL_TYPE type, int32_t deck_idx) {
  return cardMgr().GetDeckInfo(type, deck_idx);
}

// The own decks that the partner screen lists for the type that the view was opened with.
const std::vector<Ptr<teamslpl::PartnerData>>* DeckSl::myDecks() const {
  const auto* partners = OnGetPartnersListFunc();
  // The partner screen's lists are ordered by type value, which counts from 1, so type 1 reads
  // entry 0. A type outside the lists gives null.
  const int32_t type = toInt(m_selected_dravel_type) - 1;
  if (!partners || type < 0 || type >= std::ssize(*partners)) return nullptr;
  return &(*partners)[type].my_decks;
}

// The view shows only the type that it was opened with, whatever type is asked for.
Ptr<proto::DeckInfo> DeckSl::GetMyDeckInfo(DRAVEL_TYPE /*type*/, int32_t deck_idx) const {
  const auto* decks = myDecks();
  // An entry may itself be null, so a valid position does not yet mean a deck.
  if (!decks || deck_idx < 0 || deck_idx >= std::ssize(*decks) || !(*decks)[deck_idx])
    return nullptr;
  return (*decks)[deck_idx]->deck;
}

int32_t DeckSl::GetDravelSelectedDeckIndex(DRAVEL_TYPE type) const {
  const auto it = dravelSelectedDeckIndex.find(type);
  return it != dravelSelectedDeckIndex.end() ? it->second : 0;
}

// The deck's own `idx` in the own-deck view, where `GetDravelSelectedDeckIndex` gives the position
// in the strip. A type without a choice gives 0.
int32_t DeckSl::GetDravelSelectedMyDeckParamIndex(DRAVEL_TYPE type) const {
  const auto it = dravelSelectedMyDeckParamIndex.find(type);
  return it != dravelSelectedMyDeckParamIndex.end() ? it->second : 0;
}

// A commander that the opener fixes cannot be swiped away, nor turned by its arrows, which go.
void DeckSl::setDravelTouch(bool enabled) {
  m_dravel_touch = enabled;
  using SCROLL = ui::common::CtrlClip::SCROLL;
  dravelList->set_scroll(enabled ? SCROLL::H : SCROLL::NONE);
  // Enabling does not show the arrows here: `OnUpdate` brings them back as soon as the strip has
  // two pages.
  if (enabled) return;
  dravelLeftSwipeObject->setActive(false);
  dravelRightSwipeObject->setActive(false);
}

// Checked each frame, since the arrows can be switched off elsewhere. The deck strip can be swiped
// in each open type, the commander strip only while it is not fixed.
void DeckSl::OnUpdate() {
  UpdateSwipeArrows(dravelList, dravelLeftSwipeObject, dravelRightSwipeObject, m_dravel_touch);
  UpdateSwipeArrows(deckList, deckLeftSwipeObject, deckRightSwipeObject, true);
}

// An arrow that went while its side still has pages brings both back, pulsing from the start.
void DeckSl::UpdateSwipeArrows(const Ref<ui::common::PagedList>& list, const Ref<SceneObject>& left,
                               const Ref<SceneObject>& right, bool can_swipe) {
  if (!can_swipe || list->item_count() < 2) return;
  const bool past_first = list->item_index() > 0;
  const bool before_end = list->item_index() < list->item_count() - 1;
  // On page 0 of 3 there is nothing to the left, so a missing left arrow alone is accepted, while
  // a missing right one restores the pair. On page 1 the loss of either does.
  if ((left->activeSelf() || !past_first) && (right->activeSelf() || !before_end)) return;
  // Both restart together so that their pulses keep the same beat.
  for (const Ref<SceneObject>& arrow : {left, right}) {
    arrow->setActive(true);
    if (const auto pulse = arrow->getComponentInChildren<Animation>()) pulse->replay(kSwipeClip);
  }
}

// Skill icons need the parameters of every card that a page may show.
void DeckSl::CacheSkillParameter(Action callback) {
  // The callback runs in each case. Without a cache it runs right here, before this function
  // returns.
  if (!CanCacheSkillParameter()) return callback();
  using Runner = battle::SkillParameterCacheRunner;
  // Every owned card, and the chosen partner deck once the partners' decks have come.
  const Ptr<proto::PartnerDeckInfo> partner =
      m_partner_deck_list ? getSelectPartnerDeckInfo() : nullptr;
  m_cache_run = Runner::Start(
      [partner](Runner::Cache cache) {
        auto keys = Runner::ParameterCreator::CreateFromAllCard(cache);
        // The partner's cards are added to the same keys, because they need not be among the cards
        // the player owns.
        if (partner) cache.AddCacheInfoFromDeckInfo(*partner, keys);
        return keys;
      },
      this, bind(this, [callback](bool) { callback(); }));
}

void DeckSl::onDestroyed() {
  // Static data outlives the scene, so it is emptied here, and the handlers bound to this object
  // are taken out.
  DeckDravelListItem::isOpenDravels.clear();
  DeckListItem::nowDeckInfos.clear();
  DeckListItem::OnChangeRentalFunc.remove(this, &DeckSl::OnSetRentalDeck);
  if (dravelList) dravelList->OnChangedIndexFunc.remove(this, &DeckSl::OnChangeDravelIndex);
  if (deckList) deckList->OnChangedIndexFunc.remove(this, &DeckSl::OnChangeDeckIndex);
  // Looking at a partner's decks moved the selection to that partner's commander. Once that view
  // is closed, the choice kept in reserve is put back, in the card data too.
  if (m_open_type == OpenType::DeckView && !m_is_open) {
    m_selected_dravel_type = reserveSelectedDravelType;
    m_selected_deck_index = reserveSelectedDeckIndex;
    if (const Ref<CardMgr> cards = CardMgr::getInstance()) {
      cards->set_select_deck_dravel_type(m_selected_dravel_type);
      cards->select_deck_dravel_type_idx = static_cast<int8_t>(m_selected_deck_index);
    }
  }
  if (const Ref<GameMgr> game = GameMgr::getInstance()) {
    // Comes after the restoring above, so the game is given the player's own commander and not the
    // partner's.
    game->setDravelType(m_selected_dravel_type);
    if (m_is_delete_deck_copy) game->_copy_deck_info = nullptr;
  }
  ResetMainMenuEvents();
  if (const Ref<battle::BattlePluginMgr> rules = battle::BattlePluginMgr::getInstance();
      rules && isBattlepluginInit) {
    // Released only if `PostStart` started the rules; a bridge that was already running still
    // serves the screen that made it.
    rules->release();
  }
  if (m_sphere_window) destroy(m_sphere_window->object());
  clearPartnerDeckInfo();
  TSceneBaseBehaviourSingleton<DeckSl>::onDestroyed();
}
