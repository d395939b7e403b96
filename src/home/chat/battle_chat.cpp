/*
 * Runs the stamp chat of a battle: a window that slides in and out, its tabs, its pages of stamps
 * and the touches on each slot. `Chat` holds the selected tab; a click on another tab changes it
 * and has the window count its pages anew, and the page items read the tab back from `Chat` to
 * fill their slots. A click on a slot goes through its touch control to the page item and on to
 * `Chat`, which sends the stamp and shows it on the player's panel. The stamps come from
 * `ChatStampMgr`, so the window opens only once that is no longer busy.
 */
#include "home/chat/battle_chat.h"

#include "battle/hud/commanders/dravel_panel_set.h"
#include "engine/anim/animation.h"
#include "engine/core/time.h"
#include "engine/input/box_collider.h"
#include "engine/input/relays.h"
#include "engine/widgets/label.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/icons/chat_icons.h"
#include "ui/touch/finger.h"
#include "ui/ui_host.h"

REGISTER_COMPONENT(MultiItemListTouchControl);
REGISTER_COMPONENT(MultiItemList);
REGISTER_COMPONENT(ChatWindowListItem);
REGISTER_COMPONENT(ChatCategoryList);
REGISTER_COMPONENT(ChatCategoryListItem);
REGISTER_COMPONENT(ChatWindow);
REGISTER_COMPONENT(Chat);

namespace {

using Trigger = ButtonMessage::Trigger;

constexpr std::string_view kStampIconTemplate = "Chat/Chat_00";
// These tabs stand before the stamp groups, so group 0 is tab 2 and group 3 is tab 5.
constexpr int32_t kFixedTabs = 2;
constexpr int32_t kChatTexts = 10;
constexpr int32_t kHistoryHint = 47;
constexpr int32_t kEmptyTabHint = 48;

}  // namespace

// A stamp slot.

void MultiItemListTouchControl::initialize(Ref<MultiItemList> list, int32_t idx, SlotAction click,
                                           SlotAction long_press) {
  m_list = list;
  m_idx = idx;
  m_click_callback = std::move(click);
  m_long_press_callback = std::move(long_press);
  const Ref<SceneObject> own = m_box_collider->object();
  // The collider's object raises the messages and this component's object receives them. The
  // handlers are given by name, so the strings must change along with the methods.
  m_btn_msg_press = ButtonMessage::add(own, Trigger::OnPress, object(), "onPressTControl");
  m_btn_msg_release = ButtonMessage::add(own, Trigger::OnRelease, object(), "onReleaseTControl");
  m_btn_msg_click = ButtonMessage::add(own, Trigger::OnClick, object(), "onClickTControl");
  // Press and release take turns at being enabled, so a second press cannot restart the hold
  // before the first has been released.
  setEnablePress(true);
  setEnableRelease(false);
}

void MultiItemListTouchControl::setEnablePress(bool enable) {
  if (m_btn_msg_press) m_btn_msg_press->set_enabled(enable);
}

void MultiItemListTouchControl::setEnableRelease(bool enable) {
  if (m_btn_msg_release) m_btn_msg_release->set_enabled(enable);
}

void MultiItemListTouchControl::setTouchActive(bool active) { m_box_collider->set_enabled(active); }

void MultiItemListTouchControl::notifyScroll() {
  // A scroll calls off both the click and the long press. Release stays enabled because the list
  // still has to hear when the slot is let go.
  setEnablePress(true);
  setEnableRelease(true);
  m_is_press = false;
}

void MultiItemListTouchControl::onPressTControl() {
  if (m_list) m_list->onPressListItem();
  setEnablePress(false);
  setEnableRelease(true);
  m_is_press = true;
  m_press_time = Time::realNow();
}

void MultiItemListTouchControl::onReleaseTControl() {
  if (m_list) m_list->onReleaseListItem();
  setEnablePress(true);
  setEnableRelease(false);
  // Decides whether the click that follows counts: a scroll or a long press has cleared
  // `m_is_press` by now. This relies on the click message coming after the release.
  m_is_click = m_is_press;
  m_is_press = false;
}

void MultiItemListTouchControl::onClickTControl() {
  // The exchange uses up the permission, so each valid release allows one click at most.
  if (std::exchange(m_is_click, false) && m_click_callback) m_click_callback(m_idx);
}

// A press held long enough is a long press, and its release no click.
void MultiItemListTouchControl::onFrame() {
  if (!m_is_press || !m_long_press_callback) return;
  if (Time::realNow() - m_press_time < LONG_PRESS_SEC) return;
  // Without this the callback would run again on every later frame of the hold.
  m_is_press = false;
  m_long_press_callback(m_idx);
}

void MultiItemList::onPressListItem() {
  m_is_item_press = true;
  onPress();
}

void MultiItemList::onReleaseListItem() {
  m_is_item_press = false;
  onRelease();
}

// A held slot holds the list as a press of the list does. The slot's release may never come, when
// the slot is hidden under the finger: the hold ends with the finger.
void MultiItemList::updateTarget() {
  if (m_is_item_press && !ui::common::Finger::isDown()) m_is_item_press = false;
  if (!m_is_item_press || m_is_press) return DynamicList::updateTarget();
  // Here only a slot is held, not the list itself, so the list's press handling is called directly
  // to let the finger drag the page from a stamp.
  if (isScroll() && !isThumbHeld()) updateTargetPress();
}

void MultiItemList::runScroll() {
  if (!m_is_item_press) return DynamicList::runScroll();
  // While a slot is held, the position is set straight to the target in place of the base class's
  // scrolling.
  setScrollPos(m_target);
}

// A page.

void ChatWindowListItem::onCreate() {
  DynamicListItem::onCreate();
  // Given its full size up front, so that icons can arrive in any order and each still goes to its
  // own slot.
  m_chat_stamps.assign(m_link_chat_stamp.size(), nullptr);
  for (size_t slot = 0; slot < m_link_chat_stamp.size(); ++slot) {
    const Ref<SceneObject>& anchor = m_link_chat_stamp[slot];
    if (const auto icon = anchor->getComponentInChildren<ui::common::ChatSelectIcon>(Search::All)) {
      m_chat_stamps[slot] = icon;
      continue;
    }
    // Raised before the load starts, so that an answer within the call would still find itself
    // counted.
    ++m_load_icon_count;
    UIMgr::create2DAsync(
        kStampIconTemplate, Placement(anchor),
        bind(this, [this, slot](Ref<SceneObject> made) { OnLoadIcon(slot, made); }), this);
  }
}

void ChatWindowListItem::OnLoadIcon(size_t slot, Ref<SceneObject> made) {
  --m_load_icon_count;
  if (!made) return;
  const auto icon = made->getComponentInChildren<ui::common::ChatSelectIcon>(Search::All);
  // A new object is destroyed if its slot already has an icon or if it holds none itself;
  // otherwise it would stay behind under the anchor.
  if (m_chat_stamps.at(slot) || !icon) {
    destroy(made);
  } else {
    m_chat_stamps[slot] = icon;
    icon->setData(nullptr);
  }
  if (m_load_icon_count == 0 && std::exchange(m_is_update_icon, false)) updateItem();
}

void ChatWindowListItem::onFirstFrame() {
  DynamicListItem::onFirstFrame();
  for (size_t slot = 0; slot < m_touch_control.size(); ++slot) {
    m_touch_control[slot]->initialize(m_owner_list, static_cast<int32_t>(slot),
                                      bind(this, &ChatWindowListItem::OnClickItem),
                                      bind(this, &ChatWindowListItem::OnLongPress));
  }
}

// The stamps of the page move up to fill it from its first slot.
bool ChatWindowListItem::updateItem() {
  // While icons are loading, the slots may have nothing to give the data to, so the request is
  // only noted in the flag.
  if (m_load_icon_count > 0) {
    m_is_update_icon = true;
    return true;
  }
  m_disp_list.clear();
  const Ref<Chat> chat = Chat::getInstance();
  const auto* list = chat ? Chat::stampList(chat->selectedStampKind()) : nullptr;
  if (list) {
    for (size_t i = 0; i < m_chat_stamps.size(); ++i) {
      // The page's place in the whole list: if a page had 8 stamps, slot 3 of page 2 would be
      // entry 2 * 8 + 3 = 19. Entries that are null or nameless are left out, so from here on a
      // slot number is a position in `m_disp_list`, not in the stamp list.
      const size_t entry = static_cast<size_t>(m_index) * Chat::STAMPS_PER_PAGE + i;
      if (entry < list->size() && list->at(entry) && !list->at(entry)->name.empty()) {
        m_disp_list.push_back(list->at(entry));
      }
    }
  }
  for (size_t slot = 0; slot < m_chat_stamps.size(); ++slot) {
    const bool is_shown = slot < m_disp_list.size();
    m_link_chat_stamp[slot]->setActive(is_shown);
    // A slot without a stamp must not take touches either. The bound check allows for fewer touch
    // controls than stamp slots.
    if (slot < m_touch_control.size()) m_touch_control[slot]->setTouchActive(is_shown);
    if (is_shown && m_chat_stamps[slot]) m_chat_stamps[slot]->setData(m_disp_list[slot]);
  }
  return true;
}

void ChatWindowListItem::OnClickItem(int32_t idx) {
  if (idx < 0 || idx >= std::ssize(m_disp_list)) return;
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
  const Ref<Chat> chat = Chat::getInstance();
  if (!chat) return;
  const int32_t id = m_disp_list[idx]->id;
  chat->SendChat(id);
  // A stamp sent from the history tab is already in the history and is not added again.
  if (chat->selectedStampKind() != toInt(ChatStampMgr::KIND::HISTORY)) {
    if (const Ref<ChatStampMgr> stamps = ChatStampMgr::getInstance()) {
      stamps->addUsedStampToHistory(id);
    }
  }
}

void ChatWindowListItem::onDestroyed() {
  for (const auto& icon : m_chat_stamps) {
    if (icon) destroy(icon->object());
  }
  m_chat_stamps.clear();
  DynamicListItem::onDestroyed();
}

// The tabs.

void ChatCategoryList::onScrollRight() { setTarget(getScrollPos() + Vec3(-m_im_w, 0, 0), true); }

void ChatCategoryList::onScrollLeft() { setTarget(getScrollPos() + Vec3(m_im_w, 0, 0), true); }

void ChatCategoryListItem::onCreate() {
  DynamicListItem::onCreate();
  if (categoryIcon) categoryIcon->initialize();
}

bool ChatCategoryListItem::updateItem() {
  if (!categoryIcon) return true;
  // Tab 0 gives category -1 and tab 1 gives 0. From tab 2 on, the category comes from the stamp
  // group instead: tab 2 takes that of group 0.
  int32_t category = m_index - 1;
  if (m_index >= kFixedTabs) {
    const Ref<ChatStampMgr> stamps = ChatStampMgr::getInstance();
    const auto* groups = stamps ? &stamps->_stamp_list() : nullptr;
    if (!groups || m_index - kFixedTabs >= std::ssize(*groups)) return false;
    category = groups->at(m_index - kFixedTabs).display_order.category;
  }
  categoryIcon->setData(category);
  const Ref<Chat> chat = Chat::getInstance();
  categoryIcon->setSelected(chat && chat->selectedStampKind() == m_index);
  return true;
}

void ChatCategoryListItem::notifyClick(bool is_click) {
  if (!is_click || !is_enable || !click_callback) return;
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
  click_callback(m_index);
}

// The window.

void ChatWindow::onCreate() {
  OZMComponent::onCreate();
  // The key is taken only while the window is slid in, and it slides the window out without
  // closing it. In other states false leaves the key to others.
  UiHost::back_key += bind(this, [this] {
    if (!m_is_open || !m_is_in) return false;
    switchInOut();
    return true;
  });
}

void ChatWindow::onDestroyed() {
  UiHost::back_key.removeAll(this);
  OZMComponent::onDestroyed();
}

void ChatWindow::open() {
  // `m_is_opening` covers the wait for the stamps, so a second call during it does not start a
  // second routine.
  if (m_is_open || m_is_opening) return;
  m_is_opening = true;
  startRoutine(openWhenReady());
}

// A closing in the meantime changes nothing: the window opens once the stamps are at hand.
Routine ChatWindow::openWhenReady() {
  co_await until([] {
    const Ref<ChatStampMgr> stamps = ChatStampMgr::getInstance();
    return stamps && !stamps->isBusy();
  });
  m_is_opening = false;
  m_is_open = true;
  m_is_in = false;
  m_anim->play(OPEN_ANIM);
}

void ChatWindow::close() {
  if (!m_is_open) return;
  m_is_open = false;
  m_is_in = false;
  m_anim->play(CLOSE_ANIM);
}

void ChatWindow::switchInOut() {
  if (!m_is_open) return;
  m_is_in = !m_is_in;
  m_anim->play(m_is_in ? SLIDE_IN_ANIM : SLIDE_OUT_ANIM);
  if (!m_is_in) return;
  startRoutine(waitSwitchInActive());
}

Routine ChatWindow::waitSwitchInActive() {
  // The lists are filled only once the stamp list is active in the hierarchy, which may be some
  // frames after the slide began.
  co_await until([this] { return m_stamp_list->object()->activeInHierarchy(); });
  updateChatWindow();
}

void ChatWindow::updateChatWindow() {
  const Ref<ChatStampMgr> stamps = ChatStampMgr::getInstance();
  const int32_t groups = stamps ? static_cast<int32_t>(stamps->_stamp_list().size()) : 0;
  m_category_list->setItemCount(groups + kFixedTabs, groups + kFixedTabs, true);
  m_category_list->updateItems();
  const Ref<Chat> chat = Chat::getInstance();
  const auto* list = chat ? Chat::stampList(chat->selectedStampKind()) : nullptr;
  const int32_t entries = list ? static_cast<int32_t>(list->size()) : 0;
  // Rounds up and keeps at least one page. If a page had 8 stamps, 17 entries would give (17 + 7)
  // / 8 = 3 pages, and no entries would give 0, raised to 1.
  const int32_t pages = std::max(1, (entries + Chat::STAMPS_PER_PAGE - 1) / Chat::STAMPS_PER_PAGE);
  m_stamp_list->setItemCount(pages, pages, true);
  m_stamp_list->setItemIndex(0, false);
  m_stamp_list->updateItems();
  m_page_mark->SetPageCount(pages);
  m_page_mark->SetSelectIndex(0);
  // Kept in step with the mark set above, so `onFrame` reacts only when the player turns the page.
  m_marked_page = 0;
  showEmptyHint(chat ? chat->selectedStampKind() : 0, list);
}

void ChatWindow::showEmptyHint(int32_t kind, const std::vector<ChatStampMgr::Stamp>* list) {
  if (!m_empty_hint) return;
  // The same test by which the page items leave out entries: a list of nothing but null or
  // nameless stamps shows blank pages, so it gets the hint too.
  const bool is_empty = !list || std::ranges::none_of(*list, [](const ChatStampMgr::Stamp& stamp) {
    return stamp && !stamp->name.empty();
  });
  m_empty_hint->object()->setActive(is_empty);
  if (!is_empty) return;
  const bool is_history = kind == toInt(ChatStampMgr::KIND::HISTORY);
  m_empty_hint->set_text(StrTable::getString(StrTable::TEAM_BATTLE, kChatTexts,
                                             is_history ? kHistoryHint : kEmptyTabHint));
}

void ChatWindow::onFrame() {
  // Stands before the check for being slid in, so the notice also disappears on time while the
  // window is slid out.
  if (m_not_sent->activeSelf() && Time::now() >= m_not_sent_until) m_not_sent->setActive(false);
  if (!m_is_in) return;
  const int32_t page = m_stamp_list->item_index();
  if (page == m_marked_page) return;
  m_marked_page = page;
  m_page_mark->SetSelectIndex(page);
}

void ChatWindow::showNotSent() {
  m_not_sent->setActive(true);
  // Another failure while the notice is up moves its end further away.
  m_not_sent_until = Time::now() + NOT_SENT_SEC;
}

void ChatWindow::SetBuddy(bool is_buddy) {
  for (const Ref<SceneObject>& obj : normalUIObj) {
    if (obj) obj->setActive(!is_buddy);
  }
  for (const Ref<SceneObject>& obj : buddyUIObj) {
    if (obj) obj->setActive(is_buddy);
  }
}

// The scene root.

Routine Chat::PostStart() {
  // The callback belongs to the class, not to one tab, so setting it once serves all the tabs.
  ChatCategoryListItem::click_callback = bind(this, &Chat::onClickCategory);
  if (const Ref<ChatStampMgr> stamps = ChatStampMgr::getInstance()) {
    stamps->onLoadStampHistory();
  } else {
    // Without a manager the stamps are requested first, and the history is loaded when that is
    // done. The manager is looked up again then, as it may be gone by that time.
    ChatStampMgr::Instance()->stampShowSend([] {
      if (const Ref<ChatStampMgr> stamps = ChatStampMgr::getInstance()) {
        stamps->onLoadStampHistory();
      }
    });
  }
  co_await nextFrame();
}

void Chat::onDestroyed() {
  TSceneBaseBehaviourSingleton<Chat>::onDestroyed();
  if (const Ref<ChatStampMgr> stamps = ChatStampMgr::getInstance()) stamps->onSaveStampHistory();
}

const std::vector<ChatStampMgr::Stamp>* Chat::stampList(int32_t kind) {
  const Ref<ChatStampMgr> stamps = ChatStampMgr::getInstance();
  // A negative kind is turned away before the cast. The callers in these classes treat null like
  // an empty list.
  return stamps && kind >= 0 ? stamps->GetStampCsvList(ChatStampMgr::KIND(kind)) : nullptr;
}

void Chat::Open() {
  if (m_chat_window) m_chat_window->open();
}

void Chat::Close() {
  if (m_chat_window) m_chat_window->close();
}

bool Chat::isWindowOpen() const { return m_chat_window && m_chat_window->is_open(); }

bool Chat::isWindowInOut() const { return m_chat_window && m_chat_window->is_in(); }

void Chat::SwitchInOut() {
  if (m_chat_window) m_chat_window->switchInOut();
}

void Chat::SetBuddy(bool is_buddy) {
  if (m_chat_window) m_chat_window->SetBuddy(is_buddy);
}

// A stamp that could not go is not shown as said: the window tells so instead.
bool Chat::SendChat(int32_t id) {
  // With no sender set, the call fails without a notice; the notice is for a send that was tried
  // and refused.
  if (!stamp_line.send) return false;
  if (!stamp_line.send(id)) {
    showNotSent();
    return false;
  }
  ShowChat(stamp_line.player(), id);
  return true;
}

void Chat::showNotSent() {
  if (m_chat_window) m_chat_window->showNotSent();
}

void Chat::ShowChat(Member member, int32_t id) {
  const Ref<ui::battle::DravelPanelSet> panels = ui::battle::DravelPanelSet::getInstance();
  if (!panels) return;
  // A member without a panel is passed over, so the stamp is simply not shown.
  if (const auto panel = panels->getDravelPanel(member)) panel->say(id);
}

void Chat::onClickCategory(int32_t idx) {
  // Another tap on the selected tab is ignored, since the update would throw the player back to
  // the first page.
  if (idx == m_selected_stamp_kind) return;
  m_selected_stamp_kind = idx;
  if (m_chat_window) m_chat_window->updateChatWindow();
}
