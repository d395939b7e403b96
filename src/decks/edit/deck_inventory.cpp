/*
 * Runs the round trip between the deck panel and the inventory, and the windows opened from single
 * slots. OnEdit and openOneEdit pick the working copy, fill the shared CardInventorySettings with
 * kind, view, limit and present slots, then open the inventory. On a decision the selection is
 * written back into editDeck according to the kind held in those settings, and the panel returns.
 * The settings must therefore be complete before OpenInventory, which already reads the kind. The
 * buddy and sphere information screens borrow callbacks that are taken off again on closing.
 */
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/master_rows.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/inventory/card_inventory.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "decks/deck_utility.h"
#include "decks/edit/deck.h"
#include "decks/edit/support_slot_windows.h"
#include "decks/select/deck_list.h"
#include "decks/select/deck_sl.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "shared/global/const.h"
#include "shared/masterdata/card_growth_tables.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/message_windows.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/menu/menu_title.h"

namespace {

using card_inve::InventoryStateKind;
using card_inve::InventoryViewMode;
using enum InventoryStateKind;
using UniqIds = std::vector<int64_t>;

CardInventorySettings& settings() { return *CardInventorySettings::Instance(); }

std::string text(StrTable::MAIN_ID main, int32_t sub, int32_t id) {
  return StrTable::format(main, sub, id);
}

void clearWalls() {
  if (const auto effects = ScreenEffectMgr::getInstance()) effects->clearCreateWall();
}

// A window made on demand behind a wall, which it takes down once it is up.
template <class Window>
void openWindow(std::string_view name, Callback<void(Ref<Window>)> fill) {
  // The wall goes up before the load starts and covers the wait. If no object or no Window
  // arrives, it is taken down at once, since no open animation will ever do it.
  ScreenEffectMgr::Instance()->createWall();
  UIMgr::create2DAsync(name, {Global::ANCHOR::C, Global::LAYER::N}, [fill](Ref<SceneObject> obj) {
    const Ref<Window> window = obj ? obj->getComponentInChildren<Window>(Search::All) : nullptr;
    if (!window) return clearWalls();
    window->endedOpenAnimationFunc += [] { clearWalls(); };
    window->endedCloseAnimationFunc += [obj] { destroy(obj); };
    // Inactive while fill writes the texts and handlers; Open comes last, when the content is
    // ready.
    obj->setActive(false);
    fill(window);
    window->Open();
  });
}

// The selection as slot contents, padded with empty slots.
UniqIds chosen(size_t slots) {
  UniqIds ids = settings().selectedUniqueIDList();
  // New entries are 0, the mark of an empty slot: two picks for five slots give {a, b, 0, 0, 0}. A
  // list that is already long enough is not cut.
  if (ids.size() < slots) ids.resize(slots);
  return ids;
}

// A card that goes into one list leaves the other.
void leaveOther(const UniqIds& kept, UniqIds& other) {
  // Slots are emptied in place, so the other cards keep their positions: kept {7, 0} and other {5,
  // 7, 9} leave other as {5, 0, 9}.
  for (const int64_t uniqid : kept) {
    if (uniqid == 0) continue;
    const auto found = std::ranges::find(other, uniqid);
    if (found != other.end()) *found = 0;
  }
}

// The alchemist kinds are left out, so a decision on them does not ask about a move, although
// _OnDecisionInventory still clears the support list of the chosen cards.
bool isMainKind(InventoryStateKind kind) { return kind == DeckEdit || kind == DeckOneEdit; }
bool isSupportKind(InventoryStateKind kind) {
  return kind == SupportDeckEdit || kind == SupportDeckOneEdit;
}

}  // namespace

void Deck::OnEdit() {
  if (!IsUnlockDravel()) return DeckUtility::OpenLockDravelError();
  if (IsDeckCopying()) return;
  const DRAVEL_TYPE type = selectedDravelType();
  const int32_t unlocked = unlockedSupportSlots(type);
  // Held in a member because the decision comes in a later call and writes the selection into this
  // same deck.
  editDeck = selectedOrNewDeck(type, selectedDeckIndex());
  setActiveDeck(editDeck);

  CardInventorySettings& list = settings();
  // The main cards are the default; the support, sphere and buddy cases point this at their own
  // list.
  const UniqIds* slots = &editDeck->card_uniqid;
  switch (display()) {
    case decksl::DISPLAY::Support:
      list.inventoryStateKind = SupportDeckEdit;
      list.currentViewMode = InventoryViewMode::Normal;
      // The limit follows the commander type's unlocked slots, where the other parts have a fixed
      // maximum.
      list.set_selectableNum(unlocked);
      slots = &editDeck->support_card_uniqid;
      break;
    case decksl::DISPLAY::Sphere:
      list.inventoryStateKind = SphereDeckEdit;
      list.currentViewMode = InventoryViewMode::Sphere;
      list.set_selectableNum(Const::DECK_SPHR_MAX);
      slots = &editDeck->sphr_uniqid;
      break;
    case decksl::DISPLAY::Buddy:
      list.inventoryStateKind = BuddyDeckEdit;
      list.currentViewMode = InventoryViewMode::Buddy;
      list.set_selectableNum(Const::DECK_BUDDY_MAX);
      slots = &editDeck->buddy_uniqid;
      break;
    // Alchemist decks get their own kind and view but share card_uniqid, so slots stays as it was
    // set above. An unexpected display value also ends up editing the main cards.
    case decksl::DISPLAY::Deck:
    default: {
      const bool is_alchemist = type == DRAVEL_TYPE::ALCHEMIST;
      list.inventoryStateKind = is_alchemist ? AlchemistDeckEdit : DeckEdit;
      list.currentViewMode =
          is_alchemist ? InventoryViewMode::Alchemist : InventoryViewMode::Normal;
      list.set_selectableNum(Const::DECK_CARD_MAX);
    }
  }
  // Every slot of the part, empty ones too; the selectable count keeps locked ones empty.
  list.SetSelectedID(*slots, {}, {}, {});
  AddEditedDeckList(editDeck);
  list.nowEditingDeckInfo = editDeck;
  DeckUtility::UserSetForSetPlayerDeck(editDeck);
  OpenInventory();
}

void Deck::OnOneEdit(Ref<ui::decksl::DeckListCardSlot> card_slot) {
  if (!IsUnlockDravel()) return DeckUtility::OpenLockDravelError();
  if (IsDeckCopying() || IsAtherPlayerDeckCopying() || !card_slot) return;
  using STATE = ui::decksl::DeckListCardSlot::STATE;
  // Only the next locked slot can be bought; those beyond it wait for it.
  switch (card_slot->_state()) {
    case STATE::OPEN: return OnEdit();
    case STATE::LOCK_REQUIREMENT: return OpenSupportSlotWindow(card_slot->_index(), false);
    case STATE::LOCK_UNLOCK: return OpenSupportSlotWindow(card_slot->_index(), true);
    default: return;
  }
}

void Deck::OnOneEditBuddy(int32_t idx) {
  openOneEdit(idx, BuddyDeckOneEdit, InventoryViewMode::Buddy, &proto::DeckInfo::buddy_uniqid);
}

void Deck::OnOneEditSphere(int32_t idx) {
  openOneEdit(idx, SphereDeckOneEdit, InventoryViewMode::Sphere, &proto::DeckInfo::sphr_uniqid);
}

// Shared by buddies and spheres: the member pointer names the list in DeckInfo to work on. The
// whole list is handed over as the selection, while the limit of 1 and the slot index confine the
// edit to one place.
void Deck::openOneEdit(int32_t idx, InventoryStateKind kind, InventoryViewMode view,
                       std::vector<int64_t> proto::DeckInfo::*slots) {
  if (!IsUnlockDravel()) return DeckUtility::OpenLockDravelError();
  if (IsDeckCopying() || IsAtherPlayerDeckCopying()) return;
  CardInventorySettings& list = settings();
  list.inventoryStateKind = kind;
  list.currentViewMode = view;
  list.set_selectableNum(1);
  editDeck = selectedOrNewDeck(selectedDravelType(), selectedDeckIndex());
  setActiveDeck(editDeck);
  const std::vector<int64_t>& ids = (*editDeck).*slots;
  // An index outside the list counts as an empty slot: with two ids, index 3 gives 0 instead of
  // reading past the end.
  const int64_t held = idx >= 0 && idx < std::ssize(ids) ? ids[idx] : 0;
  // The current and the origin id both start as the one held.
  list.nowSelectedDeckCardUniqueID = list.originSelectedDeckCardUniqueID = held;
  list.SetSelectedID(ids, {}, {}, {});
  list.currentSelectedDeckCardIndex = idx;
  AddEditedDeckList(editDeck);
  list.nowEditingDeckInfo = editDeck;
  DeckUtility::UserSetForSetPlayerDeck(editDeck);
  OpenInventory();
}

bool Deck::IsSelectingSkillViewInventory(InventoryStateKind kind, bool def) {
  // Without the settings singleton there is no stored view mode to ask for, so the caller's
  // default decides.
  if (!CardInventorySettings::getInstance()) return def;
  return CardInventorySettings::loadCardViewMode(kind) == ui::common::IconViewMode::Skill;
}

// The skill view first has the skill parameters of all cards cached, and the inventory then opens
// from the callback, whatever flag it brings. So this can return before the inventory is open;
// isOpenInventory turns true only in OpenInventoryImpl.
void Deck::OpenInventory() {
  if (!IsSelectingSkillViewInventory(settings().inventoryStateKind, false)) {
    return OpenInventoryImpl();
  }
  battle::SkillParameterCacheRunner::StartAllCard(
      this, bind(this, [this](bool) { OpenInventoryImpl(); }));
}

void Deck::OpenInventoryImpl() {
  RestartScript();
  Close();
  cardInventory->Open(0, 0, 0, 0);
  SetInventoryMenuEvents();
  // Lets the next decision through. CloseInventory sets the flag again, so a second press after
  // closing is ignored.
  isDecisionInventory = false;
  set_isOpenInventory(true);
}

// The main menu and the inventory's own menu take turns: opening one closes the other. These
// callbacks replace the panel's, which CloseInventory brings back with SetDeckMenuEvents.
void Deck::SetInventoryMenuEvents() {
  if (const Ref<menu::Menu> main_menu = menu::Menu::Instance()) {
    main_menu->menu_open_callback = bind(this, [this] { cardInventory->CloseInventoryMenu(); });
    main_menu->menu_close_callback = bind(this, [this] { cardInventory->OpenInventoryMenu(); });
  }
}

void Deck::set_isOpenInventory(bool is_open) {
  m_is_open_inventory = is_open;
  if (const Ref<menu::Menu> main_menu = menu::Menu::Instance())
    main_menu->title()->SetupScene(SCENE_DECK);
}

// Also the way back without a decision: nothing here writes to editDeck, so the selection made in
// the inventory does not reach the deck.
void Deck::CloseInventory() {
  cardInventory->Close();
  // Set ahead of Open, so the request already stands when the panel comes up.
  if (selectedDravelType() == DRAVEL_TYPE::ALCHEMIST) DeckSl::isRequestAlchemistDeck = true;
  Open();
  SetDeckMenuEvents();
  isDecisionInventory = true;
  set_isOpenInventory(false);
}

void Deck::OnDecisionInventory() {
  const InventoryStateKind kind = cardInventory->CurrentInventoryStateKind();
  if (kind == CardMoveSelect || isDecisionInventory) return;
  const UniqIds selected = settings().selectedUniqueIDList();
  // Tells whether a picked card already stands in the other list of this deck. Empty slots, with
  // id 0, are passed over.
  const auto any = [&](bool (*used)(int64_t, const Ptr<const proto::DeckInfo>&)) {
    return std::ranges::any_of(
        selected, [&](int64_t uniqid) { return uniqid > 0 && used(uniqid, editDeck); });
  };
  // Only main and support cards can clash, so spheres, buddies and the remaining kinds are written
  // at once. A clash waits for the player's answer in the window.
  if (isMainKind(kind) && any(&DeckUtility::IsUseCardFromSupportDeck)) return openMoveConfirm(true);
  if (isSupportKind(kind) && any(&DeckUtility::IsUseCardFromDeck)) return openMoveConfirm(false);
  _OnDecisionInventory();
}

// A card that stands in the other list moves, once the player agrees.
void Deck::openMoveConfirm(bool is_main) {
  // Captured now, because the buttons run later, after the window has loaded.
  const InventoryStateKind kind = cardInventory->CurrentInventoryStateKind();
  openWindow<ui::cmn::CmnWindow02>(
      "Cmn_Window02", bind(this, [this, is_main, kind](Ref<ui::cmn::CmnWindow02> window) {
        window->SetTitleText(text(StrTable::DECK, 331, 0));
        window->SetBodyText(text(StrTable::DECK, 331, is_main ? 1 : 2));
        window->SetLeftButtonText(text(StrTable::COMMON, 0, 0));
        window->SetRightButtonText(text(StrTable::COMMON, 0, 10));
        // Agreeing writes the selection, and leaveOther then takes the card out of its old list.
        window->onLeftButtonFunc += bind(this, [this, window] {
          _OnDecisionInventory();
          window->Close();
        });
        window->onRightButtonFunc += bind(this, [this, window, kind] {
          // Refusing leaves the inventory open. In the one-slot kinds the kept id goes through the
          // selection again and the list is redrawn; in the others the selection stays for the
          // player to change.
          if (kind == DeckOneEdit || kind == SupportDeckOneEdit) {
            settings().CardSelectProcess({.uniqid = settings().keepSelectedDeckCardUniqueID});
            cardInventory->UpdateInventory();
          }
          window->Close();
        });
      }));
}

void Deck::_OnDecisionInventory() {
  CardInventorySettings& list = settings();
  switch (list.inventoryStateKind) {
    case DeckEdit:
    case DeckOneEdit:
    case AlchemistDeckOneEdit:
    case AlchemistDeckEdit:
      // The selection replaces the whole list, so a slot the player cleared becomes 0. The same
      // holds for the other parts below.
      editDeck->card_uniqid = chosen(Const::DECK_CARD_MAX);
      leaveOther(editDeck->card_uniqid, editDeck->support_card_uniqid);
      break;
    case SupportDeckEdit:
    case SupportDeckOneEdit:
      editDeck->support_card_uniqid = chosen(Const::SUPPORT_DECK_CARD_MAX);
      leaveOther(editDeck->support_card_uniqid, editDeck->card_uniqid);
      break;
    case SphereDeckOneEdit: editDeck->sphr_uniqid = chosen(Const::DECK_SPHR_MAX); break;
    case SphereDeckEdit: {
      // The chalice always stands in the first slot.
      auto& picked = list.selectedList;
      const auto chalice = std::ranges::find_if(picked, [](const auto& entry) {
        const auto row = rowOf(cardMgr().GetSphereInfo(entry.uniqID));
        return entry.uniqID != 0 && row && row->isChalice();
      });
      // Moves the chalice to the front and shifts those before it by one, keeping their order: {a,
      // b, chalice, d} becomes {chalice, a, b, d}. It has to happen before chosen reads the
      // selection.
      if (chalice != picked.end()) std::rotate(picked.begin(), chalice, chalice + 1);
      editDeck->sphr_uniqid = chosen(Const::DECK_SPHR_MAX);
      break;
    }
    case BuddyDeckOneEdit:
    case BuddyDeckEdit: editDeck->buddy_uniqid = chosen(Const::DECK_BUDDY_MAX); break;
    default: break;
  }
  // Dropped only now, as chosen has copied the ids into the deck.
  list.ClearSelectedIDList();
  // Check data gathered for the earlier contents no longer fits the deck and is discarded.
  if (const Ref<battle::BattlePluginMgr> rules = battle::BattlePluginMgr::getInstance())
    rules->clearDeckCheckData();
  DeckUtility::UserSetForSetPlayerDeck(editDeck);
  // The panel is opened again first, then refreshed with the deck's new contents.
  CloseInventory();
  UpdateDisplay();
}

void Deck::OpenSupportSlotWindow(int32_t slot_index, bool is_unlockable) {
  using namespace ui::decksl;
  if (is_unlockable) {
    const DRAVEL_TYPE type = selectedDravelType();
    // Type and slot are captured by value, since the window arrives later and the selection in the
    // panel could differ by then.
    return openWindow<DeckSlSupportWindow01>(
        "Deck_WindowSupport01",
        [type, slot_index](Ref<DeckSlSupportWindow01> window) { window->set(type, slot_index); });
  }
  openWindow<DeckSlSupportWindow02>(
      "Deck_WindowSupport02",
      [slot_index](Ref<DeckSlSupportWindow02> window) { window->set(slot_index); });
}

void Deck::onSupportCardSlotUnlock() {
  // The panel is refreshed before the notice appears, so the new slot is in place behind it. The
  // notice needs no filling, hence the empty callback.
  UpdateDisplay();
  openWindow<ui::decksl::DeckSlSupportWindow03>("Deck_WindowSupport03",
                                                [](Ref<ui::decksl::DeckSlSupportWindow03>) {});
}

namespace {

// A missing deck, an index out of range and an empty slot all give 0, so callers have one case to
// test.
int64_t uniqidAt(const Ptr<proto::DeckInfo>& deck, std::vector<int64_t> proto::DeckInfo::*slots,
                 int32_t idx) {
  if (!deck) return 0;
  const std::vector<int64_t>& list = (*deck).*slots;
  return idx >= 0 && idx < std::ssize(list) ? list[idx] : 0;
}

}  // namespace

void Deck::OnOpenBuddyInfo(int32_t idx) {
  using ui::buddyinfo::BuddyInfoScene;
  const Ref<BuddyInfoScene> info = BuddyInfoScene::Instance();
  const Ptr<proto::DeckInfo> deck = GetDeckInfo(selectedDravelType(), selectedDeckIndex());
  const int64_t uniqid = uniqidAt(deck, &proto::DeckInfo::buddy_uniqid, idx);
  const Ptr<proto::BuddyInfo> buddy = uniqid != 0 ? cardMgr().GetBuddyInfo(uniqid) : nullptr;
  // Callbacks are added only once the screen is sure to open. They come off in onCloseBuddyInfo,
  // so adding them before an early return would leave them to pile up.
  if (!info || !buddy) return;
  info->onClose += bind(this, &Deck::onCloseBuddyInfo);
  info->onMoveExpOrEvo += bind(this, &Deck::IsExitDeckScene);
  info->Open(buddy, false, false);
}

// Both handlers must go, or the next opening would add a second pair and run each twice. The
// display is refreshed even if the information screen is already gone.
void Deck::onCloseBuddyInfo() {
  if (const Ref<ui::buddyinfo::BuddyInfoScene> info = ui::buddyinfo::BuddyInfoScene::Instance()) {
    info->onClose.removeAll(this);
    info->onMoveExpOrEvo.removeAll(this);
  }
  UpdateDisplay();
}

void Deck::OnOpenSphereInfo(int32_t idx) {
  using ui::sphrinfo::SphrInfoScene;
  const Ref<SphrInfoScene> info = SphrInfoScene::getInstance();
  const Ptr<proto::DeckInfo> deck = GetDeckInfo(selectedDravelType(), selectedDeckIndex());
  const int64_t uniqid = uniqidAt(deck, &proto::DeckInfo::sphr_uniqid, idx);
  const Ptr<proto::SphrInfo> sphere = uniqid != 0 ? cardMgr().GetSphereInfo(uniqid) : nullptr;
  // An empty slot, or an id the card box does not find, opens nothing and leaves no handler
  // behind.
  if (!info || !sphere) return;
  info->onClose += bind(this, &Deck::onCloseSphereInfo);
  info->onMoveExpOrEvo += bind(this, &Deck::IsExitDeckScene);
  info->Open(sphere, false, false);
}

void Deck::onCloseSphereInfo() {
  if (const Ref<ui::sphrinfo::SphrInfoScene> info = ui::sphrinfo::SphrInfoScene::getInstance()) {
    // Undoes what OnOpenSphereInfo added, so each opening starts with one handler of this scene
    // per event.
    info->onClose.removeAll(this);
    info->onMoveExpOrEvo.removeAll(this);
  }
  UpdateDisplay();
}
