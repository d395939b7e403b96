/*
 * Keeps the list of chosen items and decides what a tap does, by state kind and view mode.
 * CardSelectProcess() sends a tap to evoMaterialTap(), deselectTap() or selectTap(). In the deck
 * kinds the list is a row of slots, where uniqID 0 marks an empty one and emptying a slot keeps
 * its place; in kinds such as selling it is a plain list that grows and shrinks. Stacked cards
 * come with uniqid 0 and are counted by card id. The tests for a base's caps include the gain from
 * what is already chosen, so they can turn true as the selection grows.
 */
#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/fusion_calculator.h"
#include "fusion/rules/fusion_checker.h"

using Settings = CardInventorySettings;
using SelectedData = Settings::SelectedData;
using card_inve::InventoryStateKind;
using card_inve::InventoryViewMode;

namespace {

using enum InventoryStateKind;

bool isWholeDeckEdit(InventoryStateKind kind) {
  return kind == DeckEdit || kind == SupportDeckEdit || kind == SphereDeckEdit ||
         kind == BuddyDeckEdit || kind == AlchemistDeckEdit;
}

bool isOneSlotEdit(InventoryStateKind kind) {
  return kind == DeckOneEdit || kind == SupportDeckOneEdit || kind == SphereDeckOneEdit ||
         kind == BuddyDeckOneEdit || kind == AlchemistDeckOneEdit;
}

template <class Get>
auto column(const std::vector<SelectedData>& list, Get get) {
  // decltype does not evaluate its operand, so front() is not called and an empty list is fine.
  // The result has one value per entry in list order, so columns taken from the same list line up
  // by index.
  std::vector<decltype(get(list.front()))> ids;
  for (const SelectedData& each : list) ids.push_back(get(each));
  return ids;
}

}  // namespace

void SelectedData::setSerial(SerialIDType type, int32_t id) {
  // The first type sticks: an entry that holds a card ignores a sphere or buddy id. This is why
  // setData() clears the entry first.
  if (m_type != SerialIDType::None && m_type != type) return;
  m_type = type;
  m_serial = id;
}

void SelectedData::setData(const CardIDPair& id_pair) {
  Clear();
  uniqID = id_pair.uniqid;
  if (id_pair.cardid != 0) return set_cardID(id_pair.cardid);
  if (id_pair.sphrid != 0) return set_sphrID(id_pair.sphrid);
  set_buddyID(id_pair.buddyid);
}

// An entry with serial 0 matches by uniqID alone. One with uniqID 7 and card 100 matches a tap on
// 7 only if the tap also names card 100.
bool SelectedData::IsEquals(const CardIDPair& id_pair) const {
  return uniqID == id_pair.uniqid &&
         (m_serial == 0 || (id_pair.cardid == cardID() && id_pair.sphrid == sphrID() &&
                            id_pair.buddyid == buddyID()));
}

bool SelectedData::isAlchemist() const {
  const auto card =
      CardUtility::GetCardInfoFromID(uniqID, CardUtility::GetCardIDFromUniqID(uniqID));
  const auto row = rowOf(card);
  return row && row->rarity_plus == toInt(RARITYPLUS::GREEN);
}

std::vector<int64_t> Settings::selectedUniqueIDList() const {
  return column(selectedList, [](const SelectedData& each) { return each.uniqID; });
}
std::vector<int32_t> Settings::selectedCardIDList() const {
  return column(selectedList, [](const SelectedData& each) { return each.cardID(); });
}
std::vector<int32_t> Settings::selectedSphrIDList() const {
  return column(selectedList, [](const SelectedData& each) { return each.sphrID(); });
}
std::vector<int32_t> Settings::selectedBuddyIDList() const {
  return column(selectedList, [](const SelectedData& each) { return each.buddyID(); });
}

void Settings::ClearSelectedIDList() {
  lastSelectData = selectedList.empty() ? SelectedData{} : selectedList.back();
  selectedList.clear();
}

void Settings::SetCardSelectedID(const std::vector<int64_t>& uniqids,
                                 const std::vector<int32_t>& cardids) {
  selectedList.clear();
  // The lists pair up by index and the longer one sets the count: three uniqids with one cardid
  // make three entries, the last two without a card id.
  for (size_t i = 0; i < std::max(uniqids.size(), cardids.size()); ++i) {
    SelectedData entry;
    if (i < uniqids.size()) entry.uniqID = uniqids[i];
    if (i < cardids.size()) entry.set_cardID(cardids[i]);
    selectedList.push_back(entry);
  }
}

void Settings::SetSelectedID(const std::vector<int64_t>& uniqids,
                             const std::vector<int32_t>& cardids,
                             const std::vector<int32_t>& sphrids,
                             const std::vector<int32_t>& buddyids) {
  selectedList.clear();
  const auto at = [](const std::vector<int32_t>& ids, size_t i) {
    return i < ids.size() ? ids[i] : 0;
  };
  for (size_t i = 0; i < std::max(uniqids.size(), sphrids.size()); ++i) {
    SelectedData entry;
    if (i < uniqids.size()) entry.uniqID = uniqids[i];
    // An entry takes at most one id, as setSerial() would refuse a second type. The first nonzero
    // one counts, in the order card, sphere, buddy.
    if (at(cardids, i) != 0) {
      entry.set_cardID(at(cardids, i));
    } else if (at(sphrids, i) != 0) {
      entry.set_sphrID(at(sphrids, i));
    } else if (at(buddyids, i) != 0) {
      entry.set_buddyID(at(buddyids, i));
    }
    selectedList.push_back(entry);
  }
}

bool Settings::IsSelectedDeckCardMaximum() const {
  // Counts filled slots, not the list's length: five slots with two empty count as 3 against
  // m_selectableNum.
  return std::ranges::count_if(selectedList, [](auto& each) { return each.uniqID != 0; }) >=
         m_selectableNum;
}

// For a stacked card this is the number of copies chosen, not a place in the list; the repeating
// CardSelectProcess() compares it with the number owned. Both cases give -1 when nothing is found.
int32_t Settings::FindCardIndex(int64_t uniq_id, int32_t card_id) const {
  if (cardMgr().isStackCard(card_id)) {
    const auto count = std::ranges::count(selectedList, card_id, &SelectedData::cardID);
    return count == 0 ? -1 : static_cast<int32_t>(count);
  }
  const auto found = std::ranges::find(selectedList, uniq_id, &SelectedData::uniqID);
  return found == selectedList.end() ? -1 : static_cast<int32_t>(found - selectedList.begin());
}

int32_t Settings::FindSphereIndex(int64_t uniq_id) const {
  const auto found = std::ranges::find(selectedList, uniq_id, &SelectedData::uniqID);
  return found == selectedList.end() ? -1 : static_cast<int32_t>(found - selectedList.begin());
}

int32_t Settings::FindBuddyIndex(int64_t uniq_id, int32_t buddy_id) const {
  const auto found = std::ranges::find_if(selectedList, [&](const SelectedData& each) {
    return each.uniqID == uniq_id && each.buddyID() == buddy_id;
  });
  return found == selectedList.end() ? -1 : static_cast<int32_t>(found - selectedList.begin());
}

// The pointer leads into selectedList and must not be used after entries are added or removed.
// entryOf(0) finds the first empty slot.
SelectedData* Settings::entryOf(int64_t uniqid) {
  const auto found = std::ranges::find(selectedList, uniqid, &SelectedData::uniqID);
  return found == selectedList.end() ? nullptr : &*found;
}

bool Settings::isRemoveCard(const CardIDPair& id_pair) const {
  if (id_pair.uniqid != 0) {
    return std::ranges::count(selectedList, id_pair.uniqid, &SelectedData::uniqID) > 0;
  }
  // Taps on a stacked card add copies until no more can be taken, and only then take them back.
  // With 3 owned and a limit of 10, three taps add and the fourth removes.
  const auto picked = std::ranges::count(selectedList, id_pair.cardid, &SelectedData::cardID);
  if (picked == 0) return false;
  // These tests are false outside their own fusion kind, so elsewhere only the limit and the
  // number owned count.
  if ((IsBaseCardLvMax() && IsBaseCardFameMax(id_pair.cardid)) || IsBaseSphrLvMax() ||
      IsBaseBuddyLvMax()) {
    return true;
  }
  return IsSelectedMaximum() || picked >= cardMgr().GetCardNum(id_pair.cardid);
}

void Settings::removeSelectCard(const CardIDPair& id_pair) {
  if (id_pair.uniqid != 0) {
    const auto found = std::ranges::find_if(
        selectedList, [&](const SelectedData& each) { return each.IsEquals(id_pair); });
    if (found != selectedList.end()) selectedList.erase(found);
    return;
  }
  if (id_pair.cardid == 0) return;
  // A stacked card loses all its copies at once, as no uniqID tells them apart.
  std::erase_if(selectedList, [&](const SelectedData& each) {
    return each.isCard() && each.serialID() == id_pair.cardid;
  });
}

void Settings::AddSelectedID(const CardIDPair& id_pair) {
  SelectedData entry;
  entry.uniqID = id_pair.uniqid;
  if (id_pair.cardid != 0) {
    entry.set_cardID(id_pair.cardid);
  } else if (id_pair.buddyid != 0) {
    entry.set_buddyID(id_pair.buddyid);
  } else {
    entry.set_sphrID(id_pair.sphrid);
  }
  selectedList.push_back(entry);
}

void Settings::CardSelectProcess(const CardIDPair& id_pair) {
  const InventoryStateKind kind = inventoryStateKind;
  if (kind == EvoMaterialSelect) return evoMaterialTap(id_pair);
  // In a one-slot kind only the card in the edited slot is taken back. One that sits in another
  // slot goes on to selectTap(), where slotTap() can swap the two.
  const bool removes =
      isOneSlotEdit(kind) ? id_pair.uniqid == nowSelectedDeckCardUniqueID : isRemoveCard(id_pair);
  if (removes) return deselectTap(id_pair);
  selectTap(id_pair);
}

// A tap on what is chosen takes it back: out of its deck slot, or out of the selection.
void Settings::deselectTap(const CardIDPair& id_pair) {
  const InventoryStateKind kind = inventoryStateKind;
  if (isWholeDeckEdit(kind)) {
    if (SelectedData* entry = entryOf(id_pair.uniqid)) entry->Clear();
  } else if (isOneSlotEdit(kind)) {
    // Looked up before the id is reset, because that id is the key to the slot.
    SelectedData* entry = entryOf(nowSelectedDeckCardUniqueID);
    nowSelectedDeckCardUniqueID = 0;
    if (entry) entry->Clear();
  } else {
    removeSelectCard(id_pair);
  }
}

// A tap on what is not chosen chooses it, as the state kind allows.
void Settings::selectTap(const CardIDPair& id_pair) {
  const InventoryStateKind kind = inventoryStateKind;
  const int64_t tapped = id_pair.uniqid;
  const bool in_warehouse = currentViewMode == InventoryViewMode::Warehouse;
  switch (kind) {
    case ExpBaseSelect:
      if (in_warehouse) return;
      ClearSelectedIDList();
      takeOutOfExpMaterials(id_pair);
      return AddSelectedID(id_pair);
    case EvoBaseSelect:
    case HowToGetCardSelect:
      if (in_warehouse) return;
      ClearSelectedIDList();
      return AddSelectedID(id_pair);
    case ExpMaterialSelect:
      // A base at its level cap still takes a card that raises its fame, so both caps have to be
      // reached before a tap is refused.
      if (IsSelectedMaximum() || (IsBaseCardLvMax() && IsBaseCardFameMax(id_pair.cardid))) return;
      return AddSelectedID(id_pair);
    case SphereExpMaterialSelect:
      if (IsSelectedMaximum() || IsBaseSphrLvMax()) return;
      return AddSelectedID(id_pair);
    case BuddyExpMaterialSelect:
      if (IsSelectedMaximum() || IsBaseBuddyLvMax()) return;
      return AddSelectedID(id_pair);
    case SellSelect:
    case CardMoveSelect:
    case Exchange:
    case Disassembly:
      if (!IsSelectedMaximum()) AddSelectedID(id_pair);
      return;
    case DeckOneEdit:
    case SupportDeckOneEdit:
    case AlchemistDeckOneEdit:
      if (!in_warehouse) slotTap(tapped, id_pair);
      return;
    case SphereDeckOneEdit:
      if (currentViewMode == InventoryViewMode::Sphere) slotTap(tapped, id_pair);
      return;
    case BuddyDeckOneEdit:
      if (currentViewMode == InventoryViewMode::Buddy) slotTap(tapped, id_pair);
      return;
    default:
      if (!isWholeDeckEdit(kind) || in_warehouse || IsSelectedDeckCardMaximum()) return;
      // An empty slot is filled before the list grows, so the other cards keep their slots.
      if (SelectedData* empty = entryOf(0)) {
        empty->uniqID = tapped;
      } else {
        AddSelectedID(id_pair);
      }
  }
}

namespace {

int64_t expBase() {
  const Ref<fusion::CardFusionDataPool> pool = fusion::CardFusionDataPool::getInstance();
  return pool ? pool->expBaseUniqueID() : 0;
}

}  // namespace

bool Settings::IsBaseCardLvMax() const {
  if (inventoryStateKind != ExpMaterialSelect) return false;
  const auto base = cardMgr().GetCardInfoFromUniqID(expBase());
  const auto row = rowOf(base);
  if (!row) return false;
  // The level is worked out with everything chosen so far added. With 900 exp on the base and 200
  // from the selection, the level for 1100 is compared with lv_max, so this can be true while the
  // base itself is still lower.
  const int32_t gain =
      fusion::FusionCalculator::CalcAddExp(selectedUniqueIDList(), selectedCardIDList());
  return CardUtility::GetLevelFromTotalExp(row->exp_table_id, base->exp + gain, base->lv_max) >=
         base->lv_max;
}

bool Settings::IsBaseCardFameMax(int32_t cardid) const {
  if (inventoryStateKind != ExpMaterialSelect) return false;
  const auto base = cardMgr().GetCardInfoFromUniqID(expBase());
  const auto row = rowOf(base);
  if (!row) return false;
  // A card that cannot raise the base's fame counts as being at the cap: it has nothing to add
  // there, so once the level cap is reached too, selectTap() refuses it.
  if (!fusion::FusionChecker::IsFameUpCard(base->cardid, cardid)) return true;
  return base->fame + fusion::FusionCalculator::CalcAddFame(base, selectedUniqueIDList(),
                                                            selectedCardIDList()) >=
         row->fame_max;
}

bool Settings::IsBaseSphrLvMax() const {
  if (inventoryStateKind != SphereExpMaterialSelect) return false;
  const auto base = cardMgr().GetSphereInfo(expBase());
  const auto row = rowOf(base);
  if (!row) return false;
  const int32_t gain = fusion::FusionCalculator::CalcAddExp(
      selectedUniqueIDList(), selectedCardIDList(), selectedSphrIDList());
  return CardUtility::GetLevelFromTotalExp(row->exp_table_id, base->exp + gain, row->max_level,
                                           true, false) >= row->max_level;
}

bool Settings::IsBaseBuddyLvMax() const {
  if (inventoryStateKind != BuddyExpMaterialSelect) return false;
  const auto base = cardMgr().GetBuddyInfo(expBase());
  const auto row = rowOf(base);
  if (!row) return false;
  // The empty braces stand in the place of the sphere ids, so that the buddy ids land in the
  // fourth one.
  const int32_t gain = fusion::FusionCalculator::CalcAddExp(
      selectedUniqueIDList(), selectedCardIDList(), {}, selectedBuddyIDList());
  return CardUtility::GetLevelFromTotalExp(row->exp_table_id, base->exp + gain, row->lv_max, false,
                                           true) >= row->lv_max;
}

std::optional<SelectedData> Settings::selectedMatetialData() const {
  const Ref<fusion::CardFusionDataPool> pool = fusion::CardFusionDataPool::getInstance();
  if (!pool) return std::nullopt;
  const int32_t slot = pool->evoMaterialSelectIndex;
  // The entry is returned as a copy, so changing the slot takes selectedList itself, as in
  // evoMaterialTap(). An index outside the list gives nothing, just like a missing pool.
  if (slot < 0 || slot >= std::ssize(selectedList)) return std::nullopt;
  return selectedList[slot];
}

// An owned item already in some slot, or a stacked card of the kind that the slot holds.
bool Settings::isRemoveCardEvoMaterial(const CardIDPair& id_pair) const {
  if (id_pair.uniqid != 0) {
    return std::ranges::any_of(selectedList,
                               [&](const SelectedData& each) { return each.IsEquals(id_pair); });
  }
  const std::optional<SelectedData> entry = selectedMatetialData();
  if (!entry) return false;
  switch (entry->idType()) {
    case SerialIDType::Card: return entry->serialID() == id_pair.cardid;
    case SerialIDType::Sphere: return entry->serialID() == id_pair.sphrid;
    default: return false;
  }
}

namespace {

bool holdsTapped(const SelectedData& entry, const CardIDPair& id_pair) {
  using Type = Settings::SerialIDType;
  // An empty slot has to be ruled out first: a uniqID of 0 would equal the 0 of any tapped stacked
  // card.
  if (entry.idType() == Type::None) return false;
  if (entry.uniqID == id_pair.uniqid) return true;
  switch (entry.idType()) {
    case Type::Card: return entry.serialID() == id_pair.cardid;
    case Type::Sphere: return entry.serialID() == id_pair.sphrid;
    default: return entry.serialID() == id_pair.buddyid;
  }
}

}  // namespace

// A tap on what another slot holds takes nothing twice: it empties the slot being chosen only
// when that slot holds the tapped item or another of its kind.
void Settings::evoMaterialTap(const CardIDPair& id_pair) {
  const Ref<fusion::CardFusionDataPool> pool = fusion::CardFusionDataPool::getInstance();
  // A result here also means that the pool exists and the index is in range, which the next line
  // relies on.
  if (!selectedMatetialData()) return;
  SelectedData& entry = selectedList.at(static_cast<size_t>(pool->evoMaterialSelectIndex));
  // With item 7 in slot 0 and an empty slot 1 being chosen, a tap on 8 fills slot 1, while a tap
  // on 7 changes nothing.
  if (!isRemoveCardEvoMaterial(id_pair)) return entry.setData(id_pair);
  if (holdsTapped(entry, id_pair)) entry.Clear();
}

// The new base cannot also be one of its own materials.
void Settings::takeOutOfExpMaterials(const CardIDPair& id_pair) {
  const Ref<fusion::CardFusionDataPool> pool = fusion::CardFusionDataPool::Instance();
  const auto& materials = pool->expMaterialList();
  const auto found = std::ranges::find_if(
      materials, [&](const SelectedData& each) { return each.IsEquals(id_pair); });
  if (found != materials.end()) {
    pool->RemoveExpMaterial(static_cast<int32_t>(found - materials.begin()));
  }
}

// nowSelectedDeckCardUniqueID follows the edited slot by its content. In slots [7, 8] with 7
// edited, a tap on 8 gives [8, 7] and the id becomes 8, still the first slot; a tap on 9 gives [9,
// 8].
void Settings::slotTap(int64_t tapped, const CardIDPair& id_pair) {
  SelectedData* held = entryOf(tapped);
  if (nowSelectedDeckCardUniqueID != 0) {
    SelectedData* now = entryOf(nowSelectedDeckCardUniqueID);
    if (!now) {
      // This may move the entries in memory, so held must not be used after it.
      AddSelectedID(id_pair);
    } else if (!held) {
      now->uniqID = tapped;
    } else {
      std::swap(now->uniqID, held->uniqID);
    }
    nowSelectedDeckCardUniqueID = tapped;
    return;
  }
  const int32_t slot = currentSelectedDeckCardIndex;
  if (slot < 0 || slot >= std::ssize(selectedList)) return;
  if (held) {
    // Emptied before the slot is filled: if both are the same slot, the other order would leave it
    // empty. Slots [7, 0] with index 1 and a tap on 7 become [0, 7].
    held->uniqID = 0;
    selectedList[slot].uniqID = tapped;
    return;
  }
  selectedList[slot].uniqID = tapped;
  nowSelectedDeckCardUniqueID = tapped;
}

void Settings::CardSelectProcess(const CardIDPair& id_pair, int32_t add) {
  for (int32_t i = 0; i < add; ++i) {
    // At the base's caps a further tap would take back every copy picked so far.
    if (IsSelectedMaximum() || (IsBaseCardLvMax() && IsBaseCardFameMax(id_pair.cardid)) ||
        IsBaseSphrLvMax() || IsBaseBuddyLvMax()) {
      return;
    }
    // For a stacked card the left side is the number of copies chosen. With 3 owned and add = 5,
    // the fourth round sees 3 >= 3 and stops; one more tap would take all three back.
    if (FindCardIndex(id_pair.uniqid, id_pair.cardid) >= cardMgr().GetCardNum(id_pair.cardid)) {
      return;
    }
    CardSelectProcess(id_pair);
  }
}

void Settings::SaveSettingsData() {
  // The deck is copied, so edits made to it after saving do not reach the saved one. A second save
  // replaces the first.
  m_settingsStorageData = SettingsStorageData{
      m_selectableNum,
      selectedList,
      nowSelectedDeckIndex,
      nowSelectedDeckCardUniqueID,
      originSelectedDeckCardUniqueID,
      currentSelectedDeckCardIndex,
      nowEditingDeckInfo ? makePtr<proto::DeckInfo>(*nowEditingDeckInfo) : nullptr,
  };
}

bool Settings::RestoreSettingsData() {
  if (!m_settingsStorageData) return false;
  // This refers into the saved data, so reset() has to come last. Because of that reset a save can
  // be restored once; a second call returns false.
  SettingsStorageData& kept = *m_settingsStorageData;
  set_selectableNum(kept.selectableNum);
  selectedList = kept.selectedList;
  nowSelectedDeckIndex = kept.nowSelectedDeckIndex;
  nowSelectedDeckCardUniqueID = kept.nowSelectedDeckCardUniqueID;
  originSelectedDeckCardUniqueID = kept.originSelectedDeckCardUniqueID;
  currentSelectedDeckCardIndex = kept.currentSelectedDeckCardIndex;
  nowEditingDeckInfo = kept.nowEditingDeckInfo;
  m_settingsStorageData.reset();
  return true;
}
