#include "collection/inventory/inventory_states.h"

#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "collection/sell/card_sell_calculator.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/fusion_calculator.h"
#include "shared/text/str_table.h"

namespace card_inve {
namespace {

using enum InventoryViewMode;

constexpr int32_t kInfoTexts = 40;
constexpr int32_t kCountTexts = 50;
constexpr int32_t kMoneyTitle = 20;

void open(const Ref<UI_InOutObject>& part) {
  if (part && !part->is_open) part->Open();
}
void close(const Ref<UI_InOutObject>& part) {
  if (part && part->is_open) part->Close();
}

void setText(const Ref<Label>& label, int32_t sub_id, int32_t str_id) {
  if (label) label->set_text(StrTable::format(StrTable::CARD_FUSION, sub_id, str_id));
}

// The selection as the calculator takes it: unique ids, and the ids of the view's kind.
int32_t priceOf(bool is_disassembly) {
  const CardInventorySettings& settings = *CardInventorySettings::Instance();
  using ListType = CardSellCalculator::ListType;
  ListType type = ListType::Card;
  std::vector<int32_t> serials = settings.selectedCardIDList();
  if (settings.currentViewMode == Sphere) {
    type = ListType::Sphere;
    serials = settings.selectedSphrIDList();
  } else if (settings.currentViewMode == Buddy) {
    type = ListType::Buddy;
    serials = settings.selectedBuddyIDList();
  }
  const std::vector<int64_t> uniqids = settings.selectedUniqueIDList();
  return is_disassembly ? CardSellCalculator::CalcDisassemblyItemNum(uniqids, serials, type)
                        : CardSellCalculator::CalcSellPrice(uniqids, serials, type);
}

}  // namespace

void InventoryStateBase::Initialize(const InventoryUI& ui, PriceType price_type, bool is_open) {
  m_ui = ui;
  m_price_type = price_type;
  m_is_open = is_open;
}

void InventoryStateBase::OpenUI(InventoryViewMode view_mode) {
  m_is_open = true;
  open(m_ui.cardListBaseObject);
  open(m_ui.viewChangeGroup);
  open(m_ui.numLabelObject);
  showMoveButtons(view_mode);
  UpdateInventory(view_mode);
}

void InventoryStateBase::CloseUI(InventoryViewMode) {
  m_is_open = false;
  for (const auto& part : {m_ui.cardListBaseObject, m_ui.viewChangeGroup, m_ui.numLabelObject,
                           m_ui.toWarehouseButton, m_ui.toInventoryButton, m_ui.autoFusionButton}) {
    close(part);
  }
}

void InventoryStateBase::ChangeViewMode(InventoryViewMode view_mode) {
  if (m_is_open) showMoveButtons(view_mode);
  UpdateInventory(view_mode);
}

// Only the plain list offers moves.
void InventoryStateBase::showMoveButtons(InventoryViewMode) {
  close(m_ui.toWarehouseButton);
  close(m_ui.toInventoryButton);
  close(m_ui.autoFusionButton);
}

void InventoryState::showMoveButtons(InventoryViewMode view_mode) {
  view_mode == Normal ? open(m_ui.toWarehouseButton) : close(m_ui.toWarehouseButton);
  view_mode == Warehouse ? open(m_ui.toInventoryButton) : close(m_ui.toInventoryButton);
  view_mode == Normal ? open(m_ui.autoFusionButton) : close(m_ui.autoFusionButton);
}

// A view without a limit, as that of the materials, shows no count.
void InventoryStateBase::showCount(int32_t count, int32_t limit, int32_t title) {
  if (title != 0) setText(m_ui.numTitleLabel, kCountTexts, title);
  if (limit == 0) {
    if (m_ui.numTitleLabel) m_ui.numTitleLabel->set_text("");
    if (m_ui.retentionLabel) m_ui.retentionLabel->set_text("");
    return;
  }
  if (m_ui.retentionLabel) {
    m_ui.retentionLabel->set_text(StrTable::format(StrTable::CARD_FUSION, kCountTexts,
                                                   count < limit ? 10 : 11, count, limit));
  }
}

void InventoryStateBase::UpdateInventory(InventoryViewMode view_mode) {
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
    default: title = 0;
  }
  showCount(count, limit, title);
  SetInformationText(view_mode);
}

void InventoryStateBase::SetInformationText(InventoryViewMode view_mode) {
  switch (view_mode) {
    case Normal: return setText(m_ui.infoLabel, kInfoTexts, 4);
    case Material: return setText(m_ui.infoLabel, kInfoTexts, 7);
    case Warehouse: return setText(m_ui.infoLabel, kInfoTexts, 8);
    case Sphere: return setText(m_ui.infoLabel, kInfoTexts, 13);
    case Buddy: return setText(m_ui.infoLabel, kInfoTexts, 15);
    default: return;
  }
}

void InventoryStateBase::showMoney(int32_t amount) const {
  if (m_ui.moneyLabel) m_ui.moneyLabel->set_text(std::to_string(amount));
  if (m_ui.moneyTitleLabel) {
    const int32_t sub = m_price_type == PriceType::Disassembly ? 40 : 20;
    m_ui.moneyTitleLabel->set_text(StrTable::format(StrTable::CARD_SELL, sub, kMoneyTitle));
  }
}

void SellSelectState::OpenUI(InventoryViewMode view_mode) {
  InventoryStateBase::OpenUI(view_mode);
  open(m_ui.moneyObject);
  showBatchButton(view_mode);
}

void SellSelectState::CloseUI(InventoryViewMode view_mode) {
  InventoryStateBase::CloseUI(view_mode);
  close(m_ui.moneyObject);
  close(m_ui.batchSelectButton);
}

void SellSelectState::ChangeViewMode(InventoryViewMode view_mode) {
  InventoryStateBase::ChangeViewMode(view_mode);
  if (m_is_open) showBatchButton(view_mode);
}

// Stacked materials and buddies are picked by hand.
void SellSelectState::showBatchButton(InventoryViewMode view_mode) {
  view_mode == Material || view_mode == Buddy ? close(m_ui.batchSelectButton)
                                              : open(m_ui.batchSelectButton);
}

void SellSelectState::UpdateInventory(InventoryViewMode view_mode) {
  InventoryStateBase::UpdateInventory(view_mode);
  showMoney(priceOf(false));
}

void SellSelectState::SetInformationText(InventoryViewMode view_mode) {
  switch (view_mode) {
    case Material: return setText(m_ui.infoLabel, kInfoTexts, 6);
    case Sphere: return setText(m_ui.infoLabel, kInfoTexts, 14);
    case Buddy: return setText(m_ui.infoLabel, kInfoTexts, 16);
    default: return setText(m_ui.infoLabel, kInfoTexts, 3);
  }
}

void CardMoveSelectState::OpenUI(InventoryViewMode view_mode) {
  InventoryStateBase::OpenUI(view_mode);
  if (m_ui.decisionLabel) {
    m_ui.decisionLabel->set_text(StrTable::format(StrTable::CARD_WAREHOUSE, 1, 3));
  }
  close(m_ui.viewChangeGroup);
  open(m_ui.decisionButton);
  open(m_ui.moveCancelButton);
  open(m_ui.batchSelectButton);
}

void CardMoveSelectState::CloseUI(InventoryViewMode view_mode) {
  InventoryStateBase::CloseUI(view_mode);
  close(m_ui.decisionButton);
  close(m_ui.moveCancelButton);
  close(m_ui.batchSelectButton);
}

// How full the place is where the cards go.
void CardMoveSelectState::UpdateInventory(InventoryViewMode view_mode) {
  const proto::UserInfo& user = *gameMgr().user_info();
  if (view_mode == Normal) {
    showCount(user.card_container_num, user.card_container_max, 31);
  } else if (view_mode == Warehouse) {
    showCount(cardMgr().GetAllCardNum(), user.card_max, 30);
  } else {
    showCount(0, 0, 0);
  }
  SetInformationText(view_mode);
}

void CardMoveSelectState::SetInformationText(InventoryViewMode view_mode) {
  setText(m_ui.infoLabel, kInfoTexts, view_mode == Warehouse ? 10 : 9);
}

void DisassemblySelectState::UpdateInventory(InventoryViewMode view_mode) {
  InventoryStateBase::UpdateInventory(view_mode);
  showMoney(priceOf(true));
}

void DisassemblySelectState::SetInformationText(InventoryViewMode) {
  setText(m_ui.infoLabel, kInfoTexts, 19);
}

namespace {

// What an experience fusion of that base with those materials costs.
int32_t fusionPriceOf(int64_t base, int32_t material_num) {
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
  open(m_ui.backButton);
  view_mode == Warehouse ? close(m_ui.moneyObject) : open(m_ui.moneyObject);
  InventoryStateBase::OpenUI(view_mode);
}

void ExpBaseSelectState::CloseUI(InventoryViewMode view_mode) {
  close(m_ui.backButton);
  close(m_ui.moneyObject);
  InventoryStateBase::CloseUI(view_mode);
}

void ExpBaseSelectState::ChangeViewMode(InventoryViewMode view_mode) {
  InventoryStateBase::ChangeViewMode(view_mode);
  if (m_is_open) view_mode == Warehouse ? close(m_ui.moneyObject) : open(m_ui.moneyObject);
}

// The price that the fusion would have with the candidate picked last.
void ExpBaseSelectState::UpdateInventory(InventoryViewMode view_mode) {
  InventoryStateBase::UpdateInventory(view_mode);
  const CardInventorySettings& settings = *CardInventorySettings::Instance();
  const int64_t candidate = settings.selectedList.empty() ? 0 : settings.selectedList.back().uniqID;
  showMoney(fusionPriceOf(candidate, fusionMaterialNum()));
}

void ExpBaseSelectState::SetInformationText(InventoryViewMode) {
  setText(m_ui.infoLabel, kInfoTexts, 0);
}

void MaterialSelectState::OpenUI(InventoryViewMode view_mode) {
  if (m_ui.decisionLabel) m_ui.decisionLabel->set_text(StrTable::format(StrTable::COMMON, 0, 13));
  open(m_ui.decisionButton);
  open(m_ui.backButton);
  open(m_ui.moneyObject);
  // Cards may be picked in a batch; spheres and buddies by hand.
  if (CardInventoryDefs::isInventoryStateKind(InventoryStateKind::ExpMaterialSelect)) {
    open(m_ui.batchSelectButton);
  }
  InventoryStateBase::OpenUI(view_mode);
}

void MaterialSelectState::CloseUI(InventoryViewMode view_mode) {
  close(m_ui.batchSelectButton);
  close(m_ui.decisionButton);
  close(m_ui.backButton);
  close(m_ui.moneyObject);
  InventoryStateBase::CloseUI(view_mode);
}

void MaterialSelectState::UpdateInventory(InventoryViewMode view_mode) {
  InventoryStateBase::UpdateInventory(view_mode);
  const CardInventorySettings& settings = *CardInventorySettings::Instance();
  const auto pool = fusion::CardFusionDataPool::getInstance();
  showMoney(fusionPriceOf(pool ? pool->expBaseUniqueID() : 0,
                          static_cast<int32_t>(settings.selectedList.size())));
}

std::vector<card_filtersort::FILTER_CONFIG> MaterialSelectState::screenFilters() const {
  using enum card_filtersort::FILTER_CONFIG;
  if (CardInventoryDefs::isInventoryStateKind(InventoryStateKind::ExpMaterialSelect)) {
    return {FRONT_FAME_UP, FRONT_MATERIAL_TYPE};
  }
  return {FRONT_MATERIAL_TYPE};
}

void MaterialSelectState::SetInformationText(InventoryViewMode) {
  setText(m_ui.infoLabel, kInfoTexts, 1);
}

// A tap on a card chooses it; the decision button stays for the views that can be chosen from.
void EvoBaseSelectState::OpenUI(InventoryViewMode view_mode) {
  if (view_mode != Warehouse) open(m_ui.decisionButton);
  open(m_ui.backButton);
  InventoryStateBase::OpenUI(view_mode);
}

void EvoBaseSelectState::CloseUI(InventoryViewMode view_mode) {
  close(m_ui.decisionButton);
  close(m_ui.backButton);
  InventoryStateBase::CloseUI(view_mode);
}

void EvoBaseSelectState::ChangeViewMode(InventoryViewMode view_mode) {
  InventoryStateBase::ChangeViewMode(view_mode);
  if (m_is_open) view_mode == Warehouse ? close(m_ui.decisionButton) : open(m_ui.decisionButton);
}

void EvoBaseSelectState::SetInformationText(InventoryViewMode) {
  setText(m_ui.infoLabel, kInfoTexts, 2);
}

void EvoMaterialSelectState::OpenUI(InventoryViewMode view_mode) {
  open(m_ui.decisionButton);
  open(m_ui.backButton);
  InventoryStateBase::OpenUI(view_mode);
}

void EvoMaterialSelectState::CloseUI(InventoryViewMode view_mode) {
  close(m_ui.decisionButton);
  close(m_ui.backButton);
  InventoryStateBase::CloseUI(view_mode);
}

void EvoMaterialSelectState::SetInformationText(InventoryViewMode) {
  const auto& pool = fusion::CardFusionDataPool::getInstance();
  const int32_t id = pool && pool->IsBaseSphere() ? 17 : pool && pool->IsBaseBuddy() ? 18 : 12;
  setText(m_ui.infoLabel, kInfoTexts, id);
}

// The decision button confirms the deck instead of moving cards.
void DeckEditSelectState::OpenUI(InventoryViewMode view_mode) {
  InventoryStateBase::OpenUI(view_mode);
  close(m_ui.viewChangeGroup);
  captionDecision(StrTable::format(StrTable::COMMON, 0, 13));
  open(m_ui.decisionButton);
  open(m_ui.backButton);
}

void DeckEditSelectState::CloseUI(InventoryViewMode view_mode) {
  InventoryStateBase::CloseUI(view_mode);
  close(m_ui.decisionButton);
  close(m_ui.backButton);
  captionDecision(StrTable::format(StrTable::CARD_WAREHOUSE, 1, 3));
}

void DeckEditSelectState::captionDecision(const std::string& caption) const {
  if (!m_ui.decisionButton) return;
  if (const auto label = m_ui.decisionButton->object()->getComponentInChildren<Label>(Search::All))
    label->set_text(caption);
}

void DeckEditSelectState::SetInformationText(InventoryViewMode view_mode) {
  switch (view_mode) {
    case Sphere: return setText(m_ui.infoLabel, kInfoTexts, 31);
    case Buddy: return setText(m_ui.infoLabel, kInfoTexts, 32);
    default: return setText(m_ui.infoLabel, kInfoTexts, 30);
  }
}

void CardExchangeSelectState::SetInformationText(InventoryViewMode) {
  setText(m_ui.infoLabel, kInfoTexts, 11);
}

void AutoTargetSelectState::OpenUI(InventoryViewMode view_mode) {
  InventoryStateBase::OpenUI(view_mode);
  if (m_ui.decisionLabel)
    m_ui.decisionLabel->set_text(StrTable::format(StrTable::AUTO_FUSION, 0, 3));
  open(m_ui.decisionButton);
  open(m_ui.moveCancelButton);
  close(m_ui.batchSelectButton);
}

void AutoTargetSelectState::CloseUI(InventoryViewMode view_mode) {
  InventoryStateBase::CloseUI(view_mode);
  close(m_ui.decisionButton);
  close(m_ui.moveCancelButton);
}

void AutoTargetSelectState::SetInformationText(InventoryViewMode) {
  if (m_ui.infoLabel) {
    m_ui.infoLabel->set_text(StrTable::format(StrTable::AUTO_FUSION, 0, m_is_love_up ? 1 : 0));
  }
}

std::unique_ptr<InventoryStateBase> CreateInventoryState(const InventoryStateBase* old_state,
                                                         InventoryStateKind kind,
                                                         const InventoryUI& ui) {
  using enum InventoryStateKind;
  std::unique_ptr<InventoryStateBase> state;
  PriceType price = PriceType::Sell;
  switch (kind) {
    case ExpBaseSelect:
      state = std::make_unique<ExpBaseSelectState>();
      price = PriceType::Fusion;
      break;
    case ExpMaterialSelect:
    case SphereExpMaterialSelect:
    case BuddyExpMaterialSelect:
      state = std::make_unique<MaterialSelectState>();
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
    case SphereDeckOneEdit:
    case SphereDeckEdit:
    case BuddyDeckOneEdit:
    case BuddyDeckEdit:
    case AlchemistDeckOneEdit:
    case AlchemistDeckEdit: state = std::make_unique<DeckEditSelectState>(); break;
    case Exchange: state = std::make_unique<CardExchangeSelectState>(); break;
    case AutoFusionSelect: state = std::make_unique<AutoFusionSelectState>(); break;
    case AutoLoveUpSelect: state = std::make_unique<AutoLoveUpSelectState>(); break;
    default: state = std::make_unique<InventoryState>(); break;
  }
  state->Initialize(ui, price, old_state && old_state->isOpen());
  return state;
}

}  // namespace card_inve
