/*
 * Draws the base, its possible evolutions and the required materials, and picks a default set of
 * materials. The parts share their state through CardFusionDataPool: the automatic choice writes
 * three parallel arrays there (unique ids, asked ids, selected ids), and the display code reads
 * them back by slot index, so choosing has to come before drawing. Icons arrive asynchronously,
 * and each arrival asks for another draw, so the drawing code must stand being called repeatedly
 * and early. The list items take the base from the scene and its evolutions from the master
 * tables. The slots turn a short press into a message to the scene and a long one into a detail
 * view.
 */
#include "fusion/evolution/evo_material_card_updater.h"

#include "app/input/input_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/rules/card_utility.h"
#include "collection/cardinfo/card_info_status.h"
#include "collection/sphrinfo/sphr_info_panels.h"
#include "engine/core/text.h"
#include "engine/input/box_collider.h"
#include "fusion/evolution/evo_fusion.h"
#include "rules/card_rules.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "shop/items/item_cache.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(EvoMaterialCardUpdater);
REGISTER_COMPONENT(EvoListItem);
REGISTER_COMPONENT(EvoSphereListItem);
REGISTER_COMPONENT(EvoFusionBaseSlot);
REGISTER_COMPONENT(EvoFusionMaterialSlot);
REGISTER_COMPONENT(EvoBaseCardUpdater);

namespace {

using fusion::CardFusionDataPool;
using EvoInfo = CardEvoCsvData::EvoInfo;

// The border between the two gestures of a slot: a press below this is a click, and one that
// reaches it opens the detail view.
constexpr float kHoldSeconds = 0.3f;
// Compared with a squared distance, which spares a square root: 100 stands for a move of 10 units.
constexpr float kMovedSquared = 100.f;
// The group within the CARD_FUSION texts that holds the owned-against-required lines; the number
// passed after it picks the line.
constexpr int32_t kMaterialTexts = 10;

// An index past the end reads as zero or an empty reference, so lists of unequal length can be
// walked together by slot. With four slots and two ids, slots 2 and 3 read 0 and count as asking
// for nothing.
template <class T>
T entryOr(const std::vector<T>& list, size_t i) {
  return i < list.size() ? list[i] : T{};
}

// An empty reference is skipped, so callers need not test parts that the template leaves out or
// icons that failed to load.
void show(const Ref<SceneObject>& object, bool is_visible) {
  if (object) object->setActive(is_visible);
}
// For a component it is the whole object carrying it that is switched, along with whatever else
// sits on that object.
template <class T>
void show(const Ref<T>& part, bool is_visible) {
  if (part) part->object()->setActive(is_visible);
}

// The icon component of a made icon object, or none.
template <class Icon>
Ref<Icon> iconOf(const Ref<SceneObject>& object) {
  return object ? object->getComponentInChildren<Icon>(Search::All) : nullptr;
}

std::string haveText(int32_t owned, int32_t required) {
  return StrTable::format(StrTable::CARD_FUSION, kMaterialTexts, owned < required ? 20 : 22, owned,
                          required);
}

// The chosen evolution of the base card, when the box holds the card and its row has it. The
// evolution into no card that marks a last form is one, whose entries ask for nothing.
const EvoInfo* chosenRowEvolution(const CardFusionDataPool& pool, Ptr<proto::CardInfo>* base_out) {
  // The base is handed out before any of the early returns, so a caller that gets null can still
  // tell a missing card from a missing evolution. AutoSetCardMaterial relies on this for the card
  // id.
  const Ptr<proto::CardInfo> base = cardMgr().GetCardInfoFromUniqID(pool.evoBaseUniqueID());
  if (base_out) *base_out = base;
  if (!base) return nullptr;
  const auto row = CardEvoDataContainer::Instance()->getCardEvoCsvData(base->cardid);
  // The index is kept in the pool separately from the base, so both ends are checked against this
  // base's row. With two evolutions, 0 and 1 pass, while -1 and 2 give null.
  if (!row || pool.selectEvoFutureIndex < 0 ||
      pool.selectEvoFutureIndex >= std::ssize(row->evo_infos)) {
    return nullptr;
  }
  // The result points into the table row and is good only as long as that row lives; use it at
  // once and do not store it.
  return &row->evo_infos[pool.selectEvoFutureIndex];
}

// The same, when the evolution leads to a card.
const EvoInfo* chosenEvolution(const CardFusionDataPool& pool, Ptr<proto::CardInfo>* base_out) {
  // AutoSetCardMaterial goes through this stricter lookup, so a last form gets no materials
  // chosen. The display functions use chosenRowEvolution, which still finds the row's entry for
  // it.
  const EvoInfo* chosen = chosenRowEvolution(pool, base_out);
  return chosen && chosen->cardid != 0 ? chosen : nullptr;
}

// May be empty when the scene is not there, so test the result before use.
Ref<EvoFusion> scene() { return EvoFusion::getInstance(); }

constexpr std::string_view kCardIconTemplate = "Card/Card20_00";
constexpr std::string_view kItemIconTemplate = "Item/Item10_00";

// Dereferences its argument without a test, so the icon callbacks call it only after checking that
// the load gave an object.
void quieten(const Ref<SceneObject>& made) {
  for (const auto& collider : made->getComponentsInChildren<BoxCollider>(Search::All)) {
    collider->set_enabled(false);
  }
}

constexpr std::string_view kSphereIconTemplate = "Sphere/Sphere20_00";
constexpr std::string_view kBuddyIconTemplate = "Buddy/Buddy20_00";

// A list item's icon, made under its link when its template has none: the link is active while it
// is set up, the icon takes no touches and the item's own collider takes them.
template <class Icon>
void setUpListIcon(const Ref<Icon>& icon, const Ref<SceneObject>& link,
                   const Ref<BoxCollider>& own_collider) {
  const bool was_active = link->activeSelf();
  link->setActive(true);
  quieten(link);
  // Has to follow quieten: the item's own collider may lie under the link and would then have been
  // switched off with the rest.
  if (own_collider) own_collider->set_enabled(true);
  icon->set_viewMode(ui::common::IconViewMode::None);
  link->setActive(was_active);
}

// A list item takes the first icon of its kind among its children, or makes one from its template
// under its link. It draws again once it has it, since the list may have asked it to before.
template <class Icon, class Item>
void findOrMakeListIcon(Item* item, Ref<Icon>& icon, std::string_view icon_template,
                        const Ref<SceneObject>& link, const Ref<BoxCollider>& own_collider) {
  // An icon that the template already holds needs no load, so the item can be drawn straight away.
  icon = item->object()->template getComponentInChildren<Icon>(Search::All);
  if (icon) {
    icon->set_viewMode(ui::common::IconViewMode::None);
    item->update();
    return;
  }
  // The callback writes through a reference to the caller's icon, so that icon has to be a member
  // of the item; a local variable would be gone by the time the load finishes.
  UIMgr::create<Icon>(icon_template, link,
                      bind(item,
                           [item, &icon, link, own_collider](Ref<Icon> made) {
                             icon = made;
                             setUpListIcon(icon, link, own_collider);
                             item->update();
                           }),
                      item);
}

}  // namespace

// Each slot gets a card icon and an item icon under its anchor; neither takes touches, which are
// the slot's.
void EvoMaterialCardUpdater::onCreate() {
  OZMComponent::onCreate();
  // Both lists get their full size before any load starts, because the callbacks store by slot
  // index with at(), which throws on a slot that does not exist.
  materialCardIconList.assign(materialLinkSlots.size(), nullptr);
  materialItemIconList.assign(materialLinkSlots.size(), nullptr);
  // Set to the full total before the first request, two icons for each slot, so 4 slots give 8.
  // Counting up inside the loop could reach zero too early if a load finished at once.
  m_icons_pending = 2 * static_cast<int32_t>(materialLinkSlots.size());
  for (size_t i = 0; i < materialLinkSlots.size(); ++i) {
    UIMgr::create2DAsync(kCardIconTemplate, materialLinkSlots[i],
                         bind(this, [this, i](Ref<SceneObject> made) { onCardIconMade(i, made); }),
                         this);
    UIMgr::create2DAsync(kItemIconTemplate, materialLinkSlots[i],
                         bind(this, [this, i](Ref<SceneObject> made) { onItemIconMade(i, made); }),
                         this);
  }
}

void EvoMaterialCardUpdater::onCardIconMade(size_t slot, Ref<SceneObject> made) {
  // Counted down even when the load failed; otherwise one lost icon would keep the count above
  // zero for good. The slot's entry then stays empty and the display code passes over it.
  --m_icons_pending;
  if (made) {
    materialCardIconList.at(slot) = made;
    if (const auto icon = iconOf<ui::common::CardIcon20_00>(made)) {
      icon->set_viewMode(ui::common::IconViewMode::None);
    }
    quieten(made);
  }
  UpdateMaterialDisp();
}

// Works as onCardIconMade does, for the second icon of the same slot. AlchemistEvoDisp shows this
// one, while NormalEvoDisp and GodEvoDisp show the card icon, and hideSlot hides both before
// either is drawn.
void EvoMaterialCardUpdater::onItemIconMade(size_t slot, Ref<SceneObject> made) {
  --m_icons_pending;
  if (made) {
    materialItemIconList.at(slot) = made;
    quieten(made);
  }
  UpdateMaterialDisp();
}

void EvoMaterialCardUpdater::onDestroyed() {
  for (const auto& icon : materialCardIconList) {
    if (icon) destroy(icon);
  }
  for (const auto& icon : materialItemIconList) {
    if (icon) destroy(icon);
  }
  // The display loops are bounded by the size of the card icon list, so clearing it leaves them no
  // slot to visit and no destroyed icon to touch.
  materialCardIconList.clear();
  materialItemIconList.clear();
  OZMComponent::onDestroyed();
}

void EvoMaterialCardUpdater::hideSlots() {
  for (size_t i = 0; i < materialCardIconList.size(); ++i) hideSlot(i, false);
}

// The slot must lie within materialCardIconList, which is indexed directly; the other lists go
// through entryOr and may be shorter. The display functions call this first for each slot, so a
// slot they then skip stays blank instead of keeping an earlier base's picture.
void EvoMaterialCardUpdater::hideSlot(size_t i, bool show_backdrop) {
  show(materialCardIconList[i], false);
  show(entryOr(materialItemIconList, i), false);
  show(entryOr(materialHaveLabels, i), false);
  show(entryOr(iconObjects, i), false);
  show(entryOr(materialBackObject, i), show_backdrop);
}

// Redraws from what the pool holds and chooses no materials itself, so it can be called after any
// change. No base gives dashes, a sphere or buddy gives its list, and a card goes on to the
// display for its kind of evolution.
void EvoMaterialCardUpdater::UpdateMaterialDisp() {
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  // This test also covers the functions called below, which take the pool through Instance() and
  // dereference it without a check.
  if (!pool || !iconsArrived()) return;
  if (pool->evoBaseUniqueID() == 0) {
    for (size_t i = 0; i < materialCardIconList.size(); ++i) {
      hideSlot(i, true);
      if (const Ref<Label> label = entryOr(materialHaveLabels, i)) {
        // A dash: nothing is asked of the slot until a base is chosen.
        label->set_text(StrTable::format(StrTable::COMMON, 10, 10));
        show(label, true);
      }
    }
    // Without a base there is no kind to go by, so the card slots stand in and both lists are
    // hidden.
    show(cardMaterialObject, true);
    show(sphereMaterialList, false);
    show(buddyMaterialList, false);
    return;
  }
  show(cardMaterialObject, pool->IsBaseCard());
  show(sphereMaterialList, pool->IsBaseSphere());
  show(buddyMaterialList, pool->IsBaseBuddy());
  if (pool->IsBaseSphere()) return GearMaterialDisp(sphereMaterialList);
  if (pool->IsBaseBuddy()) return GearMaterialDisp(buddyMaterialList);
  Ptr<proto::CardInfo> base;
  // The lookup that accepts an evolution into no card is used here, so a last form still goes
  // through the display for its type.
  const EvoInfo* evolution = chosenRowEvolution(*pool, &base);
  if (!evolution) {
    // Without the base card or its evolution nothing is asked; what the slots showed before
    // belongs to no base, or to another one.
    return hideSlots();
  }
  switch (evolution->type) {
    case EVOLUTION_TYPE::GOD: return GodEvoDisp();
    case EVOLUTION_TYPE::ALCHEMIST: return AlchemistEvoDisp();
    case EVOLUTION_TYPE::KNIGHTS: return KnightsEvoDisp();
    case EVOLUTION_TYPE::LIMIT: return LimitEvoDisp();
    case EVOLUTION_TYPE::NORMAL: return NormalEvoDisp();
    // A kind of evolution this screen has no display for asks for nothing.
    default: return hideSlots();
  }
}

// The picked entry stays picked while the list still has it.
void EvoMaterialCardUpdater::GearMaterialDisp(const Ref<ui::common::DynamicPicker>& list) {
  if (!list) return;
  const CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  const int32_t count = static_cast<int32_t>(std::ssize(pool.evoMaterialCardIDArray()));
  // Read before the count is set, so that whatever the list does to its selection on a new count
  // cannot lose the pick.
  const int32_t picked = list->item_select_index();
  list->setItemCount(count);
  list->updateItems();
  // A pick of 2 survives in a list of 3 but falls back to 0 in a list of 2. Nothing picked also
  // falls back to 0, the entry for one of the base's own family.
  list->setItemIndex(picked >= 0 && picked < count ? picked : 0, false);
}

// Gives 0 without a list, the same index as the family entry that chooseGearMaterials puts first.
int32_t EvoMaterialCardUpdater::GetSphereMaretialIndex() const {
  return sphereMaterialList ? sphereMaterialList->item_select_index() : 0;
}

int32_t EvoMaterialCardUpdater::GetBuddyMaretialIndex() const {
  return buddyMaterialList ? buddyMaterialList->item_select_index() : 0;
}

// A missing list counts as standing still, so a caller waiting for the scroll to end is not held
// up.
bool EvoMaterialCardUpdater::IsSphereMaretialScrollEnd() const {
  return !sphereMaterialList || sphereMaterialList->isScrollEnd();
}

bool EvoMaterialCardUpdater::IsBuddyMaretialScrollEnd() const {
  return !buddyMaterialList || buddyMaterialList->isScrollEnd();
}

// Shows materials that are asked for by number of copies. For each slot the pool tells which
// single card was picked, which card id is asked for and which id is selected; the evolution row
// tells how many are needed.
void EvoMaterialCardUpdater::NormalEvoDisp() {
  const CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  Ptr<proto::CardInfo> base;
  const EvoInfo* chosen = chosenRowEvolution(pool, &base);
  if (!chosen) return;
  const EvoInfo& evolution = *chosen;
  const int32_t base_cardid = base->cardid;
  for (size_t i = 0; i < materialCardIconList.size(); ++i) {
    // The slot is cleared first, and the skips below leave it that way.
    hideSlot(i, false);
    const auto icon = iconOf<ui::common::CardIcon20_00>(materialCardIconList[i]);
    const Ref<Label> label = entryOr(materialHaveLabels, i);
    if (!icon || !label) continue;
    const int64_t uniqid = entryOr(pool.evoMaterialUniqueIDArray(), i);
    const int32_t need = entryOr(pool.evoMaterialCardIDArray(), i);
    const int32_t chosen = entryOr(pool.evoMaterialSelectCardIDArray(), i);
    const int32_t required = entryOr(evolution.mat_infos, i).num;
    if (const Ref<Sprite> mark = entryOr(iconObjects, i)) {
      mark->set_spriteName(KnightsEvoIconSproteNameString);
    }
    // No id asked for and no card picked means that the evolution leaves this slot unused.
    if (need == 0 && uniqid == 0) continue;
    const bool is_stacked = need != 0 && cardMgr().isStackCard(need);
    // Less the base itself when it is of the same card.
    const auto ownedOf = [base_cardid](int32_t cardid, int32_t count) {
      // The base cannot be its own material. With three copies of the base's card held, two can be
      // used; for any other card the count stands as it is.
      return cardid == base_cardid ? count - 1 : count;
    };
    show(icon, true);
    // The icon is reused from one base to the next, and the branches below do not set all of these
    // marks, so an old mark would remain without this reset.
    icon->setWarehouseIconVisible(false);
    icon->setDeckSelectIconVisible(false);
    icon->setSelectIconVisible(false);
    // A lookup makes sense only for a picked card or a stacked kind, which has no unique id.
    // Otherwise there is no record and the slot shows the asked card from its id alone.
    const Ptr<proto::CardInfo> record =
        uniqid != 0 || is_stacked ? CardUtility::GetCardInfoFromID(uniqid, need) : nullptr;
    if (record) {
      // A chosen card's count is capped at what a stack can hold.
      const int32_t owned = ownedOf(record->cardid, std::min(cardMgr().GetCardNum(record->cardid),
                                                             CardUtility::MAX_STACK_CARD_NUM));
      icon->setDataFromID(uniqid, record->cardid);
      icon->setLockIconVisible(record->is_lock != 0);
      // A locked card is never selectable. A stacked one must also be the selected id, since it
      // has no unique id to show that it was picked.
      icon->setSelectable(record->is_lock == 0 && (!is_stacked || chosen == need));
      if (record->is_lock == 0) icon->setDeckSelectIconVisible(cardMgr().isUseCard(uniqid, need));
      label->set_text(record->is_lock != 0 ? StrTable::format(StrTable::CARD_FUSION, kMaterialTexts,
                                                              20, owned, required)
                                           : haveText(owned, required));
    } else {
      icon->setDataFromID(need);
      icon->setLockIconVisible(false);
      icon->setSelectable(need == chosen);
      // Kept at 0 or above, because the deduction for the base would turn a count of 0 into -1.
      label->set_text(haveText(std::max(ownedOf(need, cardMgr().GetCardNum(need)), 0), required));
    }
    show(label, true);
    show(entryOr(iconObjects, i), true);
  }
}

// Here one card's fame is weighed against the fame asked for, so the label shows fame and not a
// number of copies.
void EvoMaterialCardUpdater::GodEvoDisp() {
  const CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  const EvoInfo* chosen = chosenRowEvolution(pool, nullptr);
  if (!chosen) return;
  const EvoInfo& evolution = *chosen;
  for (size_t i = 0; i < materialCardIconList.size(); ++i) {
    hideSlot(i, false);
    const auto icon = iconOf<ui::common::CardIcon20_00>(materialCardIconList[i]);
    const Ref<Label> label = entryOr(materialHaveLabels, i);
    if (!icon || !label) continue;
    const int64_t uniqid = entryOr(pool.evoMaterialUniqueIDArray(), i);
    const int32_t need = entryOr(pool.evoMaterialCardIDArray(), i);
    const int32_t fame = entryOr(evolution.mat_infos, i).fame;
    if (const Ref<Sprite> mark = entryOr(iconObjects, i)) {
      mark->set_spriteName(GodEvoIconSproteNameString);
    }
    if (need == 0 && uniqid == 0) continue;
    show(icon, true);
    icon->setSelectIconVisible(false);
    icon->setDeckSelectIconVisible(false);
    // A stacked material is chosen by its card id alone.
    const bool is_stacked = need != 0 && cardMgr().isStackCard(need);
    const Ptr<proto::CardInfo> record =
        uniqid != 0 || is_stacked ? CardUtility::GetCardInfoFromID(uniqid, need) : nullptr;
    if (record) {
      icon->setDataFromID(uniqid, record->cardid);
      icon->setLockIconVisible(record->is_lock != 0);
      if (record->is_lock == 0) icon->setDeckSelectIconVisible(cardMgr().isUseCard(uniqid, need));
      icon->setWarehouseIconVisible(warehouseMgr().isHaveCard(uniqid));
      const int32_t sub = record->fame < fame ? 20 : record->fame == fame ? 21 : 22;
      icon->setSelectable(record->fame >= fame);
      label->set_text(
          StrTable::format(StrTable::CARD_FUSION, kMaterialTexts, sub, record->fame, fame));
    } else {
      icon->setDataFromID(need);
      icon->setLockIconVisible(false);
      icon->setWarehouseIconVisible(false);
      icon->setSelectable(need == entryOr(pool.evoMaterialSelectCardIDArray(), i));
      // With no card picked there is no fame to compare, so this line takes the asked fame alone.
      label->set_text(StrTable::format(StrTable::CARD_FUSION, kMaterialTexts, 23, fame));
    }
    show(label, true);
    show(entryOr(iconObjects, i), true);
  }
}

// For this kind the asked ids in the pool are item ids, not card ids. They are looked up in the
// item cache, and the unique ids play no part.
void EvoMaterialCardUpdater::AlchemistEvoDisp() {
  const CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  const EvoInfo* chosen = chosenRowEvolution(pool, nullptr);
  if (!chosen) return;
  const EvoInfo& evolution = *chosen;
  for (size_t i = 0; i < materialCardIconList.size(); ++i) {
    hideSlot(i, false);
    const int32_t need = entryOr(pool.evoMaterialCardIDArray(), i);
    const auto item = iconOf<ui::common::ItemIcon10_00>(entryOr(materialItemIconList, i));
    if (need == 0 || !item) continue;
    const int32_t required = entryOr(evolution.mat_infos, i).num;
    const auto held = itemCache().GetItemInfo(need);
    // An item without a record in the cache counts as none owned.
    const int32_t owned = held ? held->num : 0;
    show(item, true);
    item->setDataFromID(need);
    item->setColorGray(owned < required);
    if (const Ref<Label> label = entryOr(materialHaveLabels, i)) {
      label->set_text(haveText(owned, required));
      show(label, true);
    }
  }
}

void EvoMaterialCardUpdater::AutoSetMaterial() {
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  // Until iconsArrived() holds, this neither chooses nor draws. The icon callbacks only redraw, so
  // the choice has to be asked for again after that.
  if (!pool || !iconsArrived()) return;
  if (pool->evoBaseUniqueID() != 0) {
    if (pool->IsBaseBuddy()) {
      AutoSetBuddyMaterial();
    } else if (pool->IsBaseSphere()) {
      AutoSetSphereMaterial();
    } else {
      AutoSetCardMaterial();
    }
  }
  // Runs without a base too, so that slots left from an earlier base turn to dashes.
  UpdateMaterialDisp();
}

void EvoMaterialCardUpdater::AutoSetCardMaterial() {
  CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  Ptr<proto::CardInfo> base;
  const EvoInfo* evolution = chosenEvolution(pool, &base);
  // A missing base gives card id 0, and the list of asked ids is replaced all the same, so none
  // from an earlier base remain.
  const int32_t cardid = base ? base->cardid : 0;
  pool.set_evoMaterialCardIDArray(
      CardUtility::GetEvolutionMaterialCardIDs(cardid, pool.selectEvoFutureIndex));
  if (!evolution) {
    // Both arrays are filled with zeros to the length of the asked ids, which keeps the three
    // parallel for code that walks them by slot.
    pool.evoMaterialUniqueIDArray().assign(pool.evoMaterialCardIDArray().size(), 0);
    pool.evoMaterialSelectCardIDArray().assign(pool.evoMaterialCardIDArray().size(), 0);
    return;
  }
  pool.set_evoMaterialUniqueIDArray(
      CardUtility::GetEvoMatUniqueIDs(evolution->mat_infos, pool.evoBaseUniqueIDArray()));
  const EVOLUTION_TYPE type = CardUtility::GetEvolutionType(cardid, pool.selectEvoFutureIndex);
  // For the alchemist kind the selected entries are item ids, in step with AlchemistEvoDisp, which
  // treats the asked ids as items.
  pool.set_evoMaterialSelectCardIDArray(type == EVOLUTION_TYPE::ALCHEMIST
                                            ? CardUtility::GetEvoMatItemIDs(evolution->mat_infos)
                                            : CardUtility::GetEvoMatCardIDs(evolution->mat_infos));
}

// The first entry is another of the base's family, one per stage kept: an unlocked one that no
// deck holds, else one in a deck, else the lowest stage. Stacked materials of the kind follow.
template <class Info>
std::pair<std::vector<int64_t>, std::vector<int32_t>> chooseGearMaterials(
    const Info& base, int32_t base_id, const std::vector<Ptr<Info>>& family, const auto& stageOf,
    const auto& inDeck, CARD_MATERIAL_TYPE stacked_kind) {
  // The first entry exists from the start, so the list keeps its family line even when no other
  // member is owned; its unique id of 0 then says that nothing was found.
  std::vector<int64_t> uniqids = {0};
  std::vector<int32_t> ids = {base_id};
  std::map<int32_t, Ptr<Info>> by_stage;
  for (const Ptr<Info>& member : family) {
    // The base is in its own family and cannot be fed to itself.
    if (member->uniqid == base.uniqid) continue;
    // The first member met at a stage is kept outright; later ones at the same stage must beat it
    // below.
    const auto [held, is_new] = by_stage.try_emplace(stageOf(*member), member);
    if (is_new) continue;
    const Ptr<Info>& kept = held->second;
    const bool locked = member->is_lock != 0;
    const bool kept_locked = kept->is_lock != 0;
    const bool used = inDeck(*member);
    const bool kept_used = inDeck(*kept);
    // Unlocked beats locked, then out of a deck beats in a deck, and the lower level wins only
    // when both of those are equal. An unlocked level 50 thus replaces a locked level 1, while
    // between two free, unlocked ones level 10 replaces level 30.
    if ((kept_locked && !locked) || (!used && kept_used && !locked) ||
        (member->lv < kept->lv && used == kept_used && locked == kept_locked)) {
      held->second = member;
    }
  }
  Ptr<Info> chosen, in_a_deck;
  // The map runs from the lowest stage up, so the first free, unlocked member is also the least
  // evolved. With stage 0 locked, stage 1 in a deck and stage 2 free, stage 2 is taken.
  for (const auto& [stage, member] : by_stage) {
    const bool locked = member->is_lock != 0;
    if (!inDeck(*member) && !locked) {
      chosen = member;
      break;
    }
    // An unlocked member that gets this far is in a deck, since a free one has already ended the
    // loop. Only the first is remembered, again the lowest stage.
    if (!in_a_deck && !locked) in_a_deck = member;
  }
  if (!chosen) chosen = in_a_deck;
  // Reached with members only when all the kept ones are locked; the lowest stage is then put in
  // the entry, locked as it is.
  if (!chosen && !by_stage.empty()) chosen = by_stage.begin()->second;
  // Only the unique id is filled in. The id beside it stays the base's own even if the chosen
  // member stands at another stage, so its real id has to be looked up through the unique id.
  if (chosen) uniqids.front() = chosen->uniqid;
  // From index 1 on, the ids are card ids and the unique ids are 0, while index 0 holds a sphere
  // or buddy id. Readers must look at the index before they interpret an id.
  for (const Ptr<proto::CardInfo>& stacked : cardMgr().GetStackCardInfoArray(stacked_kind)) {
    ids.push_back(stacked->cardid);
    uniqids.push_back(0);
  }
  return {uniqids, ids};
}

void EvoMaterialCardUpdater::AutoSetSphereMaterial() {
  CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  const Ptr<proto::SphrInfo> base = cardMgr().GetSphereInfo(pool.evoBaseUniqueID());
  // Without the base's record the pool keeps its three arrays as they were.
  if (!base) return;
  const auto stageOf = [](const proto::SphrInfo& sphere) {
    const auto row = SphrContainer::Instance()->find(sphere.sphrid);
    // A sphere without a table row counts as stage 0.
    return row ? row->evo_count : 0;
  };
  const auto inDeck = [](const proto::SphrInfo& sphere) {
    return cardMgr().isUseSphereDeck(sphere.uniqid);
  };
  const auto [uniqids, ids] = chooseGearMaterials(
      *base, base->sphrid, cardMgr().GetSphrInfoArrayFromSameSphrID(base->sphrid), stageOf, inDeck,
      CARD_MATERIAL_TYPE::SPHR_EVOLUTION);
  pool.set_evoMaterialUniqueIDArray(uniqids);
  // The asked and selected ids are the same list here, because the player's choice is the list's
  // picked index and not an id.
  pool.set_evoMaterialSelectCardIDArray(ids);
  pool.set_evoMaterialCardIDArray(ids);
}

// Follows the same steps as the sphere version, with the buddy's limit_count as the stage that
// groups its family.
void EvoMaterialCardUpdater::AutoSetBuddyMaterial() {
  CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  const Ptr<proto::BuddyInfo> base = cardMgr().GetBuddyInfo(pool.evoBaseUniqueID());
  if (!base) return;
  const auto stageOf = [](const proto::BuddyInfo& buddy) {
    const auto row = BuddyDataContainer::Instance()->getBuddyCsvData(buddy.buddyid);
    return row ? row->limit_count : 0;
  };
  const auto inDeck = [](const proto::BuddyInfo& buddy) {
    return cardMgr().isUseBuddyDeck(buddy.uniqid);
  };
  const auto [uniqids, ids] = chooseGearMaterials(
      *base, base->buddyid, cardMgr().GetBuddyInfoArrayFromSameBuddyID(base->buddyid), stageOf,
      inDeck, CARD_MATERIAL_TYPE::BUDDY_EVOLUTION);
  pool.set_evoMaterialUniqueIDArray(uniqids);
  pool.set_evoMaterialSelectCardIDArray(ids);
  pool.set_evoMaterialCardIDArray(ids);
}

void EvoListItem::onCreate() {
  DynamicPickerItem::onCreate();
  findOrMakeListIcon(this, cardIcon, kCardIconTemplate, cardIconLink, m_boxcolider);
}

bool EvoListItem::updateItem() {
  const Ref<EvoFusion> root = scene();
  if (!cardIcon || !root || root->GetBaseUniqueID() <= 0) {
    ErrorDisplay();
    return false;
  }
  const CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  // A sphere or buddy base is not shown by this kind of item, so what it holds is left untouched.
  if (pool.IsBaseSphere() || pool.IsBaseBuddy()) return true;
  const Ptr<proto::CardInfo> base = cardMgr().GetCardInfoFromUniqID(root->GetBaseUniqueID());
  const auto row =
      base ? CardEvoDataContainer::Instance()->getCardEvoCsvData(base->cardid) : nullptr;
  if (!base) return false;
  if (!row) {
    // A base that has no evolutions at all, as one sent from a card's own view may be, says so
    // as a last form does, in place of the text that waits for a base.
    NoFormDisplay();
    return false;
  }
  // An item beyond the last evolution of this base draws nothing and leaves its display as it was.
  if (m_index >= std::ssize(row->evo_infos)) return false;
  const EvoInfo& evolution = row->evo_infos.at(m_index);
  const auto target = CardDataContainer::Instance()->getCardCsvData(evolution.cardid);
  // An evolution whose card has no table row is shown as having no further form.
  if (!target) {
    NoFormDisplay();
    return false;
  }
  // Undoes the placeholder that ErrorDisplay may have left on this item when it was last drawn.
  show(noBaseCardIconObj, false);
  show(cardIconLink, true);
  show(cardIcon, true);
  cardIcon->setData(target);
  // The new mark goes by the base_cardid of the card, not by the id of this very form.
  cardIcon->setNewIconVisible(root->isNewCardID(target->base_cardid));
  show(cautionObj, true);
  SetBGDisp(evolution.type);
  SetCostDisp(*target);
  // A base at level 70 starts the new form at 70 when the evolution carries the level over, and at
  // 1 otherwise. The caution text below tells the player which of the two applies.
  const int32_t lv = evolution.is_lv_takeover ? base->lv : 1;
  if (cautionLabel) {
    cautionLabel->set_text(StrTable::convTag(
        StrTable::format(StrTable::CARD_FUSION, 20, evolution.is_lv_takeover ? 1 : 0)));
  }
  // The form as it would stand: the level it starts at, with the base's fame and love.
  if (status) {
    // ErrorDisplay leaves the panel inactive, so it is switched on again before it is filled.
    status->object()->setActive(true);
    status->set(target->id, lv, base->fame, base->love);
  }
  return true;
}

void EvoListItem::NoFormDisplay() {
  // Must come first, because ErrorDisplay writes its own placeholder text, which the next line
  // then replaces.
  ErrorDisplay();
  if (noBaseCardLabel) noBaseCardLabel->set_text(StrTable::format(StrTable::CARD_FUSION, 20, 20));
}

void EvoListItem::ErrorDisplay() {
  show(noBaseCardIconObj, true);
  // The placeholder's own text, which a missing form replaces.
  if (noBaseCardLabel) noBaseCardLabel->set_text(StrTable::format(StrTable::CARD_FUSION, 20, 19));
  show(cardIconLink, false);
  show(cardIcon, false);
  // A cleared panel would lie over the placeholder's text.
  if (status) {
    status->clear();
    status->object()->setActive(false);
  }
  // Puts the backdrop back to the normal kind, so an empty item does not keep the colour of the
  // evolution it showed before.
  SetBGDisp(EVOLUTION_TYPE::NORMAL);
  show(cautionObj, false);
  show(costIcon, false);
  show(costNum, false);
}

// The backdrop tells the kind of the evolution by the number that ends its name.
void EvoListItem::SetBGDisp(EVOLUTION_TYPE evo_type) {
  if (!bgSprite) return;
  // Stays 0 for a kind not listed below, which gives a name ending in 00.
  int32_t number = 0;
  switch (evo_type) {
    case EVOLUTION_TYPE::NORMAL: number = 2; break;
    case EVOLUTION_TYPE::GOD: number = 1; break;
    case EVOLUTION_TYPE::KNIGHTS: number = 3; break;
    case EVOLUTION_TYPE::LIMIT:
    case EVOLUTION_TYPE::ALCHEMIST: number = 4; break;
    default: break;
  }
  const std::string& name = bgSprite->spriteName();
  // The last two characters are swapped for the new number, so a name ending in 02 ends in 01 for
  // the god kind. As the number has two digits, the next call finds the same shape again. A name
  // shorter than two characters is replaced whole.
  bgSprite->set_spriteName(
      formatText("{0}{1:d2}", name.substr(0, name.size() >= 2 ? name.size() - 2 : 0), number));
}

void EvoListItem::SetCostDisp(const CardCsvData& evo_card_data) {
  // The bonus skill's cost is shown when the card has one, else that of the normal skill.
  const int32_t skill_id = evo_card_data.IsExistBonusSkill() ? evo_card_data.GetBonusSkillID()
                                                             : evo_card_data.GetNormalSkillID();
  const auto skill = SkillDataContainer::Instance()->getPlayerSkillCsvData(skill_id);
  // With no such skill both the icon and the figure hide, so a cost from the card shown before
  // does not remain.
  show(costIcon, static_cast<bool>(skill));
  show(costNum, static_cast<bool>(skill));
  if (skill && costNum) costNum->set_paramNum(skill->cost);
}

void EvoSphereListItem::onCreate() {
  DynamicPickerItem::onCreate();
  findOrMakeListIcon(this, sphereIcon, kSphereIconTemplate, cardIconLink, m_boxcolider);
}

bool EvoSphereListItem::updateItem() {
  const Ref<EvoFusion> root = scene();
  if (!sphereIcon || !root || root->GetBaseUniqueID() <= 0) {
    ErrorDisplay();
    return false;
  }
  if (!CardFusionDataPool::Instance()->IsBaseSphere()) return true;
  const auto base = cardMgr().GetSphereInfo(root->GetBaseUniqueID());
  const auto row = base ? SphrContainer::Instance()->find(base->sphrid) : nullptr;
  // Set before the calls below, since UpdateSkill and UpdateUseCondition both read the evolved
  // sphere's id from this field.
  evoSphereID = row ? row->evo_id : 0;
  // UpdateSkill returns early when the kind is unchanged. Without this reset, a second base would
  // keep the skill text of the first, as the divine skill was already showing.
  skillType = SPHERE_SKILL_TYPE::NONE;
  UpdateSkill(SPHERE_SKILL_TYPE::DIVINE);
  UpdateUseCondition();
  sphereIcon->setDataFromID(evoSphereID);
  const auto evolved = SphrContainer::Instance()->find(evoSphereID);
  show(cardIconLink, true);
  show(costIcon, true);
  show(costNum, true);
  // The cost of the sphere it becomes; the figure goes without a skill to cost.
  if (costNum) costNum->set(evolved);
  show(noBaseCardIconObj, false);
  return true;
}

void EvoSphereListItem::ErrorDisplay() {
  show(noBaseCardIconObj, true);
  show(cardIconLink, false);
  show(costIcon, false);
  show(costNum, false);
}

// The tab sprite ends in 03 for no skill, 04 for the normal one and 05 for the divine one.
void EvoSphereListItem::UpdateSkill(SPHERE_SKILL_TYPE skill_type) {
  if (skill_type == skillType) return;
  skillType = skill_type;
  const auto row = SphrContainer::Instance()->find(evoSphereID);
  // Stays 0 for no skill or an unknown sphere, and the lookup below then gives none.
  int32_t skill_id = 0;
  if (row && skill_type == SPHERE_SKILL_TYPE::DIVINE) skill_id = row->passive_skill_id;
  if (row && skill_type == SPHERE_SKILL_TYPE::NORMAL) skill_id = row->skill_id;
  const auto skill =
      skill_id > 0 ? SkillDataContainer::Instance()->getPlayerSkillCsvData(skill_id) : nullptr;
  if (skillLabel) {
    const auto base = cardMgr().GetSphereInfo(CardFusionDataPool::Instance()->evoBaseUniqueID());
    // The text describes the evolved sphere's skill at the level the base has now, or at level 1
    // when the base cannot be found.
    const int32_t lv = base ? base->lv : 1;
    skillLabel->set_text(skill ? battle::CardRules::GetSkillInfo2Explan(skill->explan(), skill, lv)
                               : StrTable::format(StrTable::CARD_INFO, 0, 0));
  }
  if (baseImg) {
    const std::string& name = baseImg->spriteName();
    // The tab follows the kind that was asked for, even if the sphere has no skill of that kind
    // and the label shows the fallback text.
    baseImg->set_spriteName(formatText(
        "{0}{1:d2}", name.substr(0, name.size() >= 2 ? name.size() - 2 : 0), toInt(skillType) + 3));
  }
}

void EvoSphereListItem::UpdateUseCondition() {
  const auto row = SphrContainer::Instance()->find(evoSphereID);
  // Without a table row the earlier condition text stays in place.
  if (skillConditionLabel && row) {
    skillConditionLabel->set_text(
        row->getPlayCondText(SphrCsvData::PLAY_CONDITION_TEXT_TYPE::NORMAL));
  }
}

// Only notes the press; onFrame measures its length and decides what it means.
void EvoFusionBaseSlot::OnPressIcon(Ref<SceneObject>) { isPressed = true; }

void EvoFusionBaseSlot::onFrame() {
  if (!isPressed) return;
  // While the press is short, a release still counts as a click. A press of 0.1 seconds therefore
  // leaves the flag set and OnClickIcon opens the selection; at 0.3 seconds the code below takes
  // over.
  if (inputMgr().getPressTime() < kHoldSeconds) {
    isOpenInventory = true;
    return;
  }
  const Ref<EvoFusion> root = scene();
  // An opened detail view cancels the click that follows on release. If there is no scene or the
  // view did not open, the click stays valid and the press is not lost.
  isOpenInventory = !(root && root->OpenBaseCardInfo());
  // Ends the watch, so one press opens the view at most once however long it is held.
  isPressed = false;
}

// The clicks reach the scene by name; a scene without the handler takes no notice.
void EvoFusionBaseSlot::OnClickIcon(Ref<SceneObject> button) {
  if (const Ref<EvoFusion> root = scene(); isOpenInventory && root) {
    root->object()->sendMessage("OnBaseSelectButton", button);
  }
}

void EvoFusionMaterialSlot::OnPressIcon(Ref<SceneObject>) {
  isPressed = true;
  // The starting point that hasMoved measures from, both for the long press and for the click.
  pressPos = inputMgr().getLastPos(0);
}

bool EvoFusionMaterialSlot::hasMoved() const {
  const Vec3 moved = inputMgr().getLastPos(0) - pressPos;
  // A move of 6 across and 8 up gives 36 + 64 = 100 and just counts as moved.
  return glm::dot(moved, moved) >= kMovedSquared;
}

// A slot inside a material list item that the template did not name belongs to that item.
void EvoFusionMaterialSlot::onCreate() {
  OZMComponent::onCreate();
  if (!parentItem) parentItem = getComponentInParents<ui::common::DynamicPickerItem>();
}

// A slot that belongs to no list gives -1, which onFrame turns away when the base is a sphere or a
// buddy.
int32_t EvoFusionMaterialSlot::listIndex() const { return parentItem ? parentItem->index() : -1; }

// By the kind of the base: in a sphere's or a buddy's list the first entry is one of the family,
// shown in its own view, and the others are stacked cards, shown in the card window.
void EvoFusionMaterialSlot::onFrame() {
  if (!isPressed) return;
  if (inputMgr().getPressTime() < kHoldSeconds) {
    isOpenInventory = true;
    return;
  }
  // Cleared before the early returns below, so a press that was dragged or found no scene is not
  // looked at again on the next frame.
  isPressed = false;
  // A finger that has moved is scrolling the list, so holding it down must not open a view.
  if (hasMoved()) return;
  const Ref<EvoFusion> root = scene();
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  if (!root || !pool) return;
  bool is_opened = false;
  if (pool->IsBaseSphere() || pool->IsBaseBuddy()) {
    const int32_t at = listIndex();
    if (at < 0) return;
    // The stacked cards are told apart by their place in the list; the family entry is named by
    // the slot's own material index.
    is_opened = at != 0                ? root->OpenMaterialCardInfo(at)
                : pool->IsBaseSphere() ? root->OpenMaterialSphrInfo(materialIndex)
                                       : root->OpenMaterialBuddyInfo(materialIndex);
  } else {
    is_opened = root->OpenMaterialCardInfo(materialIndex);
  }
  isOpenInventory = !is_opened;
}

void EvoFusionMaterialSlot::OnClickIcon(Ref<SceneObject>) {
  if (!isOpenInventory) return;
  // Stacked cards are not chosen by hand, and a list being scrolled takes no choice.
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  // Only spheres and buddies have these limits; with a card as the base, the click goes through
  // even if the finger moved.
  if (pool && (pool->IsBaseSphere() || pool->IsBaseBuddy()) &&
      ((parentItem && listIndex() != 0) || hasMoved())) {
    return;
  }
  if (const Ref<EvoFusion> root = scene()) {
    root->object()->sendMessage("OnMaterialSelectButton", materialIndex);
  }
}

// The larger icons of the fusion screens are not made here: the three small ones take their place.
void EvoBaseCardUpdater::onCreate() {
  OZMComponent::onCreate();
  // The three loads share one callback, because the waiting base is kept as an id alone, without a
  // note of which icon it needs.
  const Action arrived = bind(this, &EvoBaseCardUpdater::showPendingBase);
  loadIcon(kCardIconTemplate, baseLinkSlot, baseCardObject, arrived);
  loadIcon(kSphereIconTemplate, baseLinkSlot, baseSphereObject, arrived);
  loadIcon(kBuddyIconTemplate, buddyLinkSlot, baseBuddyObject, arrived);
}

void EvoBaseCardUpdater::onDestroyed() {
  if (baseCardObject) destroy(baseCardObject);
  // Emptied after the icon is destroyed, so that no later code takes it for a live one.
  baseCardObject = nullptr;
  BaseCardUpdater::onDestroyed();
}

// The icon of the base's kind shows it; the other two hide. A base whose icon is still on its way
// is kept until the icon comes.
void EvoBaseCardUpdater::UpdateBaseCard(int64_t base_uniqid) {
  // A new call replaces whatever base was still waiting for its icon. A call with 0 drops it too,
  // so a late icon cannot bring back a base that was taken away.
  m_base_uniqid = 0;
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  const bool is_sphere = pool && pool->IsBaseSphere();
  const bool is_buddy = pool && pool->IsBaseBuddy();
  const Ref<SceneObject>& icon = is_buddy    ? baseBuddyObject
                                 : is_sphere ? baseSphereObject
                                             : baseCardObject;
  // All three hide before anything else is decided, so the early returns below leave no icon of an
  // earlier base on view.
  show(baseBuddyObject, false);
  show(baseSphereObject, false);
  show(baseCardObject, false);
  if (base_uniqid == 0) return;
  if (!icon) {
    m_base_uniqid = base_uniqid;
    return;
  }
  // The icon comes back only when both the record and the icon component are found; an id that is
  // no longer in the box leaves the slot empty.
  bool is_shown = false;
  if (is_buddy) {
    const auto buddy = cardMgr().GetBuddyInfo(base_uniqid);
    const auto buddy_icon = iconOf<ui::common::BuddyIcon20_00>(icon);
    is_shown = buddy && buddy_icon;
    if (is_shown) buddy_icon->setDataFromBuddyInfo(buddy);
  } else if (is_sphere) {
    const auto sphere = cardMgr().GetSphereInfo(base_uniqid);
    const auto sphere_icon = iconOf<ui::common::Sphere20_00>(icon);
    is_shown = sphere && sphere_icon;
    if (is_shown) sphere_icon->setDataFromSphrInfo(sphere);
  } else {
    const auto card = cardMgr().GetCardInfoFromUniqID(base_uniqid);
    const auto card_icon = iconOf<ui::common::CardIcon20_00>(icon);
    is_shown = card && card_icon;
    if (is_shown) card_icon->setDataFromCardInfo(card);
  }
  show(icon, is_shown);
}
