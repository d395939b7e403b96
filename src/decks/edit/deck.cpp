/*
 * Runs the deck edit scene on working copies of the player's decks. PretreatScene fetches the card
 * box and puts a clone of each deck into editedDeckList, which selections, copies, rentals and
 * recommendations then change or add to. DeckSl shows the decks and says which one is selected; it
 * reads them back through GetDeckInfo, so unsaved edits are on display. Changes go to the server
 * when the scene is left: OnBeforeSceneChange holds the move, sends the list, and OnCardDeckSet
 * carries the move out once the reply is good. OnEditDeckDataSend saves without a pending move.
 */
#include "decks/edit/deck.h"
#include "story/tutorial/quest_guide_mgr.h"

#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/inventory/card_inventory.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "decks/edit/deck_buttons.h"
#include "decks/recommend/deck_recommend_mgr.h"
#include "decks/select/deck_sl.h"
#include "net/api/raid/partners.h"
#include "net/reply.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"
#include "shared/types/element_or.h"
#include "story/tutorial/tutorial_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/menu/menu_title.h"

REGISTER_COMPONENT(Deck);

namespace {

using ui::deck::DeckBackBtn;
using ui::deck::DeckSideBtn;
using UniqIds = std::vector<int64_t>;

scene::SimpleSceneMgr& scenes() { return *scene::SimpleSceneMgr::Instance(); }
Ref<DeckSl> deckSl() { return DeckSl::Instance(); }

// Commander type and index together identify a deck. The contents play no part, so an edited
// record matches the one it has to replace.
bool sameKey(const proto::DeckInfo& a, const proto::DeckInfo& b) {
  return a.dravel_type == b.dravel_type && a.idx == b.idx;
}

}  // namespace

void Deck::onCreate() {
  TSceneBaseBehaviourSingleton<Deck>::onCreate();
  const auto tutorials = tutorial::TutorialMgr::Instance();
  // The alchemist script gets the first try. The general one runs when other decks were asked for,
  // and also when the alchemist call yields no script.
  if (DeckSl::isRequestAlchemistDeck)
    deckEditScriptor = tutorials->runScript(TUTORIAL_FLAG::ALCHEMIST_DECKEDIT);
  if (!deckEditScriptor) deckEditScriptor = tutorials->runScript(TUTORIAL_FLAG::DECKEDIT);
  if (deckEditScriptor) {
    // A script that signals ScriptPause stays halted until RestartScript, which
    // OpenDeckAutoEditWindow and onDestroyed call.
    deckEditScriptor->AddSignalFunc("ScriptPause",
                                    [](ScriptorBase& script) { script.pause(true); });
  }
  m_copy_dest_data.clear();
}

void Deck::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  m_addscene_list.emplace_back(Global::SCENE_DECK_SELECT_NAME);
  m_addscene_list.emplace_back(Global::SCENE_CARDINVENTORY_NAME);
  m_addscene_list.emplace_back(ui::cardinfo::CardInfoWindow::kScene);
}

void Deck::onDestroyed() {
  // A script left paused is resumed before the scene goes, as the scene is what would have resumed
  // it.
  RestartScript();
  if (CardInventorySettings::getInstance()) CardInventorySettings::delete_();
  ResetMainMenuEvents();
  TSceneBaseBehaviourSingleton<Deck>::onDestroyed();
}

void Deck::RestartScript() {
  if (deckEditScriptor) deckEditScriptor->pause(false);
}

// ChangeDravelDeck runs this a second time on a live scene, so each step here and in PretreatScene
// has to bear repeating.
Routine Deck::PostStart() {
  // The bosses' advice is asked for afresh on each visit.
  DeckRecommendMgr::Instance()->Initialize();
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn01", "Bg_Deck00/Bg_Deck00");
  co_await PretreatScene();
}

Routine Deck::PretreatScene() {
  // The replies must be in before the loop below reads cardshow_data, hence the awaits. Deck type
  // 2 asks for the alchemist decks, 1 for the others.
  co_await cardMgr().CardShowSend({.deck_info_type = DeckSl::isRequestAlchemistDeck ? 2 : 1,
                                   .is_send_sphr_show = true,
                                   .is_send_buddy_show = true});
  co_await cardMgr().CardCategoryGetSend();
  co_await cardMgr().DeckLimitCardFilterSend({});
  // Clones keep the box's records untouched while the player edits, which leaves something to
  // compare against in IsDeckChanged. On a restart the fresh clone replaces the edited record of
  // the same deck.
  for (const Ptr<proto::DeckInfo>& deck : cardMgr().cardshow_data().decks)
    AddEditedDeckList(DeckUtility::CloneDeckInfo(deck));
  // The hooks come before Open so that the panel can already fetch decks through OnGetDeckInfoFunc
  // when it opens.
  hook();
  Open();
}

// Each hook is taken off before it is put on, so that a restart leaves one of each.
void Deck::hook() {
  if (const Ref<menu::Menu> main_menu = menu::Menu::Instance()) {
    main_menu->menu_scene_change_callback = bind(this, &Deck::ResetMainMenuEvents);
  }
  SetDeckMenuEvents();
  if (const Ref<DeckSl> panel = deckSl()) {
    panel->OnChangeRentalDeckFunc.removeAll(this);
    panel->OnChangeRentalDeckFunc += bind(this, &Deck::OnChangeRentalDeck);
    panel->OnPrevChangeDravelFunc.removeAll(this);
    panel->OnPrevChangeDravelFunc += bind(this, &Deck::CheckChangeableDravel);
  }
  cardInventory = card_inve::CardInventory::Instance();
  cardInventory->Initialize();
  cardInventory->OnInventoryDecisionFunc.removeAll(this);
  cardInventory->OnInventoryBackFunc.removeAll(this);
  cardInventory->OnClickInventoryItemFunc.removeAll(this);
  cardInventory->OnInventoryDecisionFunc += bind(this, &Deck::OnDecisionInventory);
  cardInventory->OnInventoryBackFunc += bind(this, &Deck::OnBackInventory);
  // When a single slot is being edited, one tap on an item is the whole choice and counts as the
  // decision. In the other states the tap does nothing here, and OnInventoryDecisionFunc brings
  // the decision.
  cardInventory->OnClickInventoryItemFunc += bind(this, [this](int32_t) {
    using enum card_inve::InventoryStateKind;
    switch (cardInventory->CurrentInventoryStateKind()) {
      case DeckOneEdit:
      case SupportDeckOneEdit:
      case SphereDeckOneEdit:
      case BuddyDeckOneEdit: OnDecisionInventory(); break;
      default: break;
    }
  });
  if (const Ref<menu::Menu> main_menu = menu::Menu::Instance()) {
    // The deck list is stopped first, whatever the answer; the returned value says whether the
    // scene may be left.
    main_menu->menu_click_prev_callback = bind(this, [this] {
      if (const Ref<DeckSl> panel = deckSl()) panel->stopDeckList();
      return IsExitDeckScene();
    });
  }
  if (const auto info = ui::cardinfo::CardInfoWindow::Instance())
    info->scene_move_prev_cb = bind(this, &Deck::IsExitDeckScene);
  if (const Ref<DeckSl> panel = deckSl()) {
    panel->OnGetDeckInfoFunc.removeAll(this);
    panel->OnGetDeckInfoFunc +=
        bind(this, [this](DRAVEL_TYPE type, int32_t idx) { return GetDeckInfo(type, idx); });
  }
  isDeckDataSend = false;
  scenes().before_change_scene_callback.remove(this, &Deck::OnBeforeSceneChange);
  scenes().before_change_scene_callback += bind(this, &Deck::OnBeforeSceneChange);
}

// A deck in the working list is returned as the shared record itself, so changing it changes what
// will be saved. A deck from the box comes as a clone that is not yet in the list: edits to it are
// lost unless the caller passes it to AddEditedDeckList.
Ptr<proto::DeckInfo> Deck::GetDeckInfo(DRAVEL_TYPE dravel_type, int32_t deck_idx) const {
  const auto held = std::ranges::find_if(editedDeckList, [&](const auto& deck) {
    return deck->dravel_type == dravel_type && deck->idx == deck_idx;
  });
  if (held != editedDeckList.end()) return *held;
  return DeckUtility::CloneDeckInfo(cardMgr().GetDeckInfo(dravel_type, deck_idx));
}

// The lower bound of 0 matters because callers turn the result into a size_t. A count of -1 would
// become a huge number there and lift the limit, whereas here it gives 0, as does a type without
// slot data.
int32_t Deck::unlockedSupportSlots(DRAVEL_TYPE dravel_type) {
  const auto slots = cardMgr().cardshow_data().getSupportCardSlotInfo(dravel_type);
  return slots ? std::max<int32_t>(slots->unlock_slot_num, 0) : 0;
}

// A newly made deck is not registered anywhere; the callers add it to the working list themselves.
Ptr<proto::DeckInfo> Deck::selectedOrNewDeck(DRAVEL_TYPE dravel_type, int32_t deck_idx) const {
  if (Ptr<proto::DeckInfo> deck = GetDeckInfo(dravel_type, deck_idx)) return deck;
  return DeckUtility::CreateNewDeckInfo(dravel_type, deck_idx);
}

// Keeps at most one record for each deck: a record with the same key is replaced in its place, a
// new key goes to the end, and null is ignored.
void Deck::AddEditedDeckList(const Ptr<proto::DeckInfo>& deck) {
  if (!deck) return;
  const auto held = std::ranges::find_if(editedDeckList,
                                         [&](const auto& other) { return sameKey(*other, *deck); });
  if (held != editedDeckList.end()) {
    *held = deck;
  } else {
    editedDeckList.push_back(deck);
  }
}

void Deck::AddEditedDeckList(const DeckInfos& decks) {
  for (const Ptr<proto::DeckInfo>& deck : decks) AddEditedDeckList(deck);
}

// Being in the list does not mean changed, since PretreatScene adds every deck of the box. The box
// picks out the entries that count as changes.
bool Deck::IsDeckChanged() const { return !cardMgr().GetChangeDeckList(editedDeckList).empty(); }

// Called for the side effects of GetEditDeckInfo; the record itself stays reachable as editDeck.
void Deck::CreateDeckInfo() { GetEditDeckInfo(); }

// More than a getter: it makes the selected deck the edit deck, activates it and enters it in the
// working list, creating an empty deck where there is none. Null without the panel.
Ptr<proto::DeckInfo> Deck::GetEditDeckInfo() {
  if (!deckSl()) return nullptr;
  editDeck = selectedOrNewDeck(selectedDravelType(), selectedDeckIndex());
  setActiveDeck(editDeck);
  AddEditedDeckList(editDeck);
  return editDeck;
}

void Deck::OnChangeRentalDeck(const Ptr<proto::DeckInfo>& rental_info,
                              const DeckInfos& rental_off_list) {
  // The decks that stop being the rental go in first. Should both arguments name the same deck,
  // the record of rental_info wins, because the later entry replaces the earlier.
  AddEditedDeckList(rental_off_list);
  AddEditedDeckList(rental_info);
  UpdateDisplay();
}

// The deck becomes the active one of its commander type.
void Deck::setActiveDeck(const Ptr<proto::DeckInfo>& deck) {
  if (const Ref<DeckSl> panel = deckSl()) panel->SetActiveDeck(deck);
}

// Without the panel, the box's selection.
DRAVEL_TYPE Deck::selectedDravelType() const {
  if (const Ref<DeckSl> panel = deckSl()) return panel->selectedDravelType();
  return cardMgr().select_deck_dravel_type();
}

int32_t Deck::selectedDeckIndex() const {
  if (const Ref<DeckSl> panel = deckSl()) return panel->selectedDeckIndex();
  return cardMgr().select_deck_dravel_type_idx;
}

bool Deck::IsUnlockDravel() const {
  const DRAVEL_TYPE type = selectedDravelType();
  if (const Ref<DeckSl> panel = deckSl()) return panel->IsUnlockDravel(type);
  // Without the panel, the feature is worked out from the type: its number less one, so type 3
  // asks for feature 2. The alchemist falls outside that sequence and has a feature of its own.
  // NULL_ is turned down before the feature is looked up.
  const FEATURE_TYPE feature = type == DRAVEL_TYPE::ALCHEMIST
                                   ? FEATURE_TYPE::DRAVEL_ALCHEMIST
                                   : static_cast<FEATURE_TYPE>(toInt(type) - 1);
  return type != DRAVEL_TYPE::NULL_ && gameMgr().isUnlockFeature(feature);
}

decksl::DISPLAY Deck::display() const {
  const Ref<DeckSl> panel = deckSl();
  return panel ? panel->display() : decksl::DISPLAY::Deck;
}

void Deck::Open() {
  // WaitSideButtons may have deactivated both buttons when the scene closed for the inventory, so
  // they are activated before their animation starts.
  m_side_btn->object()->setActive(true);
  m_back_btn->object()->setActive(true);
  m_side_btn->playIn();
  m_side_btn->setDeckSwitchState(toInt(display()), true);
  backButtonByStack();
  m_back_btn->playIn();
  // By the decks asked for: the panel has not chosen its commander yet.
  m_side_btn->setMode(DeckSl::isRequestAlchemistDeck ? DeckSideBtn::MODE::DECK_ALCHEMIST
                                                     : DeckSideBtn::MODE::DECK_SWITCH);
  if (const Ref<DeckSl> panel = deckSl()) {
    panel->Open(DeckSl::isRequestAlchemistDeck ? decksl::OpenType::AlchemistDeckEdit
                                               : decksl::OpenType::DeckEdit);
  }
}

void Deck::Close() {
  // This wall stays up until WaitSideButtons has seen the side buttons finish, and that routine
  // takes it down on both of its paths.
  ScreenEffectMgr::Instance()->createWall();
  m_side_btn->playOut();
  m_back_btn->playOut();
  if (const Ref<DeckSl> panel = deckSl()) panel->Close();
  startRoutine(WaitSideButtons());
}

Routine Deck::WaitSideButtons() {
  co_await until([this] { return !m_side_btn->isPlaying(); });
  // Faded out, the buttons would still take touches.
  if (m_is_open_inventory) {
    m_side_btn->object()->setActive(false);
    m_back_btn->object()->setActive(false);
  }
  ScreenEffectMgr::Instance()->clearCreateWall();
}

void Deck::backButtonByStack() {
  m_back_btn->setMode(scenes().isStack() ? DeckBackBtn::MODE::BACK : DeckBackBtn::MODE::HOME);
}

// Goes by the commander now selected, unlike Open, which has to go by the requested decks.
void Deck::sideButtonByType() {
  m_side_btn->setMode(selectedDravelType() == DRAVEL_TYPE::ALCHEMIST
                          ? DeckSideBtn::MODE::DECK_ALCHEMIST
                          : DeckSideBtn::MODE::DECK_SWITCH);
}

void Deck::UpdateDisplay() {
  if (const Ref<DeckSl> panel = deckSl()) panel->UpdateDisplay();
}

void Deck::OnOpenSkillList() {
  if (const Ref<DeckSl> panel = deckSl()) panel->OnOpenSkillList();
}

void Deck::SetDeckMenuEvents() {
  const Ref<menu::Menu> main_menu = menu::Menu::Instance();
  const Ref<DeckSl> panel = deckSl();
  if (!main_menu || !panel) return;
  // The panel's own menu gives way while the main menu is open and returns when that closes. Both
  // callbacks look the panel up on each call, so a panel that has gone by then is simply skipped.
  main_menu->menu_open_callback = bind(this, [] {
    if (const Ref<DeckSl> shown = deckSl()) shown->menuUI().CloseMenuUI();
  });
  main_menu->menu_close_callback = bind(this, [] {
    if (const Ref<DeckSl> shown = deckSl()) shown->menuUI().OpenMenuUI();
  });
}

void Deck::ResetMainMenuEvents() {
  if (const Ref<menu::Menu> main_menu = menu::Menu::getInstance()) {
    main_menu->menu_open_callback = {};
    main_menu->menu_close_callback = {};
    main_menu->menu_scene_change_callback = {};
  }
}

void Deck::setTitle(bool is_copy) {
  const Ref<menu::Menu> main_menu = menu::Menu::Instance();
  if (!main_menu) return;
  if (is_copy) {
    main_menu->title()->SetTitle(menu::Title::DeckCopy, true);
    main_menu->CloseMenuBtn();
  } else {
    main_menu->title()->SetPrevTitle(true);
    main_menu->OpenMenuBtn();
  }
}

// The borrowed deck itself is the flag: this mode lasts until OnDecideCopy clears _copy_deck_info.
bool Deck::IsAtherPlayerDeckCopying() const {
  const Ref<GameMgr> game = GameMgr::getInstance();
  return game && game->_copy_deck_info;
}

void Deck::OnStartCopySelect() {
  // The destination is noted now, because the player goes on to select the source and the panel's
  // selection will no longer point here. An invalid destination leaves titles and buttons as they
  // were.
  set_copy_dest_data({selectedDravelType(), selectedDeckIndex()});
  if (!m_copy_dest_data.isValid()) return;
  setTitle(true);
  m_side_btn->setMode(DeckSideBtn::MODE::DECK_COPY);
  m_back_btn->setMode(DeckBackBtn::MODE::BACK_COPY);
  if (const Ref<DeckSl> panel = deckSl()) panel->OnStartCopySelect();
}

// Ends both kinds of copy: is_my_deck is true from OnDecide, whose source is one of the player's
// decks, and false from OnDecideCopy. The noted destination is forgotten last.
void Deck::OnEndCopySelect(bool is_my_deck) {
  setTitle(false);
  sideButtonByType();
  backButtonByStack();
  if (const Ref<DeckSl> panel = deckSl()) panel->OnEndCopySelect(is_my_deck);
  m_copy_dest_data.clear();
}

// Copies the selected deck, the source, into the destination noted by OnStartCopySelect. A locked
// commander type gets an error window, and the copy mode goes on.
void Deck::OnDecide() {
  if (!IsUnlockDravel()) return DeckUtility::OpenLockDravelError();
  if (!IsDeckCopying()) return;
  const Ptr<proto::DeckInfo> dest =
      selectedOrNewDeck(m_copy_dest_data.dravel_type, m_copy_dest_data.deck_index);
  setActiveDeck(dest);
  AddEditedDeckList(dest);
  const DRAVEL_TYPE type = dest->dravel_type;
  // Choosing the destination as its own source copies nothing, but still shows the message and
  // ends the mode.
  if (selectedDravelType() != type || selectedDeckIndex() != dest->idx) {
    const Ptr<proto::DeckInfo> source =
        selectedOrNewDeck(selectedDravelType(), selectedDeckIndex());
    dest->leader_card_idx = source->leader_card_idx;
    // Gives a list of exactly `size` slots, of which at most `count` are filled and the rest are
    // 0. Five ids with size 5 and count 3 become the first three ids and two empty slots.
    const auto copied = [](const UniqIds& from, size_t size, size_t count) {
      UniqIds slots(size);
      std::copy_n(from.begin(), std::min({from.size(), size, count}), slots.begin());
      return slots;
    };
    dest->card_uniqid = copied(source->card_uniqid, Const::DECK_CARD_MAX, Const::DECK_CARD_MAX);
    // The limit is that of the destination's commander type, so slots it has not unlocked stay
    // empty even where the source had cards in them.
    dest->support_card_uniqid = copied(source->support_card_uniqid, Const::SUPPORT_DECK_CARD_MAX,
                                       unlockedSupportSlots(type));
    // Buddies are emptied first, so a type that needs no buddy leader ends up with none. A buddy
    // that is not in the box leaves its slot at 0.
    dest->buddy_uniqid = UniqIds(Const::DECK_BUDDY_MAX);
    if (DeckChecker::IsNeedBuddyLeader(type)) {
      for (size_t i = 0; i < std::min(source->buddy_uniqid.size(), dest->buddy_uniqid.size());
           ++i) {
        if (const auto buddy = cardMgr().GetBuddyInfo(source->buddy_uniqid[i]))
          dest->buddy_uniqid[i] = buddy->uniqid;
      }
    }
    dest->sphr_uniqid = UniqIds(Const::DECK_SPHR_MAX);
    for (size_t i = 0; i < std::min(source->sphr_uniqid.size(), dest->sphr_uniqid.size()); ++i) {
      const auto sphere = cardMgr().GetSphereInfo(source->sphr_uniqid[i]);
      const auto row = rowOf(sphere);
      // True from isEquipLimit means that this commander may equip the sphere. A sphere that fails
      // leaves a gap; later ones keep their positions.
      if (row && row->isEquipLimit(type)) dest->sphr_uniqid[i] = sphere->uniqid;
    }
  }
  DialogMgr::Instance()->openBeltDialog(StrTable::format(StrTable::DECK, 11, 0));
  OnEndCopySelect(true);
}

// Copies another player's deck into the selected one. That deck names cards, buddies and spheres
// by master id, so each is exchanged for the unique id of one in the player's box.
void Deck::OnDecideCopy() {
  const Ref<GameMgr> game = GameMgr::getInstance();
  if (!game || !game->_copy_deck_info || !CardMgr::getInstance()) return;
  // A reference into the borrowed deck, which therefore has to stay in place until the loops below
  // are done.
  const proto::PartnerDeckInfo& held = *game->_copy_deck_info;
  editDeck = selectedOrNewDeck(selectedDravelType(), selectedDeckIndex());
  setActiveDeck(editDeck);
  AddEditedDeckList(editDeck);
  const DRAVEL_TYPE type = editDeck->dravel_type;
  editDeck->leader_card_idx = held.leader_card_idx;
  // All lists start as zeros, so whatever the loops do not reach is an empty slot and nothing of
  // the former deck remains.
  editDeck->card_uniqid = UniqIds(Const::DECK_CARD_MAX);
  editDeck->support_card_uniqid = UniqIds(Const::SUPPORT_DECK_CARD_MAX);
  editDeck->buddy_uniqid = UniqIds(Const::DECK_BUDDY_MAX);
  editDeck->sphr_uniqid = UniqIds(Const::DECK_SPHR_MAX);
  for (size_t i = 0; i < std::min(held.deck.size(), editDeck->card_uniqid.size()); ++i)
    editDeck->card_uniqid[i] = CardUtility::GetUniqIDFromCardID(held.deck[i].cardid);
  if (cardMgr().cardshow_data().getSupportCardSlotInfo(type)) {
    const size_t open = unlockedSupportSlots(type);
    const size_t slots = editDeck->support_card_uniqid.size();
    // The shortest of three lengths decides: with four borrowed support cards and two unlocked
    // slots, the first two are taken.
    for (size_t i = 0; i < std::min({held.support_deck.size(), open, slots}); ++i) {
      editDeck->support_card_uniqid[i] =
          CardUtility::GetUniqIDFromCardID(held.support_deck[i].cardid);
    }
  }
  if (DeckChecker::IsNeedBuddyLeader(type)) {
    for (size_t i = 0; i < std::min(held.buddys.size(), editDeck->buddy_uniqid.size()); ++i) {
      if (buddyRow(held.buddys[i].buddyid))
        editDeck->buddy_uniqid[i] = CardUtility::GetUniqIDFromBuddyID(held.buddys[i].buddyid);
    }
  }
  for (size_t i = 0; i < std::min(held.sphrs.size(), editDeck->sphr_uniqid.size()); ++i) {
    const auto row = sphrRow(held.sphrs[i].sphrid);
    if (row && row->isEquipLimit(type))
      editDeck->sphr_uniqid[i] = CardUtility::GetUniqIDFromSphrID(held.sphrs[i].sphrid);
  }
  DialogMgr::Instance()->openBeltDialog(StrTable::format(StrTable::DECK, 11, 0));
  OnEndCopySelect(false);
  OnEdit();
  // Cleared last, so IsAtherPlayerDeckCopying still answers true during OnEndCopySelect and
  // OnEdit.
  game->_copy_deck_info = nullptr;
}

// One press undoes one layer: the card, buddy or sphere details that are open, then the inventory,
// and only then the scene itself.
void Deck::notifyBack() {
  if (const auto info = ui::cardinfo::CardInfoWindow::Instance(); info && info->isOpen()) {
    return info->notifyBack();
  }
  if (const auto info = ui::buddyinfo::BuddyInfoScene::Instance(); info && info->isOpen()) {
    return info->notifyBack();
  }
  if (const auto sphere = ui::sphrinfo::SphrInfoScene::getInstance(); sphere && sphere->isOpen()) {
    return sphere->notifyBack();
  }
  if (m_is_open_inventory) return CloseInventory();
  if (IsExitDeckScene()) OnBack();
}

void Deck::OnBack() {
  if (!IsExitDeckScene()) return;
  // The panel's selection is applied before any of the ways out below is taken.
  if (const Ref<DeckSl> panel = deckSl()) panel->ApplySelectData();
  if (scenes().isStack()) {
    // For a return to a team battle entry, the stack entry is only removed and ChangeBattleScene
    // makes the move from the stored transition data. If either condition fails, the ordinary
    // pop(true) goes back.
    if (GameMgr::isTeamBattleEntry(scenes().peekStack()) &&
        gameMgr()._team_battle_scean_transition_info) {
      scenes().pop(false);
      return gameMgr().ChangeBattleScene(true);
    }
    return scenes().pop(true);
  }
  scenes().setNextSceneID(SCENE_HOME);
}

// True lets the scene change go ahead, false stops it. False has two meanings here: the scene may
// not be left yet, or the decks are being saved and OnCardDeckSet will repeat the move.
bool Deck::OnBeforeSceneChange(SCENE_ID next_scene_id, int32_t next_page_id,
                               scene::SimpleSceneMgr::PageData next_page_data,
                               RENDITION rendition) {
  // The way to the title is let through at once, without the exit check and without saving.
  if (next_scene_id == SCENE_TITLE) {
    scenes().before_change_scene_callback.remove(this, &Deck::OnBeforeSceneChange);
    return true;
  }
  if (!IsExitDeckScene()) return false;
  if (!editedDeckList.empty()) isDeckDataSend = cardMgr().CardDeckSetSend(editedDeckList);
  // CardDeckSetSend returns false when no request went out, so there is no reply to wait for and
  // the change may proceed.
  if (!isDeckDataSend) return true;
  cardMgr().OnCardDeckSetFunc += bind(this, &Deck::OnCardDeckSet);
  // Reset at once, so that another attempt after a failed reply starts from a fresh send. The
  // target is stored below because the move is made later, from the reply.
  isDeckDataSend = false;
  nextSceneID = next_scene_id;
  nextPageID = next_page_id;
  nextPageData = next_page_data[0];
  nextPageData2 = next_page_data[1];
  nextRendition = rendition;
  return false;
}

void Deck::OnCardDeckSet(const Ptr<proto::CardDeckSetReceiveData>&,
                         const proto::CommonReceiveData& cmndata) {
  // On an error the player stays in the scene with the edits intact. The scene change hook is
  // still on, so the next attempt to leave sends them again.
  if (cmndata.res_code != 0) {
    if (isErrorShown(cmndata)) return;
    return DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
  }
  // Has to come before setNextSceneID; otherwise the hook would catch this very move and start
  // another save.
  scenes().before_change_scene_callback.remove(this, &Deck::OnBeforeSceneChange);
  // The scene stack is cleared for every target except the chat edit scene.
  scenes().setNextSceneID(nextSceneID, {.page_id = nextPageID,
                                        .page_data = nextPageData,
                                        .rendition = nextRendition,
                                        .is_clear_stack = nextSceneID != SCENE_CHAT_EDIT,
                                        .page_data2 = nextPageData2});
}

// Saves on request and reports through the callback: true for code 0 and also when there was
// nothing to send, false for an error code.
void Deck::OnEditDeckDataSend(Callback<void(bool)> recv_callback) {
  if (!cardMgr().CardDeckSetSend(editedDeckList)) {
    if (recv_callback) recv_callback(true);
    return;
  }
  cardMgr().OnCardDeckSetFunc +=
      bind(this, [recv_callback](const Ptr<proto::CardDeckSetReceiveData>&,
                                 const proto::CommonReceiveData& cmndata) {
        if (cmndata.res_code != 0 && !isErrorShown(cmndata)) {
          DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_TITLE);
        }
        if (recv_callback) recv_callback(cmndata.res_code == 0);
      });
  // Runs as soon as the request is out, not when the reply arrives, so a scene change that follows
  // is not held for a second save. When nothing was sent, the early return leaves the hook on.
  scenes().before_change_scene_callback.remove(this, &Deck::OnBeforeSceneChange);
}

void Deck::ChangeDravelDeck() { startRoutine(PostStart()); }

void Deck::OpenDeckAutoEditWindow(DeckUtility::DECK_KIND deck_kind) {
  RestartScript();
  if (!IsUnlockDravel()) return DeckUtility::OpenLockDravelError();
  const DRAVEL_TYPE type = selectedDravelType();
  // Passes the choices last made for this commander type, so the window can start from them. They
  // are stored at the type's number less one.
  DeckUtility::OpenDeckAutoEditWindow(type, deck_kind, selectedDeckIndex(),
                                      bind(this, &Deck::OnCreateRecommendDeck),
                                      elementOr(m_auto_edit_descs, toInt(type) - 1));
}

void Deck::OnCreateRecommendDeck(DeckUtility::DECK_KIND deck_kind, int32_t deck_index,
                                 std::optional<DeckUtility::AutoEditDesc> auto_edit_desc) {
  const DRAVEL_TYPE type = selectedDravelType();
  const int32_t slot = toInt(type) - 1;
  // Choices are kept only when some were given, so a recommendation without them does not wipe the
  // earlier ones. Type 1 uses slot 0; a type without a slot is left out.
  if (auto_edit_desc && slot >= 0 && slot < std::ssize(m_auto_edit_descs))
    m_auto_edit_descs[slot] = auto_edit_desc;
  editDeck = selectedOrNewDeck(type, deck_index);
  DeckUtility::CreateRecommendDeck(*editDeck, deck_kind, type, auto_edit_desc);
  // The deck may be a clone or a new one that the list does not hold yet. For one already listed,
  // this puts the same record back.
  AddEditedDeckList(editDeck);
  setActiveDeck(editDeck);
  // The display is refreshed from the callback, after the skill parameters have been cached for
  // the new cards.
  CacheSkillParameterAllDeck(bind(this, &Deck::UpdateDisplay));
  const Ref<QuestGuideMgr> guides = QuestGuideMgr::getInstance();
  // The guide moves on only if the recommendation left the decks different from those in the box.
  if (guides && guides->HasGuide(1) && IsDeckChanged()) guides->SetupGuide(1);
}

// The runner's bool result is dropped, so the callback runs whichever value it reports.
void Deck::CacheSkillParameterAllDeck(Action callback) {
  battle::SkillParameterCacheRunner::StartAllDeck(this,
                                                  bind(this, [callback](bool) { callback(); }));
}
