/*
 * Runs the row of items in the main menu: it opens and closes the row, moves the selection and
 * hands notification data to the items. A press on an item goes through the manager, which
 * deselects the previous item before it selects the new one, and the item then brings in or hides
 * its own panels. Selection works only while the row is open. The item used last is kept in the
 * game manager, so that a later opening can come back to it.
 */
#include "ui/parts/menu/menu_item_mgr.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/widgets/texture_widget.h"
#include "home/banners/banner.h"
#include "shared/sound/sound.h"
#include "shop/eventpage/event_page_mgr.h"
#include "ui/parts/menu/sprite_variant.h"

namespace menu {

REGISTER_COMPONENT(Menu_Item);
REGISTER_COMPONENT(Menu_ItemMgr);

namespace {

bool isIn(Ref<UI_InOut> part) {
  // The last animation alone is not enough, since a part can be deactivated after its In slide.
  // Such a part counts as out, so slideIn starts it again and slideOut leaves it alone.
  return part->object()->activeSelf() && part->mp_animation_stat() == UI_InOut::ANIMATION::In;
}

}  // namespace

void slideIn(Ref<UI_InOut> part) {
  if (!isIn(part)) part->ChangeInOut(UI_InOut::ANIMATION::In);
}

void slideOut(Ref<UI_InOut> part) {
  if (isIn(part)) part->ChangeInOut(UI_InOut::ANIMATION::Out);
}

void Menu_Item::Select(bool sel, Ref<Menu_Item> next) {
  if (sel == m_selected) return;
  // The flag changes only after SelectItem has run, so an override that asks selected() still
  // reads the old state.
  SelectItem(sel, next);
  m_selected = sel;
}

void Menu_Item::SelectItem(bool sel, Ref<Menu_Item>) {
  SetMainMenuTex(sel);
  // Deselecting drops the panels at once, with no Out slide; Close is the way to slide them out.
  sel ? Open() : Hide();
}

void Menu_Item::SetMainMenuTex(bool sel) { showVariant(m_main_menu, sel); }

void Menu_Item::Open() {
  OpenMenu();
  m_open = true;
}

void Menu_Item::Close() {
  CloseMenu();
  m_open = false;
}

void Menu_Item::Show() {
  for (const auto& panel : m_sub_menu) panel->object()->setActive(true);
}

void Menu_Item::Hide() {
  for (const auto& panel : m_sub_menu) panel->object()->setActive(false);
}

void Menu_Item::OpenMenu() {
  for (const auto& panel : m_sub_menu) panel->ChangeInOut(UI_InOut::ANIMATION::In);
}

void Menu_Item::CloseMenu() {
  for (const auto& panel : m_sub_menu) panel->ChangeInOut(UI_InOut::ANIMATION::Out);
}

bool Menu_Item::isPlaying() const {
  return std::ranges::any_of(m_sub_menu, [](Ref<UI_InOut> panel) { return panel->IsPlaying(); });
}

void Menu_Item::onClickPlaySE() { Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00); }

void Menu_Item::onClickPlayLockSE() { Sound::onShotSE(Sound::SE_ID::BUTTON_ERROR); }

void Menu_Item::onClickMain() {
  // Page 0 takes an item with pages back to its first one, even when the item is already selected.
  if (m_mgr) m_mgr->SelectItem(this, 0);
  onClickPlaySE();
}

void Menu_ItemMgr::onCreate() {
  m_inout = object()->getOrAddComponent<UI_InOut>();
  for (const auto& item : m_items) item->set_mgr(this);
  SetEventObj(EventPageMgr::Instance()->homeEventInfo());
  // The row starts closed, and a closed row is put away as at the end of its Out slide.
  object()->setActive(false);
}

Ref<Menu_Item> Menu_ItemMgr::itemAt(ITEM item) const {
  return item == ITEM::None ? nullptr : m_items.at(toInt(item));
}

Ref<Menu_Item> Menu_ItemMgr::selectedItem() const {
  return m_select_item && m_select_item->selected() ? m_select_item : nullptr;
}

void Menu_ItemMgr::Open(ITEM open_sub_menu) {
  // Set before the selection below, because SelectItem returns at once while the row is closed.
  if (std::exchange(m_open, true)) return;
  slideIn(m_inout);

  const Ref<Menu_Item> last = itemAt(gameMgr().last_sel_item.item);
  if (open_sub_menu != ITEM::None) {
    SelectItem(open_sub_menu, kKeepPage);
  } else if (m_select_item_idx == ITEM::None && last) {
    // FirstStart lets the item restore its page before it is selected with kKeepPage, which sets
    // none.
    last->FirstStart();
    SelectItem(last, kKeepPage);
  }
  // Close leaves the item selected, and reopening with None then skips both branches above, so its
  // panels are brought back here.
  if (const auto item = selectedItem()) item->Open();
  slideIn(m_present_btn);

  // Without event mode the sub-button has no banner, and would slide in blank.
  if (m_select_item_idx == ITEM::Home) {
    slideOut(m_eventSub_btn);
  } else if (!sceneMgr().isNowSceneID(SCENE_HOME) &&
             isEventMode(EventPageMgr::Instance()->homeEventInfo())) {
    slideIn(m_eventSub_btn);
  }
}

void Menu_ItemMgr::Close() {
  if (!std::exchange(m_open, false)) return;
  slideOut(m_inout);
  if (const auto item = selectedItem()) item->Close();
  for (const auto& part : {m_present_btn, m_eventSub_btn}) slideOut(part);
}

// The row is put away closed, so that the next Open slides it in again.
void Menu_ItemMgr::Hide() {
  m_open = false;
  object()->setActive(false);
  for (const auto& item : m_items) item->Hide();
  // Has to come before the deactivation, because slideOut passes over an inactive part.
  slideOut(m_present_btn);
  m_present_btn->object()->setActive(false);
}

void Menu_ItemMgr::SelectItem(ITEM open_sub_menu, int32_t page) {
  SelectItem(itemAt(open_sub_menu), page);
}

void Menu_ItemMgr::SelectItem(Ref<Menu_Item> item, int32_t page) {
  if (!m_open) return;
  // The previous item is told which one follows. If that is the item itself, it is deselected and
  // selected again, which lets a new page replace the old one.
  if (const auto previous = selectedItem()) previous->Select(false, item);
  if (item) {
    // The page has to be set first, since Select opens the panels of the current page.
    if (page >= 0) item->SetPage(page);
    item->Select(true, item);
    m_select_item = item;
    // The index is the position in m_items, the inverse of itemAt: the item at position 2 becomes
    // ITEM(2).
    m_select_item_idx = ITEM(std::ranges::find(m_items, item) - m_items.begin());
  } else {
    m_select_item_idx = ITEM::None;
  }
  slideIn(m_present_btn);
  // Home is stored as None, so a later Open with no item asked for finds nothing to restore.
  gameMgr().last_sel_item.item = m_select_item_idx == ITEM::Home ? ITEM::None : m_select_item_idx;
}

bool Menu_ItemMgr::isEventMode(const std::optional<proto::HomeEventInfo>& info) {
  return HomeEventInfoEx::StillValid(info) &&
         gameMgr().isUnlockFeature(FEATURE_TYPE::TEAMBATTLE_MULTI);
}

void Menu_ItemMgr::SetEventObj(const std::optional<proto::HomeEventInfo>& info) {
  const bool is_event = isEventMode(info);
  for (const auto& button : {questBtn, arenaBtn}) button->setActive(!is_event);
  for (const auto& button : {m_event_btn, eventQuestBtn, eventArenaBtn})
    button->setActive(is_event);
  // The sub-button shows only while the open row has slid it in, so it is only put away here.
  if (!is_event) return m_eventSub_btn->object()->setActive(false);

  const auto show = [this](Ptr<Texture> picture) {
    m_mainEventTex->set_texture(picture);
    m_subEventTex->set_texture(picture);
  };
  TextureMgr::loadAsync(TextureMgr::getEventPageBannerTexName(info->eventid, info->button_pictid),
                        bind(this, show));
}

void Menu_ItemMgr::SetNotification(const Ptr<proto::HomeNotificationInfo>& info) {
  if (!info) return;
  for (const auto& item : m_items) item->SetNotification(*info);
}

void Menu_ItemMgr::HideNotification() {
  for (const auto& item : m_items) item->HideNotification();
}

void Menu_ItemMgr::SetTowerID() {
  for (const auto& item : m_items) item->SetTowerID();
}

void Menu_ItemMgr::SetChallenge(int32_t num) {
  // A negative number leaves the items as they are, while 0 is passed on.
  if (num < 0) return;
  for (const auto& item : m_items) item->SetChallenge(num);
}

void Menu_ItemMgr::SetBanner() {
  for (const auto& item : m_items) item->SetBanner();
}

}  // namespace menu
