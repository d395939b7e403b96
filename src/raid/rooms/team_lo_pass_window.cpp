/*
 * Fills three dependent pickers from the boss lists that the last search left in TeamBtMgr, and
 * turns the chosen rows into the conditions of the next search. The window holds each choice as a
 * row position, while the device storage and the search record hold ids, so a list has to be built
 * before a stored id can be turned back into a row. The lists depend on one another in the order
 * type, group, quest and are rebuilt in that order. Pressing OK only marks the choice as
 * confirmed; updateSearchWindow stores it afterwards.
 */
#include "raid/rooms/team_lo_pass_window.h"

#include "engine/input/box_collider.h"
#include "engine/io/stored_settings.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/team_lo.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

REGISTER_COMPONENT(TeamLo_PassWindow);

namespace {

using MODE = TeamLo_PassWindow::MODE;

// Renaming one of these keys makes loadSave treat the value stored under the old name as absent.
constexpr std::string_view kPasswordKey = "teamlo_roomsearch_password";
constexpr std::string_view kRookieKey = "teamlo_roomsearch_rookie";
constexpr std::string_view kTypeKey = "teamlo_roomsearch_type";
constexpr std::string_view kGroupKey = "teamlo_roomsearch_group";
constexpr std::string_view kQuestKey = "teamlo_roomsearch_quest";
constexpr int32_t kPasswordErrorSub = 20;
constexpr int32_t kPasswordErrorId = 20;
// The lobby reached from the event page searches the event bosses.
constexpr int32_t kEventSearchId = 4;
constexpr float kDisabledAlpha = 0.45f;

using GroupLists = std::array<const std::vector<proto::TeamBattleBossGroupInfo>*, 4>;

// The groups of the last search, in the order in which the pickers offer them.
std::optional<GroupLists> heldGroups() {
  const Ref<TeamBtMgr> mgr = TeamBtMgr::getInstance();
  if (!mgr || !mgr->mp_multi_search_data) return std::nullopt;
  // The result points into the manager's own search data, so it must not be kept once
  // mp_multi_search_data is replaced or reset; the callers here walk it at once.
  const auto& data = *mgr->mp_multi_search_data;
  return GroupLists{&data.event_groups, &data.special_groups, &data.key_groups,
                    &data.normal_groups};
}

// The alpha is set rather than scaled, so enabling brings each widget under the radio to full
// opacity whatever it had before.
void enableRadio(const Ref<SceneObject>& radio, bool is_enabled) {
  if (const auto touch = radio->getComponent<BoxCollider>()) touch->set_enabled(is_enabled);
  for (const Ref<Widget>& widget : radio->getComponentsInChildren<Widget>()) {
    Color color = widget->color();
    color.a = is_enabled ? 1.0f : kDisabledAlpha;
    widget->set_color(color);
  }
}

// An empty text passes too, so isCheckPasswordErr tests for emptiness separately.
bool isDigits(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The choices of one picker.

std::string TeamLo_PassWindow::SearchList::getStr(int32_t idx) const {
  return idx >= 0 && idx < count() ? m_str_list[idx] : std::string();
}

// The fallback 0 equals SELECT_ALL, so a position in a list that is not built yet reads as no
// restriction.
int32_t TeamLo_PassWindow::SearchList::getID(int32_t idx) const {
  return idx >= 0 && idx < count() ? m_id_list[idx] : 0;
}

// With duplicate ids the first row wins. Since 0 is also a real row, only ContainsID tells a
// missing id from the first one.
int32_t TeamLo_PassWindow::SearchList::getNumFromID(int32_t id) const {
  const auto found = std::ranges::find(m_id_list, id);
  return found == m_id_list.end() ? 0 : static_cast<int32_t>(found - m_id_list.begin());
}

bool TeamLo_PassWindow::SearchList::ContainsID(int32_t id) const {
  return std::ranges::find(m_id_list, id) != m_id_list.end();
}

// Rows are added only here, which keeps both vectors the same length; getStr relies on that, as it
// checks its index against the ids.
void TeamLo_PassWindow::SearchList::add(int32_t id, std::string text) {
  m_id_list.push_back(id);
  m_str_list.push_back(std::move(text));
}

void TeamLo_PassWindow::SearchList::clear() {
  m_id_list.clear();
  m_str_list.clear();
}

void TeamLo_PassWindow::SearchList::updateTypeList() {
  const Ref<TeamBtMgr> mgr = TeamBtMgr::getInstance();
  if (!mgr) return;
  // Without a manager the old rows stay, but a manager without search data leaves the list empty.
  // No "all" row is added here, unlike in the other two lists.
  clear();
  if (!mgr->mp_multi_search_data) return;
  for (const auto& type : mgr->mp_multi_search_data->search_datas) add(type.searchid, type.name);
}

void TeamLo_PassWindow::SearchList::updateGroupList(const std::string& all_txt,
                                                    int32_t select_type_id) {
  if (!TeamBtMgr::getInstance()) return;
  clear();
  // Added before the data is looked at, so position 0 exists and means "all" even when no search
  // data is held.
  add(SELECT_ALL, all_txt);
  const auto groups = heldGroups();
  if (!groups) return;
  for (const auto* list : *groups) {
    for (const proto::TeamBattleBossGroupInfo& group : *list) {
      if (group.bosses.empty()) continue;
      if (select_type_id == SELECT_ALL || group.searchid == select_type_id) {
        add(group.boss_groupid, group.name);
      }
    }
  }
}

void TeamLo_PassWindow::SearchList::updateQuestList(const std::string& all_txt,
                                                    int32_t select_group_id,
                                                    const SearchList& group_list) {
  if (!TeamBtMgr::getInstance()) return;
  clear();
  add(SELECT_ALL, all_txt);
  const auto groups = heldGroups();
  if (!groups) return;
  for (const auto* list : *groups) {
    for (const proto::TeamBattleBossGroupInfo& group : *list) {
      // With "all" chosen, the groups on offer decide, which carries the type's filter down to the
      // bosses. If the type leaves groups 11 and 12 on offer, only their bosses are listed. The
      // group list must therefore be rebuilt before this one.
      const bool is_chosen = select_group_id == SELECT_ALL
                                 ? group_list.ContainsID(group.boss_groupid)
                                 : group.boss_groupid == select_group_id;
      if (!is_chosen) continue;
      for (const proto::TeamBattleBossInfo& boss : group.bosses) add(boss.bossid, boss.difficulty);
    }
  }
}

// The window.

bool TeamLo_PassWindow::DoInitialize() {
  // The back button is handled by DoNotifyBack, which has to leave it to an open picker.
  isBackButtonAutoClose = false;
  m_select_idx_list = {};
  // The label's initial text serves as the "all" text of the group and quest lists, so it must be
  // read before showChoice overwrites it. The colours below are likewise read before enableMode
  // changes them.
  m_select_all_text = m_mode_lbl_list.at(toInt(MODE::TYPE))->text();
  const Ref<engine::Button>& type_btn = m_mode_btn_list.at(toInt(MODE::TYPE));
  m_lbl_enable_color = type_btn->hover;
  m_lbl_disable_color = type_btn->disabledColor;
  m_lbl_outline_color = m_mode_lbl_list.at(toInt(MODE::TYPE))->effectColor();
  m_rookie->OnGroupStateChangeFunc += bind(this, &TeamLo_PassWindow::OnGroupStateChangeFunc);
  m_pass->me_submit += bind(this, &TeamLo_PassWindow::OnSubmit);
  // The picker window is created on demand, so its handler is attached when it comes into being.
  m_picker.created += bind(this, [this](Ref<ui::cmn::CmnTextPickerWindow> picker) {
    picker->OnDecisionButtonFunc += bind(this, &TeamLo_PassWindow::OnDecisionButtonFunc);
  });
  return true;
}

void TeamLo_PassWindow::DoDestroy() {
  onOKButtonFunc.clear();
  onCancelButtonFunc.clear();
  // The next visit of the lobby starts without boss lists.
  if (const Ref<TeamBtMgr> mgr = TeamBtMgr::getInstance()) mgr->mp_multi_search_data = nullptr;
}

void TeamLo_PassWindow::DoOpen() {
  m_pass->Reset();
  m_rookie->SetToggleState(toInt(ROOKIE_BTN_TYPE::OFF), ui::common::ToggleState::Selected, false);
  m_select_idx_list = {};
  for (int32_t mode = 0; mode < kModes; ++mode) {
    enableMode(MODE(mode), MODE(mode) == MODE::TYPE);
    showChoice(MODE(mode));
  }
  loadSave();
  // Has to come last: loadSave enables pickers without regard to the password, and this locks them
  // again if one was restored.
  inputLimitedUI(m_pass->input_string());
}

void TeamLo_PassWindow::DoNotifyBack() {
  const Ref<ui::cmn::CmnTextPickerWindow> picker = m_picker.get();
  if (!picker || !picker->isOpen()) onClickClose();
}

TeamLo_PassWindow::SearchList& TeamLo_PassWindow::list(MODE mode) {
  return m_lists.at(toInt(mode));
}

const TeamLo_PassWindow::SearchList& TeamLo_PassWindow::list(MODE mode) const {
  return m_lists.at(toInt(mode));
}

void TeamLo_PassWindow::enableMode(MODE mode, bool is_enabled) {
  m_mode_btn_list.at(toInt(mode))->set_isEnabled(is_enabled);
  const Ref<Label>& label = m_mode_lbl_list.at(toInt(mode));
  label->set_color(is_enabled ? m_lbl_enable_color : m_lbl_disable_color);
  label->set_outline(is_enabled ? m_lbl_outline_color : kClear);
}

void TeamLo_PassWindow::showChoice(MODE mode) {
  m_mode_lbl_list.at(toInt(mode))->set_text(list(mode).getStr(getSelectIndex(mode)));
}

void TeamLo_PassWindow::rebuildGroups() {
  list(MODE::GROUP)
      .updateGroupList(m_select_all_text, list(MODE::TYPE).getID(getSelectIndex(MODE::TYPE)));
}

void TeamLo_PassWindow::rebuildQuests() {
  list(MODE::QUEST)
      .updateQuestList(m_select_all_text, list(MODE::GROUP).getID(getSelectIndex(MODE::GROUP)),
                       list(MODE::GROUP));
}

void TeamLo_PassWindow::updateSearchList() {
  list(MODE::TYPE).updateTypeList();
  rebuildGroups();
  rebuildQuests();
}

void TeamLo_PassWindow::updateSearchWindow() {
  // Must precede the rebuild, because the chosen positions can be turned into the right ids only
  // with the lists they were picked from.
  save();
  const Ref<TeamBtMgr> mgr = TeamBtMgr::getInstance();
  if (mgr && std::exchange(mgr->mp_is_multi_search_data, false)) updateSearchList();
}

void TeamLo_PassWindow::save() {
  // Taking the flag down here gives one write for each confirmation, however often searches
  // complete.
  if (!std::exchange(m_is_save, false)) return;
  StoredSettings::setString(kPasswordKey, m_pass->input_string());
  StoredSettings::setInt(kRookieKey, m_rookie->GetSelectedToggleIndex());
  StoredSettings::setInt(kTypeKey, list(MODE::TYPE).getID(getSelectIndex(MODE::TYPE)));
  StoredSettings::setInt(kGroupKey, list(MODE::GROUP).getID(getSelectIndex(MODE::GROUP)));
  StoredSettings::setInt(kQuestKey, list(MODE::QUEST).getID(getSelectIndex(MODE::QUEST)));
  StoredSettings::save();
}

void TeamLo_PassWindow::loadSave() {
  if (StoredSettings::has(kPasswordKey)) {
    const std::string pass = StoredSettings::getString(kPasswordKey);
    if (isDigits(pass)) m_pass->set_input_string(pass);
  }
  if (StoredSettings::has(kRookieKey)) {
    // Any stored value other than 1 falls back to the OFF radio.
    const int32_t rookie = StoredSettings::getInt(kRookieKey) == 1 ? 1 : 0;
    m_rookie->SetToggleState(rookie, ui::common::ToggleState::Selected, false);
  }
  if (!StoredSettings::has(kTypeKey) || !StoredSettings::has(kGroupKey) ||
      !StoredSettings::has(kQuestKey)) {
    return;
  }
  list(MODE::TYPE).updateTypeList();
  const int32_t type_id = StoredSettings::getInt(kTypeKey);
  // A stored type that is no longer offered drops the group and quest too, leaving the positions
  // at the 0 that DoOpen set.
  if (!list(MODE::TYPE).ContainsID(type_id)) return;
  setSelectIndex(MODE::TYPE, list(MODE::TYPE).getNumFromID(type_id));
  showChoice(MODE::TYPE);
  rebuildGroups();
  // The group list had to be built for the restored type first. A group id that is gone yields
  // position 0, which is "all".
  setSelectIndex(MODE::GROUP, list(MODE::GROUP).getNumFromID(StoredSettings::getInt(kGroupKey)));
  showChoice(MODE::GROUP);
  enableMode(MODE::GROUP, getSelectIndex(MODE::TYPE) != 0);
  rebuildQuests();
  setSelectIndex(MODE::QUEST, list(MODE::QUEST).getNumFromID(StoredSettings::getInt(kQuestKey)));
  showChoice(MODE::QUEST);
  enableMode(MODE::QUEST, getSelectIndex(MODE::GROUP) != 0);
}

// With a password the room is found by it alone: the other conditions are kept, but not changed.
void TeamLo_PassWindow::inputLimitedUI(const std::string& pass) {
  const bool is_free = pass.empty();
  for (const Ref<SceneObject>& radio : m_rookie_btn) enableRadio(radio, is_free);
  enableMode(MODE::TYPE, is_free);
  // Emptying the password must not unlock everything: a group needs a type other than the first
  // row, and a quest needs a group other than "all".
  enableMode(MODE::GROUP, is_free && getSelectIndex(MODE::TYPE) != 0);
  enableMode(MODE::QUEST, is_free && getSelectIndex(MODE::GROUP) != 0);
}

void TeamLo_PassWindow::openPicker(MODE mode) {
  // One picker window serves all three modes and reports only a row index, so the mode is
  // remembered for OnDecisionButtonFunc.
  m_mode = mode;
  m_picker.use(bind(this, [this, mode](Ref<ui::cmn::CmnTextPickerWindow> picker) {
    picker->OpenWithTextsAndIndex(list(mode).getStrAry(), getSelectIndex(mode));
  }));
}

void TeamLo_PassWindow::OnDecisionButtonFunc(int32_t idx) {
  const int32_t previous = getSelectIndex(m_mode);
  setSelectIndex(m_mode, idx);
  showChoice(m_mode);
  // Picking the same row again keeps the choices below it, and a quest has nothing below it.
  if (m_mode == MODE::QUEST || idx == previous) return;
  if (m_mode == MODE::TYPE) {
    enableMode(MODE::GROUP, idx != 0);
    rebuildGroups();
    setSelectIndex(MODE::GROUP, 0);
    showChoice(MODE::GROUP);
  }
  // After a change of type the group is back at 0, so the quest picker is locked. After a change
  // of group from 0 to 3 it is unlocked and offers that group's bosses, starting at "all".
  enableMode(MODE::QUEST, getSelectIndex(MODE::GROUP) != 0);
  rebuildQuests();
  setSelectIndex(MODE::QUEST, 0);
  showChoice(MODE::QUEST);
}

void TeamLo_PassWindow::OnGroupStateChangeFunc(Ref<ui::common::ToggleBase>, int32_t index) {
  m_rookie->SetToggleState(index, ui::common::ToggleState::Selected, false);
}

bool TeamLo_PassWindow::isCheckPasswordErr() const {
  const std::string& pass = m_pass->input_string();
  // An empty password is valid and means a search by the other conditions. If max_chars is 6,
  // "12345" and "12a456" are errors, while "123456" passes.
  return !pass.empty() && (utf16Length(pass) != m_pass->max_chars() || !isDigits(pass));
}

void TeamLo_PassWindow::onClickOK() {
  if (isCheckPasswordErr()) {
    DialogMgr::Instance()->openErrorDialog(
        StrTable::format(StrTable::TEAM_BATTLE, kPasswordErrorSub, kPasswordErrorId,
                         m_pass->max_chars()),
        DialogMgr::onErrorDialogClose);
    return;
  }
  // Set before the handler runs, so that a getSearchData call made from it already gets the
  // window's conditions.
  m_is_search = true;
  if (onOKButtonFunc) {
    onOKButtonFunc();
    // Marks the choice for the next updateSearchWindow; with no handler attached nothing is
    // marked.
    m_is_save = true;
  }
  Close();
}

void TeamLo_PassWindow::onClickClose() {
  onCancelButtonFunc();
  Close();
}

void TeamLo_PassWindow::getSearchData(proto::TeamBattleMultiRoomSearchSendData& record) const {
  record = {};
  // Until OK has been accepted, and again after resetRoomSearch, the window's contents are ignored
  // and the record stays at its defaults, apart from the event lobby's search id.
  if (!m_is_search) {
    const Ref<TeamLo> lobby = TeamLo::getInstance();
    if (lobby && lobby->isEventFocus()) record.searchid = kEventSearchId;
    return;
  }
  record.pass = m_pass->input_string();
  record.is_rookie = static_cast<int8_t>(m_rookie->GetSelectedToggleIndex());
  record.searchid = list(MODE::TYPE).getID(getSelectIndex(MODE::TYPE));
  record.boss_groupid = list(MODE::GROUP).getID(getSelectIndex(MODE::GROUP));
  record.bossid = list(MODE::QUEST).getID(getSelectIndex(MODE::QUEST));
}
