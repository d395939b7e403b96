/*
 * Decides, for each use of the card list, which parts of the screen are open, which views can be
 * chosen, and what the count, price, preview and information line say. makeInventoryState chooses
 * a state class and hands it the shared InventoryUI parts. The base class does the common work,
 * and many overrides call it first and then correct the result, so the order inside them matters.
 * isOpenInventoryMenu passes from the old state to the new one and keeps the common menu from
 * opening twice. Picks come from CardInventorySettings, and the fusion's base and materials from
 * CardFusionDataPool.
 */
#include "collection/inventory/inventory_states.h"

#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "collection/sell/card_sell_calculator.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/fusion_calculator.h"
#include "fusion/select/display_updaters.h"
#include "shared/text/str_table.h"
#include "ui/looks/color_change.h"

namespace card_inve {
namespace {

using SelectedData = CardInventorySettings::SelectedData;

using enum InventoryViewMode;

// These are sub ids within the CARD_FUSION texts: one group for the information lines, the other
// for the title and number format of the count. The small numbers passed beside them are string
// ids inside the group.
constexpr int32_t kInfoTexts = 40;
constexpr int32_t kCountTexts = 50;

// A label that is not there is passed over, so a state need not know which labels its screen has.
void setText(const Ref<Label>& label, int32_t sub_id, int32_t str_id) {
  if (label) label->set_text(StrTable::format(StrTable::CARD_FUSION, sub_id, str_id));
}

// The id of a picked entry as the calculator takes it: a card's card id, a buddy's buddy id,
// and the sphere id of anything else.
int32_t PricedSerialID(const SelectedData& entry) {
  if (entry.isCard()) return entry.cardID();
  if (entry.isBuddy()) return entry.buddyID();
  return entry.sphrID();
}

// The card records that raise a base's fame: every picked entry of a selection under way; of the
// fusion's own materials only those with a card id, so that a sphere or buddy never stands in for
// a card of the same unique id.
fusion::FusionCalculator::Cards fameMaterials(const std::vector<SelectedData>& materials,
                                              bool is_selection) {
  fusion::FusionCalculator::Cards cards;
  for (const SelectedData& each : materials) {
    if (!is_selection && each.cardID() == 0) continue;
    // An entry whose record is not found is left out, so the result can be shorter than the list
    // of materials.
    if (auto card = CardUtility::GetCardInfoFromID(each.uniqID, each.cardID()))
      cards.push_back(std::move(card));
  }
  return cards;
}

// What the state's money display shows for the selection: the ids of the view's own kind, and
// the view's list type; dismantling knows only spheres and cards.
int32_t viewPrice(InventoryViewMode view_mode, bool is_disassembly) {
  // Here the ids follow the view: a sphere view asks for sphere ids for the whole selection.
  // SelectionPrice below goes by each entry's own kind instead and takes only the list type from
  // the view.
  const CardInventorySettings& settings = *CardInventorySettings::Instance();
  using ListType = CardSellCalculator::ListType;
  const std::vector<int64_t> uniqids = settings.selectedUniqueIDList();
  if (is_disassembly) {
    return view_mode == Sphere ? CardSellCalculator::CalcDisassemblyItemNum(
                                     uniqids, settings.selectedSphrIDList(), ListType::Sphere)
                               : CardSellCalculator::CalcDisassemblyItemNum(
                                     uniqids, settings.selectedCardIDList(), ListType::Card);
  }
  if (view_mode == Sphere)
    return CardSellCalculator::CalcSellPrice(uniqids, settings.selectedSphrIDList(),
                                             ListType::Sphere);
  if (view_mode == Buddy)
    return CardSellCalculator::CalcSellPrice(uniqids, settings.selectedBuddyIDList(),
                                             ListType::Buddy);
  return CardSellCalculator::CalcSellPrice(uniqids, settings.selectedCardIDList(), ListType::Card);
}

}  // namespace

// The selection as the calculator takes it: unique ids and each entry's own id, in selection
// order, priced as the list of the view.
int32_t SelectionPrice(InventoryViewMode view_mode, bool is_disassembly) {
  const CardInventorySettings& settings = *CardInventorySettings::Instance();
  using ListType = CardSellCalculator::ListType;
  // Views other than Sphere and Buddy, such as Material and Warehouse, are priced as cards.
  ListType type = ListType::Card;
  if (view_mode == Sphere) type = ListType::Sphere;
  if (view_mode == Buddy) type = ListType::Buddy;
  std::vector<int32_t> serials;
  serials.reserve(settings.selectedList.size());
  // Serials and unique ids are parallel lists, so each entry adds exactly one serial, whatever its
  // kind. Skipping an entry here would pair the later serials with the wrong unique ids.
  for (const auto& entry : settings.selectedList) serials.push_back(PricedSerialID(entry));
  const std::vector<int64_t> uniqids = settings.selectedUniqueIDList();
  return is_disassembly ? CardSellCalculator::CalcDisassemblyItemNum(uniqids, serials, type)
                        : CardSellCalculator::CalcSellPrice(uniqids, serials, type);
}

// A part that is missing or already open is left alone. The states rely on this: base and derived
// code may both open the same part without checking first.
void InventoryStateBase::Open(const Ref<UI_InOutObject>& part) {
  if (part && !part->is_open) part->Open();
}

// The same holds for closing, so a state can close its full set of parts even where a view change
// has closed some of them already.
void InventoryStateBase::Close(const Ref<UI_InOutObject>& part) {
  if (part && part->is_open) part->Close();
}

REGISTER_COMPONENT(InventorySubTitle);
REGISTER_COMPONENT(InfoLabelColorChange);

void InventorySubTitle::ChangeTitle(int32_t index) {
  if (m_title_sprite)
    m_title_sprite->set_spriteName(fmt::format("CardInve_SubHeadFont{:02}_{:01}0", index, 0));
  if (m_base_sprite) {
    m_base_sprite->set_spriteName(fmt::format(
        "CardInve_SubHeadBase{:02}", ConvToSubTitleBaseSpriteIdx(InventoryStateKind::Inventory)));
  }
}

void InfoLabelColorChange::updateColor(InventoryStateKind mode) {
  // The first entry for the mode wins if it is listed twice, and a mode without an entry takes the
  // default color.
  const auto found = std::ranges::find(m_color_descs, mode, &ColorDesc::m_mode);
  const Color color = found != m_color_descs.end() ? found->m_color : m_default_color;
  if (m_target_label) m_target_label->set_color(color);
  if (m_color_change) m_color_change->updateWidgetList(true, true);
}

// The parts must be stored before setViewToggles runs, since it reads the toggle group from them.
// It also asks the derived class which views it allows, which works here because the object is
// fully built by now. With is_open true the state starts as if it had opened the menu itself.
bool InventoryStateBase::Initialize(const InventoryUI& ui, PriceType price_type, bool is_open) {
  inventoryUI = ui;
  if (inventoryUI.moneyUpdater) inventoryUI.moneyUpdater->set_priceType(price_type);
  isOpenInventoryMenu = is_open;
  setViewToggles();
  return true;
}

// A view that the state refuses cannot be chosen. The scene selects the one shown.
void InventoryStateBase::setViewToggles() const {
  const Ref<ui::common::ToggleGroup> group = inventoryUI.viewChangeToggleGroup;
  if (!group) return;
  using ui::common::ToggleState;
  const auto set = [&](InventoryViewMode view, bool allowed) {
    // The view's number is its place in the toggle group. A negative number turns into a huge one
    // by the cast, so the one bound check below catches both ends.
    const auto index = static_cast<size_t>(toInt(view));
    if (index >= group->toggles.size() || !group->toggles[index]) return;
    group->toggles[index]->SetSelectedFlagNotEvents(allowed ? ToggleState::Unselected
                                                            : ToggleState::Disable);
  };
  set(Material, IsMaterialChangeable());
  set(Buddy, IsBuddySelectable());
  // Where spheres are kept out of card fusion, they open with the decks.
  const Ref<GameMgr> game = GameMgr::getInstance();
  // All three conditions are needed to shut the spheres: a game manager, the flag set, and the
  // deck feature still locked. With the flag set and decks unlocked, the state's own answer
  // decides. Once shut, the spheres stay disabled even in a state that allows them.
  const bool spheres_shut =
      game &&
      Global::bit_and_long(game->cl_behavior_flag, toInt(CL_BEHAVIOR::SPHR_FUSION_CARD_OFF)) &&
      !game->isUnlockFeature(FEATURE_TYPE::CARD_DECK);
  set(Sphere, IsSphereSelectable() && !spheres_shut);
  set(Normal, IsCardSelectable());
  set(Warehouse, IsWarehouseSelectable());
}

void InventoryStateBase::CloseSortAndFilterWindow() {
  if (!inventoryUI.filterSortWindow) return;
  // The holder and the window in it are tested separately, as the holder can be there with no
  // window in it.
  if (const auto window = inventoryUI.filterSortWindow->get(); window && window->isOpen())
    window->Close();
}

void InventoryStateBase::showHeading(InventoryViewMode view_mode) const {
  // Alchemist has no title number of its own here and takes title 0. The other views use their
  // enum value as the number.
  if (inventoryUI.subTitle)
    inventoryUI.subTitle->ChangeTitle(view_mode == Alchemist ? 0 : toInt(view_mode));
  if (inventoryUI.info_lbl_changer)
    inventoryUI.info_lbl_changer->updateColor(
        CardInventorySettings::Instance()->inventoryStateKind);
}

void InventoryStateBase::showFusionPreview(int64_t base, const std::vector<SelectedData>& materials,
                                           bool is_selection) const {
  const auto pool = fusion::CardFusionDataPool::getInstance();
  using BaseType = fusion::CardFusionDataPool::BASE_TYPE;
  // The base arrives as a bare unique id, and the pool's base type says whether to look it up
  // among buddies, spheres or cards.
  const BaseType type = pool ? pool->baseType() : BaseType::NONE;
  std::vector<int64_t> uniqids;
  std::vector<int32_t> cardids, sphrids, buddyids;
  // The four lists stay in step: position i of each describes material i. Ids that do not belong
  // to the material's kind are therefore pushed too and not skipped.
  for (const SelectedData& each : materials) {
    uniqids.push_back(each.uniqID);
    cardids.push_back(each.cardID());
    sphrids.push_back(each.sphrID());
    buddyids.push_back(each.buddyID());
  }
  using fusion::FusionCalculator;
  // The fusion's own materials count their spheres except beside a buddy base; a selection under
  // way counts them only beside a sphere or a buddy base.
  const std::vector<int32_t> none;
  if (const Ref<LevelDisplayUpdater> level = inventoryUI.levelUpdater) {
    if (type == BaseType::BUDDY) {
      level->UpdateLevelDisplay(
          cardMgr().GetBuddyInfo(base),
          FusionCalculator::CalcAddExp(uniqids, cardids, is_selection ? sphrids : none, buddyids));
    } else if (type == BaseType::SPHERE) {
      level->UpdateLevelDisplay(cardMgr().GetSphereInfo(base),
                                FusionCalculator::CalcAddExp(uniqids, cardids, sphrids));
    } else {
      // Base type NONE ends up here as well, so without a pool or a known base kind the preview is
      // worked out as for a card.
      level->UpdateLevelDisplay(
          cardMgr().GetCardInfoFromUniqID(base),
          FusionCalculator::CalcAddExp(uniqids, cardids, is_selection ? none : sphrids));
    }
  }
  // Only a card base has fame. For a buddy or sphere base the fame display is left as it was.
  if (type == BaseType::BUDDY || type == BaseType::SPHERE || !inventoryUI.fameUpdater) return;
  const auto card = cardMgr().GetCardInfoFromUniqID(base);
  // When no card matches the base, the display is still called, with a null card and 0 added fame,
  // and the calculator is not asked.
  inventoryUI.fameUpdater->UpdateFameDisplay(
      card, card ? FusionCalculator::CalcAddFame(card, fameMaterials(materials, is_selection)) : 0);
}

// The information label is opened here and again in OpenInventoryMenu. The base menu returns early
// when it is already open, and this line makes sure of the label in that case too. The menu call
// goes to the derived state's override where there is one.
void InventoryStateBase::OpenUI(InventoryViewMode view_mode) {
  Open(inventoryUI.cardListBaseObject);
  Open(inventoryUI.infoLabelObject);
  OpenInventoryMenu(view_mode);
}

void InventoryStateBase::CloseUI(InventoryViewMode view_mode) {
  Close(inventoryUI.cardListBaseObject);
  Close(inventoryUI.infoLabelObject);
  CloseInventoryMenu(view_mode);
}

// The move button of the view where the state moves cards, the count, and the extension of the
// warehouse beside its own view.
void InventoryStateBase::OpenInventoryMenu(InventoryViewMode view_mode) {
  // Only this common part is skipped when the menu is already open. An override goes on with its
  // own parts after the call returns, so those must stand being opened or closed again.
  if (isOpenInventoryMenu) return;
  Open(inventoryUI.sortButton);
  Open(inventoryUI.infoLabelObject);
  if (view_mode == Material) {
    Close(inventoryUI.warehouseExtensionButton);
  } else if (view_mode == Warehouse) {
    if (IsCardMoveToInventory()) Open(inventoryUI.toInventoryButton);
    Open(inventoryUI.numLabelObject);
    if (IsShowWarehouseExtensionButton()) Open(inventoryUI.warehouseExtensionButton);
  } else {
    // This branch takes every view but Material and Warehouse, so a state that moves cards shows
    // the button beside spheres and buddies too unless it closes it afterwards, as InventoryState
    // does.
    if (IsCardMoveToWarehouse()) Open(inventoryUI.toWarehouseButton);
    Open(inventoryUI.numLabelObject);
    if (IsShowWarehouseExtensionButton()) Close(inventoryUI.warehouseExtensionButton);
  }
  Open(inventoryUI.viewChangeGroup);
  isOpenInventoryMenu = true;
}

// The view passed in must be the one that the menu is showing, because it decides which move
// button is closed. With Warehouse the button to the inventory goes and the one to the warehouse
// is not touched. With Material neither is touched, nor are the count and the extension button.
void InventoryStateBase::CloseInventoryMenu(InventoryViewMode view_mode) {
  if (!isOpenInventoryMenu) return;
  Close(inventoryUI.sortButton);
  Close(inventoryUI.infoLabelObject);
  if (view_mode != Material) {
    if (view_mode == Warehouse) {
      if (IsCardMoveToInventory()) Close(inventoryUI.toInventoryButton);
    } else if (IsCardMoveToWarehouse()) {
      Close(inventoryUI.toWarehouseButton);
    }
    if (IsShowWarehouseExtensionButton()) Close(inventoryUI.warehouseExtensionButton);
    Close(inventoryUI.numLabelObject);
  }
  Close(inventoryUI.viewChangeGroup);
  // Without this, an open filter window would stay on the screen after the button and the list
  // menu it serves have gone.
  CloseSortAndFilterWindow();
  isOpenInventoryMenu = false;
}

// Each view shows the buttons that belong to it, where the state has them.
void InventoryStateBase::ChangeViewMode(InventoryViewMode view_mode) {
  const auto place = [](const Ref<UI_InOutObject>& part, bool allowed, bool shown) {
    // A part that the state does not allow is left as it is, not closed. Whoever opened it stays
    // in charge of it.
    if (allowed) shown ? Open(part) : Close(part);
  };
  // A view outside the enum's range moves no buttons, yet the count and texts below are still
  // refreshed.
  if (toInt(view_mode) >= 0 && toInt(view_mode) < toInt(InventoryViewMode::sizeof_ViewMode)) {
    place(inventoryUI.warehouseExtensionButton, IsShowWarehouseExtensionButton(),
          view_mode == Warehouse);
    place(inventoryUI.toWarehouseButton, IsCardMoveToWarehouse(), view_mode == Normal);
    place(inventoryUI.toInventoryButton, IsCardMoveToInventory(), view_mode == Warehouse);
    place(inventoryUI.numLabelObject, true, view_mode != Material);
  }
  // This reaches the derived state's UpdateInventory, so a view change also brings its price and
  // preview up to date.
  UpdateInventory(view_mode);
}

// The plain list offers the automatic fusion beside the cards, and stores only cards.
void InventoryState::OpenInventoryMenu(InventoryViewMode view_mode) {
  InventoryStateBase::OpenInventoryMenu(view_mode);
  Close(inventoryUI.warehouseExtensionButton);
  // The base has just opened this button for spheres and buddies, so closing it must come after
  // the base call.
  if (view_mode == Sphere || view_mode == Buddy) Close(inventoryUI.toWarehouseButton);
  view_mode == Normal ? Open(inventoryUI.materialSettingButton)
                      : Close(inventoryUI.materialSettingButton);
}

void InventoryState::CloseInventoryMenu(InventoryViewMode view_mode) {
  InventoryStateBase::CloseInventoryMenu(view_mode);
  // This runs even when the base returned early because the menu was already closed.
  Close(inventoryUI.materialSettingButton);
}

void InventoryState::ChangeViewMode(InventoryViewMode view_mode) {
  InventoryStateBase::ChangeViewMode(view_mode);
  view_mode == Normal ? Open(inventoryUI.materialSettingButton)
                      : Close(inventoryUI.materialSettingButton);
}

// A view without a limit, as that of the materials, counts 0 of 0 and keeps its title.
void InventoryStateBase::showCount(int32_t count, int32_t limit, int32_t title) {
  // Title 0 means that the title stays as it is.
  if (title != 0) setText(inventoryUI.numTitleLabel, kCountTexts, title);
  if (inventoryUI.retentionLabel) {
    // The format changes once the place is full. With a limit of 100, a count of 99 uses string
    // 10, while 100 and anything above use string 11. A count of 0 with limit 0 is not below its
    // limit and uses string 11 too.
    inventoryUI.retentionLabel->set_text(StrTable::format(StrTable::CARD_FUSION, kCountTexts,
                                                          count < limit ? 10 : 11, count, limit));
  }
}

void InventoryStateBase::UpdateInventory(InventoryViewMode view_mode) {
  // The user info is read at once for the limits, so it has to be loaded before a state is
  // updated.
  const proto::UserInfo& user = *gameMgr().user_info();
  int32_t count = 0;
  int32_t limit = 0;
  int32_t title = 30;
  switch (view_mode) {
    case Normal:
    case Alchemist:
      count = cardMgr().GetAllCardNum();
      limit = user.card_max;
      break;
    case Warehouse:
      // The warehouse count comes with the user info, whereas the other views count what the card
      // manager holds.
      count = user.card_container_num;
      limit = user.card_container_max;
      title = 31;
      break;
    case Sphere:
      count = static_cast<int32_t>(cardMgr().cardshow_data().sphrs().size());
      limit = user.sphr_max;
      break;
    case Buddy:
      count = static_cast<int32_t>(cardMgr().cardshow_data().buddys().size());
      limit = user.buddy_max;
      break;
    // Material ends here, so the count and limit stay 0 and showCount is told to leave the title
    // alone.
    default: title = 0;
  }
  showCount(count, limit, title);
  // An override of SetInformationText changes only the line of text. The count and the heading
  // still come from here.
  SetInformationText(view_mode);
  showHeading(view_mode);
}

void InventoryStateBase::SetInformationText(InventoryViewMode view_mode) {
  switch (view_mode) {
    case Normal: return setText(inventoryUI.infoLabel, kInfoTexts, 4);
    case Material: return setText(inventoryUI.infoLabel, kInfoTexts, 7);
    case Warehouse: return setText(inventoryUI.infoLabel, kInfoTexts, 8);
    case Sphere: return setText(inventoryUI.infoLabel, kInfoTexts, 13);
    case Buddy: return setText(inventoryUI.infoLabel, kInfoTexts, 15);
    // A view without a line here, such as Alchemist, keeps the text that was shown before.
    default: return;
  }
}

void InventoryStateBase::showMoney(int32_t amount) const {
  if (inventoryUI.moneyUpdater) inventoryUI.moneyUpdater->UpdateMoneyDisp(amount);
}

namespace {

// What is chosen is of the view shown, so the views stay shut until the choice ends. Stacked
// materials and buddies are picked by hand, and materials have no count. Selling and dismantling
// show the same parts.
void openSaleMenu(const InventoryUI& ui, InventoryViewMode view_mode) {
  using Parts = InventoryStateBase;
  // The base menu may just have opened these parts, so this function has to run after it. Called
  // first, it would have its closing undone.
  for (const auto& part : {ui.toWarehouseButton, ui.toInventoryButton, ui.warehouseExtensionButton,
                           ui.viewChangeGroup})
    Parts::Close(part);
  Parts::Open(ui.moneyObject);
  if (view_mode == Material) {
    Parts::Close(ui.batchSelectButton);
    // A view of buddies keeps its count and loses only the batch button, unlike the materials.
    Parts::Close(ui.numLabelObject);
  } else if (view_mode == Buddy) {
    Parts::Close(ui.batchSelectButton);
  } else {
    Parts::Open(ui.batchSelectButton);
  }
}

void closeSaleMenu(const InventoryUI& ui) {
  InventoryStateBase::Close(ui.moneyObject);
  InventoryStateBase::Close(ui.batchSelectButton);
}

}  // namespace

// The base call reaches this state's own OpenInventoryMenu, so the sale parts are arranged before
// it returns.
void SellSelectState::OpenUI(InventoryViewMode view_mode) {
  InventoryStateBase::OpenUI(view_mode);
  Open(inventoryUI.moneyObject);
}

void SellSelectState::CloseUI(InventoryViewMode view_mode) {
  InventoryStateBase::CloseUI(view_mode);
  Close(inventoryUI.moneyObject);
}

void SellSelectState::OpenInventoryMenu(InventoryViewMode view_mode) {
  InventoryStateBase::OpenInventoryMenu(view_mode);
  openSaleMenu(inventoryUI, view_mode);
}

void SellSelectState::CloseInventoryMenu(InventoryViewMode view_mode) {
  // The base closes the sort button, the view choice and the count, which leaves only the parts
  // that openSaleMenu added.
  InventoryStateBase::CloseInventoryMenu(view_mode);
  closeSaleMenu(inventoryUI);
}

void DisassemblySelectState::OpenUI(InventoryViewMode view_mode) {
  InventoryStateBase::OpenUI(view_mode);
  Open(inventoryUI.moneyObject);
}

void DisassemblySelectState::CloseUI(InventoryViewMode view_mode) {
  InventoryStateBase::CloseUI(view_mode);
  Close(inventoryUI.moneyObject);
}

void DisassemblySelectState::OpenInventoryMenu(InventoryViewMode view_mode) {
  InventoryStateBase::OpenInventoryMenu(view_mode);
  openSaleMenu(inventoryUI, view_mode);
}

void DisassemblySelectState::CloseInventoryMenu(InventoryViewMode view_mode) {
  InventoryStateBase::CloseInventoryMenu(view_mode);
  closeSaleMenu(inventoryUI);
}

void SellSelectState::ChangeViewMode(InventoryViewMode view_mode) {
  InventoryStateBase::ChangeViewMode(view_mode);
  // The base places these buttons by view on each change. Turning to the warehouse, for example,
  // may open the extension button, so all three are closed again afterwards.
  for (const auto& part : {inventoryUI.toWarehouseButton, inventoryUI.toInventoryButton,
                           inventoryUI.warehouseExtensionButton})
    Close(part);
}

void SellSelectState::UpdateInventory(InventoryViewMode view_mode) {
  InventoryStateBase::UpdateInventory(view_mode);
  // The amount is worked out from the current picks, so a changed selection shows its new price
  // only when this function runs again.
  showMoney(viewPrice(view_mode, false));
}

void SellSelectState::SetInformationText(InventoryViewMode view_mode) {
  switch (view_mode) {
    case Material: return setText(inventoryUI.infoLabel, kInfoTexts, 6);
    case Sphere: return setText(inventoryUI.infoLabel, kInfoTexts, 14);
    case Buddy: return setText(inventoryUI.infoLabel, kInfoTexts, 16);
    case Normal:
    case Warehouse:
    case Alchemist: return setText(inventoryUI.infoLabel, kInfoTexts, 3);
    default: return;
  }
}

void CardMoveSelectState::CloseUI(InventoryViewMode view_mode) {
  Close(inventoryUI.backButton);
  InventoryStateBase::CloseUI(view_mode);
}

// The cards stay in the view that they are moved from; the decision moves them.
void CardMoveSelectState::OpenInventoryMenu(InventoryViewMode view_mode) {
  // The base opens the move button and the view choice as in the plain list. They are then
  // exchanged for the buttons that confirm, cancel or fill the selection.
  InventoryStateBase::OpenInventoryMenu(view_mode);
  for (const auto& part :
       {inventoryUI.toWarehouseButton, inventoryUI.toInventoryButton, inventoryUI.viewChangeGroup})
    Close(part);
  for (const auto& part :
       {inventoryUI.decisionButton, inventoryUI.moveCancelButton, inventoryUI.batchSelectButton})
    Open(part);
}

void CardMoveSelectState::CloseInventoryMenu(InventoryViewMode view_mode) {
  InventoryStateBase::CloseInventoryMenu(view_mode);
  for (const auto& part :
       {inventoryUI.decisionButton, inventoryUI.moveCancelButton, inventoryUI.batchSelectButton})
    Close(part);
}

// How full the place is where the cards go.
void CardMoveSelectState::UpdateInventory(InventoryViewMode view_mode) {
  const proto::UserInfo& user = *gameMgr().user_info();
  if (view_mode == Normal) {
    // The numbers are those of the other side. While cards are picked in the Normal view, a
    // warehouse holding 30 of 200 shows 30 and 200 under title 31. From the warehouse, the count
    // and limit of the cards appear under title 30.
    showCount(user.card_container_num, user.card_container_max, 31);
  } else if (view_mode == Warehouse) {
    showCount(cardMgr().GetAllCardNum(), user.card_max, 30);
  } else {
    showCount(0, 0, 0);
  }
  // The base version is not called, as it would write the count of the view shown over this one.
  // The heading is therefore not set here either.
  SetInformationText(view_mode);
}

void CardMoveSelectState::SetInformationText(InventoryViewMode view_mode) {
  setText(inventoryUI.infoLabel, kInfoTexts, view_mode == Warehouse ? 10 : 9);
}

void DisassemblySelectState::UpdateInventory(InventoryViewMode view_mode) {
  InventoryStateBase::UpdateInventory(view_mode);
  // This amount is a number of items from CalcDisassemblyItemNum, not a selling price, though it
  // goes through the same money display.
  showMoney(viewPrice(view_mode, true));
}

void DisassemblySelectState::SetInformationText(InventoryViewMode) {
  setText(inventoryUI.infoLabel, kInfoTexts, 19);
}

namespace {

// What an experience fusion of that base with those materials costs.
int32_t fusionPriceOf(int64_t base, int32_t material_num) {
  // The cost depends on the base and on how many materials there are, not on which ones. Buddies
  // have a calculation of their own, while cards and spheres share one and differ by its last
  // argument. Without a pool the base is priced as a card.
  const auto pool = fusion::CardFusionDataPool::getInstance();
  if (pool && pool->IsBaseBuddy())
    return fusion::FusionCalculator::CalcBuddyExpPrice(base, material_num);
  return fusion::FusionCalculator::CalcExpPrice(base, material_num, pool && pool->IsBaseSphere());
}

int32_t fusionMaterialNum() {
  const auto pool = fusion::CardFusionDataPool::getInstance();
  return pool ? static_cast<int32_t>(pool->expMaterialList().size()) : 0;
}

}  // namespace

void ExpBaseSelectState::OpenUI(InventoryViewMode view_mode) {
  for (const auto& part : {inventoryUI.backButton, inventoryUI.moneyObject,
                           inventoryUI.levelChangeObject, inventoryUI.fameObject})
    Open(part);
  InventoryStateBase::OpenUI(view_mode);
}

void ExpBaseSelectState::CloseUI(InventoryViewMode view_mode) {
  // A visit to the warehouse view may have closed three of these already, and Close passes over
  // them.
  for (const auto& part : {inventoryUI.backButton, inventoryUI.moneyObject,
                           inventoryUI.levelChangeObject, inventoryUI.fameObject})
    Close(part);
  InventoryStateBase::CloseUI(view_mode);
}

// A base in the warehouse cannot be fused, so that view previews nothing.
void ExpBaseSelectState::ChangeViewMode(InventoryViewMode view_mode) {
  InventoryStateBase::ChangeViewMode(view_mode);
  // This follows the base call, which does not touch these three parts. Leaving the warehouse
  // brings them back.
  for (const auto& part :
       {inventoryUI.moneyObject, inventoryUI.levelChangeObject, inventoryUI.fameObject})
    view_mode == Warehouse ? Close(part) : Open(part);
}

// The price, level and fame that the fusion would have with the candidate picked first.
void ExpBaseSelectState::UpdateInventory(InventoryViewMode view_mode) {
  InventoryStateBase::UpdateInventory(view_mode);
  const CardInventorySettings& settings = *CardInventorySettings::Instance();
  // The roles are the reverse of those in MaterialSelectState: here the pick is the base and the
  // pool holds the materials. With nothing picked the base id is 0, and price and preview are
  // still asked for with it.
  const int64_t candidate =
      settings.selectedList.empty() ? 0 : settings.selectedList.front().uniqID;
  showMoney(fusionPriceOf(candidate, fusionMaterialNum()));
  const auto pool = fusion::CardFusionDataPool::getInstance();
  // The last argument says that these are the fusion's own materials, which changes how spheres
  // and fame are counted in the preview.
  showFusionPreview(candidate, pool ? pool->expMaterialList() : std::vector<SelectedData>{}, false);
}

void ExpBaseSelectState::SetInformationText(InventoryViewMode) {
  setText(inventoryUI.infoLabel, kInfoTexts, 0);
}

void MaterialSelectState::OpenUI(InventoryViewMode view_mode) {
  for (const auto& part :
       {inventoryUI.decisionButton, inventoryUI.backButton, inventoryUI.moneyObject,
        inventoryUI.levelChangeObject, inventoryUI.fameObject})
    Open(part);
  // Only a state that offers the batch button opens it, yet CloseUI closes it without asking,
  // since closing a closed part does nothing.
  if (offersBatchSelect()) Open(inventoryUI.batchSelectButton);
  InventoryStateBase::OpenUI(view_mode);
}

void MaterialSelectState::CloseUI(InventoryViewMode view_mode) {
  for (const auto& part :
       {inventoryUI.batchSelectButton, inventoryUI.decisionButton, inventoryUI.backButton,
        inventoryUI.moneyObject, inventoryUI.levelChangeObject, inventoryUI.fameObject})
    Close(part);
  InventoryStateBase::CloseUI(view_mode);
}

void SphrMaterialSelectState::OpenUI(InventoryViewMode view_mode) {
  MaterialSelectState::OpenUI(view_mode);
  // The parent opens the fame display together with the level, so it is closed after that call.
  // This state serves sphere and buddy bases, for which showFusionPreview gives no fame.
  Close(inventoryUI.fameObject);
}

void MaterialSelectState::UpdateInventory(InventoryViewMode view_mode) {
  InventoryStateBase::UpdateInventory(view_mode);
  const CardInventorySettings& settings = *CardInventorySettings::Instance();
  const auto pool = fusion::CardFusionDataPool::getInstance();
  // The base comes from the pool and the materials are the picks under way. Base id 0 stands for
  // no pool, and the cost then rests on id 0 and the number of picks.
  const int64_t base = pool ? pool->expBaseUniqueID() : 0;
  showMoney(fusionPriceOf(base, static_cast<int32_t>(settings.selectedList.size())));
  showFusionPreview(base, settings.selectedList, true);
}

namespace {

// What the fusion data pool holds: the base's kind, and the kinds among the chosen materials.
struct MaterialMix {
  bool card_base = false;
  bool sphere_base = false;
  bool buddy_base = false;
  bool any_base = false;
  bool materials = false;
  bool sphere = false;
  bool buddy = false;
};

MaterialMix materialMix() {
  const auto pool = fusion::CardFusionDataPool::getInstance();
  // Without a pool every flag is false, which reads the same as no base and no materials. Cards
  // can then still be chosen, but spheres and buddies cannot.
  if (!pool) return {};
  // The base kind counts only together with a base id other than 0. The material flags do not
  // depend on the base.
  const bool any_base = pool->expBaseUniqueID() != 0;
  return {.card_base = any_base && pool->IsBaseCard(),
          .sphere_base = any_base && pool->IsBaseSphere(),
          .buddy_base = any_base && pool->IsBaseBuddy(),
          .any_base = any_base,
          .materials = !pool->expMaterialList().empty(),
          .sphere = pool->IsExistMaterialSphere(),
          .buddy = pool->IsExistMaterialBuddy()};
}

}  // namespace

// A base decides alone: a card base opens the cards, and a sphere or buddy base shuts them.
// Without a base, the materials already chosen stand in for it. No materials or only cards leave
// this view open, while a single sphere or buddy among them shuts it.
bool MaterialSelectState::IsCardSelectable() const {
  const MaterialMix mix = materialMix();
  if (mix.card_base) return true;
  if (mix.any_base) return false;
  return !mix.materials || (!mix.sphere && !mix.buddy);
}

// Without a base, spheres need at least one sphere and no buddy among the materials. With nothing
// chosen yet this is false, so such a selection starts from the cards.
bool MaterialSelectState::IsSphereSelectable() const {
  const MaterialMix mix = materialMix();
  return mix.sphere_base || (!mix.any_base && mix.materials && mix.sphere && !mix.buddy);
}

// This mirrors the sphere rule. If materials of both kinds are present without a base, neither the
// sphere nor the buddy view opens.
bool MaterialSelectState::IsBuddySelectable() const {
  const MaterialMix mix = materialMix();
  return mix.buddy_base || (!mix.any_base && mix.materials && !mix.sphere && mix.buddy);
}

// The stacked materials. Where spheres are kept out of card fusion, no sphere may take them.
bool MaterialSelectState::IsMaterialChangeable() const {
  const MaterialMix mix = materialMix();
  const Ref<GameMgr> game = GameMgr::getInstance();
  // A missing game manager counts as spheres kept apart, the opposite of setViewToggles, where it
  // leaves the spheres open.
  const bool sphere_apart = !game || Global::bit_and_long(game->cl_behavior_flag,
                                                          toInt(CL_BEHAVIOR::SPHR_FUSION_CARD_OFF));
  // The two rules differ when materials are chosen before a base. With only cards chosen, this one
  // shuts the stacked materials, while the rule for spheres kept apart leaves them open.
  if (!sphere_apart) return mix.any_base || !mix.materials;
  // With spheres apart, a card or buddy base may take stacked materials and a sphere base may not.
  // Without a base, one sphere among the materials is enough to shut the view.
  if (mix.any_base) return !mix.sphere_base;
  return !mix.materials || !mix.sphere;
}

void MaterialSelectState::SetInformationText(InventoryViewMode) {
  setText(inventoryUI.infoLabel, kInfoTexts, 1);
}

// A tap on a card chooses it; the decision button stays for the views that can be chosen from.
void EvoBaseSelectState::OpenUI(InventoryViewMode view_mode) {
  // Opened on the warehouse view, the state leaves these two parts alone. ChangeViewMode applies
  // the same split later, so the two functions must agree on it.
  if (view_mode != Warehouse) {
    Open(inventoryUI.decisionButton);
    Open(inventoryUI.moneyObject);
  }
  Open(inventoryUI.backButton);
  InventoryStateBase::OpenUI(view_mode);
}

void EvoBaseSelectState::CloseUI(InventoryViewMode view_mode) {
  for (const auto& part :
       {inventoryUI.decisionButton, inventoryUI.backButton, inventoryUI.moneyObject})
    Close(part);
  InventoryStateBase::CloseUI(view_mode);
}

void EvoBaseSelectState::ChangeViewMode(InventoryViewMode view_mode) {
  InventoryStateBase::ChangeViewMode(view_mode);
  for (const auto& part : {inventoryUI.decisionButton, inventoryUI.moneyObject})
    view_mode == Warehouse ? Close(part) : Open(part);
}

void EvoBaseSelectState::SetInformationText(InventoryViewMode) {
  setText(inventoryUI.infoLabel, kInfoTexts, 2);
}

void EvoMaterialSelectState::OpenUI(InventoryViewMode view_mode) {
  for (const auto& part :
       {inventoryUI.decisionButton, inventoryUI.backButton, inventoryUI.moneyObject})
    Open(part);
  InventoryStateBase::OpenUI(view_mode);
}

void EvoMaterialSelectState::CloseUI(InventoryViewMode view_mode) {
  for (const auto& part :
       {inventoryUI.decisionButton, inventoryUI.backButton, inventoryUI.moneyObject})
    Close(part);
  InventoryStateBase::CloseUI(view_mode);
}

// The three questions here go by the pool's base kind alone, with no fallback to the chosen
// materials. Without a pool all three are false, and setViewToggles then disables the card, sphere
// and buddy views.
bool EvoMaterialSelectState::IsSphereSelectable() const {
  const auto pool = fusion::CardFusionDataPool::getInstance();
  return pool && pool->IsBaseSphere();
}

bool EvoMaterialSelectState::IsBuddySelectable() const {
  const auto pool = fusion::CardFusionDataPool::getInstance();
  return pool && pool->IsBaseBuddy();
}

bool EvoMaterialSelectState::IsCardSelectable() const {
  const auto pool = fusion::CardFusionDataPool::getInstance();
  return pool && pool->IsBaseCard();
}

void EvoMaterialSelectState::SetInformationText(InventoryViewMode) {
  // The line follows the kind of the base: 17 for a sphere, 18 for a buddy, and 12 for a card or
  // when no kind is known.
  const int32_t id = IsSphereSelectable() ? 17 : IsBuddySelectable() ? 18 : 12;
  setText(inventoryUI.infoLabel, kInfoTexts, id);
}

void DeckEditState::OpenUI(InventoryViewMode view_mode) {
  InventoryStateBase::OpenUI(view_mode);
  Open(inventoryUI.decisionButton);
  Open(inventoryUI.backButton);
}

// A card kept in the warehouse cannot go into a deck, so the decision is hidden while it shows.
void DeckEditState::ChangeViewMode(InventoryViewMode view_mode) {
  InventoryStateBase::ChangeViewMode(view_mode);
  // The choice is made anew on each view change, so turning from the warehouse to another view
  // brings the decision button back.
  view_mode == Warehouse ? Close(inventoryUI.decisionButton) : Open(inventoryUI.decisionButton);
}

void DeckEditState::CloseUI(InventoryViewMode view_mode) {
  InventoryStateBase::CloseUI(view_mode);
  Close(inventoryUI.decisionButton);
  Close(inventoryUI.backButton);
}

void DeckEditState::SetInformationText(InventoryViewMode) {
  setText(inventoryUI.infoLabel, kInfoTexts, 5);
}

void CardExchangeSelectState::SetInformationText(InventoryViewMode) {
  setText(inventoryUI.infoLabel, kInfoTexts, 11);
}

void AutoTargetSelectState::OpenInventoryMenu(InventoryViewMode view_mode) {
  InventoryStateBase::OpenInventoryMenu(view_mode);
  // The view choice is opened here as well, because the base skips it when the menu was already
  // open. Unlike CardMoveSelectState, this state lets the views change during the selection.
  for (const auto& part :
       {inventoryUI.decisionButton, inventoryUI.moveCancelButton, inventoryUI.viewChangeGroup})
    Open(part);
  Close(inventoryUI.batchSelectButton);
}

void AutoTargetSelectState::CloseInventoryMenu(InventoryViewMode view_mode) {
  // The base closes the view choice, so only the two buttons added above remain to be closed.
  InventoryStateBase::CloseInventoryMenu(view_mode);
  Close(inventoryUI.decisionButton);
  Close(inventoryUI.moveCancelButton);
}

void AutoTargetSelectState::SetInformationText(InventoryViewMode) {
  // These texts come from the AUTO_FUSION table, which setText cannot reach because it is tied to
  // CARD_FUSION. The null check is therefore made here. String 1 is shown when m_is_love_up is
  // set, and string 0 otherwise.
  if (inventoryUI.infoLabel) {
    inventoryUI.infoLabel->set_text(
        StrTable::format(StrTable::AUTO_FUSION, 0, m_is_love_up ? 1 : 0));
  }
}

// The caller owns the new state. The old one is only read and may be null, but if given it must
// still exist during this call, so it has to be replaced afterwards and not before.
std::unique_ptr<InventoryStateBase> makeInventoryState(const InventoryStateBase* old_state,
                                                       InventoryStateKind kind,
                                                       const InventoryUI& ui) {
  using enum InventoryStateKind;
  std::unique_ptr<InventoryStateBase> state;
  // Sell stays in force for kinds that name no price type of their own, such as the deck and card
  // move states.
  PriceType price = PriceType::Sell;
  switch (kind) {
    case ExpBaseSelect:
      state = std::make_unique<ExpBaseSelectState>();
      price = PriceType::Fusion;
      break;
    case ExpMaterialSelect:
      state = std::make_unique<MaterialSelectState>();
      price = PriceType::Fusion;
      break;
    case SphereExpMaterialSelect:
    case BuddyExpMaterialSelect:
      // Sphere and buddy bases share one state, since both show price and level without fame.
      state = std::make_unique<SphrMaterialSelectState>();
      price = PriceType::Fusion;
      break;
    case EvoBaseSelect:
    case HowToGetCardSelect:
      state = std::make_unique<EvoBaseSelectState>();
      price = PriceType::Fusion;
      break;
    case EvoMaterialSelect:
      state = std::make_unique<EvoMaterialSelectState>();
      price = PriceType::Fusion;
      break;
    case SellSelect: state = std::make_unique<SellSelectState>(); break;
    case CardMoveSelect: state = std::make_unique<CardMoveSelectState>(); break;
    case Disassembly:
      state = std::make_unique<DisassemblySelectState>();
      price = PriceType::Disassembly;
      break;
    case DeckEdit:
    case DeckOneEdit:
    case SupportDeckEdit:
    case SupportDeckOneEdit:
    case AlchemistDeckOneEdit:
    case AlchemistDeckEdit: state = std::make_unique<DeckEditState>(); break;
    case SphereDeckOneEdit:
    case SphereDeckEdit: state = std::make_unique<DeckEditSphereState>(); break;
    case BuddyDeckOneEdit:
    case BuddyDeckEdit: state = std::make_unique<DeckEditBuddyState>(); break;
    case Exchange: state = std::make_unique<CardExchangeSelectState>(); break;
    // A kind without a case of its own gets the plain list, so a newly added kind works as that
    // until it is given one here.
    default: state = std::make_unique<InventoryState>(); break;
  }
  // The new state takes over whether the menu was open. If it was, the base part of the next
  // OpenInventoryMenu returns at once, and the parts already on the screen stay as they are. With
  // no old state the menu counts as closed.
  state->Initialize(ui, price, old_state && old_state->isOpen());
  return state;
}

}  // namespace card_inve
