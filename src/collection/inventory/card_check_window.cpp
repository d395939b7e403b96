/*
 * Drives two confirmation windows whose list rows pull their entries from the window by index. The
 * first keeps unique ids and card ids in two parallel arrays, which must be set before it is
 * opened, because the item count and the price come from them. The second joins three id lists
 * into one index range and gives its rows a callback to look entries up. Row icons load
 * asynchronously, so a row asked to draw too early reports false and is updated again when its
 * icon arrives.
 */
#include "collection/inventory/card_check_window.h"

#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_defs.h"
#include "collection/sell/card_sell_calculator.h"
#include "engine/input/box_collider.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace ui::card {

REGISTER_COMPONENT(CardCheckWindow);
REGISTER_COMPONENT(CardCheckWindowListItem);
REGISTER_COMPONENT(CardCheckWindowListItemSphere);
REGISTER_COMPONENT(CardCheckWindowListItemBuddy);
REGISTER_COMPONENT(DeckCardUseCheckWindow);
REGISTER_COMPONENT(DeckCardUseCheckListItem);

namespace {

using ::card_inve::CardInventoryDefs;
using ::card_inve::InventoryStateKind;
using ::card_inve::InventoryViewMode;

constexpr std::string_view kCardIcon = "Card/Card20_00";
constexpr std::string_view kSphereIcon = "Sphere/Sphere20_00";
constexpr std::string_view kBuddyIcon = "Buddy/Buddy20_00";

// A touch on a row reaches the list, not its icon: every touch box under the row is off but its
// own.
void quietTouches(SceneObject& row, const Ref<BoxCollider>& own) {
  for (const Ref<BoxCollider>& collider : row.getComponentsInChildren<BoxCollider>(Search::All)) {
    collider->set_enabled(false);
  }
  // The loop may have switched off the row's own box as well, so it is switched on last.
  if (own) own->set_enabled(true);
}

// What a clone of a row brought along under its links goes; the row makes its own.
void clearLink(const Ref<SceneObject>& link) {
  // This empties the link completely, so it has to run before the row's own icon is made there.
  for (const Ref<SceneObject>& inherited : link->children()) destroyNow(inherited);
}

}  // namespace

// No touch reaches the screen while the window folds away.
bool CardCheckWindow::DoInitialize() {
  preCloseCallback += bind(this, [] { ScreenEffectMgr::Instance()->createWall(); });
  postCloseCallback += bind(this, [] { ScreenEffectMgr::Instance()->clearCreateWall(); });
  return true;
}

void CardCheckWindow::SetCheckCardIDArray(std::vector<int64_t> uniq_ids,
                                          std::vector<int32_t> card_ids) {
  // Entry i is described by element i of both arrays, so they should be equally long and in the
  // same order. Nothing is redrawn here; Open or one of the icon updates brings the new entries to
  // the screen.
  checkUniqueIDArray = std::move(uniq_ids);
  checkCardIDArray = std::move(card_ids);
}

void CardCheckWindow::Open(OpenMode mode, ListType list_type) {
  Open();
  if (mode == OpenMode::Move) {
    sellPriceText->object()->setActive(false);
    priceBGObject->setActive(false);
  } else if (mode == OpenMode::Sell) {
    sellPriceText->object()->setActive(true);
    priceBGObject->setActive(true);
    // The price is worked out from the id arrays as they are now, so SetCheckCardIDArray has to
    // come before Open.
    UpdateSellPriceText();
  }
  switch (list_type) {
    case ListType::Card: return UpdateCardIcon();
    case ListType::Sphere: return UpdateSphereIcon();
    case ListType::Buddy: return UpdateBuddyIcon();
    default: break;
  }
}

void CardCheckWindow::UpdateCardIcon() { showOnly(cardList); }
void CardCheckWindow::UpdateSphereIcon() { showOnly(sphrList); }
void CardCheckWindow::UpdateBuddyIcon() { showOnly(buddyList); }

void CardCheckWindow::showOnly(const ListGroup& shown) {
  for (const ListGroup* group : {&cardList, &sphrList, &buddyList}) {
    // Groups are told apart by their list, so the one about to be shown is not switched off first.
    if (group->list != shown.list) group->sceneObject->setActive(false);
  }
  shown.sceneObject->setActive(true);
  // The count follows the unique id array. A stacked material still has an element there, with the
  // value 0, and so gets its row.
  shown.list->setItemCount(static_cast<int32_t>(checkUniqueIDArray.size()), true);
  shown.list->updateItems();
  shown.list->setItemIndex(0, false);
}

void CardCheckWindow::UpdateSellPriceText() {
  using Type = CardSellCalculator::ListType;
  // The type comes from the inventory's current view mode, not from the list type given to Open,
  // so the two have to agree. Any mode other than Sphere or Buddy counts as Card.
  const Type type = CardInventoryDefs::isInventoryViewMode(InventoryViewMode::Sphere) ? Type::Sphere
                    : CardInventoryDefs::isInventoryViewMode(InventoryViewMode::Buddy) ? Type::Buddy
                                                                                       : Type::Card;
  const Ref<CardInventorySettings> settings = CardInventorySettings::getInstance();
  // While the inventory is in its disassembly state the label shows the number of items gained
  // instead of a price. Without a settings instance the price is shown.
  if (settings && settings->inventoryStateKind == InventoryStateKind::Disassembly) {
    const int32_t items =
        CardSellCalculator::CalcDisassemblyItemNum(checkUniqueIDArray, checkCardIDArray, type);
    return sellPriceText->set_text(StrTable::format(StrTable::CARD_SELL, 40, 1, items));
  }
  const int32_t price =
      CardSellCalculator::CalcSellPrice(checkUniqueIDArray, checkCardIDArray, type);
  sellPriceText->set_text(StrTable::format(StrTable::CARD_SELL, 20, 1, price));
}

CardIDPair CardCheckWindow::GetCardIDPair(int32_t index) const {
  // The index must fit both arrays: with three unique ids and two card ids, index 2 yields zeros.
  // The rows take such an empty pair as nothing to show.
  if (index < 0 || index >= std::ssize(checkUniqueIDArray) ||
      index >= std::ssize(checkCardIDArray)) {
    return {};
  }
  return {.uniqid = checkUniqueIDArray[index], .cardid = checkCardIDArray[index]};
}

void CardCheckWindow::OnLeftButton() {
  // A press is passed on only while the window counts as open, so the listener does not act on one
  // that comes at another time.
  if (isOpen()) onLeftButtonFunc();
}

void CardCheckWindow::OnRightButton() {
  if (isOpen()) onRightButtonFunc();
}

// The window is looked up among the parents once, here; a row created outside a CardCheckWindow
// never draws. The link is cleared now, before onFirstFrame asks for the row's own icon, which
// therefore survives.
template <class Derived, class Icon>
void CardCheckIconRow<Derived, Icon>::onCreate() {
  DynamicListItem::onCreate();
  windowInstance = getComponentInParents<CardCheckWindow>();
  clearLink(cardIconLink);
}

template <class Derived, class Icon>
void CardCheckIconRow<Derived, Icon>::onFirstFrame() {
  UIMgr::create2DAsync(Derived::iconTemplate(), cardIconLink,
                       bind(this, &CardCheckIconRow::adoptIcon), this);
}

// The order matters: the icon is stored first, then the touch boxes it brought along are switched
// off, then it is prepared, and update() comes last because earlier attempts to draw found no
// icon. If the load fails or the component is missing, the row stays without an icon.
template <class Derived, class Icon>
void CardCheckIconRow<Derived, Icon>::adoptIcon(Ref<SceneObject> made) {
  if (!made) return;
  icon() = UIMgr::componentOf<Icon>(made, Derived::iconTemplate());
  if (!icon()) return;
  quietTouches(*object(), m_boxcolider);
  // Only the card row supplies prepare; the sphere and buddy rows skip this step. The check is by
  // name and signature, so renaming prepare in the card row would still compile but silently drop
  // the call.
  if constexpr (requires { Derived::prepare(*icon()); }) Derived::prepare(*icon());
  update();
}

template <class Derived, class Icon>
void CardCheckIconRow<Derived, Icon>::onDestroyed() {
  if (icon()) destroy(icon()->object());
  DynamicListItem::onDestroyed();
}

template <class Derived, class Icon>
bool CardCheckIconRow<Derived, Icon>::updateItem() {
  // False until the icon has arrived; adoptIcon then triggers another update.
  if (!icon() || !windowInstance) return false;
  return Derived::show(*icon(), windowInstance->GetCardIDPair(m_index));
}

// The template's members are defined in this .cpp, and the header declares these instances extern.
// A new kind of row needs a line in both places or it will not link.
template class CardCheckIconRow<CardCheckWindowListItem, common::CardIcon20_00>;
template class CardCheckIconRow<CardCheckWindowListItemSphere, common::Sphere20_00>;
template class CardCheckIconRow<CardCheckWindowListItemBuddy, common::BuddyIcon20_00>;

std::string_view CardCheckWindowListItem::iconTemplate() { return kCardIcon; }

void CardCheckWindowListItem::prepare(common::CardIcon20_00& icon) {
  icon.set_viewMode(common::IconViewMode::None);
}

// A stacked material has no unique id, and shows by its card id.
bool CardCheckWindowListItem::show(common::CardIcon20_00& icon, const CardIDPair& pair) {
  // Only a pair with both ids zero is empty: unique id 0 with card id 57 is still drawn.
  if (pair.uniqid == 0 && pair.cardid == 0) return false;
  icon.setDataFromID(pair.uniqid, pair.cardid);
  icon.setSelectIconVisible(false);
  return true;
}

std::string_view CardCheckWindowListItemSphere::iconTemplate() { return kSphereIcon; }

bool CardCheckWindowListItemSphere::show(common::Sphere20_00& icon, const CardIDPair& pair) {
  // Spheres are found by unique id alone, so a card id without one shows nothing.
  if (pair.uniqid == 0) return false;
  icon.setDataFromUniqID(pair.uniqid);
  return true;
}

std::string_view CardCheckWindowListItemBuddy::iconTemplate() { return kBuddyIcon; }

bool CardCheckWindowListItemBuddy::show(common::BuddyIcon20_00& icon, const CardIDPair& pair) {
  if (pair.uniqid == 0) return false;
  icon.setDataFromUniqID(pair.uniqid);
  return true;
}

// The rows look their entries up in this window, and in no other.
bool DeckCardUseCheckWindow::DoInitialize() {
  // Rows copy this callback when they first find the window. One created earlier gets an empty
  // copy and tries again at its next update.
  m_row_look_up = bind(this, &DeckCardUseCheckWindow::GetUniqueID);
  return true;
}

void DeckCardUseCheckWindow::DoDestroy() {
  // Cleared before the rows' copies, so a row that searches again finds nothing. The copies are
  // bound to this window and would otherwise outlast it.
  m_row_look_up = nullptr;
  if (!cardList) return;
  for (const Ref<common::CtrlClipItem>& item : cardList->items()) {
    if (const auto row = item.as<DeckCardUseCheckListItem>()) row->clearLookUp();
  }
}

// Each of the three setters replaces its own list and redraws at once, leaving the other two as
// they were. When the window is reused for another kind, the caller has to pass an empty list for
// the old one, or its entries stay on show.
void DeckCardUseCheckWindow::SetDeckCardUniqIds(std::vector<int64_t> ids) {
  deckCardUniqueIDArray = std::move(ids);
  UpdateCardIcon();
}
void DeckCardUseCheckWindow::SetDeckSphereUniqIds(std::vector<int64_t> ids) {
  deckSphereUniqueIDArray = std::move(ids);
  UpdateCardIcon();
}
void DeckCardUseCheckWindow::SetDeckBuddyUniqIds(std::vector<int64_t> ids) {
  deckBuddyUniqueIDArray = std::move(ids);
  UpdateCardIcon();
}

void DeckCardUseCheckWindow::Open(OpenMode mode) {
  Open();
  struct Texts {
    StrTable::MAIN_ID main;
    int32_t sub, body, info;
  };
  constexpr int32_t kNone = -1;
  // The mode chooses the texts only; what is listed depends on the three id lists. Sell takes
  // texts 0 and 1 of group 10 for body and info, while a mode not in the table leaves both labels
  // unchanged.
  const std::optional<Texts> texts = [&]() -> std::optional<Texts> {
    switch (mode) {
      case OpenMode::Sell: return Texts{StrTable::CARD_COMMON, 10, 0, 1};
      case OpenMode::Material: return Texts{StrTable::CARD_COMMON, 10, 10, 1};
      case OpenMode::SphereSell: return Texts{StrTable::CARD_COMMON, 10, 0, kNone};
      case OpenMode::SphereMaterial: return Texts{StrTable::CARD_COMMON, 10, 10, kNone};
      case OpenMode::BuddySell: return Texts{StrTable::CARD_COMMON, 10, 0, 2};
      case OpenMode::BuddyMaterial: return Texts{StrTable::CARD_COMMON, 10, 10, 2};
      case OpenMode::CardMove: return Texts{StrTable::CARD_COMMON, 10, 11, 1};
      case OpenMode::Disassembly: return Texts{StrTable::CARD_COMMON, 10, 12, 1};
      case OpenMode::EvoMaterial: return Texts{StrTable::CARD_FUSION, 20, 10, kNone};
      default: return std::nullopt;
    }
  }();
  if (texts) {
    const StrTable::MAIN_ID main = texts->main;
    bodyLabel->set_text(StrTable::format(main, texts->sub, texts->body));
    // A mode without an info text empties the label, so the line from an earlier Material opening
    // does not linger when SphereSell follows.
    infoLabel->set_text(texts->info == kNone ? std::string()
                                             : StrTable::format(main, texts->sub, texts->info));
  }
  UpdateCardIcon();
  cardList->setItemIndex(0, false);
}

// With nothing to list the rows stay as many as before; each finds no entry and shows nothing.
void DeckCardUseCheckWindow::UpdateCardIcon() {
  // The sum must cover the same lists as GetUniqueID, or the last entries would get no row.
  const size_t count =
      deckCardUniqueIDArray.size() + deckSphereUniqueIDArray.size() + deckBuddyUniqueIDArray.size();
  if (count != 0) cardList->setItemCount(static_cast<int32_t>(count), true);
  cardList->updateItems();
}

// Each list begins where the one before it ends. With two cards, one sphere and two buddies, index
// 2 is the first sphere, index 4 is buddy 4 - 2 - 1 = 1, and index 5 gives unique id 0.
DeckCardUseCheckWindow::UniqIDData DeckCardUseCheckWindow::GetUniqueID(int32_t index) const {
  const auto cards = std::ssize(deckCardUniqueIDArray);
  const auto spheres = std::ssize(deckSphereUniqueIDArray);
  const auto buddies = std::ssize(deckBuddyUniqueIDArray);
  if (index < 0) return {};
  if (index < cards) return {.uniqid = deckCardUniqueIDArray[index]};
  if (index < cards + spheres) {
    return {.uniqid = deckSphereUniqueIDArray[index - cards], .is_sphere = true};
  }
  if (index < cards + spheres + buddies) {
    return {.uniqid = deckBuddyUniqueIDArray[index - cards - spheres], .is_buddy = true};
  }
  return {};
}

void DeckCardUseCheckListItem::onCreate() {
  DynamicListItem::onCreate();
  // The result is ignored because updateItem tries again if the window is not set up yet.
  findLookUp();
  clearLink(m_card_icon_link);
  clearLink(m_buddy_icon_link);
  createIcon(kCardIcon, m_card_icon_link, &DeckCardUseCheckListItem::m_card_icon);
  // Shares its link with the card icon, so updateItem has to keep at most one of the two active.
  createIcon(kSphereIcon, m_card_icon_link, &DeckCardUseCheckListItem::m_sphere_icon);
  createIcon(kBuddyIcon, m_buddy_icon_link, &DeckCardUseCheckListItem::m_buddy_icon);
}

// The member pointer says which of the three icon fields the finished load fills, so one function
// serves all the icon types. The name is kept as a view until the load answers, so it must refer
// to text that lives that long, as the constants above do.
template <class Icon>
void DeckCardUseCheckListItem::createIcon(std::string_view name, const Ref<SceneObject>& link,
                                          Ref<Icon> DeckCardUseCheckListItem::*icon) {
  const auto adopt = [this, name, icon](Ref<SceneObject> made) {
    if (!made) return;
    this->*icon = UIMgr::componentOf<Icon>(made, name);
    if (!(this->*icon)) return;
    quietTouches(*object(), m_boxcolider);
    (this->*icon)->set_viewMode(common::IconViewMode::None);
    // Runs after each arrival, but updateItem draws nothing before all three icons are there, so
    // the last one to arrive brings the row to life.
    update();
  };
  UIMgr::create2DAsync(name, link, bind(this, adopt), this);
}

bool DeckCardUseCheckListItem::findLookUp() {
  // Once found, the callback is kept and the parents are not searched again until clearLookUp
  // empties it.
  if (OnGetCardUniqueIDFunc) return true;
  const Ref<DeckCardUseCheckWindow> window = getComponentInParents<DeckCardUseCheckWindow>();
  if (!window) return false;
  OnGetCardUniqueIDFunc = window->rowLookUp();
  return static_cast<bool>(OnGetCardUniqueIDFunc);
}

void DeckCardUseCheckListItem::onDestroyed() {
  OnGetCardUniqueIDFunc = nullptr;
  if (m_card_icon) destroy(m_card_icon->object());
  if (m_sphere_icon) destroy(m_sphere_icon->object());
  if (m_buddy_icon) destroy(m_buddy_icon->object());
  DynamicListItem::onDestroyed();
}

bool DeckCardUseCheckListItem::updateItem() {
  // All three are needed even for a single entry, because the code below switches each of them on
  // or off.
  if (!m_card_icon || !m_sphere_icon || !m_buddy_icon) return false;
  if (!findLookUp()) return false;
  const DeckCardUseCheckWindow::UniqIDData data = OnGetCardUniqueIDFunc(m_index);
  // A row past the entries, as those kept from an earlier use, shows nothing of that use.
  if (data.uniqid == 0) {
    for (const Ref<SceneObject>& icon :
         {m_card_icon->object(), m_sphere_icon->object(), m_buddy_icon->object()})
      icon->setActive(false);
    return false;
  }
  // A row may show a card now and a sphere after scrolling, so all three are set every time and
  // exactly one ends up active.
  m_sphere_icon->object()->setActive(data.is_sphere);
  m_buddy_icon->object()->setActive(data.is_buddy);
  m_card_icon->object()->setActive(!data.is_sphere && !data.is_buddy);
  if (data.is_sphere) {
    m_sphere_icon->setDataFromUniqID(data.uniqid);
    m_sphere_icon->setVisibleSelect(false);
    // The mark is asked of the card manager at each draw, with a separate query per kind, rather
    // than assumed because the entry is in the list.
    m_sphere_icon->setDeckSelectIconVisible(cardMgr().isUseSphereDeck(data.uniqid));
  } else if (data.is_buddy) {
    m_buddy_icon->setDataFromUniqID(data.uniqid);
    m_buddy_icon->setVisibleSelect(false);
    m_buddy_icon->setDeckSelectIconVisible(cardMgr().isUseBuddyDeck(data.uniqid));
  } else {
    m_card_icon->setDataFromUniqID(data.uniqid);
    m_card_icon->setSelectIconVisible(false);
    m_card_icon->setDeckSelectIconVisible(cardMgr().isUseCard(data.uniqid, 0));
  }
  return true;
}

}  // namespace ui::card
