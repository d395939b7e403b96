/*
 * Runs the palette editing screen: it lists the owned stamps, lets the player put them into
 * numbered slots and hands the result to ChatEdit. ChatSelect owns all the state, namely the
 * groups, the slots and the flat display list, while the list items hold only an index and read
 * through the singleton. A tap comes back from an item as notifySelect, which changes the slots
 * and redraws. The filter works in two stages: clicks flip a group's edit_valid, and only
 * OnEditEnd has the choice applied and the display list rebuilt. initialize has to run before
 * open.
 */
#include "home/chat/chat_select.h"

#include "app/input/input_mgr.h"
#include "app/scene/simple_scene_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "home/chat/chat_edit.h"
#include "home/chat/chat_stamp_mgr.h"
#include "shared/global/const.h"
#include "shared/sound/sound.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/menu.h"

REGISTER_COMPONENT(ChatSelect);
REGISTER_COMPONENT(ChatSelectInfo);
REGISTER_COMPONENT(ChatSelectFilter);
REGISTER_COMPONENT(ChatSelectFilterItem);
REGISTER_COMPONENT(ChatSelectStampItem);

namespace {

constexpr size_t kSlots = Const::STAMP_DECK_STAMP_MAX;
constexpr float kLongPress = 0.3f;
// Compared with a squared distance, so a drag cancels from 10 units on.
constexpr float kDragCancel = 100;
// The shop's tab of stamps.
constexpr int64_t kStampShopTab = 2;

Ref<menu::Menu> globalMenu() { return menu::Menu::getInstance(); }

}  // namespace

Ptr<ChatSelect::StampInfo> ChatSelect::StampInfoList::Get(int32_t id) const {
  const auto found = std::ranges::find_if(
      stamp_info_list, [id](const Ptr<StampInfo>& info) { return info->csv_data->id == id; });
  return found == stamp_info_list.end() ? nullptr : *found;
}

bool ChatSelect::StampInfoList::Remove(const StampCsvData& row) {
  // The category test skips the search in groups that cannot hold the stamp; initialize relies on
  // the false result to go on to the next group.
  if (row.category != display_order.category) return false;
  const Ptr<StampInfo> found = Get(row.id);
  if (!found) return false;
  std::erase(stamp_info_list, found);
  return true;
}

void ChatSelect::onCreate() {
  TSceneBaseBehaviourSingleton<ChatSelect>::onCreate();
  m_enter_btn->click_callback += bind(this, &ChatSelect::onEnter);
  m_shop_btn->click_callback += bind(this, &ChatSelect::onShop);
  m_filter->click_callback += bind(this, &ChatSelect::onFilter);
  m_back_btn->click_callback += bind(this, [this] {
    // A tap while the button is closed does nothing; the handlers of the other three buttons make
    // the same test themselves.
    if (m_back_btn->is_open) notifyBack();
  });
}

std::vector<Ref<UI_InOutBtn>> ChatSelect::buttons() const {
  return {m_filter, m_enter_btn, m_shop_btn, m_back_btn};
}

void ChatSelect::initialize(const std::vector<Stamp>& edit_deck, DRAVEL_TYPE dravel_type) {
  m_display_stamp_list.clear();
  m_default_deck_list.clear();
  m_stamp_list.clear();
  if (const Ref<menu::Menu> menu = globalMenu()) {
    // The filter button gives way while the global menu is open and returns when it closes, but
    // only while this screen is open.
    menu->menu_open_callback = bind(this, [this] {
      if (m_is_open && m_filter->is_open) m_filter->Close();
    });
    menu->menu_close_callback = bind(this, [this] {
      if (m_is_open && !m_filter->is_open) m_filter->Open();
    });
    // The menu is shared, so a scene change through it drops the callbacks bound to this screen.
    menu->menu_scene_change_callback = [] {
      if (const Ref<menu::Menu> shown = globalMenu()) {
        shown->menu_open_callback = {};
        shown->menu_close_callback = {};
        shown->menu_scene_change_callback = {};
      }
    };
  }
  for (const StampData& group : ChatStampMgr::Instance()->_stamp_list()) {
    StampInfoList list{.display_order = group.display_order};
    for (const Stamp& row : group.data_list)
      list.stamp_info_list.push_back(makePtr<StampInfo>(StampInfo{.csv_data = row}));
    m_stamp_list.push_back(std::move(list));
  }
  m_edit_stamp_deck.assign(kSlots, nullptr);
  // The deck given may be shorter or longer than kSlots: missing slots stay null and extra entries
  // are ignored. A stamp that is in none of the groups leaves its slot empty too.
  for (size_t slot = 0; slot < kSlots && slot < edit_deck.size(); ++slot) {
    const Ptr<StampInfo> info = edit_deck[slot] ? GetStampInfo(edit_deck[slot]->id) : nullptr;
    m_edit_stamp_deck[slot] = info;
    if (!info) continue;
    info->deck_idx = static_cast<int32_t>(slot);
    m_default_deck_list.push_back(info);
  }
  m_remaining_num = GetRemainingNum();
  // The deck's stamps leave their groups, because MakeStampList puts them in front; otherwise they
  // would be listed twice.
  for (const Ptr<StampInfo>& info : m_default_deck_list) {
    for (StampInfoList& group : m_stamp_list) {
      if (group.Remove(*info->csv_data)) break;
    }
  }
  m_info->setDravel(dravel_type);
  // The filter menu counts the groups in m_stamp_list, so these have to be complete by now.
  m_filter_menu->Initialize();
  MakeStampList();
}

// Searches the groups only, so the stamps that initialize has moved to m_default_deck_list are no
// longer found here.
Ptr<ChatSelect::StampInfo> ChatSelect::GetStampInfo(int32_t id) const {
  if (id <= 0) return nullptr;
  for (const StampInfoList& group : m_stamp_list) {
    if (const Ptr<StampInfo> found = group.Get(id)) return found;
  }
  return nullptr;
}

int32_t ChatSelect::GetRemainingNum() const {
  return static_cast<int32_t>(kSlots) -
         static_cast<int32_t>(std::ranges::count_if(
             m_edit_stamp_deck, [](const auto& info) { return static_cast<bool>(info); }));
}

void ChatSelect::MakeStampList() {
  // The stamps of the deck as it was at initialize come first, whatever the filter says and even
  // after they are taken out. A stamp picked since then stays in its group, so a filter can hide
  // it while it keeps its slot.
  m_display_stamp_list = m_default_deck_list;
  for (const StampInfoList& group : m_stamp_list) {
    if (group.valid)
      std::ranges::copy(group.stamp_info_list, std::back_inserter(m_display_stamp_list));
  }
}

void ChatSelect::open() {
  m_is_open = true;
  if (!m_info->is_open) m_info->Open();
  for (const Ref<UI_InOutBtn>& button : buttons()) {
    if (!button->is_open) button->Open();
  }
  // The menu's status gives way to this screen; close brings it back.
  if (const Ref<menu::Menu> menu = globalMenu()) menu->CloseStatus();
  UpdateDisp();
}

void ChatSelect::close() {
  m_is_open = false;
  if (m_info->is_open) m_info->Close();
  for (const Ref<UI_InOutBtn>& button : buttons()) {
    if (button->is_open) button->Close();
  }
  if (const Ref<menu::Menu> menu = globalMenu()) menu->OpenStatus();
}

void ChatSelect::UpdateDisp() { m_info->updateDisp(); }

void ChatSelect::UpdateFilter() {
  bool changed = false;
  // UpdateValid stands to the left of the || so that it runs for every group; the other way round,
  // the groups after the first change would be skipped.
  for (StampInfoList& group : m_stamp_list) changed = group.UpdateValid() || changed;
  if (!changed) return;
  MakeStampList();
  UpdateDisp();
}

void ChatSelect::notifySelect(int32_t index) {
  const Ptr<StampInfo>& entry = m_display_stamp_list.at(static_cast<size_t>(index));
  // A tap toggles. Taking a stamp out leaves a gap and moves no other: with slots 0, 1 and 2
  // filled, removing slot 1 makes the next pick go there, not to slot 3. With no free slot, a new
  // pick changes nothing.
  if (entry->deck_idx >= 0) {
    m_edit_stamp_deck.at(static_cast<size_t>(entry->deck_idx)) = nullptr;
    entry->deck_idx = -1;
  } else {
    const auto free = std::ranges::find(m_edit_stamp_deck, nullptr);
    if (free != m_edit_stamp_deck.end()) {
      *free = entry;
      entry->deck_idx = static_cast<int32_t>(free - m_edit_stamp_deck.begin());
    }
  }
  // Has to be up to date before UpdateDisp, since setIcon reads it to colour the icons.
  m_remaining_num = GetRemainingNum();
  UpdateDisp();
}

void ChatSelect::notifyPlayChat(int32_t index) {
  m_info->playChat(m_display_stamp_list.at(static_cast<size_t>(index))->csv_data);
}

void ChatSelect::notifyBack() {
  // The slots edited here are not passed on, so ChatEdit keeps the m_stamp_deck it had.
  if (const Ref<ChatEdit> edit = ChatEdit::getInstance()) edit->notifyBack();
}

void ChatSelect::onEnter() {
  if (!m_enter_btn->is_open) return;
  const Ref<ChatEdit> edit = ChatEdit::getInstance();
  if (!edit) return;
  std::vector<Stamp> confirmed;
  // Empty slots are passed as null, so that each stamp keeps its position: a first and a third
  // slot filled give stamp, null, stamp.
  for (const Ptr<StampInfo>& info : m_edit_stamp_deck)
    confirmed.push_back(info ? info->csv_data : nullptr);
  edit->m_stamp_deck = std::move(confirmed);
  edit->notifyBack();
}

void ChatSelect::onShop() {
  if (!m_shop_btn->is_open) return;
  // The present page is pushed first, so that the way back from the shop leads here.
  sceneMgr().pushNowAndChange(SCENE_SHOP, 0, 0, kStampShopTab);
  close();
}

void ChatSelect::onFilter() {
  if (!m_filter->is_open) return;
  m_filter_menu->Switch();
  // The groups are prepared only when the switch has just opened the menu, and before
  // UpdateDisplay draws them.
  if (!m_filter_menu->is_open) return;
  for (StampInfoList& group : m_stamp_list) group.InitEditValid();
  m_filter_menu->UpdateDisplay();
}

void ChatSelectInfo::setDravel(DRAVEL_TYPE dravel_type) {
  const std::optional<proto::AvatarInfo> avatar = cardMgr().GetAvatarDataInfo(dravel_type);
  // Without avatar data for this commander, costume 0 is used.
  m_chat_preview->setDravel(dravel_type, avatar ? avatar->costumeid : 0);
}

void ChatSelectInfo::updateDisp() {
  const Ref<ChatSelect> screen = ChatSelect::getInstance();
  const int32_t count = screen ? static_cast<int32_t>(screen->_display_stamp_list().size()) : 0;
  m_list->setItemCount(count);
  m_list->updateItems();
  // A filter can shorten the list below the present position: at index 40 with 25 stamps left, it
  // moves to 24. An empty list is left out, as the index would be -1.
  if (count > 0 && m_list->item_index() >= count) m_list->setItemIndex(count - 1, true);
}

void ChatSelectFilter::Initialize() {
  const Ref<ChatSelect> screen = ChatSelect::getInstance();
  const int32_t count = screen ? static_cast<int32_t>(screen->_stamp_list().size()) : 0;
  m_list->setItemCount(count);
  m_list->updateItems();
  if (count > 0 && m_list->item_index() >= count) m_list->setItemIndex(count - 1, true);
  // The menu starts hidden, once its items are set up.
  object()->setActive(false);
}

void ChatSelectFilter::Switch() {
  if (is_open) return Close();
  Open(bind(this, &ChatSelectFilter::OnOpen));
}

void ChatSelectFilter::OnOpen() {
  const Ref<menu::Menu> menu = globalMenu();
  // Closes the global menu if it is open, so that the two are not open together.
  if (menu && menu->is_open()) menu->SwitchMenu();
}

void ChatSelectFilter::OnEditEnd() {
  if (!is_open) return;
  // Only this way of closing applies the choice; OcClickClose shuts the menu without touching the
  // list.
  if (const Ref<ChatSelect> screen = ChatSelect::getInstance()) screen->UpdateFilter();
  Close();
}

void ChatSelectFilter::OcClickClose() {
  if (is_open) Close();
}

bool ChatSelectFilterItem::isValid() const {
  const Ref<ChatSelect> screen = ChatSelect::getInstance();
  return screen && m_index >= 0 && m_index < std::ssize(screen->_stamp_list());
}

bool ChatSelectFilterItem::updateItem() {
  if (!isValid()) {
    m_tex->set_enabled(false);
    return false;
  }
  const ChatSelect::StampInfoList& group =
      ChatSelect::getInstance()->_stamp_list().at(static_cast<size_t>(m_index));
  // The picture follows edit_valid, not valid, so a click shows at once, before the filter is
  // applied.
  const std::string path =
      TextureMgr::getChatStampCategoryFilterName(group.display_order.category, group.edit_valid);
  if (path == m_last_load_tex_path) return true;
  m_tex->set_enabled(false);
  // Keeps what follows the last slash, to compare with the texture's name. A path without a slash
  // is kept whole, because npos + 1 wraps to 0.
  const std::string file = path.substr(path.find_last_of('/') + 1);
  TextureMgr::loadAsync(path,
                        bind(this,
                             [this, path, file](Ptr<Texture> texture) {
                               // An answer to an earlier request is no longer wanted.
                               if (!texture || texture->name() != file) return;
                               m_tex->set_enabled(true);
                               m_tex->set_texture(texture);
                               m_last_load_tex_path = path;
                             }),
                        this);
  return true;
}

void ChatSelectFilterItem::notifyClick(bool is_click) {
  if (!is_click || !isValid()) return;
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
  ChatSelect::getInstance()->_stamp_list().at(static_cast<size_t>(m_index)).SwitchEditValid();
  updateItem();
}

bool ChatSelectStampItem::isValid() const {
  const Ref<ChatSelect> screen = ChatSelect::getInstance();
  return screen && m_index >= 0 && m_index < std::ssize(screen->_display_stamp_list());
}

// Call only after isValid, which makes sure that the screen exists and the index is in range.
const Ptr<ChatSelect::StampInfo>& ChatSelectStampItem::entry() const {
  return ChatSelect::getInstance()->_display_stamp_list().at(static_cast<size_t>(m_index));
}

void ChatSelectStampItem::onCreate() {
  DynamicListItem::onCreate();
  // The icon arrives later than the item, so updateItem may run without it; adoptIcon then fills
  // it in.
  UIMgr::create2DAsync("Chat/Chat_00", m_icon_link, bind(this, &ChatSelectStampItem::adoptIcon),
                       this);
}

void ChatSelectStampItem::adoptIcon(Ref<SceneObject> made) {
  if (!made) return;
  const Ref<ui::common::ChatSelectIcon> icon =
      made->getComponentInChildren<ui::common::ChatSelectIcon>(Search::All);
  if (m_icon || !icon) return destroy(made);
  m_icon = icon;
  if (isValid()) setIcon();
}

void ChatSelectStampItem::onDestroyed() {
  if (m_icon) destroy(m_icon->object());
  m_icon = nullptr;
  DynamicListItem::onDestroyed();
}

bool ChatSelectStampItem::updateItem() {
  if (!isValid()) return false;
  if (m_icon) setIcon();
  const int32_t slot = entry()->deck_idx;
  m_idx_sprite->object()->setActive(slot >= 0);
  if (slot >= 0) {
    std::string name = m_idx_sprite->spriteName();
    // The last two characters of the sprite name are the slot number, counted from 1: in slot 4, a
    // name ending in 01 comes to end in 05. A name shorter than two characters is emptied first.
    name.resize(name.size() >= 2 ? name.size() - 2 : 0);
    m_idx_sprite->set_spriteName(fmt::format("{0}{1:02}", name, slot + 1));
  }
  return true;
}

void ChatSelectStampItem::setIcon() {
  if (!isValid()) return m_icon->setColor(true);
  m_icon->setData(entry()->csv_data);
  const bool has_room = ChatSelect::getInstance()->_remaining_num() > 0;
  // With the deck full, only stamps already in it keep their colour, since a tap can still take
  // them out but can add no other.
  m_icon->setColor(has_room || entry()->deck_idx >= 0);
}

void ChatSelectStampItem::notifyMouseOver() {
  m_is_over = true;
  m_press_pos = inputMgr().getLastPos(0);
}

void ChatSelectStampItem::onFrame() {
  DynamicListItem::onFrame();
  if (!isValid() || !m_is_press || !m_is_over || inputMgr().getPressTime() < kLongPress) return;
  ChatSelect::getInstance()->notifyPlayChat(m_index);
  // Clearing both flags makes a long press play the stamp once and keeps the release from counting
  // as a click, because notifyClick requires m_is_press.
  m_is_press = m_is_over = false;
}

void ChatSelectStampItem::notifyScroll() {
  DynamicListItem::notifyScroll();
  if (!m_is_over || inputMgr().isPush()) return;
  const Vec3 moved = inputMgr().getLastPos(0) - m_press_pos;
  // A finger that has moved 6 by 8 units gives 36 + 64 = 100, which is enough to cancel both the
  // long press and the click; smaller moves still count as a tap.
  if (glm::dot(moved, moved) >= kDragCancel) m_is_press = m_is_over = false;
}

void ChatSelectStampItem::notifyClick(bool is_click) {
  if (!is_click || !m_is_press || !isValid()) return;
  m_is_press = false;
  ChatSelect::getInstance()->notifySelect(m_index);
}
