/*
 * Draws the items of the evolution lists: the materials that a buddy or sphere needs, the form or
 * item that a buddy goes on to, and the skill panel that a held touch opens. The two material
 * items differ only in their kind of icon and table, so both run through the same templates, with
 * BuddyKind or SphereKind supplying the calls. Each asks for its icons in onCreate, counts the
 * answers, and draws nothing until the last has come; updateItem then repeats the same drawing.
 * The base, the chosen materials and the wanted ones are read afresh from CardFusionDataPool and
 * the card manager at each drawing. EvoBuddyListItem likewise waits until both its icons exist.
 */
#include "fusion/evolution/evo_material_list_items.h"

#include "app/input/input_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "engine/input/box_collider.h"
#include "fusion/evolution/evo_fusion.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/item_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"

REGISTER_COMPONENT(EvoMaterialBuddyUpdaterListItem);
REGISTER_COMPONENT(EvoMaterialSphereUpdaterListItem);
REGISTER_COMPONENT(EvoBuddyListItem);
REGISTER_COMPONENT(EvoFusionBuddySkillInfoSlot);

namespace {

using fusion::CardFusionDataPool;

// A touch must last this many seconds before it counts as a hold.
constexpr float kHoldSeconds = 0.3f;
// Compared with a squared distance, so no square root is needed: 100 stands for a move of 10
// units.
constexpr float kMovedSquared = 100.f;

// An index past the end gives a null Ref or a zero, which show, setText and drawMaterial treat as
// nothing there. The lists of one item may therefore differ in length. A negative item index cast
// to size_t becomes huge and ends up here as well.
template <class T>
T entryOr(const std::vector<T>& list, size_t i) {
  return i < list.size() ? list[i] : T{};
}

// Takes a component and switches the object that carries it. A Ref to a SceneObject goes to the
// plain overload below, which the compiler prefers to this template when both match.
template <class T>
void show(const Ref<T>& part, bool is_visible) {
  if (part) part->object()->setActive(is_visible);
}
void show(const Ref<SceneObject>& object, bool is_visible) {
  if (object) object->setActive(is_visible);
}

// The icon component of a made icon object, or none.
template <class Icon>
Ref<Icon> iconOf(const Ref<SceneObject>& object) {
  return object ? object->getComponentInChildren<Icon>(Search::All) : nullptr;
}

void setText(const Ref<Label>& label, const std::string& text) {
  if (label) label->set_text(text);
}

int32_t capped(size_t count) {
  // The minimum is taken while the count is still a size_t, so the narrowing to int32_t sees a
  // value no greater than the stack limit.
  return static_cast<int32_t>(
      std::min<size_t>(count, static_cast<size_t>(CardUtility::MAX_STACK_CARD_NUM)));
}

// The templates below name no text of their own.
std::string spareText(int32_t spare) {
  // The argument after the entry number selects the wording: 1 with a spare in hand, 2 without.
  // With one copy held and that copy being the base, spare is 0 and the second wording is used.
  return StrTable::format(StrTable::CARD_FUSION, 10, spare >= 1 ? 1 : 2, spare);
}
std::string heldText(int32_t spare) {
  // Keeps wording 1 even at zero, unlike spareText: the material is already chosen, so the count
  // is no longer a sign of something lacking.
  return StrTable::format(StrTable::CARD_FUSION, 10, 1, spare);
}
std::string dashText() { return StrTable::getString(StrTable::COMMON, 10, 10); }

// What a sphere and a buddy material list share, and where they differ.
struct BuddyKind {
  using Row = BuddyCsvData;
  using Icon = ui::common::BuddyIcon20_00;
  // Returns null for an id that the buddy table does not hold. drawMaterial relies on that to tell
  // a wanted buddy from a wanted card.
  static Ptr<const Row> row(int32_t id) {
    return BuddyDataContainer::Instance()->getBuddyCsvData(id);
  }
  static int32_t family(const Row& row) { return row.same_cardid; }
  static auto base(int64_t uniqid) { return cardMgr().GetBuddyInfo(uniqid); }
  static int32_t idOf(const proto::BuddyInfo& info) { return info.buddyid; }
  // Counts the base too when it has this id, which is why the drawing functions take one off.
  static int32_t owned(int32_t id) {
    return capped(cardMgr().GetBuddyInfoArrayFromSameBuddyID(id).size());
  }
  static bool inDeck(int64_t uniqid) { return cardMgr().isUseBuddyDeck(uniqid); }
  // Does nothing for buddies. It exists so that the shared templates can call it for either kind.
  static void setLock(const Ref<Icon>&, bool) {}
};

struct SphereKind {
  using Row = SphrCsvData;
  using Icon = ui::common::Sphere20_00;
  static Ptr<const Row> row(int32_t id) { return SphrContainer::Instance()->find(id); }
  static int32_t family(const Row& row) { return row.same_sphrid; }
  static auto base(int64_t uniqid) { return cardMgr().GetSphereInfo(uniqid); }
  static int32_t idOf(const proto::SphrInfo& info) { return info.sphrid; }
  static int32_t owned(int32_t id) {
    return capped(cardMgr().GetSphrInfoArrayFromSameSphrID(id).size());
  }
  static bool inDeck(int64_t uniqid) { return cardMgr().isUseSphereDeck(uniqid); }
  // Uses the icon without a null check, so callers must test it first, as drawChosen and
  // drawWantedKin do.
  static void setLock(const Ref<Icon>& icon, bool is_lock) { icon->setVisibleLockIcon(is_lock); }
};

// The icons and label at one position of a material row.
template <class Kind>
struct MaterialPlace {
  // Any of the three may be null, when a template gave nothing or a list is shorter than the
  // others. The drawing functions test each one before use.
  Ref<typename Kind::Icon> gear;
  Ref<ui::common::CardIcon20_00> card;
  Ref<Label> have;
};

// A chosen material in full colour, with how many of the base's family are held beside the base.
template <class Kind>
void drawChosen(const MaterialPlace<Kind>& at, int64_t uniqid, int32_t base_id) {
  // Null when the box does not hold this material; the lock is then drawn as off rather than read
  // from it.
  const auto chosen = Kind::base(uniqid);
  show(at.gear, true);
  show(at.card, false);
  if (at.gear) {
    at.gear->setDataFromUniqID(uniqid);
    // The filter, deck and lock marks are set here and in drawWantedKin both ways, because the
    // same icon is redrawn for other materials and would otherwise keep the marks of the last one.
    at.gear->setFilterColor(false);
    at.gear->setDeckSelectIconVisible(Kind::inDeck(uniqid));
    Kind::setLock(at.gear, chosen && chosen->is_lock != 0);
  }
  setText(at.have, heldText(Kind::owned(base_id) - 1));
  show(at.have, true);
}

// A wanted material of the base's family, not yet chosen: dimmed, with the spares held.
template <class Kind>
void drawWantedKin(const MaterialPlace<Kind>& at, int32_t required) {
  show(at.gear, true);
  show(at.card, false);
  if (at.gear) {
    // Drawn from a table id, not from a held buddy or sphere, so there is no deck or lock state to
    // show and both marks are switched off.
    at.gear->setDataFromID(required);
    at.gear->setFilterColor(true);
    at.gear->setDeckSelectIconVisible(false);
    Kind::setLock(at.gear, false);
  }
  setText(at.have, spareText(Kind::owned(required) - 1));
  show(at.have, true);
}

// A wanted card: in the enabled colour once it has been picked, with the copies held beside the
// base.
template <class Kind>
void drawWantedCard(const MaterialPlace<Kind>& at, int32_t required, bool is_base, bool is_picked) {
  int32_t count = cardMgr().GetCardNum(required);
  // The base cannot be its own material. With three copies held and the base among them, the label
  // speaks of two.
  if (is_base) --count;
  show(at.gear, false);
  show(at.card, true);
  if (at.card) {
    at.card->setDataFromID(required);
    at.card->setSelectable(is_picked);
    at.card->setSelectIconVisible(false);
    at.card->setDeckSelectIconVisible(false);
  }
  setText(at.have, spareText(count));
  show(at.have, true);
}

template <class Kind>
void drawEmpty(const MaterialPlace<Kind>& at) {
  // Hides the label as well, where drawNoBase puts a dash: here there is a base, but this place
  // has no material to ask for.
  show(at.gear, false);
  show(at.card, false);
  show(at.have, false);
}

// Draws item `k` of a material list at each of its icon positions. A base that the box no longer
// holds leaves the item as it is.
template <class Kind>
void drawMaterial(int32_t k, const std::vector<Ref<SceneObject>>& cards,
                  const std::vector<Ref<SceneObject>>& gears, const std::vector<Ref<Label>>& haves,
                  const std::vector<Ref<SceneObject>>& backs) {
  const CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  const auto base = Kind::base(pool.evoBaseUniqueID());
  if (!base) return;
  const int32_t base_id = Kind::idOf(*base);
  const auto base_row = Kind::row(base_id);
  const auto index = static_cast<size_t>(k);
  // The icon positions set the number of rounds. Each position draws the same entry, the one at
  // the item's index, while p only decides whether the position is in use. With two entries, item
  // 1 draws entry 1 at positions 0 and 1 and leaves position 2 empty.
  for (size_t p = 0; p < gears.size(); ++p) {
    const MaterialPlace<Kind> at{iconOf<typename Kind::Icon>(gears[p]),
                                 iconOf<ui::common::CardIcon20_00>(entryOr(cards, p)),
                                 entryOr(haves, p)};
    // A position past the length of a list takes nothing from it.
    const int64_t uniqid = p < pool.evoMaterialUniqueIDArray().size()
                               ? entryOr(pool.evoMaterialUniqueIDArray(), index)
                               : 0;
    const int32_t required = p < pool.evoMaterialCardIDArray().size()
                                 ? entryOr(pool.evoMaterialCardIDArray(), index)
                                 : 0;
    const int32_t selected = p < pool.evoMaterialSelectCardIDArray().size()
                                 ? entryOr(pool.evoMaterialSelectCardIDArray(), index)
                                 : 0;
    // The order of the cases matters: a chosen material hides the wanted one, and only an entry
    // with neither is drawn empty.
    if (uniqid != 0) {
      drawChosen(at, uniqid, base_id);
    } else if (required != 0) {
      const auto wanted = Kind::row(required);
      // The same family means that the entry is drawn with the base's own kind of icon. Any other
      // id, or one that the kind's table lacks, is drawn as a card.
      if (wanted && base_row && Kind::family(*wanted) == Kind::family(*base_row)) {
        drawWantedKin(at, required);
      } else {
        drawWantedCard(at, required, base_id == required, selected == required);
      }
    } else {
      drawEmpty(at);
    }
    // The backing belongs to the view without a base, so it must go again as soon as a base is
    // drawn.
    show(entryOr(backs, p), false);
  }
}

// Without a base every position shows its backing and a dash; the card icons stay as they are.
void drawNoBase(const std::vector<Ref<SceneObject>>& gears, const std::vector<Ref<Label>>& haves,
                const std::vector<Ref<SceneObject>>& backs) {
  const std::string dash = dashText();
  // Label or backing lists that are shorter than the icon list are simply passed over, since
  // entryOr then gives null and the helpers ignore it.
  for (size_t p = 0; p < gears.size(); ++p) {
    show(gears[p], false);
    setText(entryOr(haves, p), dash);
    show(entryOr(haves, p), true);
    show(entryOr(backs, p), true);
  }
}

constexpr std::string_view kCardIconTemplate = "Card/Card20_00";
constexpr std::string_view kBuddyIconTemplate = "Buddy/Buddy20_00";
constexpr std::string_view kSphereIconTemplate = "Sphere/Sphere20_00";
constexpr std::string_view kItemIconTemplate = "Item/Item10_00";

void disableColliders(const Ref<SceneObject>& object) {
  for (const auto& collider : object->getComponentsInChildren<BoxCollider>(Search::All)) {
    collider->set_enabled(false);
  }
}

// A material icon stands alone, without the figure of the list's view, and takes no touch from
// the slot that holds it.
template <class Icon>
Ref<SceneObject> materialIcon(const Ref<SceneObject>& made) {
  // A template that gave nothing leaves its place null, and the rest of the item is still drawn.
  if (!made) return nullptr;
  if (const Ref<Icon> icon = iconOf<Icon>(made)) icon->set_viewMode(ui::common::IconViewMode::None);
  disableColliders(made);
  return made;
}

void destroyIcons(std::vector<Ref<SceneObject>>& icons) {
  for (const Ref<SceneObject>& icon : icons) {
    // The icons were made by the item itself, so it also destroys them. Places that never got an
    // icon are null and skipped.
    if (icon) destroy(icon);
  }
  icons.clear();
}

}  // namespace

void EvoMaterialBuddyUpdaterListItem::onCreate() {
  DynamicPickerItem::onCreate();
  // The shorter of the two link lists counts, so p is valid in both.
  const size_t count = std::min(materialCardLinkSlots.size(), materialBuddyLinkSlots.size());
  materialCardIconList.assign(count, nullptr);
  materialBuddyIconList.assign(count, nullptr);
  // Two answers are awaited for each position: three positions make six. The counter and both
  // lists are set up before the first request, so that an answer finds its place ready whenever it
  // comes.
  m_icons_pending = 2 * static_cast<int32_t>(count);
  for (size_t p = 0; p < count; ++p) {
    UIMgr::create2DAsync(kCardIconTemplate, materialCardLinkSlots[p],
                         bind(this, [this, p](Ref<SceneObject> made) { onCardIconMade(p, made); }),
                         this);
    UIMgr::create2DAsync(kBuddyIconTemplate, materialBuddyLinkSlots[p],
                         bind(this, [this, p](Ref<SceneObject> made) { onBuddyIconMade(p, made); }),
                         this);
  }
}

void EvoMaterialBuddyUpdaterListItem::onCardIconMade(size_t p, Ref<SceneObject> made) {
  // Counted down even when nothing was made; otherwise one failed template would keep the item
  // from ever being drawn.
  --m_icons_pending;
  materialCardIconList.at(p) = materialIcon<ui::common::CardIcon20_00>(made);
  // Called after each answer, but it gets past the pending check only on the last. With two
  // positions the first three calls return at once and the fourth draws.
  UpdateMaterialDisp();
}

void EvoMaterialBuddyUpdaterListItem::onBuddyIconMade(size_t p, Ref<SceneObject> made) {
  --m_icons_pending;
  materialBuddyIconList.at(p) = materialIcon<ui::common::BuddyIcon20_00>(made);
  UpdateMaterialDisp();
}

void EvoMaterialBuddyUpdaterListItem::onDestroyed() {
  destroyIcons(materialCardIconList);
  destroyIcons(materialBuddyIconList);
  DynamicPickerItem::onDestroyed();
}

bool EvoMaterialBuddyUpdaterListItem::updateItem() {
  // While icons are still on their way this draws nothing and the method returns true all the
  // same, because the last arrival draws the item.
  UpdateMaterialDisp();
  return true;
}

void EvoMaterialBuddyUpdaterListItem::UpdateMaterialDisp() {
  if (m_icons_pending > 0) return;
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  if (!pool) return;
  if (pool->evoBaseUniqueID() == 0) {
    return drawNoBase(materialBuddyIconList, materialBuddyHaveLabels, materialBuddyBackObject);
  }
  // A base of another kind leaves this item as it was.
  if (pool->IsBaseBuddy()) BuddyEvoDisp();
}

void EvoMaterialBuddyUpdaterListItem::BuddyEvoDisp() {
  // The item's own index in the list is also the index of its entry in the pool's material arrays.
  drawMaterial<BuddyKind>(m_index, materialCardIconList, materialBuddyIconList,
                          materialBuddyHaveLabels, materialBuddyBackObject);
}

void EvoMaterialSphereUpdaterListItem::onCreate() {
  DynamicPickerItem::onCreate();
  const size_t count = materialSphereLinkSlots.size();
  materialCardIconList.assign(count, nullptr);
  materialSphereIconList.assign(count, nullptr);
  m_icons_pending = 2 * static_cast<int32_t>(count);
  for (size_t p = 0; p < count; ++p) {
    // Card and sphere icon hang under the same link here, whereas the buddy item has a link for
    // each. The drawing functions therefore show one and hide the other, or the two would overlap.
    UIMgr::create2DAsync(kCardIconTemplate, materialSphereLinkSlots[p],
                         bind(this, [this, p](Ref<SceneObject> made) { onCardIconMade(p, made); }),
                         this);
    UIMgr::create2DAsync(
        kSphereIconTemplate, materialSphereLinkSlots[p],
        bind(this, [this, p](Ref<SceneObject> made) { onSphereIconMade(p, made); }), this);
  }
}

void EvoMaterialSphereUpdaterListItem::onCardIconMade(size_t p, Ref<SceneObject> made) {
  --m_icons_pending;
  materialCardIconList.at(p) = materialIcon<ui::common::CardIcon20_00>(made);
  UpdateMaterialDisp();
}

void EvoMaterialSphereUpdaterListItem::onSphereIconMade(size_t p, Ref<SceneObject> made) {
  --m_icons_pending;
  materialSphereIconList.at(p) = materialIcon<ui::common::Sphere20_00>(made);
  UpdateMaterialDisp();
}

void EvoMaterialSphereUpdaterListItem::onDestroyed() {
  destroyIcons(materialCardIconList);
  destroyIcons(materialSphereIconList);
  DynamicPickerItem::onDestroyed();
}

bool EvoMaterialSphereUpdaterListItem::updateItem() {
  UpdateMaterialDisp();
  return true;
}

void EvoMaterialSphereUpdaterListItem::UpdateMaterialDisp() {
  if (m_icons_pending > 0) return;
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  if (!pool) return;
  if (pool->evoBaseUniqueID() == 0) {
    return drawNoBase(materialSphereIconList, materialSphereHaveLabels, materialSphereBackObject);
  }
  if (pool->IsBaseSphere()) SphereEvoDisp();
}

void EvoMaterialSphereUpdaterListItem::SphereEvoDisp() {
  drawMaterial<SphereKind>(m_index, materialCardIconList, materialSphereIconList,
                           materialSphereHaveLabels, materialSphereBackObject);
}

// The template may hold the icons; those it lacks are made under their links.
void EvoBuddyListItem::onCreate() {
  DynamicPickerItem::onCreate();
  // Icons found in the template need no request. The view mode is set here for a found icon, and
  // in onIconMade for one that is made later.
  buddyIcon = getComponentInChildren<ui::common::BuddyIcon20_00>(Search::All);
  if (buddyIcon) {
    buddyIcon->set_viewMode(ui::common::IconViewMode::None);
  } else {
    UIMgr::create2DAsync(kBuddyIconTemplate, buddyIconLink,
                         bind(this,
                              [this](Ref<SceneObject> made) {
                                onIconMade(&buddyIcon, buddyIconLink, kBuddyIconTemplate, made);
                              }),
                         this);
  }
  itemIcon = getComponentInChildren<ui::common::ItemIcon10_00>(Search::All);
  if (!itemIcon) {
    UIMgr::create2DAsync(kItemIconTemplate, itemIconLink,
                         bind(this,
                              [this](Ref<SceneObject> made) {
                                onIconMade(&itemIcon, itemIconLink, kItemIconTemplate, made);
                              }),
                         this);
  }
}

// A sleeping link is woken and its new icon put to sleep instead: the icon takes no touch, the
// item's own collider does.
template <class Icon>
void EvoBuddyListItem::onIconMade(Ref<Icon>* icon, const Ref<SceneObject>& link,
                                  std::string_view name, Ref<SceneObject> made) {
  if (!made || !link) return;
  // Remembered before the link is woken, since the new icon must end up asleep if the link was.
  const bool was_active = link->activeSelf();
  if (!was_active) link->setActive(true);
  *icon = UIMgr::componentOf<Icon>(made, name);
  // This switches off each collider found under the link. The item's own is enabled afterwards,
  // because it would stay off if it were among them.
  disableColliders(link);
  if (m_boxcolider) m_boxcolider->set_enabled(true);
  if constexpr (std::is_same_v<Icon, ui::common::BuddyIcon20_00>) {
    if (*icon) (*icon)->set_viewMode(ui::common::IconViewMode::None);
  }
  if (!was_active) made->setActive(false);
  // With both icons requested, the first arrival gets false from updateItem, as the other icon is
  // still null, and the second one draws the item.
  updateItem();
}

bool EvoBuddyListItem::updateItem() {
  const Ref<EvoFusion> root = EvoFusion::getInstance();
  // Both icons are required whichever of them will be shown, so showSkills and showItem can use
  // theirs without a null check.
  if (!buddyIcon || !itemIcon || !root || root->GetBaseUniqueID() <= 0) return false;
  if (!CardFusionDataPool::Instance()->IsBaseBuddy()) return true;
  const auto info = cardMgr().GetBuddyInfo(root->GetBaseUniqueID());
  const auto& buddies = *BuddyDataContainer::Instance();
  const auto row = info ? buddies.getBuddyCsvData(info->buddyid) : nullptr;
  const auto next = row && row->evo_id != 0 ? buddies.getBuddyCsvData(row->evo_id) : nullptr;
  // A next form comes before an item. A row that names a next form which the table lacks falls
  // through to the item, if it has one, and otherwise to the empty view.
  if (row && next) {
    showSkills(*row, *next, info->lv);
  } else if (row && row->overlimit_item != 0) {
    showItem(*row);
  } else {
    show(evoBuddyObj, false);
    show(evoItemObj, false);
    show(buddyIcon, false);
    show(itemIcon, false);
    // The item is kept across bases: a caption left from an earlier base would stand over nothing.
    setText(infoLabel, "");
  }
  return true;
}

// Each slot shows its charge and gauge now and after; a skill that the level already allows is
// white with its changes playing, one still out of reach grey.
void EvoBuddyListItem::showSkills(const BuddyCsvData& row, const BuddyCsvData& next,
                                  int32_t level) {
  const BuddyDataContainer& buddies = *BuddyDataContainer::Instance();
  const BuddyCsvData::Skills current = buddies.GetSkills(row);
  const BuddyCsvData::Skills after = buddies.GetSkills(next);
  setText(infoLabel, StrTable::format(StrTable::CARD_FUSION, 30, 14));
  show(evoBuddyObj, true);
  show(evoItemObj, false);
  show(buddyIcon, true);
  buddyIcon->setData(BuddyDataContainer::Instance()->getBuddyCsvData(next.id));
  for (size_t i = 0; i < newImage.size() && i < after.size(); ++i) {
    const int32_t missing = buddies.GetMissingLimitCount(row, static_cast<int32_t>(i));
    // Marks a skill that this step newly opens: the count it asks for is reached by the next form
    // but not by the present one. If 2 is asked, going from 1 to 2 shows the mark, while going
    // from 2 to 3 does not. The level must also be high enough.
    show(newImage[i],
         level >= after[i].release_lv && next.limit_count >= missing && row.limit_count < missing);
  }
  const auto turnText = [](const BuddyCsvData::SKILL& skill) {
    // Charge and gauge texts share one string entry and differ in the argument after its number: 1
    // for the turns, 0 for the gauge.
    return StrTable::format(StrTable::CARD_INFO, 150, 1, skill.charge_turn);
  };
  const auto gaugeText = [](const BuddyCsvData::SKILL& skill) {
    return StrTable::format(StrTable::CARD_INFO, 150, 0, skill.gauge_cost);
  };
  const auto tint = [](const Ref<Label>& label, Color color) {
    if (label) label->set_color(color);
  };
  for (size_t j = 0; j < skillIconImage.size() && j < after.size(); ++j) {
    // Judged by the next form's skill and the base's present level. With a release level of 40, a
    // base at level 35 gets grey text and a stopped animation. An id of 0 means no skill, so that
    // slot is grey at any level.
    const bool is_active = next.skill_id.skills.at(j).skillid != 0 && level >= after[j].release_lv;
    const Ref<Label> before_turn = entryOr(beforeTurnLabel, j);
    const Ref<Label> before_gauge = entryOr(beforeGaugeLabel, j);
    setText(before_turn, turnText(current[j]));
    setText(before_gauge, gaugeText(current[j]));
    tint(before_turn, is_active ? activeColor : inactiveColor);
    tint(before_gauge, is_active ? activeColor : inactiveColor);
    const Ref<Label> after_turn = entryOr(afterTurnLabel, j);
    const Ref<Label> after_gauge = entryOr(afterGaugeLabel, j);
    setText(after_turn, turnText(after[j]));
    setText(after_gauge, gaugeText(after[j]));
    tint(after_turn, is_active ? gainColor : inactiveColor);
    tint(after_gauge, is_active ? gainColor : inactiveColor);
    for (const Ref<Animation>& change :
         {entryOr(changeTurnEffectObj, j), entryOr(changeGaugeEffectObj, j)}) {
      if (!change) continue;
      // Woken in both cases and before play or stop, so a skill out of reach still shows its
      // change objects, only at rest.
      change->object()->setActive(true);
      if (is_active) {
        change->play();
      } else {
        change->stop();
      }
    }
    const Ref<ui::common::BurstSkillImage> icon = skillIconImage[j];
    if (!icon) continue;
    icon->setColor(is_active ? activeColor : inactiveColor);
    icon->setImage(after[j].skillicon_id);
  }
}

void EvoBuddyListItem::showItem(const BuddyCsvData& row) {
  show(evoItemObj, true);
  show(evoBuddyObj, false);
  show(itemIcon, true);
  itemIcon->setDataFromID(row.overlimit_item);
  itemIcon->setNum(row.overlimit_item_num);
  // A single item goes without a number; from two upwards the count is shown.
  itemIcon->setNumVisible(row.overlimit_item_num > 1);
  const auto item = ItemDataContainer::Instance()->getItemCsvData(row.overlimit_item);
  // Empty texts replace those of the item shown before when the table has no row for this one.
  setText(itemNameLabel, item ? item->name : "");
  setText(itemExpositionLabel, item ? item->description : "");
  // The item is kept across bases: the next form's caption would be stale over the item.
  setText(infoLabel, "");
}

void EvoFusionBuddySkillInfoSlot::onMouseOver() {
  isPressed = true;
  // The start of the touch is kept so that onFrame can tell a hold from a drag.
  pressPos = inputMgr().getLastPos(0);
}

void EvoFusionBuddySkillInfoSlot::onMouseOut() {
  isPressed = false;
  // Closes the panel whenever the touch leaves, without asking whether this slot had opened it.
  if (const Ref<EvoFusion> root = EvoFusion::getInstance()) root->CloseBurstSkillInfoPanel();
}

// Opens once for each touch, when it has stayed still on the icon long enough.
void EvoFusionBuddySkillInfoSlot::onFrame() {
  if (!isPressed || inputMgr().getPressTime() < kHoldSeconds) return;
  // Cleared before the other tests, so a touch that has moved is dropped for good and not tried
  // again on the next frame; only a new onMouseOver arms the slot.
  isPressed = false;
  const Vec3 moved = inputMgr().getLastPos(0) - pressPos;
  const Ref<EvoFusion> root = EvoFusion::getInstance();
  // Moving 6 across and 8 up gives 36 + 64 = 100 and already counts as moved; 6 and 7 give 85 and
  // still count as a hold.
  if (glm::dot(moved, moved) >= kMovedSquared || !root ||
      !CardFusionDataPool::Instance()->IsBaseBuddy()) {
    return;
  }
  const auto base = cardMgr().GetBuddyInfo(root->GetBaseUniqueID());
  const auto& buddies = *BuddyDataContainer::Instance();
  const auto row = base ? buddies.getBuddyCsvData(base->buddyid) : nullptr;
  const auto next = row && row->evo_id != 0 ? buddies.getBuddyCsvData(row->evo_id) : nullptr;
  // Without a next form there is no skill to preview, and the hold ends without a panel.
  if (!next) return;
  // The panel gets the next form's id but the base's present level, the same pairing that
  // showSkills uses. materialIndex is turned into the skill slot without a range check, so the
  // template must give it a valid slot number.
  root->OpenBurstSkillInfoPanel(next->id, BATTLE5_BURST_SKILL_SLOT(materialIndex), base->lv,
                                skillInfoPos);
}
