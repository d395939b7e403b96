/*
 * Draws the parts of the fusion screens: the chosen base, the list of materials, and the gains in
 * level, fame and experience with their price. Icons arrive asynchronously, so the base is
 * remembered until its icon exists, and a list entry reports itself as not drawn until then. List
 * entries read the materials from CardFusionDataPool by index and send taps and long presses to
 * ExpFusion. The number displays are given records and added amounts, and work out the results
 * through FusionCalculator and CardUtility.
 */
#include "fusion/select/display_updaters.h"

#include "app/input/input_mgr.h"
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "engine/input/box_collider.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/fusion_calculator.h"
#include "fusion/rules/fusion_checker.h"
#include "fusion/select/exp_fusion.h"
#include "shared/masterdata/item_table.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "shop/items/item_cache.h"
#include "ui/factory/ui_mgr.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/looks/color_change.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/sphere_icons.h"

REGISTER_COMPONENT(BaseCardUpdater);
REGISTER_COMPONENT(MaterialCardUpdater);
REGISTER_COMPONENT(MoneyDisplayUpdater);
REGISTER_COMPONENT(LevelDisplayUpdater);
REGISTER_COMPONENT(FameDisplayUpdater);
REGISTER_COMPONENT(ExpDisplayUpdater);
REGISTER_COMPONENT(ui::fusion::MaterialCardListItem);
REGISTER_COMPONENT(ui::fusion::SwitchHyphenOrMax);

namespace {

using fusion::CardFusionDataPool;
using BASE_TYPE = CardFusionDataPool::BASE_TYPE;

constexpr float kLongPressSeconds = 0.3f;
constexpr std::string_view kCardIconTemplate = "Card/Card20_00";
constexpr std::string_view kSphereIconTemplate = "Sphere/Sphere20_00";
constexpr std::string_view kBuddyIconTemplate = "Buddy/Buddy20_00";
// The square of 10 units, compared with a squared distance to spare the root. A move of 6 across
// and 8 down gives 36 + 64 = 100 and already counts as a drag.
constexpr float kDragDistanceSquared = 100;

std::string text(StrTable::MAIN_ID main, int32_t sub, int32_t id) {
  return StrTable::getString(main, sub, id);
}
std::string maxMark() { return text(StrTable::CARD_FUSION, 1, 4); }
std::string placeholder() { return text(StrTable::COMMON, 10, 10); }

// A label that is not set is skipped, so one component can serve layouts that lack some of the
// labels.
void setText(const Ref<Label>& label, std::string_view value) {
  if (label) label->set_text(value);
}
void setNumber(const Ref<Label>& label, int64_t value) { setText(label, std::to_string(value)); }
void showObject(const Ref<Label>& label, bool is_shown) {
  if (label) label->object()->setActive(is_shown);
}

void showObject(const Ref<SceneObject>& object, bool is_shown) {
  if (object) object->setActive(is_shown);
}

// The icon component of a made icon object, or none before it has arrived.
template <class Icon>
Ref<Icon> iconOf(const Ref<SceneObject>& object) {
  return object ? object->getComponentInChildren<Icon>(Search::All) : nullptr;
}

template <class Icon>
void showIcon(const Ref<Icon>& icon, bool is_shown) {
  if (icon) icon->object()->setActive(is_shown);
}

// The icons are pictures only: their own touch areas would take the slot's taps.
template <class Icon>
void disableTouches(const Ref<Icon>& icon) {
  if (!icon) return;
  for (const Ref<BoxCollider>& collider :
       icon->template getComponentsInChildren<BoxCollider>(Search::All)) {
    collider->set_enabled(false);
  }
}

// A material keeps its own colours in the list, whatever tint its icon is given elsewhere.
template <class Icon>
void disableTints(const Ref<Icon>& icon) {
  if (!icon) return;
  for (const Ref<WidgetChildColorChange>& tint :
       icon->template getComponentsInChildren<WidgetChildColorChange>(Search::All)) {
    tint->set_enabled(false);
  }
}

}  // namespace

// All three icons are requested at once into the same slot, and they may arrive in any order. Each
// arrival tries the waiting base again.
void BaseCardUpdater::onCreate() {
  OZMComponent::onCreate();
  loadIcon("Card/Card10_00", baseLinkSlot, baseCardObject, bind(this, [this] {
             // The base's large picture is composed, so that a moving card moves here too.
             if (const auto card = iconOf<ui::common::CardIcon10_00>(baseCardObject)) {
               card->CreateRenderer();
             }
             showPendingBase();
           }));
  loadIcon("Sphere/Sphere10_00", baseLinkSlot, baseSphereObject,
           bind(this, &BaseCardUpdater::showPendingBase));
  loadIcon("Buddy/Buddy10_00", baseLinkSlot, baseBuddyObject,
           bind(this, &BaseCardUpdater::showPendingBase));
}

// The callback writes to `icon` after this call has returned, so the reference must be to a member
// and never to a local variable.
void BaseCardUpdater::loadIcon(std::string_view icon_template, const Ref<SceneObject>& link,
                               Ref<SceneObject>& icon, Action arrived) {
  UIMgr::create2DAsync(icon_template, Placement{link},
                       bind(this,
                            [&icon, arrived](Ref<SceneObject> made) {
                              // If nothing was made, `icon` stays empty and showBase goes on
                              // treating that kind as not yet arrived.
                              if (!made) return;
                              icon = made;
                              // Hiding has to come before `arrived`, which may show this very icon
                              // for the waiting base. The other way round, the base would vanish
                              // as soon as it was drawn.
                              showObject(icon, false);
                              disableTouches(icon);
                              if (arrived) arrived();
                            }),
                       this);
}

void BaseCardUpdater::showPendingBase() {
  // The waiting id is taken out first, and showBase stores it again if its own icon is still
  // absent. With sphere 42 waiting, the arrival of the card icon leads to showBase, which finds no
  // sphere icon and keeps 42 for the next arrival.
  if (m_base_uniqid != 0) UpdateBaseCard(std::exchange(m_base_uniqid, 0));
}

void BaseCardUpdater::onDestroyed() {
  // The loop goes over pointers to the members, so that the members themselves are emptied and not
  // copies of them.
  for (Ref<SceneObject>* icon : {&baseCardObject, &baseSphereObject, &baseBuddyObject}) {
    if (*icon) destroy(*icon);
    *icon = nullptr;
  }
  OZMComponent::onDestroyed();
}

// A new call replaces any base still waiting for its icon, so a late icon shows only the base
// chosen last.
void BaseCardUpdater::UpdateBaseCard(int64_t base_uniqid) {
  m_base_uniqid = 0;
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  // An id of 0 means no base: all three icons are hidden and nothing is left waiting, so a late
  // icon stays hidden.
  if (base_uniqid == 0) {
    showObject(baseCardObject, false);
    showObject(baseSphereObject, false);
    showObject(baseBuddyObject, false);
    return;
  }
  // The base type comes from the pool, and showBase reads it without a test of its own. Without a
  // pool the display stays as it was.
  if (!pool) return;
  showBase(base_uniqid);
}

void BaseCardUpdater::showBase(int64_t base_uniqid) {
  const BASE_TYPE type = CardFusionDataPool::Instance()->baseType();
  const auto card = iconOf<ui::common::CardIcon10_00>(baseCardObject);
  const auto sphere = iconOf<ui::common::Sphere10_00>(baseSphereObject);
  const auto buddy = iconOf<ui::common::BuddyIcon10_00>(baseBuddyObject);
  // Only the icon of the current base type has to be there; the others may still be loading. Any
  // type other than sphere or buddy uses the card icon.
  const bool icon_arrived = type == BASE_TYPE::SPHERE  ? bool(sphere)
                            : type == BASE_TYPE::BUDDY ? bool(buddy)
                                                       : bool(card);
  if (!icon_arrived) {
    m_base_uniqid = base_uniqid;
    return;
  }
  // Visibility is set for all three, so that a change from a sphere to a buddy also hides the
  // sphere.
  showObject(baseCardObject, type != BASE_TYPE::SPHERE && type != BASE_TYPE::BUDDY);
  showObject(baseSphereObject, type == BASE_TYPE::SPHERE);
  showObject(baseBuddyObject, type == BASE_TYPE::BUDDY);
  switch (type) {
    case BASE_TYPE::SPHERE:
      sphere->setDataFromSphrInfo(cardMgr().GetSphereInfo(base_uniqid));
      break;
    case BASE_TYPE::BUDDY: buddy->setDataFromBuddyInfo(cardMgr().GetBuddyInfo(base_uniqid)); break;
    default: card->setDataFromCardInfo(cardMgr().GetCardInfoFromUniqID(base_uniqid));
  }
}

void BaseCardUpdater::UpdateCardRenderer() {
  const auto card = iconOf<ui::common::CardIcon10_00>(baseCardObject);
  // Nothing is redrawn while the card picture is hidden, for instance under a sphere base, or
  // while it holds no valid card.
  if (card && baseCardObject->activeInHierarchy() && card->isValid()) card->UpdateRenderer();
}

namespace ui::fusion {

// Until all three icons are there the entry reports that it did not draw, and the list asks again.
void MaterialCardListItem::onCreate() {
  m_parent_list = getComponentInParents<common::DynamicList>();
  makeIcon(m_card_icon, kCardIconTemplate, m_link_obj);
  makeIcon(sphrIcon, kSphereIconTemplate, m_link_obj);
  makeIcon(buddyIcon, kBuddyIconTemplate, m_buddy_link_obj);
  DynamicListItem::onCreate();
}

// Prepares an icon in the same way whether it is already set or has yet to be made. As in
// loadIcon, `icon` is written later and so must be a member.
template <class Icon>
void MaterialCardListItem::makeIcon(Ref<Icon>& icon, std::string_view icon_template,
                                    const Ref<SceneObject>& link) {
  const auto adopt = [](const Ref<Icon>& made) {
    disableTouches(made);
    disableTints(made);
    showIcon(made, false);
  };
  if (icon) return adopt(icon);
  UIMgr::create<Icon>(icon_template, link,
                      bind(this,
                           [&icon, adopt](Ref<Icon> made) {
                             if (!made) return;
                             icon = made;
                             adopt(icon);
                           }),
                      this);
}

// Sets all three every time, because a list entry is reused for other indexes and may still show
// the kind it held before.
void MaterialCardListItem::showOnly(bool card, bool sphere, bool buddy) {
  showIcon(m_card_icon, card);
  showIcon(sphrIcon, sphere);
  showIcon(buddyIcon, buddy);
}

// The result tells the list whether the entry was drawn; false asks for another try.
bool MaterialCardListItem::updateItem() {
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  if (!pool || !m_card_icon || !sphrIcon || !buddyIcon) return false;
  const auto& materials = pool->expMaterialList();
  // The list has more slots than materials, so an index past the end is an ordinary empty slot.
  // With 3 materials, index 3 hides the icons and still returns true, as there is nothing to wait
  // for.
  if (m_index < 0 || m_index >= std::ssize(materials)) {
    showOnly(false, false, false);
    return true;
  }
  const CardInventorySettings::SelectedData& entry = materials[static_cast<size_t>(m_index)];
  const int64_t base = pool->expBaseUniqueID();
  if (entry.isCard()) return updateItemIcon(base, entry.uniqID, entry.cardID());
  if (entry.isSphere()) return updateSphrIcon(base, entry.uniqID, entry.sphrID());
  if (entry.isBuddy()) return updateBuddyIcon(base, entry.uniqID, entry.buddyID());
  return false;
}

bool MaterialCardListItem::updateItemIcon(int64_t base_uniqid, int64_t uniqid, int32_t cardid) {
  showOnly(true, false, false);
  m_card_icon->setDataFromID(uniqid, cardid);
  m_card_icon->setSelectIconVisible(false);
  const Ref<CardFusionDataPool> pool = CardFusionDataPool::getInstance();
  const int32_t base_cardid = CardUtility::GetCardIDFromUniqID(base_uniqid);
  // The mark is worked out only for a card base with a known card id. The result is kept because
  // onFrame sets the mark again while the list scrolls.
  m_is_fame_up = pool && pool->IsBaseCard() && base_cardid != 0 &&
                 ::fusion::FusionChecker::IsFameUpCard(base_cardid, cardid);
  m_card_icon->setFameUpIconVisible(m_is_fame_up);
  m_card_icon->setDeckSelectIconVisible(cardMgr().isUseCard(uniqid, cardid));
  return true;
}

// m_is_fame_up may keep the value of an earlier card here. That does no harm, as onFrame uses it
// only while the card icon is active, and showOnly has just hidden it.
bool MaterialCardListItem::updateSphrIcon(int64_t, int64_t uniqid, int32_t) {
  showOnly(false, true, false);
  sphrIcon->setDataFromUniqID(uniqid);
  sphrIcon->setVisibleSelect(false);
  sphrIcon->setDeckSelectIconVisible(cardMgr().isUseSphereDeck(uniqid));
  return true;
}

bool MaterialCardListItem::updateBuddyIcon(int64_t, int64_t uniqid, int32_t) {
  showOnly(false, false, true);
  buddyIcon->setDataFromUniqID(uniqid);
  buddyIcon->setVisibleSelect(false);
  buddyIcon->setDeckSelectIconVisible(cardMgr().isUseBuddyDeck(uniqid));
  return true;
}

// Tests the entry's own position, not its full extent, against a list that reaches right and
// downward from its origin. In a list of 600 by 400, an entry at (100, -450) is outside; once the
// holder has moved up by 100 it stands at (100, -350) and is inside. Without a list nothing is
// clipped.
bool MaterialCardListItem::onCheckItemInClip() const {
  if (!m_parent_list) return true;
  // Items lie on the list's scrolling holder, which lies on the list.
  const Ref<SceneObject> holder = object()->parent();
  const Vec3 at = object()->localPosition() + (holder ? holder->localPosition() : Vec3{});
  const Vec2 size = m_parent_list->size();
  return at.x >= 0 && at.x <= size.x && at.y >= -size.y && at.y <= 0;
}

void MaterialCardListItem::onFrame() {
  if (!m_card_icon) return;
  if (m_card_icon->object()->activeSelf()) {
    // The mark is set again each frame because scrolling moves the entry in and out of the list
    // without updating its data.
    m_card_icon->setFameUpIconVisible(m_is_fame_up && onCheckItemInClip());
  }
  if (!m_is_over || inputMgr().getPressTime() < kLongPressSeconds) return;
  // Cleared before the details open, so one long press opens them once and not on every later
  // frame.
  m_is_over = false;
  if (const Ref<ExpFusion> scene = ExpFusion::Instance()) scene->OpenMaterialInfo(m_index);
}

// Starts a possible long press and remembers where it began, which notifyScroll needs to tell a
// drag from a shaky finger.
void MaterialCardListItem::notifyMouseOver() {
  m_is_over = true;
  m_press_pos = inputMgr().getLastPos();
}

void MaterialCardListItem::notifyScroll() {
  DynamicListItem::notifyScroll();
  // Distance matters only while a press is being followed and isPush is false.
  if (!m_is_over || inputMgr().isPush()) return;
  const Vec3 moved = inputMgr().getLastPos() - m_press_pos;
  // Ending the press here keeps a scroll that lasts longer than the long-press time from opening
  // the details.
  if (glm::dot(moved, moved) >= kDragDistanceSquared) m_is_over = false;
}

void MaterialCardListItem::notifyClick(bool is_click) {
  const Ref<ExpFusion> scene = ExpFusion::Instance();
  // Without a real click or a scene the whole call is dropped, including the base class's handling
  // and the sound.
  if (!is_click || !scene) return;
  scene->OnMaterialSelectButton(m_index);
  DynamicListItem::notifyClick(is_click);
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
}

// The object itself is switched on as well, since ExpDisplayUpdater::hideAll turns it off before
// each update.
void SwitchHyphenOrMax::ActiveHyphenIcon() {
  object()->setActive(true);
  if (hyphenIcon) hyphenIcon->setActive(true);
  if (maxIcon) maxIcon->setActive(false);
}

void SwitchHyphenOrMax::ActiveMaxIcon() {
  object()->setActive(true);
  if (hyphenIcon) hyphenIcon->setActive(false);
  if (maxIcon) maxIcon->setActive(true);
}

}  // namespace ui::fusion

// Keeps at least one slot free after the last material and fills the final row. Past the minimum,
// 23 materials in 5 columns need 24 slots, which is 4.8 rows, rounded up to 5 rows or 25 items. A
// column count of 0 or less gives the minimum and avoids the division.
int32_t MaterialCardUpdater::ItemCountFor(int32_t material_num, int32_t columns) {
  const int32_t slots = material_num + 1;
  if (slots < LIST_COUNT_MIN + 1 || columns <= 0) return LIST_COUNT_MIN;
  return columns *
         static_cast<int32_t>(std::ceil(static_cast<float>(slots) / static_cast<float>(columns)));
}

void MaterialCardUpdater::UpdateMaterial(int64_t, const std::vector<int64_t>& material_uniqids,
                                         const std::vector<int32_t>& material_cardids,
                                         const std::vector<int32_t>& material_sphrids,
                                         const std::vector<int32_t>& material_buddyids) {
  const int32_t materials = static_cast<int32_t>(material_uniqids.size());
  if (materialIconList) {
    // At least 1, since the column count is a divisor below.
    const int32_t columns = std::max(1, materialIconList->item_count_x());
    materialIconList->setItemCount(ItemCountFor(materials, columns));
    const int32_t last_row = (materialIconList->item_count() - 1) / columns;
    // Scrolls to the start of the row just after the materials, but no further than the last row.
    // With 9 materials in 5 columns and 10 items, (9 + 1) / 5 is row 2 while the last row is 1, so
    // the list goes to index 5. Without the limit it would point past the end.
    materialIconList->setItemIndex(std::min((materials + 1) / columns, last_row) * columns, false);
    materialIconList->updateItems();
  }
  setNumber(addExpLabel, fusion::FusionCalculator::CalcAddExp(material_uniqids, material_cardids,
                                                              material_sphrids, material_buddyids));
}

// The mode goes to the icons found under the list at this moment; an icon made later does not get
// it from here.
void MaterialCardUpdater::ChangeViewMode(ui::common::IconViewMode view_mode) {
  if (!materialIconList) return;
  for (const auto& icon : materialIconList->getComponentsInChildren<ui::common::CardIcon20_00>()) {
    icon->set_viewMode(view_mode);
  }
  for (const auto& icon : materialIconList->getComponentsInChildren<ui::common::Sphere20_00>()) {
    icon->set_viewMode(view_mode);
  }
  for (const auto& icon : materialIconList->getComponentsInChildren<ui::common::BuddyIcon20_00>()) {
    icon->set_viewMode(view_mode);
  }
}

// Shows the cost or yield in the unit of m_price_type and then refreshes what the player owns.
// Without a user record nothing changes, not even for the types that do not compare gold.
void MoneyDisplayUpdater::UpdateMoneyDisp(int32_t price) {
  const auto& user = gameMgr().user_info();
  if (!user) return;
  switch (m_price_type) {
    case PriceType::Fusion:
      // Too little gold switches to a separate text that has the price put into it. Gold equal to
      // the price still shows the plain number.
      if (user->gold < price) {
        setText(priceLabel, StrTable::format(StrTable::CARD_FUSION, 1, 21, price));
      } else {
        setNumber(priceLabel, price);
      }
      setText(priceTitleLabel, text(StrTable::CARD_FUSION, 1, 20));
      break;
    case PriceType::Sell:
      setNumber(priceLabel, price);
      setText(priceTitleLabel, text(StrTable::CARD_FUSION, 50, 20));
      break;
    default:
      // Here the amount is counted in the disassembly item, so the title is that item's name. If
      // the item has no row, the title keeps its earlier text.
      setNumber(priceLabel, price);
      if (const auto item = ItemDataContainer::Instance()->getItemCsvData(
              CardDataContainer::Instance()->disassembly_item_id())) {
        setText(priceTitleLabel, item->name);
      }
  }
  UpdatePlayerMoneyDisp();
}

void MoneyDisplayUpdater::UpdatePlayerMoneyDisp() {
  const auto& user = gameMgr().user_info();
  if (m_price_type != PriceType::Disassembly) {
    if (user) setNumber(playerMoneyLabel, user->gold);
    setText(playerMoneyTitleLabel, text(StrTable::CARD_FUSION, 50, 21));
    return;
  }
  // Stays 0 when the card table or the item cache is absent; the title is then left unchanged as
  // well.
  int32_t count = 0;
  const auto cards = CardDataContainer::getInstance();
  const auto items = ItemCache::getInstance();
  if (cards && items) {
    const int32_t item_id = cards->disassembly_item_id();
    count = items->GetHaveItemNumFromID(item_id);
    if (const auto row = ItemDataContainer::Instance()->getItemCsvData(item_id)) {
      setText(playerMoneyTitleLabel, StrTable::format(StrTable::CARD_FUSION, 50, 22, row->name));
    }
  }
  setNumber(playerMoneyLabel, count);
}

// An earlier base at its last level may have hidden the first label and the arrow, so both are
// shown again along with the placeholders.
void LevelDisplayUpdater::clear() {
  showObject(beforeLevelLabel, true);
  showObject(arrowLabel, true);
  setText(beforeLevelLabel, placeholder());
  setText(afterLevelLabel, placeholder());
}

// At the last level there is no before and after: the first label and the arrow go away and the
// mark for the maximum stands alone. Below it, the new level follows from the total experience.
void LevelDisplayUpdater::show(int32_t lv, int32_t lv_max, int32_t exp_table_id, int32_t total_exp,
                               bool is_sphere, bool is_buddy) {
  const bool below_max = lv < lv_max;
  showObject(beforeLevelLabel, below_max);
  showObject(arrowLabel, below_max);
  if (!below_max) return setText(afterLevelLabel, maxMark());
  setNumber(beforeLevelLabel, lv);
  SetAfterLevelFromTotalExp(exp_table_id, total_exp, lv_max, is_sphere, is_buddy);
}

void LevelDisplayUpdater::UpdateLevelDisplay(const Ptr<proto::CardInfo>& card, int32_t add_exp) {
  const auto row = rowOf(card);
  if (!row) return clear();
  // The record's experience and the added amount go in as one total, which GetLevelFromTotalExp
  // turns into a level. A card's highest level is read from its record, while spheres and buddies
  // take theirs from the row.
  show(card->lv, card->lv_max, row->exp_table_id, card->exp + add_exp, false, false);
}

void LevelDisplayUpdater::UpdateLevelDisplay(const Ptr<proto::SphrInfo>& sphere, int32_t add_exp) {
  const auto row = rowOf(sphere);
  if (!row) return clear();
  show(sphere->lv, row->max_level, row->exp_table_id, sphere->exp + add_exp, true, false);
}

void LevelDisplayUpdater::UpdateLevelDisplay(const Ptr<proto::BuddyInfo>& buddy, int32_t add_exp) {
  const auto row = rowOf(buddy);
  if (!row) return clear();
  show(buddy->lv, row->lv_max, row->exp_table_id, buddy->exp + add_exp, false, true);
}

void LevelDisplayUpdater::SetAfterLevelFromTotalExp(int32_t exp_table_id, int32_t total_exp,
                                                    int32_t lv_max, bool is_sphere, bool is_buddy) {
  const int32_t level =
      CardUtility::GetLevelFromTotalExp(exp_table_id, total_exp, lv_max, is_sphere, is_buddy);
  // Reaching the highest level shows the mark instead of its number: with lv_max 50, a result of
  // 49 is written out and 50 is not.
  if (level >= lv_max) return setText(afterLevelLabel, maxMark());
  setNumber(afterLevelLabel, level);
}

void FameDisplayUpdater::UpdateFameDisplay(const Ptr<proto::CardInfo>& card_info,
                                           int32_t add_fame) {
  const auto row = rowOf(card_info);
  if (!card_info || !row) {
    showObject(beforeFameLabel, true);
    showObject(arrowLabel, true);
    setText(beforeFameLabel, placeholder());
    setText(afterFameLabel, placeholder());
    return;
  }
  // As with levels, a card already at full fame shows only the mark, whatever the materials would
  // add.
  const bool below_max = card_info->fame < row->fame_max;
  showObject(beforeFameLabel, below_max);
  showObject(arrowLabel, below_max);
  if (!below_max) return setText(afterFameLabel, maxMark());
  setNumber(beforeFameLabel, card_info->fame);
  const int32_t after = card_info->fame + add_fame;
  // Fame beyond the limit is never shown as a number. With fame 3 of 5, adding 1 shows 4, while
  // adding 2 or more shows the mark.
  if (after < row->fame_max) {
    setNumber(afterFameLabel, after);
  } else {
    setText(afterFameLabel, maxMark());
  }
}

// Each UpdateDisp starts here, because the later steps only switch on what they need and a number
// from the last update would otherwise stay. The widgets are used without a null test, so they
// must all be bound.
void ExpDisplayUpdater::hideAll() {
  for (const auto& number : {nowLevelNumber, afterLevelNumber, afterLevelUpNumber}) {
    number->object()->setActive(false);
  }
  for (const auto& display : {currentLevelDispSwitch, afterLevelDispSwitch}) {
    display->object()->setActive(false);
  }
}

void ExpDisplayUpdater::showNumber(const Ref<ui::common::NumberTipSpriteLong>& number,
                                   int32_t value) {
  number->object()->setActive(true);
  number->set_paramNum(value);
}

// With no base both level places show a hyphen, the bars are emptied and the arrow plays its state
// for no gain.
void ExpDisplayUpdater::showNoBase() {
  currentLevelDispSwitch->ActiveHyphenIcon();
  afterLevelDispSwitch->ActiveHyphenIcon();
  setText(nextLevelExpLabel, "0");
  expBar->setValue(0);
  expAddBar->setValue(0);
  arrowAnimation->play("Fusion_Arrow_Disp_00");
}

void ExpDisplayUpdater::UpdateDisp(const Ptr<proto::CardInfo>& base_info, const Cards& add_infos) {
  hideAll();
  const auto row = rowOf(base_info);
  if (!base_info) return showNoBase();
  // The empty sphere list is spelled out because plain braces would fit both the sphere and the
  // buddy overload and would not compile.
  const int32_t add_exp =
      fusion::FusionCalculator::CalcAddExp(add_infos, std::vector<Ptr<proto::SphrInfo>>{});
  showGain({.lv = base_info->lv,
            .lv_max = base_info->lv_max,
            .exp = base_info->exp,
            .now_lv_exp = base_info->now_lv_exp,
            .next_lv_exp = base_info->next_lv_exp,
            .exp_table_id = row ? row->exp_table_id : 0,
            .add_exp = add_exp,
            .base_type = BASE_TYPE::CARD});
}

void ExpDisplayUpdater::UpdateDisp(const Ptr<proto::SphrInfo>& base_info,
                                   const Cards& add_card_infos,
                                   const std::vector<Ptr<proto::SphrInfo>>& add_sphr_infos) {
  hideAll();
  const auto row = rowOf(base_info);
  if (!base_info) return showNoBase();
  const int32_t add_exp = fusion::FusionCalculator::CalcAddExp(add_card_infos, add_sphr_infos);
  // Without a row the highest level is 0, so any level from 0 up takes the branch for the maximum
  // in both displays.
  showGain({.lv = base_info->lv,
            .lv_max = row ? row->max_level : 0,
            .exp = base_info->exp,
            .now_lv_exp = base_info->now_lv_exp,
            .next_lv_exp = base_info->next_lv_exp,
            .exp_table_id = row ? row->exp_table_id : 0,
            .add_exp = add_exp,
            .base_type = BASE_TYPE::SPHERE});
}

void ExpDisplayUpdater::UpdateDisp(const Ptr<proto::BuddyInfo>& base_info,
                                   const Cards& add_card_infos,
                                   const std::vector<Ptr<proto::BuddyInfo>>& add_buddy_infos) {
  hideAll();
  const auto row = rowOf(base_info);
  if (!base_info) return showNoBase();
  const int32_t add_exp = fusion::FusionCalculator::CalcAddExp(add_card_infos, add_buddy_infos);
  showGain({.lv = base_info->lv,
            .lv_max = row ? row->lv_max : 0,
            .exp = base_info->exp,
            .now_lv_exp = base_info->now_lv_exp,
            .next_lv_exp = base_info->next_lv_exp,
            .exp_table_id = row ? row->exp_table_id : 0,
            .add_exp = add_exp,
            .base_type = BASE_TYPE::BUDDY});
}

// Both calls are needed for the arrow: at the last level UpdateLevelDisplay sets it, below that
// UpdateExpDisplay does.
void ExpDisplayUpdater::showGain(const Gain& gain) {
  UpdateLevelDisplay(gain.lv, gain.lv_max, gain.exp, gain.exp_table_id, gain.add_exp,
                     gain.base_type);
  UpdateExpDisplay(gain.lv, gain.lv_max, gain.now_lv_exp, gain.next_lv_exp, gain.add_exp);
}

// Relies on hideAll having run, as it only switches widgets on. For level 10 of 50, a result of 10
// uses the plain number, 12 uses the separate level-up number, and 50 shows the mark.
void ExpDisplayUpdater::UpdateLevelDisplay(int32_t lv, int32_t lv_max, int32_t exp,
                                           int32_t exp_table_id, int32_t add_exp,
                                           BASE_TYPE base_type) {
  if (lv >= lv_max) {
    currentLevelDispSwitch->ActiveMaxIcon();
    afterLevelDispSwitch->ActiveMaxIcon();
    arrowAnimation->play("Fusion_Arrow_Disp_00");
    return;
  }
  showNumber(nowLevelNumber, lv);
  const int32_t after = CardUtility::GetLevelFromTotalExp(exp_table_id, exp + add_exp, lv_max,
                                                          base_type == BASE_TYPE::SPHERE,
                                                          base_type == BASE_TYPE::BUDDY);
  if (after >= lv_max) {
    afterLevelDispSwitch->ActiveMaxIcon();
  } else if (after == lv) {
    showNumber(afterLevelNumber, after);
  } else {
    showNumber(afterLevelUpNumber, after);
  }
}

void ExpDisplayUpdater::UpdateExpDisplay(int32_t lv, int32_t lv_max, int32_t now_lv_exp,
                                         int32_t next_lv_exp, int32_t add_exp) {
  if (lv >= lv_max) {
    expBar->setValue(1);
    setText(nextLevelExpLabel, maxMark());
    return;
  }
  setNumber(nextLevelExpLabel, next_lv_exp);
  const float with_materials = static_cast<float>(now_lv_exp + add_exp);
  // The full length of the level is what has been gathered plus what is still missing. With 30
  // gathered, 70 missing and 20 added, the bars stand at 30 / 100 = 0.3 and 50 / 100 = 0.5.
  const float span = static_cast<float>(now_lv_exp + next_lv_exp);
  // The bar covers the current level only, so a gain that reaches the next one fills it: 30 + 90
  // against 100 gives 1. The comparison also avoids dividing by 0, since with a span of 0 a gain
  // of 0 or more already gives 1.
  expAddBar->setValue(with_materials >= span ? 1.0f : with_materials / span);
  // A level with nothing to gather, as a record from the server may say, has no share to show.
  expBar->setValue(span == 0 ? 0.0f : static_cast<float>(now_lv_exp) / span);
  arrowAnimation->play(add_exp != 0 ? "Fusion_Arrow_Disp_01" : "Fusion_Arrow_Disp_00");
}
